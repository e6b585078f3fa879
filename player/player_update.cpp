// MY_STATUS::Update: the order of the player's frame, its input, and the
// free and action branches (walking, final flight, jump, slide, dash).
#include <algorithm>

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "player/dash_directions.h"
#include "player/my_status.h"
#include "player/player_effects.h"
#include "player/player_equipment.h"
#include "player/player_sounds.h"

namespace {

constexpr float kWalkSpeed = 5;
constexpr float kJumpSpeed = -12;
constexpr int32_t kJumpFrames = 11;
constexpr int32_t kSlideFrames = 20;
constexpr float kSlideTopSpeed = 12;
constexpr float kDashSpeed = 10;
constexpr int32_t kDashFrames = 12;
constexpr int32_t kDashFramesMorvetalna = 60;
constexpr int32_t kMaxDashesCounted = 5;
constexpr int32_t kShotGuard = 15;
constexpr float kFlightSpeed = 5;
constexpr int32_t kForceFieldItem = 3;
constexpr int kForceFieldPickup = 33;

}  // namespace

void MY_STATUS::Update() {
  const float startX = x;
  const float startY = y;
  // Taken before SetBoxesForPose can change the move box, because HorizontalPass needs the box
  // position from the start of the frame.
  const float startBoxX = moveBox.x;

  ComputeDashCharges();           // 1
  ReadInput();                    // 2
  if (frameHeld & kButtonDown) {  // 3
    moveFlags |= kMoveCrouching;
  } else {
    moveFlags &= ~kMoveCrouching;
  }
  SelectWeaponAndItem();        // 4
  TestLowCeiling();             // 5
  SetBoxesForPose();            // 6
  if (moveFlags & kMoveHurt) {  // 7
    RunKnockback();
  } else if (actionFrames != 0) {
    MoveDuringAction();
    RunActionChain();
  } else {
    // The order decides who wins: a jump or slide overwrites the walking speed, and a running dash
    // comes last and overwrites both components.
    WalkOrFly();
    if (!(moveFlags & kMoveDashing) && !InFinalFlight()) RunJumpAndSlide(false);
    StartAttackOrItem();
    RunDash();
  }
  if (stoneWillFrames != 0) --stoneWillFrames;  // 8
  HorizontalPass(startBoxX);                    // 9
  ApplyGravity();                               // 10
  VerticalPass();                               // 11
  TestFallOutOfMap();                           // 11, below the map
  TestDamageChips();                            // 12
  UpdateRiseAndFall();                          // 13
  // Must run before the pose step: it may clear the attack and hurt flags, and ChoosePose then
  // changes the picture in the same frame.
  UpdateTimersAndBodyWord();                    // 14
  UpdatePoseAndView();                          // 15

  if (life < 1) life = 0;  // 16
  if (sein < 0) sein = 0;
  // Cleared after the movement passes, so that a push counts for one frame.
  pushX = 0;
  pushY = 0;
  lastMoveX = WrapDeltaX(startX, x);
  lastMoveY = y - startY;
}

void MY_STATUS::ComputeDashCharges() {
  if (TimeStopped()) {
    dashCharges = 0;
    return;
  }
  // dashesUsed stops at kMaxDashesCounted, 5, so 10 charges are never used up and MORVETALNA can
  // dash again without landing.
  dashCharges = WearsMorvetalna() ? 10 : EquippedDashCharges();
}

// Scripted bits count as newly pressed in every frame they are set.
void MY_STATUS::ReadInput() {
  if (scriptedInput & kScriptedButtons) {
    frameHeld = framePressed = scriptedInput;
  } else {
    frameHeld = buttonsHeld;
    framePressed = buttonsPressed;
  }
  if (historyIndex < 0 || historyIndex >= kPressedHistorySize) historyIndex = 0;
  pressedHistory[historyIndex] = framePressed;
  historyIndex = (historyIndex + 1) % kPressedHistorySize;
}

bool MY_STATUS::JumpPressedRecently() const {
  return std::any_of(pressedHistory.begin(), pressedHistory.end(), [](uint32_t w) { return (w & kButtonJump) != 0; });
}

