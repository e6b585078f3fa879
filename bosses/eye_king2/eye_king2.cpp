/*
 * Drives the giant eye's fight as a chain of timed phases. Update picks a method by fightPhase; in
 * the fighting phases that method steps `counter` up from zero, acts on fixed counts, and at its
 * own length clears the counter and names the next phase. Phases change x, y or xSpeed; Update
 * then applies xSpeed, wraps x and moves the anchor sprite that carries the picture and hit
 * circle. The satellite eyes read the boss's position, facing and `state`, so changing those
 * fields changes them too.
 */
#include "bosses/eye_king2/eye_king2.h"

#include <algorithm>
#include <cmath>

#include "bosses/eye_king2/eye_king2_shots.h"
#include "core/savedata/save_bytes.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eye_king/eye_king_effects.h"
#include "objects/obj_floor.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr FightParams kEyeKing2Fight = [] {
  FightParams p;
  p.wakeDistance = 200;
  p.wakeMeasure = WakeMeasure::kWrapped;
  p.standTest = StandTest::kOnGroundStanding;
  // The eye colours are its own: the anchor the frame would darken is never
  // drawn.
  p.blackWhileAsleep = false;
  p.talkFrame = 61;
  // A player who has beaten the first eye king hears it remember him.
  p.introTalk = {"b15.sty", "b12.sty", kSaveByteEyeKingBeaten, 1, 210, 190};
  p.closedDoors = 0b101;
  p.musicFrame = 92;
  p.music = "data/bgm/boss2.ogg";
  p.musicLoopStart = 3.334;
  p.gauge = true;
  p.fullLife = 2400;
  p.contactPower = 30;
  p.ignoredKinds = IgnoreKind(kAttackSunBlast);
  p.explosionEnd = 180;
  // Die tests the bare counts 120, 180 and 181, the same numbers as the talk and finale frames
  // here, so the timetable has to be changed in both places.
  p.deathTalkStart = 120;
  p.deathTalkFrame = 180;
  p.deathTalk = {"b13.sty", "b14.sty", kSaveByteEyeKingBeaten, 1, 210, 190};
  p.finaleFrame = 181;
  p.defeatFlag = kSaveByteEyeKing2Beaten;
  p.segment = 35;
  p.segmentFrame = 210;
  p.record = 15;
  p.removalFrame = 210;
  return p;
}();

constexpr float kEyeScale = 4;
constexpr float kHitScale = 80;
constexpr uint32_t kWordBossHit = 0x430004;
// The satellite eyes orbit by a radius constant of their own, also 100; if the two differed, the
// eyes would jump on their first update.
constexpr float kOrbitRadius = 100;

constexpr int32_t kSummonLength = 120;
constexpr int32_t kFanLength = 240;
constexpr int32_t kFanEnd = 160;
constexpr int32_t kChargeLength = 255;
constexpr int32_t kLaserLength = 300;
constexpr int32_t kTurnFrame = 90;
constexpr float kChargeStep = 40;
constexpr float kRestHeight = 640;
constexpr float kLaserHeight = 880;

constexpr int32_t kSeSummon = 27;
constexpr int32_t kSeCharge = 27;
constexpr int32_t kDefSpark = 316;
constexpr int32_t kGhostFrames = 30;
constexpr float kParentedDepth = -0.2f;
constexpr ColorRGBA kGhostTint{64 / 255.0f, 64 / 255.0f, 1, 1};
constexpr ColorRGBA kGhostGone{64 / 255.0f, 64 / 255.0f, 1, 0};

nobra::Sprite* SpriteAt(uint32_t index) { return nobra::GetSprite(static_cast<int32_t>(index)); }

}  // namespace

void DefineEyeKing2Sprites() {
  DefineRoomSprite({kDefEyeKing2, 80, 160, 80, 80, 20, 20});
  DefineRoomSprite({kDefBitEye, 0, 160, 80, 80, 20, 20});
}

