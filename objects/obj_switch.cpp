/*
 * Counts one signed timer through on, rest and idle and draws its state as glows and circling
 * dots. OnContact starts the timer when the attack kind is accepted and no cooldown runs; Update
 * draws the current value first, then steps it. The inherited life, power and state fields hold
 * the timer, on-time and colour kind, so a write to one of them changes how the switch behaves.
 */
#include "objects/obj_switch.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/sprite_helpers.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr float kDepth = 0.25f;
constexpr float kTurn = kTwoPi / 15;
constexpr float kScale = 8;
// Halo and light sit at world depth 0.1, in front of the switch.
constexpr float kDecorDepth = 0.1f - kDepth;
constexpr int32_t kFramesPerDot = 60;
constexpr int32_t kDotCycle = 200;

// Dots circle the switch on a tilted ring; the near half is drawn in front.
nobra::Vec3 DotPosition(float theta, float rho) {
  const float c = std::cos(theta);
  // Height is 0.3 of the width, which flattens the circle. With rho 5, theta 0 gives (0, -1.5,
  // 0.45) and half a turn gives (0, 1.5, 0.05).
  return {rho * std::sin(theta), -0.3f * rho * c, 0.5f - (0.04f * (-rho * c) + kDepth)};
}

float DotAngle(int32_t j, int32_t n, int32_t c) {
  // Needs n above 0, which the callers' loops ensure. With n = 3, j = 1 and c = 50 the angle is
  // 120 + 90 = 210 degrees.
  return kTwoPi * static_cast<float>(j) / static_cast<float>(n) +
         static_cast<float>(c % kDotCycle) * kTwoPi / static_cast<float>(kDotCycle);
}

}  // namespace

OBJ_SWITCH::OBJ_SWITCH(float tileX, float tileY, int32_t onTimeFrames, int32_t kind) : OBJ_HITTARGET(1) {
  x = tileX * kTileSize + 20;
  y = tileY * kTileSize + 20;
  if (!AcquireMainSprite(true)) return;
  hitSprites[0] = mainSprite;
  power = onTimeFrames;
  state = kind;
  StartOnRing(mainSprite, kDefHitCircle, kWordSwitch, 1, x, y, kDepth, kTurn, kScale);
  haloSprite = AttachHalo(mainSprite, kDecorDepth, 0.2f);
  lightSprite = AttachLight(mainSprite, kDecorDepth, 0.3f);
  // The glowing chip set is drawn additively: there the light darkens
  // instead of brightening.
  if (lightSprite != 0 && gameMap.loadedChipSet == kAdditiveChipSet) {
    nobra::Sprite& light = nobra::SpritePool[lightSprite];
    nobra::SetSpriteColor(light, {1, 1, 1, 1.0f / 255}, 0);
    // This blend multiplies what is already drawn by one minus the source colour, so brighter
    // parts of the light darken more.
    light.srcBlend = nobra::kBlendZero;
    light.dstBlend = kBlendInvSrcColor;
  }
}

OBJ_SWITCH::~OBJ_SWITCH() {
  nobra::FreeSprite(static_cast<int32_t>(haloSprite));
  nobra::FreeSprite(static_cast<int32_t>(lightSprite));
}

void OBJ_SWITCH::Update() {
  const int32_t c = counter;
  // Whole seconds only: an on-time of 150 gives 2 dots, one under 60 gives none.
  const int32_t dots = onTime() / kFramesPerDot;
  if (timer() <= 0) {
    ShowIdle(c, dots);
    if (timer() != 0) timer() += 1;
  } else {
    ShowOn(c, dots);
    timer() -= 1;
    // From 1 the timer goes straight to -30, so idle begins only after the rest has counted up to
    // 0.
    if (timer() == 0) timer() = -kSwitchRestFrames;
  }
  counter += 1;
}

void OBJ_SWITCH::ShowIdle(int32_t c, int32_t dots) {
  if (c % 4 == 0) SpawnChildEffect({.def = kDefColourGlow + colourKind(), .parent = mainSprite, .scale = {0.3f, 0.3f}});
  // Dots are spawned on odd counts only and fade over 16 frames, so they leave a trail. Their
  // radius narrows from 6.5 at timer -30 to 5 at 0.
  if (c % 2 == 0) return;
  // Resting switches circle a little wider.
  const float rho = 5 - 0.05f * static_cast<float>(timer());
  for (int32_t j = 0; j < dots; ++j) {
    nobra::Sprite* dot = SpawnChildEffect({.def = kDefColourGlow + colourKind(),
                                           .parent = mainSprite,
                                           .local = DotPosition(DotAngle(j, dots, c), rho),
                                           .scale = {0.1f, 0.1f},
                                           .alpha = 0.25f,
                                           .fadeFrames = 16});
    if (dot) nobra::SetSpriteScale(*dot, std::nullopt, nobra::Vec2{-0.005f, -0.005f}, nobra::Vec2{0, 0});
  }
}

void OBJ_SWITCH::ShowOn(int32_t c, int32_t dots) {
  if (c % 4 == 0) SpawnChildEffect({.def = kDefColourGlow + colourKind(), .parent = mainSprite, .scale = {0.2f, 0.2f}});
  if (c % 2 == 0) return;
  const float ownAngle = nobra::SpritePool[mainSprite].angle;
  for (int32_t j = 0; j < dots; ++j) {
    const nobra::Vec3 at = DotPosition(DotAngle(j, dots, c), 7);
    // A started second counts as a bright dot: with timer 100, dots 0 and 1 are bright and dot 2,
    // at 120, is dim.
    if (kFramesPerDot * j < timer()) {
      SpawnChildEffect({.frames = 16,
                        .def = kDefColourDot + colourKind(),
                        .parent = mainSprite,
                        .local = at,
                        .angle = nobra::SpritePool[kPlayerPicture].angle - ownAngle + kPi / 6,
                        .scale = {0.15f, 0.15f},
                        .alpha = 0.5f,
                        .fadeFrames = 16});
    } else {
      SpawnChildEffect({.def = kDefColourGlow + colourKind(),
                        .parent = mainSprite,
                        .local = at,
                        .angle = gamePlayer.ringAngle - ownAngle + kPi / 6,
                        .scale = {0.1f, 0.1f},
                        .alpha = 0.25f,
                        .fadeFrames = 16});
    }
  }
}

void OBJ_SWITCH::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other || cooldown != 0 || !TurnsSwitch(other->attackKind())) return;
  // A hit while on or resting is accepted too and restarts the full on-time.
  timer() = onTime();
  cooldown = other->life;
  other->OnContact(this, otherSprite, ownSprite);
}
