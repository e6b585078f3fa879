#pragma once
// The laser box: an indestructible turret box facing one of the four
// directions of the ring. It rests 60 frames at a wall, then slides across
// its line of fire to the next one, and fires a travelling bolt from its two
// barrels in turn every 50 frames. ENE_LASERBOX_STOP is the still box to
// stand on that the time-stop variants of rooms place instead.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "engine/current_pos.h"

class ENE_LASERBOX : public WithHitTimers<OBJ_STATUS> {
 public:
  // orientation 0-3 fires toward +y, +x, -y, -x; it slides along +x, -y,
  // -x, +y at a positive speed. startCounter staggers a row of boxes.
  ENE_LASERBOX(float tileX, float tileY, int32_t orientation, int32_t startCounter, float speed);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // Pixels a frame along the movement axis; life counts the frames since
  // the last wall.
  float speed;

 private:
  void Fire(int32_t barrel);
};

// A head flying straight on the screen and the last 24 frames of its path:
// drawn as eight glowing segments, struck as one thin capsule. It ends on a
// tile that stops shots, on a shot blocker or after 300 frames, and dies
// once its trail has shrunk into the head.
class ENE_LASERBOX_SHOT : public ESHOT_OBJ {
 public:
  static constexpr int32_t kTrailLength = 24;
  static constexpr int32_t kSegments = 8;

  ENE_LASERBOX_SHOT(float worldX, float worldY, int32_t orientation);
  ~ENE_LASERBOX_SHOT() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  // Ring-plane positions of the head, oldest at trailIndex.
  std::array<nobra::Vec2, kTrailLength> trail{};
  int32_t trailIndex = 0;
  std::array<uint32_t, kSegments> segmentSprites{};
};

class ENE_LASERBOX_STOP : public WithHitTimers<OBJ_FLOORBASE> {
 public:
  // The room set-ups pass a third argument, which the still box ignores.
  ENE_LASERBOX_STOP(float tileX, float tileY, int32_t ignored);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;
};