BOSS_EYEKING2::BOSS_EYEKING2(float tileX, float tileY) : FightFrame(1, kEyeKing2Fight) {
  DefineEyeKing2Sprites();
  if (!StartBody(tileX, tileY, 40, kDefHitPoint, 0, 1)) return;
  state = kEyeStateWaiting;
  const int32_t eye = nobra::AllocSprite();
  const int32_t hit = eye ? nobra::AllocSprite() : 0;
  // A zero `hit` covers both failures, as the second sprite is asked for only after the first
  // succeeds. eyeSprite is still zero here, so the destructor does not free the same index again.
  if (!hit) {
    if (eye) nobra::FreeSprite(eye);
    alive = 0;
    return;
  }
  eyeSprite = static_cast<uint32_t>(eye);
  hitSprites[0] = static_cast<uint32_t>(hit);
  nobra::CurrentPos = {0, 0, 0};
  nobra::Sprite& e = nobra::SpritePool[eye];
  nobra::InitSprite(e, kDefEyeKing2, 0, 1);
  e.parent = static_cast<int32_t>(mainSprite);
  e.scale = {kEyeScale, kEyeScale};
  nobra::Sprite& h = nobra::SpritePool[hit];
  nobra::InitSprite(h, kDefHitPoint, kWordBossHit, 0);
  h.parent = static_cast<int32_t>(mainSprite);
  h.scale = {kHitScale, kHitScale};
  PlaceAnchor();
}

BOSS_EYEKING2::~BOSS_EYEKING2() { nobra::FreeSprite(static_cast<int32_t>(eyeSprite)); }

void BOSS_EYEKING2::Update() {
  if (EnterDyingWhenSpent(kEyeKing2Dying)) xSpeed = 0;
  UpdatePlayerDx();
  switch (fightPhase) {
    case 0:
    case 1:
      RunAsleepAndIntro();
      break;
    case 2:
    case 5:
      Summon();
      break;
    case 3:
    case 4:
    case 6:
    case 7:
      FanAndStrafe();
      break;
    case 9:
      Charge();
      break;
    case 8:
      Laser();
      break;
    case kEyeKing2Dying:
      Die();
      break;
    default:
      break;
  }
  // The strafe goes through xSpeed but Charge adds to x directly; one wrap here covers both. The
  // anchor moves last, so phase code that reads its sprite sees the previous update's place.
  x = WrapIntoRing(x + xSpeed, static_cast<float>(RingCircumference()));
  PlaceAnchor();
  if (state == kEyeStateFighting) RunHitFlash(*this, eyeSprite);
  if (hitCooldown != 0) hitCooldown -= 1;
}

void BOSS_EYEKING2::PlaceAnchor() {
  nobra::Sprite* anchor = SpriteAt(mainSprite);
  if (!anchor) return;
  const RingPoint at = ProjectToRing(x, y);
  anchor->pos = {at.screenX, at.screenY, kFightBodyDepth};
  SetSpriteAngle(*anchor, at.angle);
  anchor->scale = {at.scale, at.scale};
  // Facing is a mirror on the eye child alone, so the anchor and the hit circle keep a positive
  // scale.
  if (nobra::Sprite* eye = SpriteAt(eyeSprite)) eye->scale = {facingLeft ? -kEyeScale : kEyeScale, kEyeScale};
}

void BOSS_EYEKING2::RunAsleepAndIntro() {
  // The frame keeps the asleep (0) and intro (1) steps in its counter; the
  // fight's own phase number shows which one runs.
  if (fightPhase == 0) {
    HoldAsleep();
    Face();
    if (WakeTestPasses()) {
      fightPhase = 1;
      counter = 0;
    }
    return;
  }
  RunIntroOpening();
  Face();
  // The count is tested first, so the script is not called before counter reaches 2. The fighting
  // state is what lets contacts and the hit flash run.
  if (counter >= 2 && RunIntroScript()) {
    fightPhase = 2;
    state = kEyeStateFighting;
  }
}

FightPoint BOSS_EYEKING2::IntroCameraPoint() const {
  // Adding half the wrapped difference keeps the point between the two even across the ring's
  // seam; a plain average of the two x values would land on the far side.
  return {gamePlayer.x + WrapDeltaX(gamePlayer.x, x) / 2, (y + gamePlayer.y) / 2};
}

void BOSS_EYEKING2::Summon() {
  Face();
  const int32_t c = counter;
  if (c == 0) {
    // Six eyes 60 degrees apart, the angle running from +y towards +x: i = 1 stands about 87 along
    // x and 50 along y. Each takes the same t as its orbit angle, so it starts on its circle.
    for (int32_t i = 0; i < 6; ++i) {
      const float t = static_cast<float>(i) * kPi / 3;
      SpawnObject<BOSS_EYEKING2_BITEYE>(x + kOrbitRadius * std::sin(t), y + kOrbitRadius * std::cos(t), t,
                                        static_cast<uint8_t>(fightPhase == 2 ? 0 : 1), this);
    }
    StartEffectSound(kSeSummon);
  }
  if (c == 60) {
    const nobra::Sprite* anchor = SpriteAt(mainSprite);
    const float ring = anchor ? anchor->angle : 0;
    for (int32_t i = 0; i < 8; ++i) SpawnObject<BOSS_EYEKING2_SHOT1>(x, y, static_cast<float>(i) * kPi / 4 + ring);
  }
  counter += 1;
  if (counter == kSummonLength) {
    counter = 0;
    fightPhase = fightPhase == 2 ? 3 : 6;
  }
}

