#pragma once
// MY_STATUS: the player, one global object for the whole run.
//
// It is an OBJ_STATUS but never in OBJ_TABLE: the in-game frame calls its
// Update once a frame, other objects reach it through gamePlayer and hurt it
// through its OnContact. Other objects steer it only through its fields
// (scriptedInput, pushX/pushY, velocityY, jumpState, dashFrame, BOSS_GAUGE)
// and the camera globals, which its next update applies.
//
// Sprite 10 is its picture, sprite 11 (hurtProbe's main sprite) its body for
// every contact test.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

struct MAP_CHIP;

// moveFlags bits.
constexpr uint32_t kMoveFacingLeft = 0x1;
constexpr uint32_t kMoveWalking = 0x2;
constexpr uint32_t kMoveCrouching = 0x4;
constexpr uint32_t kMoveFalling = 0x8;
constexpr uint32_t kMoveRising = 0x10;
constexpr uint32_t kMoveAttacking = 0x20;
constexpr uint32_t kMoveHurt = 0x40;
constexpr uint32_t kMoveHurtLanded = 0x80;
constexpr uint32_t kMoveDashing = 0x100;
constexpr uint32_t kMoveSliding = 0x200;
constexpr uint32_t kMoveNewPose = 0x1000;

// animState values (an action is kAnimAction + (actionId << 16)).
constexpr int32_t kAnimStand = 0;
constexpr int32_t kAnimWalk = 2;
constexpr int32_t kAnimCrouch = 4;
constexpr int32_t kAnimFall = 8;
constexpr int32_t kAnimRise = 16;
constexpr int32_t kAnimAction = 32;
constexpr int32_t kAnimHurt = 64;
constexpr int32_t kAnimHurtLanded = 128;
constexpr int32_t kAnimDash = 256;
constexpr int32_t kAnimSlide = 512;
constexpr int32_t kAnimLowSlash = kAnimAction + (6 << 16);

// jumpState values besides the rising frames 1-11.
constexpr int32_t kJumpReady = 0;
constexpr int32_t kJumpLandedHeld = -1;
constexpr int32_t kJumpWaitRelease = -2;
constexpr int32_t kJumpAirborne = 100;

// scriptedInput bits.
constexpr uint32_t kScriptedButtons = 0x10000;  // the whole word replaces the buttons
constexpr uint32_t kScriptedKeepPicture = 0x100000;
constexpr uint32_t kScriptedUntouchable = 0x200000;

constexpr uint32_t kAfterimageRed = 0xffff2020;
constexpr uint32_t kAfterimageBlue = 0xff2020ff;

constexpr int32_t kPlayerPicture = 10;
constexpr int32_t kPlayerBody = 11;
constexpr int32_t kPressedHistorySize = 10;

class MY_STATUS : public OBJ_STATUS {
 public:
  MY_STATUS();
  ~MY_STATUS() override = default;

  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override {
    TakeHit(other, ownSprite, otherSprite);
  }
  void Throw(float vx, float vy) override {
    velocityX = vx;
    velocityY = vy;
  }

  // Every own field from lifeMax to lastMoveY to zero, and the words,
  // positions and half sizes of both embedded parts (not their sprites).
  void ClearPlayerState();

  // moveBox keeps its offsets from the player's position in its life and
  // power words, where the gates and fire walls that test it expect nothing.
  int32_t& moveBoxOffsetX() { return moveBox.life; }
  int32_t& moveBoxOffsetY() { return moveBox.power; }

  // The floor object named by platformSlot, while that slot still holds the
  // object it held when the player landed on it; null otherwise.
  OBJ_STATUS* RiddenFloor() const;

  // Pieces of the frame that the action steps call inside a cancel window
  // (inAction) as well as the free branch.
  void RunJumpAndSlide(bool inAction);
  void RunDash();
  void ReleaseDash();
  // Probe and moveBox in the shape of animState (or of the slide).
  void SetBoxesForPose();
  void SetSlideBoxes();
  // One afterimage of the given colour this frame; endless ones go on.
  void RequestAfterimage(uint32_t argb);
  bool JumpPressedRecently() const;
  // Picks the pose of moveFlags when it changed in more than the facing.
  void ChoosePose();

