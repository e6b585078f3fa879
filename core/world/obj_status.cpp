#include "core/world/obj_status.h"

#include "core/world/hit_timers.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"

OBJ_STATUS::OBJ_STATUS(uint32_t n)
    : alive(1),
      life(0),
      power(0),
      counter(0),
      state(0),
      mainSprite(0),
      hitSprites(n, &tableSlot),
      hitSpriteCount(n),
      x(0),
      y(0),
      halfWidth(0),
      halfHeight(0),
      tableSlot(TakePendingObjectSlot()) {}

// Index 0 may be freed here when the object never got a sprite: record 0 is
// inert, so that costs nothing.
OBJ_STATUS::~OBJ_STATUS() {
  // FreeSprite ignores indices outside the pool.
  nobra::FreeSprite(static_cast<int32_t>(mainSprite));
  for (uint32_t i = 0; i < hitSpriteCount; ++i) nobra::FreeSprite(static_cast<int32_t>(hitSprites[i]));
}

int32_t* OBJ_STATUS::hitCooldown() {
  HitTimers* timers = hitTimers();
  return timers ? &timers->hitCooldown : nullptr;
}

void EFFECTB_OBJ::Update() {
  framesLeft -= 1;
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(mainSprite));
  if (framesLeft == 0 || !s || !s->active) alive = 0;
}

bool OBJ_STATUS::AcquireMainSprite(bool raiseError) {
  int32_t sprite = nobra::AllocSprite();
  if (sprite == 0) {
    alive = 0;
    if (raiseError) errorFlag = 1;
    return false;
  }
  mainSprite = static_cast<uint32_t>(sprite);
  return true;
}
