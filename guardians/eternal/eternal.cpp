/*
 * Runs a boss fight as a set of timed steps: `fightPhase` picks the step and `counter` is the
 * frame within it. Update settles death and the life floor, hands control to one step, then
 * applies the speeds that step set and places the body. The intro leads to the sword circle, which
 * leads to one of two arcs and then the chooser; sword fans, rings and the second phase also come
 * back to the chooser. Summons receive a reference to the guardian and end on its clear signal,
 * while FightFrame supplies the shared intro, dying and hit handling.
 */
#include "guardians/eternal/eternal.h"

#include <algorithm>
#include <cmath>

#include "core/savedata/save_bytes.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "guardians/eternal/eternal_effects.h"
#include "guardians/eternal/eternal_rings.h"
#include "guardians/eternal/eternal_swords.h"
#include "platform/crt_random.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

constexpr FightParams kEternalFight = [] {
  FightParams p;
  p.wakeDistance = 200;
  p.wakeMeasure = WakeMeasure::kRaw;
  p.standTest = StandTest::kOnGround;
  p.blackWhileAsleep = false;
  p.talkFrame = 60;
  p.introTalk = {"b2.sty", nullptr, -1, 2, 130, 270};
  p.closedDoors = 0b1;
  p.musicFrame = 91;
  p.music = "data/bgm/boss1.ogg";
  p.musicLoopStart = 3.178;
  p.gauge = true;
  p.fullLife = 2600;
  p.contactPower = 30;
  p.explosionEnd = 60;
  p.explosionRadius = 120;
  p.deathTalkStart = 60;
  p.deathTalkFrame = 120;
  p.deathTalk = {"b22.sty", nullptr, -1, 2, 130, 320};
  p.finaleFrame = 121;
  p.defeatFlag = kSaveByteEternalBeaten;
  p.record = 11;
  p.removalFrame = 150;
  return p;
}();

constexpr float kIntroCameraY = 440;
constexpr float kDyingCameraY = 480;
constexpr int32_t kCameraPanFrames = 60;
constexpr int32_t kCameraReturnFrames = 30;
constexpr float kDyingSink = 0.5f;
constexpr float kRedDrift = 0.01f;

constexpr int32_t kSeSummon = 27;
constexpr int32_t kSeRingBurst = 28;

// Intro frames.
constexpr int32_t kIntroRingsFrame = 2;
constexpr int32_t kIntroRingsStart = 60;  // the intro rings start this far out
constexpr int32_t kIntroClearFrame = 80;

// Pursuit: it keeps about 120 pixels from the player, at most 4 a frame.
constexpr float kPursuitGap = 120;
constexpr float kPursuitNear = 160;
constexpr float kPursuitTop = 4;

constexpr int32_t kSummonFrame = 60;
constexpr int32_t kSwordStepLength = 120;
constexpr float kCircleReach = 100;
constexpr float kArcReach = 150;
// Taken with sine for x and cosine for y, these put the swords at about (-130, -75), (-75, -130),
// (75, -130) and (130, -75) from the player: an arc on his negative-y side, swept toward positive
// x.
constexpr float kArcAngles[] = {4 * kPi / 3, 7 * kPi / 6, 5 * kPi / 6, 2 * kPi / 3};
constexpr int32_t kArcPeriod = 8;

constexpr int32_t kCastFrame = 40;
constexpr int32_t kFansLength = 250;
constexpr float kFanReach = 60;
constexpr int32_t kRingsLength = 220;
constexpr int32_t kSecondPhaseLength = 240;
constexpr int32_t kKnights = 8;

constexpr int32_t kDyingCameraFrame = 60;  // buttons taken, gauge hidden, music stopped
// This and the next repeat deathTalkFrame and finaleFrame of kEternalFight; change them together,
// or the body's last stretch drifts away from the talk and finale.
constexpr int32_t kDeathTalkFrame = 120;
constexpr int32_t kFinaleFrame = 121;
constexpr int32_t kShrinkFrames = 30;

}  // namespace

void DefineEternalSprites() {
  DefineRoomSprite({kDefEternal, 160, 400, 80, 80, 20, 20});
  // The casting picture turns about a point left of its middle, 28 pixels
  // from its left edge.
  DefineRoomSprite({kDefEternalCasting, 240, 400, 80, 80, 15, 15, 28, 40});
}

ENE_ETERNAL::ENE_ETERNAL(float tileX, float tileY) : FightFrame(1, kEternalFight) {
  DefineEternalSprites();
  StartBody(tileX, tileY, 40, kDefEternal, kWordEnemy, 1);
}

