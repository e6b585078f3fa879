// The player's boxes and his passes against standable objects and the tile
// map: low ceiling, horizontal pass with walls and riding, gravity and slow
// fall, vertical pass with landing and crumbling chips.
#include <cmath>

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/blockchip_obj.h"
#include "core/world/collision_category.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/my_status.h"
#include "player/player_effects.h"
#include "player/player_equipment.h"
#include "player/player_sounds.h"

namespace {

constexpr uint32_t kMaskSolid = CHIP_PLAYER;
constexpr uint32_t kMaskSolidOrCrumble = CHIP_PLAYER | CHIP_CRUMBLE;
constexpr float kMaxFallSpeed = 17;
constexpr float kSlowFallSpeed = 3;
constexpr float kLowestY = 10000;
constexpr int32_t kCrumbleOpenFrames = 16;
constexpr int32_t kCrumbleCooldownFrames = 4;
constexpr int32_t kCrumblePieces = 10;
constexpr float kOverlapMargin = 0.001f;

MapBox BoxOf(const OBJ_STATUS& o) { return {o.x, o.y, o.halfWidth, o.halfHeight}; }

// A standable object's box against moveBox.
struct FloorOverlap {
  float dx, dy, sw, sh;
  bool overlaps;
};

FloorOverlap OverlapWith(const OBJ_STATUS& box, const OBJ_STATUS& floor) {
  FloorOverlap o;
  o.dx = WrapDeltaX(box.x, floor.x);
  o.dy = floor.y - box.y;
  o.sw = box.halfWidth + floor.halfWidth;
  o.sh = box.halfHeight + floor.halfHeight;
  o.overlaps = std::fabs(o.dx) < o.sw - kOverlapMargin && std::fabs(o.dy) < o.sh - kOverlapMargin;
  return o;
}

// Objects the player can stand on: their main sprite is in category 0x1000.
bool IsStandable(const OBJ_STATUS* obj) {
  if (!obj) return false;
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(obj->mainSprite));
  return s && obj->mainSprite != 0 && s->active && (s->collisionWord & kCatFloor);
}

float unitRandom() { return static_cast<float>(platform::crtRand()) / 32767.0f; }

}  // namespace

OBJ_STATUS* MY_STATUS::RiddenFloor() const {
  if (platformSlot < 0 || platformSlot >= kObjectSlotCount) return nullptr;
  if (ObjectSlotSerial(platformSlot) != platformSerial) return nullptr;
  OBJ_STATUS* obj = OBJ_TABLE[platformSlot];
  return obj && obj->alive ? obj : nullptr;
}

void MY_STATUS::TestLowCeiling() {
  lowCeiling = 0;
  MapHit hit;
  gameMap.CollideBoxWithMap(hit, BoxOf(*this), kMaskSolidOrCrumble);
  if (hit.chip) {
    lowCeiling = 1;
    moveFlags |= kMoveCrouching;
  }
}

void MY_STATUS::SetSlideBoxes() {
  hurtProbe.x = x;
  hurtProbe.y = y + 20;
  moveBox.halfWidth = 20;
  moveBox.halfHeight = 19;
  moveBoxOffsetY() = 15;
  moveBox.x = x + static_cast<float>(moveBoxOffsetX());
  moveBox.y = y + static_cast<float>(moveBoxOffsetY());
}

void MY_STATUS::SetBoxesForPose() {
  if (animState == kAnimSlide) {
    SetSlideBoxes();
    return;
  }
  const bool low = animState == kAnimCrouch || animState == kAnimLowSlash || lowCeiling;
  hurtProbe.x = x;
  hurtProbe.y = low ? y + 15 : y;
  moveBox.halfWidth = 10;
  moveBox.halfHeight = low ? 19 : 34;
  moveBoxOffsetY() = low ? 15 : 0;
  moveBox.x = x + static_cast<float>(moveBoxOffsetX());
  moveBox.y = y + static_cast<float>(moveBoxOffsetY());
}

