/*
 * Runs a boss fight as a phase machine on top of FightFrame, which is set up with the values in
 * kEyeKingFight. Update first checks for spent life, then runs the step of the current phase. Each
 * attack step uses the counter as its timeline, adds one, and at its full length resets it to 0
 * and names the next phase. The steps may move x past the seam, because wrapping x and placing the
 * body happen once, after the switch. Aim angles come from sprite positions, so they use the body
 * as it was placed on the frame before.
 */
#include "guardians/eye_king/eye_king.h"

#include <cmath>

#include "core/savedata/save_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eye_king/eye_king_effects.h"
#include "guardians/eye_king/eye_king_shots.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;

constexpr FightParams kEyeKingFight = [] {
  FightParams p;
  p.wakeDistance = 200;
  p.wakeMeasure = WakeMeasure::kRaw;
  p.standTest = StandTest::kOnGround;
  p.talkFrame = 61;
  // The second talk is for a player who has already beaten the eternal.
  p.introTalk = {"b1.sty", "b11.sty", kSaveByteEternalBeaten, 1, 210, 190};
  // Bits 0 and 2 stand for doors 0 and 2; door 1 is left out.
  p.closedDoors = 0b101;
  p.musicFrame = 92;
  p.music = "data/bgm/boss1.ogg";
  p.musicLoopStart = 3.178;
  p.gauge = true;
  p.fullLife = 2000;
  p.contactPower = 30;
  p.ignoredKinds = IgnoreKind(kAttackSunBlast);
  p.blackoutFrame = 60;
  p.finaleFrame = 120;
  p.removalFrame = 120;
  p.defeatFlag = kSaveByteEyeKingBeaten;
  p.record = 10;
  return p;
}();

constexpr int32_t kStateDying = 0x10;
constexpr float kBodyScale = 4;
constexpr float kStartScale = 2;

// The attack cycle: 1 -> 2 -> 3 -> 4 -> 1.
constexpr int32_t kFanLength = 240;
constexpr int32_t kChargeLength = 255;
constexpr int32_t kBarrageLength = 360;
constexpr int32_t kTurnFrame = 90;  // charge and barrage stop facing the player here
constexpr float kChargeStep = 40;
constexpr float kTopHeight = 160;
constexpr float kBarrageHeight = 400;

constexpr int32_t kSeCharge = 27;
constexpr int32_t kDefSpark = 316;
constexpr int32_t kAfterimageFrames = 30;
constexpr float kParentedDepth = -0.2f;
constexpr ColorRGBA kAfterimageTint{64 / 255.0f, 64 / 255.0f, 1, 1};

}  // namespace

void DefineEyeKingSprites() {
  DefineRoomSprite({kDefEyeKing, 80, 160, 80, 80, 20, 20});
  DefineRoomSprite({kDefEyeKingBomb, 80, 120, 40, 40, 15, 15});
}

EYE_KING::EYE_KING(float tileX, float tileY) : FightFrame(1, kEyeKingFight) {
  DefineEyeKingSprites();
  StartBody(tileX, tileY, 40, kDefEyeKing, kWordEnemy, kStartScale);
}

void EYE_KING::Update() {
  if (EnterDyingWhenSpent(kEyeKingDying)) {
    state |= kStateDying;
    // x still gains xSpeed after the switch while the king dies, so a strafe left running would
    // carry it along.
    xSpeed = 0;
  }
  UpdatePlayerDx();
  switch (fightPhase) {
    case 0:
      RunAsleepAndIntro();
      break;
    case 1:
    case 3:
      FanAndStrafe();
      break;
    case 2:
      Charge();
      break;
    case 4:
      Barrage();
      break;
    case kEyeKingDying:
      RunDying();
      break;
    default:
      break;
  }
  x = WrapIntoRing(x + xSpeed, static_cast<float>(RingCircumference()));
  PlaceBody(kBodyScale);
  RunHitFlash(*this, mainSprite);
}

void EYE_KING::RunAsleepAndIntro() {
  // While it waits for the player to land it keeps the side it had.
  if (counter != 1) FacePlayer();
  if (RunIntro()) fightPhase = 1;
}

FightPoint EYE_KING::IntroCameraPoint() const { return {(gamePlayer.x + x) / 2, y + 120}; }

bool EYE_KING::RecordEarned() const { return SaveData.byte(kSaveByteEternalBeaten) != 0; }

void EYE_KING::FanAndStrafe() {
  const int32_t c = counter;
  if (EyeFanFires(c)) {
    const float spread = EyeFanSpread(c);
    const float a = AimAngle();
    SpawnObject<EYE_KING_SHOT1>(x, y, a + spread, uint8_t{0});
    SpawnObject<EYE_KING_SHOT1>(x, y, a - spread, uint8_t{1});
  }
  xSpeed = EyeStrafeSpeed(c, kFanLength, playerDx, xSpeed);
  FacePlayer();
  counter += 1;
  if (counter == kFanLength) {
    counter = 0;
    // Phases 1 and 3 share this step, so the phase being left decides the next one: the charge
    // after 1, the barrage after 3.
    fightPhase = fightPhase == 1 ? 2 : 4;
  }
}

