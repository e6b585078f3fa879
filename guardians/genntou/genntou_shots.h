#pragma once
// The two shots the lantern's candles fire.
//   ENE_GENNTOU_SHOT   a fireball: drifts back out of its candle and stops,
//                      aims at the player at its frame 60, speeds toward
//                      him from frame 91. Attacks can wear it down; it
//                      bursts on walls, on the player and at life 0.
//   ENE_GENNTOU_SHOT2  a beam head: invisible, 20 pixels a frame along the
//                      candle's beam angle, drawing a streak behind it; it
//                      hurts the player without being used up and ends only
//                      at a wall.
// Both end when they leave the map's rows, so that one sent where no wall
// stands neither holds its slot until the room changes nor flies into
// numbers the ring projection cannot take.
#include <cstdint>

#include "core/world/obj_status.h"

class ENE_GENNTOU_SHOT : public ESHOT_OBJ {
 public:
  static constexpr int32_t kBursting = 5;

  // World position of the candle; heading is the drawn angle and direction.
  ENE_GENNTOU_SHOT(float worldX, float worldY, float heading);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  float speed = 8;  // along the heading, before the ring scale
  float heading;
};

class ENE_GENNTOU_SHOT2 : public ESHOT_OBJ {
 public:
  static constexpr int32_t kEnded = 5;

  ENE_GENNTOU_SHOT2(float worldX, float worldY, float beamAngle);
  void Update() override;
  void TestContacts() override;

  float beamAngle;
  // The ring-plane point of the last streak.
  float previousX = 0;
  float previousY = 0;

 private:
  void DrawStreak(float ringScale);
};