void MY_STATUS::HorizontalPass(float startBoxX) {
  const auto followBox = [this] {
    moveBox.x = x + static_cast<float>(moveBoxOffsetX());
    moveBox.y = y + static_cast<float>(moveBoxOffsetY());
  };
  if (OBJ_STATUS* floor = RiddenFloor()) x += floor->floorMove().x;
  if (animState == kAnimCrouch) velocityX = 0;
  x += velocityX + pushX;
  followBox();

  // The floor's rise is tried here so that a floor carrying the player into
  // a ceiling stops him in the vertical pass rather than here.
  if (OBJ_STATUS* floor = RiddenFloor()) {
    const float rise = floor->floorMove().y;
    y += rise;
    followBox();
    MapHit hit;
    if (gameMap.CollideBoxWithMap(hit, BoxOf(moveBox), kMaskSolidOrCrumble).chip) {
      y -= rise;
      followBox();
    } else {
      platformSlot = -1;
    }
  }

  // Side faces of standable objects; the top few pixels of their sides
  // belong to the vertical pass.
  ForEachFilledSlot([&](int32_t i) {
    const OBJ_STATUS* obj = OBJ_TABLE[static_cast<size_t>(i)];
    if (!IsStandable(obj)) return;
    const FloorOverlap o = OverlapWith(moveBox, *obj);
    if (!o.overlaps || std::fabs(o.dx) < obj->halfWidth - 4.5f) return;
    x += o.dx > 0 ? o.dx - o.sw : o.dx + o.sw;
    followBox();
  });

  MapHit hit;
  gameMap.CollideBoxWithMap(hit, BoxOf(moveBox), kMaskSolidOrCrumble);
  // A slide may run under a chip it touches by one pixel.
  if (hit.chip && !(animState == kAnimSlide && hit.pushOutY == -1.0f)) {
    const float moved = WrapDeltaX(startBoxX, moveBox.x);
    const auto left = static_cast<float>(hit.chip->column * kTileSize);
    const float hw = moveBox.halfWidth;
    const bool toLeftSide = moved > 0 ? WrapDeltaX(moveBox.x, left + 35) >= 0 : WrapDeltaX(moveBox.x, left + 5) > 0;
    x = toLeftSide ? left - hw : left + kTileSize + hw;
  }
  const auto circumference = static_cast<float>(gameMap.circumference);
  if (circumference > 0) {
    x = std::fmod(x, circumference);
    if (x < 0) x += circumference;
    if (x >= circumference) x = 0;
  }
  followBox();
}

void MY_STATUS::ApplyGravity() {
  if (moveFlags & kMoveDashing) return;
  const bool flight = InFinalFlight();
  const bool slowFall = WearsMorvetalna() || (Equipped(kSaveByteEquipHover) && (frameHeld & kButtonJump) &&
                                              animState == kAnimFall && !TimeStopped());
  bool wings = flight;
  if (flight) {
    // The flight set velocityY itself.
  } else if (slowFall) {
    if (velocityY < kSlowFallSpeed) {
      velocityY += 1;
    } else {
      velocityY = kSlowFallSpeed;
      wings = true;
    }
  } else if (velocityY < kMaxFallSpeed) {
    velocityY += 1;
  }
  if (wings && SaveData.playFrames % 3 == 0) SpawnWings();
}