void MY_STATUS::WalkOrFly() {
  if (moveFlags & kMoveDashing) return;
  const bool left = frameHeld & kButtonLeft;
  const bool right = frameHeld & kButtonRight;
  if (InFinalFlight()) {
    const int32_t code = DashDirectionOf(frameHeld);
    if (code == 0) {
      velocityX = velocityY = 0;
      moveFlags &= ~kMoveWalking;
      return;
    }
    velocityX = DirectionSpeedX(code, kFlightSpeed);
    velocityY = DirectionSpeedY(code, kFlightSpeed);
    moveFlags |= kMoveWalking;
    // The margin of 0.1 keeps the old facing in straight up or down flight, where the x speed is
    // zero or nearly so.
    if (velocityX < -0.1f) moveFlags |= kMoveFacingLeft;
    if (velocityX > 0.1f) moveFlags &= ~kMoveFacingLeft;
    return;
  }
  if (left == right) {
    velocityX = 0;
    moveFlags &= ~kMoveWalking;
    return;
  }
  moveFlags |= kMoveWalking;
  if (left) {
    moveFlags |= kMoveFacingLeft;
    velocityX = -kWalkSpeed;
  } else {
    moveFlags &= ~kMoveFacingLeft;
    velocityX = kWalkSpeed;
  }
}

void MY_STATUS::MoveDuringAction() {
  const int32_t weapon = SaveData.selectedWeapon;
  // Slows the player as the action runs out: with 40 frames left the factor is 0.5, and a walk of
  // 5 becomes 2.5. Outside the final flight this applies only while jumpState is 0 or below.
  const float timeLeft = static_cast<float>(actionFrames) / 80.0f;
  if (InFinalFlight()) {
    const int32_t code = DashDirectionOf(frameHeld);
    velocityX = code ? DirectionSpeedX(code, kFlightSpeed) : 0;
    velocityY = code ? DirectionSpeedY(code, kFlightSpeed) : 0;
    if ((actionId >= 7 && actionId <= 10) || weapon != 0) velocityX = velocityY = 0;
    velocityX *= timeLeft;
    velocityY *= timeLeft;
    return;
  }
  const bool left = frameHeld & kButtonLeft;
  const bool right = frameHeld & kButtonRight;
  if (actionId == 6 || left == right) {
    velocityX = 0;
    moveFlags &= ~kMoveWalking;
  } else {
    moveFlags |= kMoveWalking;
    // The facing flag is left alone, so the player can back away while he attacks.
    velocityX = left ? -kWalkSpeed : kWalkSpeed;
  }
  if (actionId >= 8 && actionId <= 10) velocityX = 0;
  if (jumpState <= 0) {
    if (weapon != 0 || actionId == 7) velocityX = 0;
    velocityX *= timeLeft;
  }
}

void MY_STATUS::RunJumpAndSlide(bool inAction) {
  if (!(frameHeld & kButtonJump)) {
    // Letting go of the button arms the next slide. Until then slideFrame stays at its end value,
    // so one press gives one slide.
    slideFrame = 0;
    jumpState = jumpState > 0 ? kJumpAirborne : kJumpReady;
    moveFlags &= ~kMoveSliding;
    return;
  }
  const bool slideShape = inAction ? (moveFlags & (kMoveCrouching | kMoveSliding)) && jumpState == 0
                                   : animState == kAnimCrouch || (moveFlags & kMoveSliding);
  if (slideShape) {
    if (!Equipped(kSaveByteEquipSlide)) return;
    if (slideFrame == 0) {
      moveFlags |= kMoveSliding;
      PlayPlayerSound(kSePlayerSlide);
      if (inAction) {
        // Ends the action early: UpdateTimersAndBodyWord counts this 1 down to 0 and clears the
        // attack flag and the action there.
        actionFrames = 1;
      } else {
        SetSlideBoxes();
      }
    }
    if (slideFrame < kSlideFrames) {
      // Full speed 12 for slideFrame 0 to 8, then 11 down to 1: 9 * 12 + 66 = 174 pixels if
      // nothing is in the way.
      const float speed = std::clamp(static_cast<float>(kSlideFrames - slideFrame), 0.0f, kSlideTopSpeed);
      velocityX = (moveFlags & kMoveFacingLeft) ? -speed : speed;
      jumpState = kJumpWaitRelease;
      RequestAfterimage(kAfterimageBlue);
      ++slideFrame;
      // Renewed in each sliding frame, so the guarded collision word outlasts the slide by 14
      // frames. The countdown rests while the player is invulnerable.
      shotGuardFrames = kShotGuard;
    }
    if (slideFrame >= kSlideFrames) moveFlags &= ~kMoveSliding;
    return;
  }
  if (jumpState < 0) {
    // The jump itself starts on the next frame.
    if (JumpPressedRecently()) jumpState = kJumpReady;
  } else if (jumpState < kJumpFrames) {
    // Set anew for up to 11 frames while the button is held, so a short press gives a lower jump.
    velocityY = kJumpSpeed;
    ++jumpState;
    if (inAction) actionFrames = 1;
  }
}

