/*
 * Moves a rectangular block of tiles at a set speed and pushes the player out of it. It is steered
 * through state: Update takes kExFloorStart and kExFloorStop as requests and turns them into
 * kExFloorMoving and kExFloorStill. The main sprite carries the floor word and the tiles only show
 * the block, while PushPlayer works from the two boxes and not from sprite contacts.
 */
#include "objects/obj_exfloor.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefTile = 522;
constexpr float kDepth = 0.6f;
constexpr float kTileDepth = 0.25f;
constexpr float kOverlapMargin = 0.001f;
constexpr int32_t kSeStart = 48;
constexpr int32_t kSeStop = 47;

// A size of zero or less gives no tiles; cast directly, a negative product would become a huge
// unsigned count.
uint32_t TileCount(int32_t columns, int32_t rows) {
  return columns > 0 && rows > 0 ? static_cast<uint32_t>(columns * rows) : 0;
}

}  // namespace

OBJ_EXFLOOR::OBJ_EXFLOOR(float tileX, float tileY, float speedX, float speedY, int32_t columns, int32_t rows,
                         int32_t pushSide, int32_t)
    : OBJ_FLOORBASE(TileCount(columns, rows)),
      columns(columns),
      rows(rows),
      speedX(speedX),
      speedY(speedY),
      pushSide(pushSide) {
  x = tileX * kTileSize + 20;
  y = tileY * kTileSize + 20;
  halfWidth = static_cast<float>(columns) * 20;
  halfHeight = static_cast<float>(rows) * 20;
  if (!AcquireMainSprite()) return;
  nobra::Sprite& main = nobra::SpritePool[mainSprite];
  nobra::InitSprite(main, kDefHitCircle, kWordFloor, 1);
  PlaceOnRing(main, x, y, kDepth);
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    const int32_t tile = nobra::AllocSprite();
    if (tile == 0) {
      alive = 0;
      return;
    }
    hitSprites[i] = static_cast<uint32_t>(tile);
    nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(tile)];
    nobra::InitSprite(s, kDefTile, 0, 1);
    // All tiles start at the block's centre; PlaceTiles spreads them in the first Update.
    PlaceOnRing(s, x, y, kTileDepth);
    SetAdditive(s);
  }
}

void OBJ_EXFLOOR::Update() {
  PlaceTiles();
  x += velocityX;
  y += velocityY;
  PushPlayer();
  // Read after the move, so a start shows in the position one frame later and a stop still gets
  // this frame's step. Replacing the request makes its sound play once.
  if (state == kExFloorStart) {
    velocityX = speedX;
    velocityY = speedY;
    StartEffectSound(kSeStart);
    state = kExFloorMoving;
  } else if (state == kExFloorStop) {
    velocityX = velocityY = 0;
    state = kExFloorStill;
    StartEffectSound(kSeStop);
  }
}

// The block is centred on (x, y); the tiles show where it stood before this
// frame's move.
void OBJ_EXFLOOR::PlaceTiles() {
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < columns; ++j) {
      const auto fj = static_cast<float>(j);
      // Three columns give x offsets of -40, 0 and 40, two rows y offsets of -20 and 20. The small
      // depth step keeps neighbouring columns from sharing a depth.
      PlaceOnRing(nobra::SpritePool[hitSprites[static_cast<size_t>(i * columns + j)]],
                  x + static_cast<float>(1 - columns) * 20 + 40 * fj,
                  y + static_cast<float>(1 - rows) * 20 + 40 * static_cast<float>(i), kTileDepth + 0.001f * fj);
    }
  }
}

// Only the push side counts, wherever the box overlaps: a player who ends up
// inside a block is put out on that side, however deep he is.
void OBJ_EXFLOOR::PushPlayer() {
  MY_STATUS& p = gamePlayer;
  OBJ_STATUS& box = p.moveBox;
  const float d = WrapDeltaX(box.x, x);
  const float e = y - box.y;
  const float sumX = halfWidth + box.halfWidth;
  const float sumY = halfHeight + box.halfHeight;
  if (!(std::fabs(d) < sumX - kOverlapMargin && std::fabs(e) < sumY - kOverlapMargin)) return;
  float shiftX = 0;
  float shiftY = 0;
  // With the block at y 100, both half heights 20 and the box at y 70, e is 30: kPushAbove shifts
  // by 30 - 40 = -10 and leaves the box at 60, edge to edge.
  switch (pushSide) {
    case kPushBelow:
      shiftY = e + sumY;
      break;
    case kPushRight:
      shiftX = d + sumX;
      break;
    case kPushAbove:
      shiftY = e - sumY;
      break;
    case kPushLeft:
      shiftX = d - sumX;
      break;
    default:
      return;
  }
  p.x += shiftX;
  p.y += shiftY;
  // The box is kept apart from the player's own position, so both must move or they would no
  // longer match.
  box.x += shiftX;
  box.y += shiftY;
}