void BOSS_EYEKING2::FanAndStrafe() {
  const int32_t c = counter;
  // Shots leave in pairs mirrored about a freshly taken aim: a spread of 0.2 gives a + 0.2 and a -
  // 0.2. From count 160 on, the last 80 frames only strafe.
  if (c < kFanEnd && EyeFanFires(c)) {
    const float spread = EyeFanSpread(c);
    const float a = AimAngle();
    SpawnObject<BOSS_EYEKING2_SHOT1>(x, y, a + spread);
    SpawnObject<BOSS_EYEKING2_SHOT1>(x, y, a - spread);
  }
  xSpeed = EyeStrafeSpeed(c, kFanLength, playerDx, xSpeed);
  Face();
  counter += 1;
  if (counter == kFanLength) {
    counter = 0;
    fightPhase = (fightPhase == 3 || fightPhase == 4) ? 9 : 8;
  }
}

void BOSS_EYEKING2::Charge() {
  const int32_t c = counter;
  // Face is not called after count 89, so dash and glide keep that direction even when the player
  // ends up behind the boss.
  const float forward = facingLeft ? -1.0f : 1.0f;
  if (c < kTurnFrame) {
    y += (gamePlayer.y - y) * 0.05f;
    Face();
  }
  if (c == kTurnFrame) {
    StartEffectSound(kSeCharge);
    SpawnChargeFlash(mainSprite);
    const nobra::Sprite& anchor = nobra::SpritePool[mainSprite];
    SpawnChargeBurst(anchor, kEyeScale * anchor.scale.x);
  }
  // Counts 120 to 174 make 55 steps of 40, or 2200 pixels, with a bomb and an afterimage at each
  // multiple of five, eleven of each.
  if (c >= 120 && c < 175) {
    x += kChargeStep * forward;
    if (c % 5 == 0) {
      SpawnObject<BOSS_EYEKING2_SHOT2>(x, y, 0.0f, -3.0f);
      SpawnDropAfterimage();
    }
  }
  if (c > 175 && c < kChargeLength) {
    // n falls from 79 to 1. Integer halving slows the glide from 39 pixels a frame to 0, and
    // closing 1/n of the height gap brings y to 640 at the end, as n = 1 takes all that is left.
    const int32_t n = kChargeLength - c;
    x += static_cast<float>(n / 2) * forward;
    y += (kRestHeight - y) / static_cast<float>(n);
  }
  counter += 1;
  if (counter == kChargeLength) {
    counter = 0;
    fightPhase = 5;
  }
}

void BOSS_EYEKING2::Laser() {
  Face();
  const int32_t c = counter;
  // Closes a twentieth of the gap each frame: from 640, the 240 still to go shrinks to about 2.4
  // in 90 frames.
  if (c < 90) y += (kLaserHeight - y) * 0.05f;
  if (c <= 30) SpawnGatheringParticles();
  if (c <= 90 && c % 2 == 0) SpawnEyeGhost();
  if (c == 30) {
    const nobra::Sprite& anchor = nobra::SpritePool[mainSprite];
    SpawnRing(4, anchor.pos.x, anchor.pos.y, 2 * anchor.scale.x);
  }
  if (c == 60) SpawnObject<BOSS_EYEKING2_LASER>(x, y, AimAngle(), this);
  // The divisor falls from 59 to 1, so y is back at the rest height when the next summon starts.
  if (c > 240 && c < kLaserLength) y += (kRestHeight - y) / static_cast<float>(kLaserLength - c);
  counter += 1;
  if (counter == kLaserLength) {
    counter = 0;
    fightPhase = 2;
  }
}