void EYE_KING::Charge() {
  const int32_t c = counter;
  // The facing is last updated on frame 89, so the dash keeps one direction even if the player
  // slips past.
  const float forward = (state & kStateFacingLeft) ? -1.0f : 1.0f;
  if (c < kTurnFrame) {
    y += (gamePlayer.y - y) * 0.05f;
    FacePlayer();
  }
  if (c == kTurnFrame) {
    StartEffectSound(kSeCharge);
    SpawnChargeFlash(mainSprite);
    const nobra::Sprite& body = nobra::SpritePool[mainSprite];
    SpawnChargeBurst(body, body.scale.x);
  }
  // The dash lasts 55 frames of 40 pixels, 2200 in all, and drops eleven bombs, on frames 120, 125
  // and so on to 170.
  if (c >= 120 && c < 175) {
    x += kChargeStep * forward;
    if (c % 5 == 0) {
      SpawnObject<EYE_KING_SHOT2>(x, y);
      SpawnAfterimage();
    }
  }
  if (c > 175 && c < kChargeLength) {
    const int32_t n = kChargeLength - c;
    x += static_cast<float>(n / 2) * forward;
    // Dividing the gap by the frames left gives even steps: from y 555 each of the 79 frames moves
    // 5 up, and the last, with n at 1, lands on 160. n never reaches 0 here.
    y += (kTopHeight - y) / static_cast<float>(n);
  }
  counter += 1;
  if (counter == kChargeLength) {
    counter = 0;
    fightPhase = 3;
  }
}

void EYE_KING::Barrage() {
  const int32_t c = counter;
  if (c < kTurnFrame) {
    // Closing a twentieth of the gap each frame leaves about 1 percent after 90 frames: starting
    // from 160, some 2 pixels short of 400.
    y += (kBarrageHeight - y) * 0.05f;
    FacePlayer();
  }
  if (c == kTurnFrame) {
    for (int32_t n = 0; n < 30; ++n) {
      const int32_t index = SpawnEffectSprite(60, kDefSpark, 1, {0, 0, 0});
      if (!index) continue;
      nobra::Sprite& p = nobra::SpritePool[index];
      p.parent = static_cast<int32_t>(mainSprite);
      const float r = RandUnit() * 40;
      const float t = RandUnit() * kTwoPi;
      p.pos = {r * std::sin(t) + 11, r * std::cos(t), kParentedDepth};
      // Each spark covers its own radius in 60 frames, so whatever its start, it closes in on the
      // local point (11, 0).
      p.vel = {-r * std::sin(t) / 60, -r * std::cos(t) / 60, 0};
      p.scale = {0.1f, 0.1f};
      SetAdditive(p);
    }
    const nobra::Sprite& body = nobra::SpritePool[mainSprite];
    SpawnRing(4, body.pos.x, body.pos.y, body.scale.x);
  }
  if (c == 90 || c == 120 || c == 150) {
    StartEffectSound(kSeCharge);
    SpawnChargeFlash(mainSprite);
  }
  // Fourteen shots leave on frames 90 to 168, each aimed anew although the body itself no longer
  // turns.
  if (c >= 90 && c < 170 && c % 6 == 0) {
    SpawnObject<EYE_KING_SHOT4>(x, y, AimAngle());
    SpawnAfterimage();
  }
  if (c == 150) SpawnObject<EYE_KING_SHOT5>(x, y, AimAngle());
  if (c > 300 && c < kBarrageLength) y += (kTopHeight - y) / static_cast<float>(kBarrageLength - c);
  counter += 1;
  if (counter == kBarrageLength) {
    counter = 0;
    fightPhase = 1;
  }
}

float EYE_KING::AimAngle() const {
  const nobra::Sprite& body = nobra::SpritePool[mainSprite];
  const nobra::Sprite& target = nobra::SpritePool[kPlayerHitSprite];
  // The x difference comes first, so 0 points along +y and pi/2 along +x, matching the sin for x
  // and cos for y that place the sparks.
  return std::atan2(target.pos.x - body.pos.x, target.pos.y - body.pos.y);
}

void EYE_KING::SpawnAfterimage() const {
  // The leading :: is needed: inside the class the plain name finds this member, which takes no
  // arguments.
  const int32_t index = ::SpawnAfterimage(mainSprite, kAfterimageFrames);
  if (!index) return;
  ColorRGBA faded = kAfterimageTint;
  faded.a = 0;
  nobra::SetSpriteColor(nobra::SpritePool[index], kAfterimageTint, kAfterimageFrames, faded);
}

void EYE_KING::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (TakeFightHit(other, otherSprite)) state |= kStateFlashing;
}

void EYE_KING::TestContacts() {
  // Asleep and in the intro touching it hurts too; attacks are held off by
  // the cooldown those steps keep at 1.
  if (!(state & kStateDying)) TestContactsPlayerAlways(*this);
}
