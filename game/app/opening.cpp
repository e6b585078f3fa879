// Scene 8: the opening splash. The logo fades in over frames 0-59, stands
// until 119 and fades out until 180, when the title takes over. It draws
// every frame whatever the frame-skip rule says.
#include "core/world/session_globals.h"
#include "engine/graphics.h"
#include "engine/sprite_def.h"
#include "engine/text.h"
#include "game/app/scene_frame.h"
#include "game/app/scenes.h"

namespace {

constexpr int32_t kLogoDef = 503;
constexpr int32_t kFadeInEnd = 60;
constexpr int32_t kFadeOutStart = 120;
constexpr int32_t kFadeFrames = 60;
constexpr int32_t kOpeningEnd = 180;

}  // namespace

int32_t OpeningCoverAlpha(int32_t frame) {
  int32_t alpha;
  if (frame < kFadeInEnd) {
    alpha = (kFadeInEnd - frame) * 255 / kFadeFrames;
  } else if (frame >= kFadeOutStart) {
    alpha = (frame - kFadeOutStart) * 255 / kFadeFrames;
  } else {
    return -1;
  }
  return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}

int32_t RunOpening() {
  soundOnceBits = 0;
  if (buttonsHeld & kButtonEsc) return kSceneQuit;

  BeginBlackFrame2D();

  nobra::CurrentPos = {320, 240, 0};
  nobra::DrawSpriteDefColored(kLogoDef, 0xFFFFFFFF);

  const int32_t f = sceneFrame;
  const int32_t cover = OpeningCoverAlpha(f);
  if (cover >= 0) nobra::FillScreenRect({0, 0, 640, 480}, static_cast<uint32_t>(cover) << 24);

  nobra::EndScene();
  nobra::Present();  // the device here is never lost

  if (f == kOpeningEnd) {
    sceneFrame = 0;
    return kSceneTitleSetup;
  }
  sceneFrame += 1;
  return kSceneOpening;
}
