#pragma once
// The observer's arena: rows of builders that run around the ring leaving
// blocks behind, fixed rows of blocks, and flak cannons (observer_flak.h)
// that shoot the blocks away. Which of them stand depends on observerStage
// (0 none, 1-6 ever more); the observer's constructor builds them, and they
// die with the room.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

constexpr int32_t kBlockBreakable = 0;
constexpr int32_t kBlockHard = 1;  // no shot breaks it
constexpr int32_t kBlockReadyAge = 30;
constexpr int32_t kBlockLife = 30;
constexpr int32_t kBuilderPeriod = 60;
// World y of the arena rows (tile rows 15, 12, 9 and 6).
constexpr float kArenaRowY[4] = {620, 500, 380, 260};

// Objects of stage `stage` around tile column cx; cannons stand on tile row
// 22. A stage outside 1-6 builds nothing.
void BuildObserverArena(int32_t stage, float cx);

// Runs along its row, two pixels a frame, hurting the player it touches;
// every `period` frames it leaves a block where nothing standable lies
// within 20 pixels. Struck, it only flashes: nothing destroys it.
class BOSS_OBSERVER_BUILDER : public WithHitTimers<ESHOT_OBJ> {
 public:
  // period 0: never builds. direction 0 runs toward larger x.
  BOSS_OBSERVER_BUILDER(float tileX, float tileY, int32_t period, uint8_t direction);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  int32_t period;
  uint8_t direction;

 private:
  bool StandableNearby() const;
  float Place();
};

// A platform one tile big. Appearing (age 0-29) it grows from nothing,
// unseen and out of the cannons' reach; ready, the cannons target it and
// three of their shots break a breakable one. During the collapse any block
// may break.
class BOSS_OBSERVER_BLOCK : public OBJ_FLOORBASE {
 public:
  // At the middle of the tile holding (worldX, worldY); a starting age above
  // 0 makes it ready at once.
  BOSS_OBSERVER_BLOCK(float worldX, float worldY, int32_t age, int32_t kind);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  int32_t kind;

 private:
  void Break();
  void BecomeReady();
};