void ENE_ETERNAL::Update() {
  // The floor below reads the life from before the dying test: a blow that
  // takes it from 1300 or more to below 1 in the first phase still fells it.
  const int32_t lifeBefore = life;
  if (EnterDyingWhenSpent(kDying)) {
    // Nothing lowers the signal again after this, so the summons end and none can last through the
    // dying.
    state |= kEternalClearSignal;
    xSpeed = 0;
    ySpeed = kDyingSink;
  }
  // A blow that leaves 1250 is topped up to 1300 here. If the dying phase was entered just above,
  // the number rises too, but the phase stays. Choose lifts the floor by setting
  // kStateSecondPhase.
  if (lifeBefore < kLifeFloor && !(state & kStateSecondPhase)) life = kLifeFloor;
  SpawnEternalAfterimage(mainSprite, kEternalRed, kRedDrift);
  // PursuitSpeed and Dying read `playerDx`, so it is refreshed before the step runs.
  UpdatePlayerDx();
  switch (fightPhase) {
    case kIntro:
      RunIntroSteps();
      break;
    case kSwordCircle:
      SwordCircle();
      break;
    case kSwordArc:
    case kSwordArcBack:
      SwordArc(fightPhase == kSwordArcBack);
      break;
    case kChooser:
      Choose();
      break;
    case kSwordFans:
      SwordFans();
      break;
    case kRings:
      Rings();
      break;
    case kSecondPhase:
      SecondPhase();
      break;
    case kDying:
      Dying();
      break;
    default:
      break;
  }
  // From the finale on only the picture's own stretch runs.
  if (fightPhase == kDying && counter > kDeathTalkFrame) return;
  x = WrapIntoRing(x + xSpeed, static_cast<float>(RingCircumference()));
  y += ySpeed;
  PlaceBody(1);
  RunHitFlash(*this, mainSprite);
}

FightPoint ENE_ETERNAL::IntroCameraPoint() const { return {(x + gamePlayer.x) * 0.5f, kIntroCameraY}; }

void ENE_ETERNAL::RunIntroSteps() {
  const int32_t c = counter;
  if (c == kIntroRingsFrame) {
    SpawnRings(gamePlayer.x, gamePlayer.y, 0, kIntroRingsStart);
    StartEffectSound(kSeSummon);
  }
  // One frame of the clear signal ends the intro rings (and anything else
  // summoned so far).
  if (c == kIntroClearFrame) state |= kEternalClearSignal;
  // The signal has to drop again, or swords and rings summoned later in the fight would end at
  // once.
  if (c == kIntroClearFrame + 1) state &= ~kEternalClearSignal;
  // While it waits for the player to land it keeps the side it had.
  if (c != 1) FacePlayer();
  if (RunIntro()) {
    fightPhase = kSwordCircle;
    lastPattern = kSwordCircle;
    // The first sword circle starts one frame in, so it skips the pursuit
    // and stays where it is.
    counter = 1;
  }
}

// Called on a step's first frame; the speed then holds until the step clears it at kSummonFrame.
// With dx = 100 the quotient is -11, clamped to -4 and kept. With dx = 200 it is -16, clamped to
// -4 and then reversed to 4, because the distance is past kPursuitNear.
void ENE_ETERNAL::PursuitSpeed() {
  const float dx = playerDx;
  const float v = std::clamp((dx > 0 ? dx + kPursuitGap : dx - kPursuitGap) / -20, -kPursuitTop, kPursuitTop);
  xSpeed = std::fabs(dx) < kPursuitNear ? v : -v;
}

// Callers read `counter` before calling this, so a step of length 120 sees frames 0 to 119. The
// reset matters to the next step, which does its set-up on frame 0.
bool ENE_ETERNAL::EndStep(int32_t length) {
  FacePlayer();
  counter += 1;
  if (counter != length) return false;
  counter = 0;
  return true;
}

void ENE_ETERNAL::SwordCircle() {
  const int32_t c = counter;
  if (c == 0) {
    PursuitSpeed();
    // Sixty frames at -1 move it 60 pixels, and the arc that follows moves it 60 back.
    ySpeed = -1;
  }
  if (c == kSummonFrame) {
    xSpeed = ySpeed = 0;
    // Spun 56, 48 and 40 frames, they leave one after another.
    for (int32_t k = 0; k < 3; ++k) {
      // Three places 120 degrees apart, 100 pixels from the guardian; the first lies straight
      // along positive y.
      const float a = static_cast<float>(k) * kTwoPi / 3;
      SpawnObject<ENE_ETERNAL_SWORD>(x + kCircleReach * std::sin(a), y + kCircleReach * std::cos(a), ObjRef::Of(this),
                                     -16 + 8 * k);
    }
    StartEffectSound(kSeSummon);
  }
  if (c > kSummonFrame) BlueAfterimage();
  if (EndStep(kSwordStepLength)) fightPhase = (platform::crtRand() % 2) ? kSwordArc : kSwordArcBack;
}