void MY_STATUS::RunDash() {
  if (lowCeiling) {
    ReleaseDash();
    return;
  }
  if (dashCharges <= 0) return;
  if (!(frameHeld & kButtonDash)) {
    ReleaseDash();
    return;
  }
  if (dashFrame == 0 && dashesUsed < dashCharges) {
    dashDir = DashDirectionOf(frameHeld);
    // A downward dash from the ground is refused. With dashDir 0 no charge is spent and dashFrame
    // stays 0, so the dash can still start later in the same press, once a usable direction is
    // held.
    if (jumpState == kJumpReady && IsDownwardDirection(dashDir)) dashDir = 0;
    if (dashDir != 0) {
      moveFlags |= kMoveDashing;
      PlayPlayerSound(kSePlayerDash);
      SpawnDashRing(kDashRingStart);
      dashesUsed = std::min(dashesUsed + 1, kMaxDashesCounted);
    }
  }
  const int32_t limit = WearsMorvetalna() ? kDashFramesMorvetalna : kDashFrames;
  // After the last frame dashFrame stays at the limit while DASH is held, so the next dash needs a
  // release. A normal dash covers 12 * 10 = 120 pixels if nothing stops it.
  if (dashDir == 0 || dashFrame < 0 || dashFrame >= limit) {
    moveFlags &= ~kMoveDashing;
    return;
  }
  velocityX = DirectionSpeedX(dashDir, kDashSpeed);
  velocityY = DirectionSpeedY(dashDir, kDashSpeed);
  ++dashFrame;
  jumpState = kJumpAirborne;
  RequestAfterimage(kAfterimageBlue);
  shotGuardFrames = kShotGuard;
  if (SaveData.selectedItem == kForceFieldItem && SaveData.pickupTaken[kForceFieldPickup] && sein >= 1) {
    // Each dash frame costs 1 SEIN and refills the 12 frames. The counter therefore does not reach
    // 0 during the dash, and a single ram is spawned for it.
    if (forceFieldFrames == 0) SpawnForceFieldRam();
    sein -= 1;
    forceFieldFrames = 12;
  }
  if (WearsMorvetalna()) {
    // dashFrame was already raised, so the rings come at 4, 8 and so on up to 60, 15 in a full
    // dash.
    if (dashFrame % 4 == 0) SpawnDashRing(kDashRingMorvetalna);
    ShedDashParticle(*this);
  }
}

void MY_STATUS::ReleaseDash() {
  // With 2 charges, a release after the first dash gives 0 and allows another; after the second it
  // gives 100, which lies beyond both frame limits and blocks dashing until a reset below.
  if (dashFrame > 0) dashFrame = dashesUsed < dashCharges ? 0 : 100;
  dashDir = 0;
  if (dashFrame < 0) {
    dashFrame = 0;
    dashesUsed = 0;
  }
  if (jumpState == kJumpReady || jumpState == kJumpLandedHeld) {
    dashFrame = 0;
    dashesUsed = 0;
  }
  moveFlags &= ~kMoveDashing;
}

void MY_STATUS::RequestAfterimage(uint32_t argb) {
  afterimageColor = argb;
  // A longer series already running is kept, though its colour changes. UpdatePoseAndView uses up
  // the single frame within the same Update.
  if (afterimageFrames == 0) afterimageFrames = 1;
}