void BOSS_EYEKING2::Die() {
  xSpeed = 0;
  Face();
  // The satellite eyes die on seeing this word, so it is set on the first dying frame, ahead of
  // RunDying.
  if (counter == 0) state = kEyeStateDying;
  RunDying();
  // The talk's camera holds between the boss and the player, then follows
  // him once the finale has let him go.
  if (counter > 120 && counter < 180) PointCamera(x + playerDx / 2, y + 120, CAMERA_TARGET.panFrames);
  // This call sets a fresh length of 61; the ones for counts 121 to 179 pass the current panFrames
  // back and so change only the target.
  if (counter == 120) PointCamera(x + playerDx / 2, y + 120, 61);
  if (counter == 181) {
    PointCamera(gamePlayer.x, gamePlayer.y, 30);
    if (OBJ_FLOORWALL* wall = floorWall.getAs<OBJ_FLOORWALL>()) {
      wall->velocityY = -2;
      wall->moveY = -2;
    }
  }
  if (counter > 181) PointCamera(gamePlayer.x, gamePlayer.y, CAMERA_TARGET.panFrames);
}

float BOSS_EYEKING2::AimAngle() const {
  const nobra::Sprite& anchor = nobra::SpritePool[mainSprite];
  // With x as the first argument, zero points along +y and a target straight along +x gives pi/2,
  // the same convention that places the summoned eyes.
  const nobra::Sprite& target = nobra::SpritePool[kPlayerHitSprite];
  return std::atan2(target.pos.x - anchor.pos.x, target.pos.y - anchor.pos.y);
}

void BOSS_EYEKING2::SpawnDropAfterimage() const {
  const nobra::Sprite& anchor = nobra::SpritePool[mainSprite];
  const int32_t index =
      SpawnEffectSprite(kGhostFrames, kDefEyeKing2, 1, {anchor.pos.x, anchor.pos.y, anchor.pos.z + 0.01f});
  if (!index) return;
  nobra::Sprite& ghost = nobra::SpritePool[index];
  const float s = anchor.scale.x;
  ghost.scale = {facingLeft ? -kEyeScale * s : kEyeScale * s, s};
  SetSpriteAngle(ghost, anchor.angle);
  nobra::SetSpriteColor(ghost, kGhostTint, kGhostFrames, kGhostGone);
  SetAdditive(ghost);
}

void BOSS_EYEKING2::SpawnEyeGhost() const {
  int32_t index = 0;
  nobra::Sprite* ghost = SpawnEffect(kGhostFrames, &index);
  if (!ghost) return;
  nobra::CopySprite(*ghost, static_cast<int32_t>(eyeSprite));
  ghost->collisionWord = 0;
  nobra::SetSpriteColor(*ghost, kGhostTint, kGhostFrames, kGhostGone);
  const Vec2 from = ghost->scale;
  // Thirty steps of a thirtieth double the size just as the fade ends: 4 grows to 8, and a
  // mirrored -4 goes to -8.
  nobra::SetSpriteScale(*ghost, from, Vec2{from.x / kGhostFrames, from.y / kGhostFrames}, Vec2{2 * from.x, 2 * from.y});
  SetAdditive(*ghost);
}

void BOSS_EYEKING2::SpawnGatheringParticles() const {
  for (int32_t n = 0; n < 4; ++n) {
    const int32_t index = SpawnEffectSprite(60, kDefSpark, 1, {0, 0, 0});
    if (!index) continue;
    nobra::Sprite& p = nobra::SpritePool[index];
    p.parent = static_cast<int32_t>(eyeSprite);
    const float r = RandUnit() * 80;
    const float t = RandUnit() * kTwoPi;
    p.pos = {r * std::sin(t) + 11, r * std::cos(t), kParentedDepth};
    // Speed is the starting offset divided by the 60-frame life, so a particle ends at (11, 0):
    // with r = 60 and t = pi/2 it starts at x = 71 and moves 1 a frame. Its scale, 0.5 less 1/120
    // a frame, reaches zero together with it.
    p.vel = {-r * std::sin(t) / 60, -r * std::cos(t) / 60, 0};
    nobra::SetSpriteScale(p, Vec2{0.5f, 0.5f}, Vec2{-1.0f / 120, -1.0f / 120}, Vec2{0, 0});
    SetAdditive(p);
  }
}

void BOSS_EYEKING2::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) { TakeFightHit(other, otherSprite); }

void BOSS_EYEKING2::TestContacts() {
  // Only in the fight: asleep, in the intro and dying it neither hurts nor
  // can be hurt.
  if (state == kEyeStateFighting) TestContactsPlayerAlwaysObjectsWhenCool(*this);
}