void ENE_ETERNAL::SwordArc(bool back) {
  const int32_t c = counter;
  if (c == 0) {
    PursuitSpeed();
    ySpeed = 1;
  }
  if (c == kSummonFrame) xSpeed = ySpeed = 0;
  if (c > kSummonFrame) BlueAfterimage();
  const int32_t step = (c - kSummonFrame) / kArcPeriod;
  // Fires on frames 60, 68, 76 and 84 for steps 0 to 3. The lower bound on c is needed: at c = 52
  // the remainder is also 0 and the step would be -1, outside kArcAngles.
  if (c >= kSummonFrame && (c - kSummonFrame) % kArcPeriod == 0 && step < 4) {
    const float a = kArcAngles[back ? 3 - step : step];
    // Measured from where the player stands on this very frame, so the arc shifts with him as he
    // moves.
    SpawnObject<ENE_ETERNAL_SWORD>(gamePlayer.x + kArcReach * std::sin(a), gamePlayer.y + kArcReach * std::cos(a),
                                   ObjRef::Of(this), 0);
    StartEffectSound(kSeSummon);
  }
  if (EndStep(kSwordStepLength)) fightPhase = kChooser;
}

void ENE_ETERNAL::Choose() {
  // Happens once, as the state bit blocks a second entry. `counter` is not reset here: EndStep has
  // left it at 0, and SecondPhase needs its frame 0 to set the picture and the speed.
  if (life <= kSecondPhaseLife && !(state & kStateSecondPhase)) {
    fightPhase = kSecondPhase;
    state |= kStateSecondPhase;
    lastPattern = kSecondPhase;
    return;
  }
  // Results 0 to 2 give the sword circle, three chances in five; 3 gives the fans and 4 the rings.
  // The arcs never write `lastPattern`, so a circle and its arc count as one pattern.
  const int r = platform::crtRand() % 5;
  counter = 0;
  uint8_t next = kSwordCircle;
  if (r == 3) next = kSwordFans;
  // Rings never follow rings or the knights' call.
  if (r == 4) next = (lastPattern == kRings || lastPattern == kSecondPhase) ? kSwordFans : kRings;
  fightPhase = next;
  lastPattern = next;
}

void ENE_ETERNAL::SwordFans() {
  const int32_t c = counter;
  if (c == kCastFrame) SetPicture(kDefEternalCasting);
  if (c > kCastFrame) BlueAfterimage();
  // Eight pairs, on frames 64 to 120. The angle grows from 11.25 to 168.75 degrees in steps of
  // 22.5, and the sign mirrors it, so two arms open from the positive-y side and close toward the
  // other.
  if (c >= 64 && c < 128 && c % 8 == 0) {
    const float bodyAngle = nobra::SpritePool[mainSprite].angle + ((state & kStateFacingLeft) ? kPi : 0);
    for (const float sign : {1.0f, -1.0f}) {
      const float a = sign * static_cast<float>(c - 60) * kTwoPi / 128;
      SpawnObject<ENE_ETERNAL_SWORD2>(x + kFanReach * std::sin(a), y + kFanReach * std::cos(a), ObjRef::Of(this),
                                      bodyAngle + a);
    }
    StartEffectSound(kSeSummon);
  }
  // Two more pairs, on frames 160 and 176, at 22.5 and 112.5 degrees to either side.
  if (c >= 160 && c < 192 && c % 16 == 0) {
    for (const float sign : {1.0f, -1.0f}) {
      const float b = sign * static_cast<float>(c - 156) * kTwoPi / 64;
      SpawnObject<ENE_ETERNAL_SWORD>(x + kFanReach * std::sin(b), y + kFanReach * std::cos(b), ObjRef::Of(this), 0);
    }
    StartEffectSound(kSeSummon);
  }
  if (EndStep(kFansLength)) {
    SetPicture(kDefEternal);
    fightPhase = kChooser;
  }
}

