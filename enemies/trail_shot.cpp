/*
 * Steps the life of a trailing shot and lays its beam and glows between two points. StepTrailLife
 * leaves advancing the counter to its caller, which must do so by one a frame, because both ends
 * are found by equality.
 */
#include "enemies/trail_shot.h"

#include <cmath>

#include "core/world/obj_status.h"
#include "core/world/world_services.h"
#include "enemies/enemy_frame.h"

bool StepTrailLife(OBJ_STATUS& shot, int32_t endedBit, int32_t flightFrames, int32_t trailFrames) {
  if (shot.state & endedBit) {
    // Raised only from below 1000; otherwise the fade would start over each frame.
    if (shot.counter < kTrailFadeStart) shot.counter = kTrailFadeStart;
    if (shot.counter == kTrailFadeStart + trailFrames) {
      shot.alive = 0;
      return true;
    }
  }
  if (shot.counter == flightFrames) {
    // Assigns rather than adds the bit, so other state bits are dropped here.
    shot.state = endedBit;
    shot.counter = kTrailFadeStart;
  }
  return false;
}

void StretchTrail(uint32_t beam, std::span<const uint32_t> glows, nobra::Vec2 head, nobra::Vec2 oldest, float r,
                  float beamWidth, float glowWidth) {
  const float length = std::hypot(oldest.x - head.x, oldest.y - head.y);
  if (beam != 0) {
    nobra::Sprite& b = nobra::SpritePool[beam];
    b.pos = {(oldest.x + head.x) / 2, (oldest.y + head.y) / 2, kDepthEnemyShot};
    b.scale = {beamWidth * r, length > 0 ? length / 2 : beamWidth * r};
  }
  // Four glows give 8, placing them at 1/8, 3/8, 5/8 and 7/8 of the way from the head.
  const auto count = static_cast<float>(2 * glows.size());
  for (size_t k = 0; k < glows.size(); ++k) {
    if (glows[k] == 0) continue;
    nobra::Sprite& g = nobra::SpritePool[glows[k]];
    const auto near = static_cast<float>(2 * k + 1);
    const float far = count - near;
    g.pos = {(oldest.x * near + head.x * far) / count, (oldest.y * near + head.y * far) / count, kDepthEnemyShot};
    const float width = glowWidth * std::hypot(g.pos.x, g.pos.y) / RingRadius();
    g.scale = {width, length > 0 ? length / (2 * count) : width};
  }
}
