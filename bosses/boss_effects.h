#pragma once
// Effects and placements the bosses of the later stages share: the ring of
// streaks a boss or a part gives off when it wakes, the short glow copy that
// makes a body shine, the swelling afterimage of a rush or a dash, the death
// burst of a part, and the placing of a sprite on the ring. Effects go into
// EFFECT_SLOT; one that finds no slot or sprite is skipped.
#include <cstdint>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "engine/sprite.h"

class OBJ_STATUS;

// A ring of 32 streaks on a parent sprite, in the parent's frame: each
// starts `radius` out from its centre and flies on outward at `speed` a
// frame, sized `size` with its height running down by `shrink` a frame,
// half bright and fading out over 30 frames. Their depth is local, so the
// ring stays in front of its parent.
struct StreakRing {
  int32_t def;
  float radius = 40;
  float speed = 1;
  nobra::Vec2 size{4, 1};
  float shrink = 1.0f / 32;
};
void SpawnStreakRing(uint32_t parent, const StreakRing& ring);

// A copy of the sprite in another definition, white, additive and `scale`
// times as large on both axes as the ring (the caller passes the size), at
// `depth`; it lasts `frames` frames and nothing touches it.
void SpawnGlowCopy(uint32_t sprite, int32_t def, float scale, int32_t frames, float depth);

// A still copy of the sprite in `colour`, `dz` nearer than the sprite, its
// alpha fading to 0 while it swells to twice the sprite's size over
// `frames` frames; additive.
void SpawnSwellingAfterimage(uint32_t sprite, nobra::ColorRGBA colour, int32_t frames, float dz);

// A sprite's place in the ring plane and its angle there, its parents'
// transforms brought up to date first (a parent may have moved this frame).
// False for a sprite that is not active.
bool SpritePlaneTransform(uint32_t sprite, nobra::Vec3& position, float& angle);

// The start of a shot that flies straight in the ring plane: its world point
// under the plane point `at`, its main sprite (also its first hit sprite,
// when it has one) started there and turned to `angle`. Returns the plane
// scale there (the distance from the ring's centre over the radius), 0 with
// the shot ended when the pool is full.
float StartPlaneShot(OBJ_STATUS& shot, nobra::Vec3 at, int32_t def, uint32_t collisionWord, float angle);

// Distance of a sprite's position from the ring centre over the ring's
// radius: the ring scale where it stands.
float PlaneScaleOfSprite(uint32_t sprite);