void ENE_ETERNAL::Rings() {
  const int32_t c = counter;
  if (c == kCastFrame) {
    SetPicture(kDefEternalCasting);
    const nobra::Sprite& body = nobra::SpritePool[mainSprite];
    // This one takes the drawn sprite's position and scale, whereas SpawnRings below works from
    // the guardian's own x and y.
    SpawnRing(0, body.pos.x, body.pos.y, body.scale.x);
    StartEffectSound(kSeRingBurst);
  }
  if (c > kCastFrame) BlueAfterimage();
  if (c == 64 || c == 128) {
    SpawnRings(x, y, c == 64 ? 0 : 1, 0);
    StartEffectSound(kSeSummon);
  }
  if (EndStep(kRingsLength)) {
    SetPicture(kDefEternal);
    fightPhase = kChooser;
  }
}

void ENE_ETERNAL::SecondPhase() {
  hitCooldown = 1;
  const int32_t c = counter;
  if (c == 0) {
    SetPicture(kDefEternalCasting);
    // Sixty frames at -2 carry it 120 pixels; from frame 180 another sixty at 2 bring it back to
    // the same height.
    ySpeed = -2;
  }
  if (c == kSummonFrame) {
    xSpeed = ySpeed = 0;
    // Eight knights 45 degrees apart. Choose enters this step only once, so they are called a
    // single time.
    for (int32_t k = 0; k < kKnights; ++k)
      SpawnObject<ENE_ETERNAL_KNIGHT>(ObjRef::Of(this), static_cast<float>(k) * kTwoPi / kKnights);
  }
  if (c > kSummonFrame && c < 180) BlueAfterimage();
  if (c == 120) StartEffectSound(kSeSummon);
  if (c == 180) {
    SetPicture(kDefEternal);
    ySpeed = 2;
  }
  // Tested before the count goes on, so the chooser is entered at 1 (which
  // it ignores).
  if (c == kSecondPhaseLength) {
    ySpeed = 0;
    counter = 0;
    fightPhase = kChooser;
  }
  FacePlayer();
  counter += 1;
}

void ENE_ETERNAL::Dying() {
  RunDying();
  const int32_t c = counter;
  if (c == kDyingCameraFrame) {
    ySpeed = 0;
    PointCamera(x + playerDx / 2, kDyingCameraY, kCameraPanFrames);
  }
  if (c >= kDyingCameraFrame) SpawnEternalHalo(mainSprite);
  if (c == kFinaleFrame) {
    PointCamera(gamePlayer.x, gamePlayer.y, kCameraReturnFrames);
    // It thins away while it stretches to three times its height.
    nobra::Sprite& body = nobra::SpritePool[mainSprite];
    const nobra::Vec2 s = body.scale;
    // The width reaches 0 after 30 frames from either sign of s.x, when the height has about
    // doubled; removalFrame comes at about that time. Update no longer calls PlaceBody from this
    // frame on, so the stretch is left alone.
    nobra::SetSpriteScale(body, std::nullopt, nobra::Vec2{-s.x / kShrinkFrames, s.y / kShrinkFrames},
                          nobra::Vec2{0, 3 * s.y});
  }
}

void ENE_ETERNAL::SetPicture(int32_t def) const { nobra::SetSpriteDefAt(static_cast<int32_t>(mainSprite), def); }

void ENE_ETERNAL::SpawnRings(float cx, float cy, int32_t turnMode, int32_t startCounter) const {
  for (int32_t k = 0; k < 4; ++k) {
    auto* ring = SpawnObject<ENE_ETERNAL_KOLTSO>(cx, cy, ObjRef::Of(this), static_cast<float>(k) * kPi / 2, turnMode);
    // A spawn may give nothing, hence the test. A start above 0 puts the ring that many frames
    // ahead, as the intro does with 60.
    if (ring) ring->counter = startCounter;
  }
}

void ENE_ETERNAL::BlueAfterimage() const { SpawnEternalAfterimage(mainSprite, kEternalBlue, kRedDrift); }

void ENE_ETERNAL::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // A refused hit stops here, so it neither flashes nor touches `knivesOnly`, which RecordEarned
  // reads at the end.
  if (!TakeFightHit(other, otherSprite)) return;
  state |= kStateFlashing;
  // Even a blow the life floor takes back costs the knives-only record.
  if (other->attackKind() != kAttackKnife) knivesOnly = 0;
}

// The cooldown the intro, the second phase and dying hold at 1 keeps both
// the player's touch and attacks off.
void ENE_ETERNAL::TestContacts() { TestContactsAfterCooldown(*this); }