  // Steps owned by the action, damage and weapon modules (player_later_steps.cpp
  // until they are built). See the update order in player_update.cpp.
  void SelectWeaponAndItem();      // step 4
  void RunKnockback();             // step 7, hurt branch
  void RunActionChain();           // step 7, action branch: chaining and cancels
  void StartAttackOrItem();        // step 7, free branch: attack, holds, item use
  void TestDamageChips();          // step 12
  void UpdateTimersAndBodyWord();  // step 14
  void FireStamp();
  void SpawnForceFieldRam();  // a dash frame with FORCE FIELD selected
  void TakeHit(OBJ_STATUS* attacker, uint32_t ownSprite, uint32_t attackerSprite);

  // Fire methods: each builds its attack object (none when OBJ_TABLE is
  // full) and sets actionId. Slashes in player_slash.cpp; the others belong
  // to the weapon modules.
  void FireSlash();
  void FireSlashUpSide();
  void FireSlashUp();
  void FireSlashDown();
  void FireSlashFollowUp();
  void FireSlashLow();
  void FireKnife();
  void FireKnifeSide();
  void FireKnifeUpSide();
  void FireKnifeUp();
  void FireKnifeDownSide();
  void FireKnifeDown();
  void FireKnifeFollowUp();
  void FireKnifeFollowUpSide();
  void FireKnifeLow();
  void FireCross();
  void FireCrossUpSide();
  void FireCrossUp();
  void FireCrossDown();
  void FireCrossLow();
  void FireSealBreaker();

  int32_t lifeMax = 0;
  int32_t sein = 0;
  int32_t seinMax = 0;
  int32_t dashCharges = 0;
  int32_t dashesUsed = 0;
  int32_t jumpState = 0;
  int32_t knockTimer = 0;
  int32_t actionFrames = 0;
  int32_t invulnFrames = 0;
  int32_t dashFrame = 0;
  int32_t lookDown = 0;
  int32_t slideFrame = 0;
  int32_t shotGuardFrames = 0;
  int32_t comboFrame = 0;
  std::array<uint32_t, kPressedHistorySize> pressedHistory{};
  int32_t historyIndex = 0;
  uint8_t lowCeiling = 0;
  int32_t dashDir = 0;
  float velocityX = 0;
  float velocityY = 0;  // positive = outward (down on screen)
  float ringAngle = 0;
  float ringScale = 0;
  uint32_t moveFlags = 0;
  int32_t actionId = 0;
  OBJ_STATUS hurtProbe;
  OBJ_STATUS moveBox;
  int32_t afterimageFrames = 0;  // negative: endless
  uint32_t afterimageColor = 0;
  uint32_t scriptedInput = 0;
  // BOSS_GAUGE. A handle, so that a boss deleted without clearing it (a warp
  // out of the fight, a room change) leaves no gauge rather than a stale one.
  ObjRef gaugeTarget;
  int32_t gaugeFullHp = 0;
  uint8_t crossInFlight = 0;
  int32_t platformSlot = -1;
  uint32_t prevMoveFlags = 0;
  int32_t animState = 0;
  int32_t forceFieldFrames = 0;
  int32_t zondeHold = 0;
  int32_t plasmaCharge = 0;
  int32_t stoneWillFrames = 0;
  int32_t shockFrames = 0;
  float pushX = 0;
  float pushY = 0;
  float lastMoveX = 0;
  float lastMoveY = 0;

  // The frame's button words (scripted or real), for the steps of the frame.
  uint32_t frameHeld = 0;
  uint32_t framePressed = 0;
  // Serial of platformSlot when it was set (a reused slot is another object).
  uint32_t platformSerial = 0;

 private:
  void ComputeDashCharges();
  void ReadInput();
  void TestLowCeiling();
  void WalkOrFly();
  void MoveDuringAction();
  void HorizontalPass(float startBoxX);
  void ApplyGravity();
  void VerticalPass();
  void TestFallOutOfMap();
  void CrumbleChip(MAP_CHIP& chip);
  void UpdateRiseAndFall();
  void UpdatePoseAndView();
  void PlaceSprites();
};

extern MY_STATUS gamePlayer;
// While non-zero a landing does not crumble a chip; set to 4 by a crumble.
extern int32_t crumbleCooldown;

// Called on every entry into a game, before the first room is placed.
void ResetPlayer();
// The player record and the player's own globals as the program's start
// has them (InitGlobals), before any game: a program started again in the
// same process must not find the last game's player standing, moving or
// hurt before it enters one.
void ResetPlayerRecord();
