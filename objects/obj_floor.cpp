/*
 * Drives a platform from one frame counter: it stands until the wait is over, loads its step from
 * the stored velocity, then moves one axis at a time against the map. A block resets the counter
 * and turns that axis's velocity round. The two classes differ in sprite words, pictures, chip
 * mask and the wall's contact test.
 */
#include "objects/obj_floor.h"

#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/world_services.h"
#include "objects/stage_sprites.h"

namespace {

constexpr int32_t kDefFloorTile = 358;
constexpr int32_t kDefFloorWallTile = 360;
constexpr uint32_t kWordFloorWall = 0xa1800;  // floor and shot block; reacts to attacks and enemy shots
constexpr uint32_t kFloorWallMask = 0x4;
constexpr int32_t kWaitFrames = 60;
constexpr float kMainDepth = 0.6f;
constexpr float kSegmentDepth = 0.25f;

}  // namespace

// A width of zero or below gives no segments; a width of 3 gives a half width of 60.
FloorMover::FloorMover(float tileX, float tileY, float vx, float vy, int32_t width, uint8_t repeatFlag, uint32_t mask,
                       const Look& look)
    : OBJ_FLOORBASE(width > 0 ? static_cast<uint32_t>(width) : 0),
      segmentCount(hitSpriteCount),
      velocityX(vx),
      velocityY(vy),
      chipMask(mask),
      repeat(repeatFlag) {
  x = tileX * 40 + 20;
  y = tileY * 40 + 20;
  if (!AcquireMainSprite()) return;
  StartSpriteOnRing(mainSprite, kDefHitCircle, look.word, x, y, kMainDepth);
  halfWidth = 20.0f * static_cast<float>(segmentCount);
  halfHeight = 20;
  for (uint32_t i = 0; i < segmentCount; ++i) {
    const int32_t sprite = nobra::AllocSprite();
    // Slot 0 means no sprite was free, so the mover is marked dead instead of running with
    // segments lacking pictures.
    if (sprite == 0) {
      alive = 0;
      return;
    }
    hitSprites[i] = static_cast<uint32_t>(sprite);
    StartSpriteOnRing(hitSprites[i], look.segmentDef, look.segmentWord, x, y, kMainDepth);
  }
}

bool FloorMover::MoveAxis(float& pos, float& move, float& velocity, bool horizontal) {
  pos += move;
  const BoxMapHit hit = CollideBoxWithMap(*this, chipMask);
  if (!hit.hit) return false;
  move = 0;
  counter = 0;
  // The step has already been added, so the push-out corrects the overlapping position, on this
  // axis alone.
  pos += horizontal ? hit.pushOutX : hit.pushOutY;
  velocity = -velocity;
  if (repeat == 0) state = 1;
  return true;
}

void FloorMover::Update() {
  if (state != 0) return;
  if (counter == kWaitFrames) {
    moveX = velocityX;
    moveY = velocityY;
  }
  if (counter >= kWaitFrames) {
    MoveAxis(x, moveX, velocityX, true);
    MoveAxis(y, moveY, velocityY, false);
  }
  PlaceSegments();
  // After a block the counter goes from 0 to 1 here, so 59 updates stand still and the 60th moves.
  ++counter;
}

// The pictures sit on consecutive tile centres around x; the main sprite
// never moves, since only its category matters.
void FloorMover::PlaceSegments() {
  // Three segments start at x - 40 and stand at x - 40, x and x + 40; two stand at x - 20 and x +
  // 20.
  const float first = x + (1.0f - static_cast<float>(segmentCount)) * 20;
  for (uint32_t i = 0; i < segmentCount; ++i) {
    PlaceSpriteOnRing(hitSprites[i], first + 40.0f * static_cast<float>(i), y,
                      kSegmentDepth + 0.001f * static_cast<float>(i));
  }
}

OBJ_FLOOR::OBJ_FLOOR(float tileX, float tileY, float vx, float vy, int32_t width, uint8_t repeatFlag, int32_t mask)
    : FloorMover(tileX, tileY, vx, vy, width, repeatFlag, static_cast<uint32_t>(mask), {kWordFloor, kDefFloorTile, 0}) {
}

OBJ_FLOORWALL::OBJ_FLOORWALL(float tileX, float tileY, float vx, float vy, int32_t width, uint8_t repeatFlag, int32_t)
    : FloorMover(tileX, tileY, vx, vy, width, repeatFlag, kFloorWallMask,
                 {kWordFloorWall, kDefFloorWallTile, kWordFloorWall}) {}

void OBJ_FLOORWALL::TestContacts() {
  for (uint32_t i = 0; i < hitSpriteCount; ++i) TestSpriteAgainstObjects(*this, hitSprites[i], ContactReply::Theirs);
}
