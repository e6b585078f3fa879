// The end of the player's frame: afterimages, the pose of the picture,
// look-down, footsteps, the boxes of the new pose, the picture and body
// sprites on the ring, and the view.
#include <algorithm>
#include <array>

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/camera_view.h"
#include "player/my_status.h"
#include "player/player_effects.h"
#include "player/player_sounds.h"

namespace {

constexpr int32_t kLookDownMax = 70;
constexpr int32_t kStepInterval = 24;
constexpr float kBodyScale = 8;

// Picture definitions of the attack and item actions, by actionId 1-10.
constexpr std::array<int32_t, 11> kActionDefs{0, 125, 131, 128, 134, 137, 163, 171, 178, 181, 188};

void ShowDef(int32_t def) { nobra::SetSpriteDefAt(kPlayerPicture, def); }

}  // namespace

void MY_STATUS::UpdatePoseAndView() {
  if (afterimageFrames != 0) {
    SpawnPictureAfterimage(afterimageColor);
    --afterimageFrames;
  }
  ChoosePose();

  lookDown = std::max(0, lookDown - 2);
  if (frameHeld & kButtonDown) lookDown += 3;
  lookDown = std::min(lookDown, kLookDownMax);

  if (animState == kAnimWalk) {
    if (counter % kStepInterval == 0) PlayPlayerSound(kSePlayerStep);
    ++counter;
  } else {
    counter = 0;
  }

  SetBoxesForPose();
  PlaceSprites();
  UpdateView(x, y, lookDown);
}

// Turning round alone never restarts an animation.
void MY_STATUS::ChoosePose() {
  if (((moveFlags ^ prevMoveFlags) & ~kMoveFacingLeft) != 0) {
    const uint32_t f = moveFlags;
    if (f & kMoveHurtLanded) {
      animState = kAnimHurtLanded;
      ShowDef(123);
    } else if (f & kMoveHurt) {
      animState = kAnimHurt;
      ShowDef(121);
    } else if (f & kMoveAttacking) {
      const int32_t state = kAnimAction + (actionId << 16);
      const bool running = animState == state && !(f & kMoveNewPose);
      animState = state;
      if (!running && actionId >= 1 && actionId <= 10) ShowDef(kActionDefs[actionId]);
    } else if (f & kMoveDashing) {
      animState = kAnimDash;
      ShowDef(161);
    } else if (f & kMoveRising) {
      animState = kAnimRise;
      ShowDef(110);
    } else if (f & kMoveFalling) {
      animState = kAnimFall;
      ShowDef(112);
    } else if (f & kMoveSliding) {
      animState = kAnimSlide;
      ShowDef(177);
    } else if (f & kMoveCrouching) {
      if (animState != kAnimCrouch) ShowDef(118);
      animState = kAnimCrouch;
    } else if (f & kMoveWalking) {
      animState = kAnimWalk;
      ShowDef(102);
    } else {
      animState = kAnimStand;
      if (prevMoveFlags & kMoveCrouching) {
        ShowDef(120);  // standing up
      } else if (jumpState == kJumpLandedHeld) {
        ShowDef(115);  // just landed
      } else {
        ShowDef(101);
      }
    }
    moveFlags &= ~kMoveNewPose;
  }
  prevMoveFlags = moveFlags;
}

void MY_STATUS::PlaceSprites() {
  const RingPoint at = gameMap.ProjectToRing(x, y);
  ringAngle = at.angle;
  ringScale = at.scale;
  nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  picture.pos = {at.screenX, at.screenY, 0.5f};
  if (!(scriptedInput & kScriptedKeepPicture)) {
    const bool left = moveFlags & kMoveFacingLeft;
    float angle = ringAngle;
    // The dashing picture leans along the dash.
    if (moveFlags & kMoveDashing) angle += static_cast<float>(dashDir - 4 * (left ? 1 : 0) - 2) * kPi / 4;
    SetSpriteAngle(picture, angle);
    picture.scale = {left ? -ringScale : ringScale, ringScale};
  }
  nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
  const RingPoint probe = gameMap.ProjectToRing(hurtProbe.x, hurtProbe.y);
  body.scale = {kBodyScale * ringScale, kBodyScale * ringScale};
  body.pos = {probe.screenX, probe.screenY, 10};
  // This frame's contact tests must see where the player is now.
  nobra::ComputeSpriteTransform(picture, true);
  nobra::ComputeSpriteTransform(body, true);
}