void MY_STATUS::VerticalPass() {
  const auto followBox = [this] { moveBox.y = y + static_cast<float>(moveBoxOffsetY()); };
  y += velocityY + pushY;
  if (OBJ_STATUS* floor = RiddenFloor()) y += floor->floorMove().y;
  if (y > kLowestY) y = kLowestY;
  followBox();

  if (crumbleCooldown != 0) --crumbleCooldown;
  platformSlot = -1;
  bool landed = false;
  bool blocked = false;

  ForEachFilledSlot([&](int32_t i) {
    const OBJ_STATUS* obj = OBJ_TABLE[static_cast<size_t>(i)];
    if (!IsStandable(obj)) return;
    const FloorOverlap o = OverlapWith(moveBox, *obj);
    if (!o.overlaps || std::fabs(o.dy) < o.sh - 20) return;
    y += o.dy > 0 ? o.dy - o.sh : o.dy + o.sh;
    followBox();
    blocked = true;
    if (velocityY >= 0 && o.dy > 0) {
      landed = true;
      platformSlot = i;
      platformSerial = ObjectSlotSerial(i);
    }
    velocityY = 0;
  });

  MapHit hit;
  gameMap.CollideBoxWithMap(hit, BoxOf(moveBox), kMaskSolid);
  if (hit.chip) {
    y += hit.pushOutY;
    followBox();
    blocked = true;
    if (velocityY >= 0 && hit.pushOutY < 0) landed = true;
    velocityY = 0;
  } else {
    // The point under the feet first, so that the chip stood on is the one
    // that crumbles rather than a neighbour the box also touches.
    gameMap.QueryMapAtPoint(hit, moveBox.x, moveBox.y + moveBox.halfHeight, CHIP_CRUMBLE);
    if (!hit.chip) gameMap.CollideBoxWithMap(hit, BoxOf(moveBox), CHIP_CRUMBLE);
    if (hit.chip) {
      y += hit.pushOutY;
      followBox();
      blocked = true;
      if (velocityY >= 0 && hit.pushOutY < 0) {
        landed = true;
        if (crumbleCooldown == 0) CrumbleChip(*hit.chip);
      }
      velocityY = 0;
    }
  }

  if (landed) {
    if (jumpState > 0) {
      jumpState = kJumpLandedHeld;
      if (dashFrame != 0) dashFrame = -1;
      dashesUsed = 0;
      PlayPlayerSound(kSePlayerLand);
    }
    if (moveFlags & kMoveHurt) {
      moveFlags |= kMoveHurtLanded;
      if (knockTimer < 0) knockTimer = 12;
    }
    return;
  }
  // A ceiling bump uses up a rising frame.
  if (blocked && jumpState > 0) ++jumpState;
  if (jumpState <= 0 && (animState != kAnimSlide || velocityY > 1)) jumpState = kJumpAirborne;
}

// Below the last row nothing of the map can hold him again and his fall
// only ends at the lowest y, where he would hang for good: he is lost, and
// the game over ends the game. The final battle's flight is exempt: its
// arena is open below and he flies back up.
void MY_STATUS::TestFallOutOfMap() {
  if (gameMap.rows <= 0 || InFinalFlight()) return;
  const auto bottom = static_cast<float>(gameMap.rows * kTileSize);
  if (moveBox.y - moveBox.halfHeight >= bottom) life = 0;
}

void MY_STATUS::CrumbleChip(MAP_CHIP& chip) {
  chip.timer = kCrumbleOpenFrames;
  chip.flags = CHIP_OPENED;
  for (int32_t n = 0; n < kCrumblePieces; ++n) {
    const float u1 = unitRandom();
    const float u2 = unitRandom();
    SpawnObject<BLOCKCHIP_OBJ>(static_cast<float>(chip.column * kTileSize) + 40.0f * u2,
                               static_cast<float>(chip.row * kTileSize) + 40.0f * u1);
  }
  crumbleCooldown = kCrumbleCooldownFrames;
  PlayPlayerSound(kSePlayerCrumble);
}

void MY_STATUS::UpdateRiseAndFall() {
  if (jumpState < 1) {
    moveFlags &= ~(kMoveFalling | kMoveRising);
  } else if (velocityY > 0) {
    moveFlags |= kMoveFalling;
    moveFlags &= ~kMoveRising;
    if (Equipped(kSaveByteEquipStamp) && animState == kAnimFall && velocityY > 2) FireStamp();
  } else {
    moveFlags |= kMoveRising;
  }
}
