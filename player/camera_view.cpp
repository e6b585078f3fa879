/*
 * Turns the player's position into the frame's view: a quake offset and a camera point go into one
 * matrix, and the background is scaled to match. UpdateView fixes the order, because the ring
 * scale must be read at the camera point after it has moved. What lasts between frames lies in
 * shared globals, whose counters run down here.
 */
#include "player/camera_view.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/world/sprite_helpers.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"

namespace {

constexpr int32_t kChipSetScreenLayers = 10;
constexpr int32_t kScreenLayerDef = 507;

}  // namespace

float NextQuakeOffset() {
  if (SCREEN_QUAKE.frames == 0) return 0;
  // Phases 0 and 1 give minus, 2 and 3 plus. The phase advances only while shaking, so a new quake
  // goes on from where the last one stopped.
  const float q = (quakePhase & 2) ? SCREEN_QUAKE.amplitude : -SCREEN_QUAKE.amplitude;
  ++quakePhase;
  // A negative count shakes until someone writes 0.
  if (SCREEN_QUAKE.frames > 0) --SCREEN_QUAKE.frames;
  return q;
}

void MoveCameraPoint(float playerX, float playerY, int32_t lookDown) {
  CameraTarget& t = CAMERA_TARGET;
  CameraView& v = CAMERA_VIEW;
  if (t.panFrames > 0) {
    const auto n = static_cast<float>(t.panFrames);
    // Dividing what is left by the frames left gives an even pan that ends on the target: 30
    // pixels in 3 frames move 10, 10, 10. Once the count reaches 0, the next call follows the
    // player again.
    v.cameraX += WrapDeltaX(v.cameraX, t.targetX) / n;
    v.cameraY += (t.targetY - v.cameraY) / n;
    --t.panFrames;
  } else if (t.panFrames < 0) {
    v.cameraX = t.targetX;
    v.cameraY = t.targetY;
  } else {
    v.cameraX = playerX;
    // The first 40 counts of looking down move nothing; a count of 50 lowers the view by 30.
    v.cameraY = playerY + 3.0f * static_cast<float>(std::max(0, lookDown - 40));
  }
}

nobra::Matrix BuildViewMatrix(const CameraView& view, float q, float radius, float sc) {
  const float ac = radius > 0 ? view.cameraX / radius : 0;
  // Dividing by the ring scale cancels it at the camera's height, so sc must not be 0.
  const float kx = view.zoomX / sc;
  const float ky = view.zoomY / sc;
  const float c = std::cos(ac);
  const float s = std::sin(ac);
  nobra::Matrix m;
  m.m[0][0] = c * kx;
  m.m[0][1] = s * kx;
  m.m[1][0] = -s * ky;
  m.m[1][1] = c * ky;
  m.m[2][2] = 1;
  m.m[3][0] = view.screenOffsetX + q;
  m.m[3][1] = view.screenOffsetY + q - radius;
  m.m[3][3] = 1;
  return m;
}

float BackgroundScale(float cameraY, float radius, int32_t rows, float sc) {
  const auto band = static_cast<float>(512 * (40 * rows + 90));
  // Before sc is applied, the factor is 1/256 at cameraY 0 and half that at cameraY = 40 * rows +
  // 90; with 15 rows that is at 690.
  return (radius + 300) * (1.0f / 256 - cameraY / band) * sc;
}

void PlaceBackground(float ac, float sc) {
  const CameraView& v = CAMERA_VIEW;
  const float scale = BackgroundScale(v.cameraY, gameMap.radius, gameMap.rows, sc);
  nobra::SetSpriteScaleAt(1, nobra::Vec2{scale, scale});
  if (gameMap.loadedChipSet != kChipSetScreenLayers) return;
  nobra::SetSpriteScaleAt(2, nobra::Vec2{scale, scale});
  nobra::SetSpriteScaleAt(3, nobra::Vec2{scale, scale});
  // This edits the shared definition, so the change reaches whatever sprite uses it.
  auto& vertices = nobra::SpriteDefTable[kScreenLayerDef].vertices;
  vertices[0].y = vertices[1].y = v.screenOffsetY;
  vertices[2].y = vertices[3].y = v.screenOffsetY - 480;
  nobra::Sprite& layer = nobra::SpritePool[5];
  const RingPoint at = gameMap.ProjectToRing(v.cameraX, v.cameraY);
  layer.pos.x = at.screenX;
  layer.pos.y = at.screenY;
  SetSpriteAngle(layer, ac);
  const float sx = v.zoomX * sc;
  const float sy = v.zoomY * sc;
  // A vertical scale of 0 falls back to the horizontal one.
  layer.scale = {sx, sy == 0 ? sx : sy};
}

void UpdateView(float playerX, float playerY, int32_t lookDown) {
  // Taken before the check for a room, so quake and pan counters run down even when no view is
  // built.
  const float q = NextQuakeOffset();
  MoveCameraPoint(playerX, playerY, lookDown);
  const float radius = gameMap.radius;
  // Before any room is loaded the ring has no size; the view stays plain.
  if (radius <= 0 || gameMap.columns < 1) return;
  const float sc = gameMap.ProjectToRing(CAMERA_VIEW.cameraX, CAMERA_VIEW.cameraY).scale;
  nobra::Graphics.viewMatrix = BuildViewMatrix(CAMERA_VIEW, q, radius, sc);
  PlaceBackground(CAMERA_VIEW.cameraX / radius, sc);
}
