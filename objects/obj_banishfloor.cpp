/*
 * Moves the floors of a group and makes them vanish together. The floors never speak to each
 * other: a trigger floor under the player sets the controller's state to 1, and every floor reads
 * that state in its own Update. Until then each floor shuttles on its own counter, which also
 * times its rests. The controller itself only answers the change of state with one sound.
 */
#include "objects/obj_banishfloor.h"

#include <algorithm>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefFloor = 358;
constexpr float kDepth = 0.6f;
constexpr int32_t kSeVanish = 49;

bool StartFloorSprite(uint32_t& sprite, int32_t def, float x, float y, float depth) {
  const int32_t index = nobra::AllocSprite();
  // Index 0 means that the pool had no sprite; the caller's number is then left as it was.
  if (index == 0) return false;
  sprite = static_cast<uint32_t>(index);
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(index)];
  nobra::InitSprite(s, def, kWordFloor, 1);
  PlaceOnRing(s, x, y, depth);
  return true;
}

// An empty slot, a slot out of range, an object of another class and a dead controller all give an
// empty reference, and the floor then just goes on shuttling.
ObjRef FindGroup(int32_t slot) {
  if (slot < 0 || slot >= kObjectSlotCount) return {};
  const auto* ctr = dynamic_cast<const OBJ_BANISHFLOOR_CTRL*>(OBJ_TABLE[static_cast<size_t>(slot)]);
  return ctr && ctr->alive ? ObjRef::Of(ctr) : ObjRef();
}

}  // namespace

OBJ_BANISHFLOOR_CTRL::OBJ_BANISHFLOOR_CTRL() : OBJ_STATUS(0) {
  if (!AcquireMainSprite()) return;
  nobra::InitSprite(nobra::SpritePool[mainSprite], kDefHitCircle, 0, 0);
}

void OBJ_BANISHFLOOR_CTRL::Update() {
  // The counter serves as a latch: the state stays 1, but the sound starts only once, however many
  // triggers fire.
  if (state == 1 && counter == 0) {
    StartEffectSound(kSeVanish);
    counter = 1;
  }
}

OBJ_BANISHFLOOR::OBJ_BANISHFLOOR(float tileX, float tileY, int32_t, float speedX, float speedY, int32_t groupSlot,
                                 int32_t key, int32_t, uint8_t trigger)
    : OBJ_FLOORBASE(1),
      speedX(speedX),
      speedY(speedY),
      groupSlot(groupSlot),
      key(key),
      trigger(trigger),
      group(FindGroup(groupSlot)) {
  x = tileX * kTileSize + 20;
  y = tileY * kTileSize + 20;
  halfWidth = halfHeight = 20;
  uint32_t floor = 0;
  const bool started =
      StartFloorSprite(mainSprite, kDefHitCircle, x, y, kDepth) && StartFloorSprite(floor, kDefFloor, x, y, kDepth);
  hitSprites[0] = floor;
  if (!started) alive = 0;
}

void OBJ_BANISHFLOOR::Update() {
  // A vanished floor stops here, so its fade is not started again and it no longer moves.
  if (state == 1) return;
  auto* ctr = group.getAs<OBJ_BANISHFLOOR_CTRL>();
  // The key names the floor the player must stand on: rooms give each
  // trigger its own slot, but the floor under him is what is compared.
  const OBJ_STATUS* ridden = gamePlayer.RiddenFloor();
  // This comes before the state is read below, so the trigger floor vanishes in the very update
  // that fires it.
  if (ctr && trigger && ridden && ridden->tableSlot == key) ctr->state = 1;
  if (ctr && ctr->state == 1)
    Vanish();
  else
    Shuttle();
  const int32_t shown = std::min(visibleCount, static_cast<int32_t>(hitSpriteCount));
  for (int32_t i = 0; i < shown; ++i) {
    const auto fi = static_cast<float>(i);
    // The row is centred on x with 40 pixels between pictures: one floor sits at x, three at x -
    // 40, x and x + 40. Each picture lies 0.001 deeper than the one before.
    PlaceOnRing(nobra::SpritePool[hitSprites[static_cast<size_t>(i)]],
                x + static_cast<float>(1 - visibleCount) * 20 + 40 * fi, y, kDepth + 0.001f * fi);
  }
  counter += 1;
}

// The floor stays in the world, unseen and carrying nothing.
void OBJ_BANISHFLOOR::Vanish() {
  state = 1;
  // The collision words go to 0 at once, while the picture still takes kBanishFadeFrames to fade.
  nobra::SpritePool[mainSprite].collisionWord = 0;
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    nobra::Sprite& s = nobra::SpritePool[hitSprites[i]];
    s.collisionWord = 0;
    nobra::SetSpriteBlend(s, 1);
    nobra::FadeSpriteAlpha(s, kBanishFadeFrames, 1, 0);
  }
}

// Sets off a second after it was built or bumped; a bump on either axis
// turns that axis round and rests the floor again.
void OBJ_BANISHFLOOR::Shuttle() {
  if (counter == kBanishFloorWaitFrames) {
    // Both axes are loaded again, because a bump on one axis rests the whole floor. Only the
    // bumped axis had its speed turned round, so the other carries on as before.
    moveX = speedX;
    moveY = speedY;
  }
  if (counter < kBanishFloorWaitFrames) return;
  // Each axis is moved and pushed out by itself, so a hit tells which one to reverse. A floor with
  // speedX 2 that meets a wall is pushed out, rests, and leaves with -2.
  x += moveX;
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) {
    x += hit.pushOutX;
    moveX = 0;
    counter = 0;
    speedX = -speedX;
  }
  y += moveY;
  if (const BoxMapHit hit = CollideBoxWithMap(*this, CHIP_ENEMY); hit.hit) {
    y += hit.pushOutY;
    moveY = 0;
    counter = 0;
    speedY = -speedY;
  }
}
