/*
 * Shows a hidden marker while it lies inside a revealing field. Update checks the filled object
 * slots for such a field, and counter holds the phase: 0 means hidden or fading out, anything else
 * means shown. Entering starts the pop and the sound, staying drives the pulse, and leaving starts
 * the fade and returns counter to 0.
 */
#include "objects/zondecursor.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefCursor = 183;
constexpr float kDepth = 0.2f;
constexpr int32_t kPopFrames = 15;
constexpr int32_t kPulsePeriod = 120;
constexpr int32_t kHideFrames = 30;

// Whether (x, y) lies inside obj's field: obj's main sprite carries the
// revealing category and its half width is the radius (the edge counts).
bool Reveals(const OBJ_STATUS& obj, float x, float y) {
  if (obj.mainSprite == 0) return false;
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(obj.mainSprite));
  if (!s || !(Categories(s->collisionWord) & kCatZonde)) return false;
  // The horizontal distance is wrapped, so a field across the map's seam still reaches the marker.
  const float dx = WrapDeltaX(obj.x, x);
  const float dy = y - obj.y;
  // Compares squares to avoid a root: dx 30 and dy 40 against a half width of 50 give 2500 on both
  // sides, which counts as inside.
  return dx * dx + dy * dy <= obj.halfWidth * obj.halfWidth;
}

}  // namespace

OBJ_ZONDECURSOR::OBJ_ZONDECURSOR(float tileX, float tileY) {
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  mainSprite = static_cast<uint32_t>(nobra::FindFreeSprite(kZondeCursorSpriteFirst, kZondeCursorSpriteEnd));
  if (mainSprite == 0) {
    alive = 0;
    return;
  }
  const RingPoint at = gameMap.ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefCursor, 0, 1);
  SetAdditive(s);
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  // Invisible until Update first finds a field over it.
  s.color.a = 0;
}

void OBJ_ZONDECURSOR::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  bool inside = false;
  ForEachFilledSlot([&](int32_t slot) {
    if (!Reveals(*OBJ_TABLE[static_cast<size_t>(slot)], x, y)) return;
    inside = true;
    if (counter == 0) {
      const float scale = gameMap.ProjectToRing(x, y).scale;
      // Back inside during the fade-out: the fade must not go on pulling it away.
      nobra::FadeSpriteAlpha(s, 0, 1, 1);
      // Shrinks from three times the ring scale to one: a step of -2/15 for 15 frames takes off
      // exactly 2.
      nobra::SetSpriteScale(s, nobra::Vec2{3 * scale, 3 * scale},
                            nobra::Vec2{-2 * scale / kPopFrames, -2 * scale / kPopFrames}, nobra::Vec2{scale, scale});
      // The shared bit keeps several markers revealed together from each starting the sound.
      if (!(soundOnceBits & kSoundOnceZonde)) {
        soundOnceBits |= kSoundOnceZonde;
        StartEffectSound(kSeZonde);
      }
    } else {
      // Swings between 1.0 and 0.6: counter 60 gives the low point, 120 the top again.
      s.color.a = 0.8f + 0.2f * std::cos(static_cast<float>(counter) * kTwoPi / kPulsePeriod);
    }
    ++counter;
  });
  if (!inside && counter != 0) {
    // Starts from the current colour, so leaving in mid-pulse causes no jump in brightness.
    nobra::SetSpriteColor(s, s.color, kHideFrames, nobra::ColorRGBA{1, 1, 1, 0});
    counter = 0;
  }
}
