/*
 * Drives a room's darkness as a small state machine. The constructor picks a steady state from the
 * saved power byte, StartFade enters a fading state with life as its level, and Update turns the
 * state into darknessOn and darknessColor and goes back to a steady state at the end of the fade.
 * The layer's blend is set last because it follows darknessOn.
 */
#include "objects/obj_darkzone.h"

#include <cmath>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefScreenCopy = 501;
constexpr int32_t kFullLevel = 31;

bool PowerOn() { return SaveData.byte(kSaveBytePowerOn) != 0; }

// The layer multiplies what lies below by its colour while it is shown, and
// leaves the frame as it is otherwise.
void BlendLayer(bool dark) {
  nobra::Sprite& layer = nobra::SpritePool[kDarknessLayerSprite];
  layer.srcBlend = dark ? nobra::kBlendDestColor : nobra::kBlendZero;
  layer.dstBlend = dark ? nobra::kBlendZero : nobra::kBlendOne;
}

}  // namespace

OBJ_DARKZONE::OBJ_DARKZONE() {
  // The player's own light, hung on his picture.
  mainSprite = AttachLight(kPlayerPicture, -0.1f, 1);
  state = PowerOn() ? kLight : kDark;

  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(kDarknessLayerSprite, kDefScreenCopy, 0, 1);
  BlendLayer(true);
  nobra::ComputeSpriteTransform(nobra::SpritePool[kDarknessLayerSprite], true);

  darknessColor = GreyArgb(0);
  darknessOn = PowerOn() ? 0 : 1;
}

OBJ_DARKZONE::~OBJ_DARKZONE() {
  nobra::FreeSprite(kDarknessLayerSprite);
  darknessOn = 0;
}

int32_t OBJ_DARKZONE::Pulse() const {
  return static_cast<int32_t>(std::sin(static_cast<float>(counter) * kTwoPi / 180) * 18 + 30);
}

void OBJ_DARKZONE::Update() {
  const int32_t pulse = Pulse();
  switch (state) {
    case kDark:
      darknessOn = 1;
      darknessColor = GreyArgb(static_cast<uint32_t>(pulse));
      break;
    case kLight:
      darknessOn = 0;
      darknessColor = GreyArgb(255);
      break;
    case kFadingToDark:
      darknessOn = 1;
      darknessColor = GreyArgb(static_cast<uint32_t>(8 * life));
      // The fade stops at the pulse's own level, so kDark takes over without a visible jump: at
      // pulse 30 the limit is 30 / 8 = 3, the last faded grey is 8 * 4 = 32, and the next frame
      // shows the pulse.
      if (--life <= pulse / 8) state = kDark;
      break;
    case kFadingToLight:
      darknessOn = 1;
      darknessColor = GreyArgb(static_cast<uint32_t>(8 * life));
      if (++life > 30) state = kLight;
      break;
    default:
      break;
  }
  BlendLayer(darknessOn != 0);
  ++counter;
}

void OBJ_DARKZONE::StartFade(uint8_t powerOn) {
  if (powerOn) {
    state = kFadingToLight;
    // Fade levels are eighths of a grey value, so the pulse's 12-48 gives a start of 1-6, close to
    // the darkness now on screen.
    life = Pulse() / 8;
  } else {
    state = kFadingToDark;
    life = kFullLevel;
  }
}
