#pragma once
// ENE_CAT: the cat of room 209. It wanders the room's floors, turning away
// from the player at every step, and meows when he comes close. The ZONDE
// observation field frightens it: it runs, faster the more tired it gets,
// and tires a point a frame (rests back a point a frame when left alone).
// Worn out it gives up with a red burst and a minute later leaves segment
// 48. It can neither be hurt nor hurt.
#include <cstdint>

#include "core/world/obj_status.h"

constexpr int32_t kDefCatIdle = 370;     // 370-373
constexpr int32_t kDefCatRunning = 374;  // 374-377
constexpr int32_t kCatStamina = 300;
constexpr int32_t kCatSegment = 48;

// Cuts its standing and galloping frames from the enemy picture.
void DefineCatSprites();

class ENE_CAT : public OBJ_STATUS {
 public:
  // `life` is its stamina; `counter` the frames since it was worn out;
  // `state` 1 once it has meowed at the player, until he walks off.
  ENE_CAT(float tileX, float tileY);
  void Update() override;

  uint8_t facing = 0;  // 1: runs toward smaller x
  float speed = 0;
  float vy = 0;
  int32_t animTimer = 8;
  uint32_t animFrame = 0;  // 0-3 idle, 4-7 running

  // A ZONDE field reaches it this frame.
  bool Frightened() const;

 private:
  void Animate();
  void FollowStamina(const struct RingPoint& at);
  void WearOut(const struct RingPoint& at);
  void TryJump(float x0);
  void SpawnSmoke(const struct RingPoint& at) const;
  void SpawnTrail(const struct RingPoint& at) const;
};
