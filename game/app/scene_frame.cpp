/*
 * Clears colour and depth, then leaves the scene and 2D drawing open, so the caller must end the
 * scene and present it.
 */
#include "game/app/scene_frame.h"

#include "engine/graphics.h"

void BeginBlackFrame2D() {
  namespace gfx = platform::gfx;
  nobra::ClearTarget(gfx::kClearTarget | gfx::kClearZBuffer, 0, 1.0f, 0);
  nobra::BeginScene();
  nobra::SetAlphaBlendEnable(true);
  nobra::SetBlendStates(gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha, gfx::kBlendOpAdd);
  nobra::Begin2D(gfx::kFilterLinear, gfx::kFilterLinear);
  nobra::ResetViewTransform();
}
