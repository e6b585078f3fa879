// BOSS_MORVE's phases 0-4: the opening, the first bar, the refill, the
// second bar and its last part with the fighters on the field. Each phase
// is its counter's timeline; t is the counter within the phase's cycle.
#include <cmath>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_breakers.h"
#include "bosses/morve/morve_chain.h"
#include "bosses/morve/morve_fighter.h"
#include "bosses/morve/morve_parts.h"
#include "bosses/morve/morve_spears.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/bursts.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "engine/sprite_hit.h"
#include "player/my_status.h"

using namespace morve;

namespace {

constexpr int32_t kPortrait = 10;
constexpr int32_t kFirstBar = 1200;
constexpr int32_t kSecondBar = 1500;
constexpr int32_t kFillFrames = 30;
constexpr int32_t kOpenAfter = 60;  // invulnerable frames at a bar's start
constexpr float kDashSpeed = 60;
constexpr float kDashTurn = -0.349f;  // 20 degrees
constexpr uint32_t kWordCoreShotsOnly = 0x40000004;
constexpr uint32_t kCatCoreShotBit = 0x4000;

constexpr uint32_t kInputStill = 0x12000;  // no button the player's update uses
constexpr uint32_t kInputDashLeft = 0x10041;
constexpr uint32_t kInputDashRight = 0x10044;
constexpr uint32_t kInputSlashUpLeft = 0x10016;
constexpr uint32_t kInputSlashUpRight = 0x10013;

// The slot is handed out unchecked: neither the index nor the sprite's active flag is tested. A
// caller that may hold a stale index has to test for itself, as LightOrbs does.
nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

bool PlayerFacesLeft() { return (gamePlayer.moveFlags & kMoveFacingLeft) != 0; }

}  // namespace

// ---- What the phases share ---------------------------------------------------

nobra::Vec3 BOSS_MORVE::ScreenPoint() const {
  // What is thrown from here starts at the boss's picture, not at x and y. Depth is set to 0 so
  // that the body sprite's own depth is not handed on.
  const nobra::Sprite& s = Pool(mainSprite);
  return {s.pos.x, s.pos.y, 0};
}

// The fight uses two sets of coordinates: x and y lie on the unrolled ring, where one
// RingCircumference() in x is a full turn, while sprites stand on its projection. Scale and angle
// carry sizes and headings from the first to the second at the boss's place.
float BOSS_MORVE::RingScale() const { return ProjectToRing(x, y).scale; }
float BOSS_MORVE::RingAngle() const { return ProjectToRing(x, y).angle; }

void BOSS_MORVE::SetPicture(int32_t def) { nobra::SetSpriteDef(Pool(mainSprite), def); }

// The heading is taken once and aiming is switched off, so the player can step out of the line.
// Angles count from +y, hence atan2(dx, dy): a player straight to the right (300, 0) gives kPi /
// 2.
void BOSS_MORVE::Dash(float speed, float angleOffset) {
  aimAtPlayer = 0;
  state = kDashing;
  moveAngle = std::atan2(playerDx, dy()) + angleOffset;
  moveSpeed = speed;
  SetPicture(kDefDashing);
  StartEffectSound(kSeDash);
}

void BOSS_MORVE::Stop() {
  aimAtPlayer = 1;
  state = kCharging;
  moveSpeed = 0;
}

// The boss drifts after the player once he is far enough away.
void BOSS_MORVE::Drift() {
  const float ax = std::fabs(playerDx);
  const float ay = std::fabs(dy());
  // The step grows with the distance beyond a dead zone of 200 across and 100 in height. At
  // playerDx 300 it is 300 * 100 / 20000 = 1.5, at 200 or less nothing, so the boss eases up to
  // the edge without overshooting.
  if (ax > 200) x += playerDx * (ax - 200) / 20000;
  if (ay > 100) y += (ay - 100) * dy() / 20000;
}

// Moves the target alone: the pan's frame count is passed back as it stands, so a pan begun with
// PointCamera is not restarted by retargeting it on each frame.
void BOSS_MORVE::AimCamera(float targetX, float targetY) { PointCamera(targetX, targetY, CAMERA_TARGET.panFrames); }

void BOSS_MORVE::Talk(const char* script, float line0X, float line0Y, float line1X, float line1Y, uint8_t mode) {
  STORY_TEXT.LoadStoryScript(script);
  STORY_TEXT.BeginTalk(this, kPortrait, line0X, line0Y, line1X, line1Y, mode);
}

// The player's balloon on his side of the boss, the boss's on the other.
void BOSS_MORVE::TalkBesideTheBoss(const char* script, float speakerY, uint8_t mode) {
  const bool left = playerDx < 0;
  Talk(script, left ? 200.0f : 440.0f, 320, left ? 440.0f : 200.0f, speakerY, mode);
}

void BOSS_MORVE::ThrowSpear(nobra::Vec3 from, float heading, float speed, uint8_t flag, float spin) {
  SpawnObject<BOSS_MORVE_SPEAR>(from.x, from.y, heading, speed, flag, spin);
}

void BOSS_MORVE::SpearFan() {
  const nobra::Vec3 p = ScreenPoint();
  // One heading serves the whole fan, which spans 45 degrees to either side of the player in steps
  // of 22.5. It is measured between pictures, since spears fly in projected coordinates.
  const float a = PlaneHeading(p, PlayerPicturePoint());
  ThrowSpear(p, a, kDashSpeed, 1, 1);
  ThrowSpear(p, a + kPi / 8, kDashSpeed, 0, -1);
  ThrowSpear(p, a - kPi / 8, kDashSpeed, 0, -1);
  ThrowSpear(p, a + kPi / 4, kDashSpeed, 1, -1);
  ThrowSpear(p, a - kPi / 4, kDashSpeed, 1, -1);
}

void BOSS_MORVE::DelaySpear(nobra::Vec3 from, float heading, float drift, uint8_t bright, int32_t delay) {
  SpawnObject<BOSS_MORVE_DELAYSPEAR>(from.x, from.y, heading, drift, bright, delay);
}

// Six pairs round the boss: a slow one and a faster bright one.
void BOSS_MORVE::DelaySpearPairs(uint8_t firstBright) {
  for (int32_t k = 0; k < 6; ++k) {
    const float heading = static_cast<float>(k) * kTwoPi / 6;
    DelaySpear(ScreenPoint(), heading, 1, firstBright, 90);
    DelaySpear(ScreenPoint(), heading, 2, 1, 110);
  }
}

void BOSS_MORVE::RandomDelaySpear(float driftScale, int32_t delay) {
  SpawnObjectWith([&] {
    const nobra::Vec3 p = ScreenPoint();
    // The heading is drawn in its own statement before the drift, so the order of the two random
    // draws does not hang on how the arguments are evaluated.
    const float heading = kTwoPi * R();
    return new BOSS_MORVE_DELAYSPEAR(p.x, p.y, heading, driftScale * R(), 1, delay);
  });
}

void BOSS_MORVE::RandomDelayBreaker(int32_t delay) {
  SpawnObjectWith([&] {
    const nobra::Vec3 p = ScreenPoint();
    const float heading = kTwoPi * R();
    return new BOSS_MORVE_DELAYBREAKER(p.x, p.y, heading, 10 * R(), delay);
  });
}

void BOSS_MORVE::ChainAtBoss() {
  const nobra::Vec3 p = ScreenPoint();
  SpawnObject<BOSS_MORVE_CHAIN>(p.x, p.y, uint8_t{1}, RingAngle());
}

// Three chains a third of a turn apart round the player's picture.
void BOSS_MORVE::ChainsRoundThePlayer(float distance, float turn) {
  const nobra::Vec3 p = PlayerPicturePoint();
  // The distance shrinks with the player's ring scale and the angles start from his ring angle, so
  // the pattern looks the same to him wherever he stands. A turn of kPi points each chain back at
  // him; kTwoPi / 3 points it 60 degrees off him.
  const float z = gamePlayer.ringScale;
  for (int32_t k = 0; k < 3; ++k) {
    const float theta = static_cast<float>(k) * kTwoPi / 3 + gamePlayer.ringAngle;
    SpawnObject<BOSS_MORVE_CHAIN>(p.x + distance * z * std::sin(theta), p.y + distance * z * std::cos(theta),
                                  uint8_t{0}, theta + turn);
  }
}

void BOSS_MORVE::Summon(float worldX, float worldY) { SpawnObject<BOSS_MORVE_NEM>(worldX, worldY, this); }

// The speed is set to leave the boss 200 short after ten frames: from 800 away it is (800 - 200) /
// 10 = 60. From nearer than 200 it is negative and the boss backs off. The callers run
// BreakerAhead exactly ten frames later, so changing one interval means changing the divisor.
void BOSS_MORVE::RushAtThePlayer() {
  aimAtPlayer = 0;
  state = kDashing;
  moveAngle = std::atan2(playerDx, dy());
  moveSpeed = (std::sqrt(playerDx * playerDx + dy() * dy()) - 200) / 10;
  SetPicture(kDefDashing);
  StartEffectSound(kSeDash);
}

// A ring bursts from the boss as it winds up with a flare.
void BOSS_MORVE::WindUpWithRing() {
  const nobra::Vec3 p = ScreenPoint();
  SpawnRing(6, p.x, p.y, 2 * RingScale());
  SetPicture(kDefWindUp);
  SpawnChargeFlare();
  StartEffectSound(kSeWind);
  StartEffectSound(kSePower);
}

void BOSS_MORVE::BreakerAhead() {
  SetPicture(kDefWindUp);
  moveSpeed = 0;
  state = kCharging;
  // moveAngle still holds the rush's heading. The 200 ahead makes up what the rush left out, so
  // the breaker lands about where the player stood when the rush began.
  SpawnObject<BOSS_MORVE_BREAKER>(x + 200 * std::sin(moveAngle), y + 200 * std::cos(moveAngle));
}

// A handler that changes fightPhase also sets counter to -1. The switch has already chosen by
// then, so the new phase starts on the next call, with its timeline at 0.
void BOSS_MORVE::RunPhase() {
  switch (fightPhase) {
    case 0:
      RunOpening();
      break;
    case 1:
      RunFirstBar();
      break;
    case 2:
      RunRefill();
      break;
    case 3:
      RunSecondBar();
      break;
    case 4:
      RunLastBar();
      break;
    case 5:
      RunCollapse();
      break;
    case 6:
      RunBlackHoleFight();
      break;
    case 7:
      RunEnding();
      break;
    default:
      break;
  }
}

// ---- Phase 0: the opening ------------------------------------------------------

void BOSS_MORVE::RunOpening() {
  // Written again on every frame of the opening; only the step at 560 replaces it, with the
  // invulnerable frames that start the first bar.
  hitCooldown = -1;
  if (talkStep != 0) {
    RunTalkStep();
    return;
  }
  const int32_t c = counter;
  if (c == 0) {
    TakeButtons(kInputStill);
    const float px = gamePlayer.x;
    const float py = gamePlayer.y;
    Summon(px + 200, py);
    Summon(px - 200, py);
    // The boss comes in behind the player and faces the same way, so towards him: a player facing
    // left at px puts the boss at px + 400, facing left.
    x = PlayerFacesLeft() ? px + 400 : px - 400;
    y = py - 400;
    facingLeft = PlayerFacesLeft() ? 1 : 0;
  }
  if (c == 60) Talk("b73.sty", 320, 320, PlayerFacesLeft() ? 440 : 200, 220, kTalkAutomatic);
  if (c == 150) {
    // The spears find the fighters by their hit sprites, the only ones that
    // react to the spears' category.
    for (int32_t i = nobra::FindSpriteByMask(nobra::kSpriteAllocFirst, 0x800000); i != 0;
         i = nobra::FindSpriteByMask(i + 1, 0x800000))
      ThrowSpear(ScreenPoint(), PlaneHeading(ScreenPoint(), Pool(static_cast<uint32_t>(i)).pos), 40, 1, 1);
  }
  if (c == 200) Talk("b73b.sty", 320, 320, PlayerFacesLeft() ? 440 : 200, 220, kTalkAutomatic);
  if (c == 210) ThrowSpear(ScreenPoint(), PlaneHeading(ScreenPoint(), PlayerPicturePoint()), 60, 1, 1);
  if (c == 230) TakeButtons(PlayerFacesLeft() ? kInputDashLeft : kInputDashRight);
  if (c == 240) {
    // From here PlayerFacesLeft() gives the opposite answer, so the later steps choose their side
    // by the boss's facingLeft instead.
    gamePlayer.moveFlags ^= kMoveFacingLeft;
    TakeButtons(kScriptedButtons);
    SaveData.selectedWeapon = 0;
    moveAngle = std::atan2(playerDx, dy());
    moveSpeed = 30;
    SetPicture(kDefDashing);
    StartEffectSound(kSeDash);
    state = kDashing;
  }
  // The dash goes on unaimed until it is within 60 of the player.
  if (c == 241) counter = std::fabs(playerDx) > 60 ? 240 : 260;
  if (counter == 260) {
    state = kStanding;
    TakeButtons(facingLeft ? kInputSlashUpLeft : kInputSlashUpRight);
    moveAngle = facingLeft ? -kPi / 2 : kPi / 2;
    SetPicture(kDefStanding);
    // A negative speed along the facing direction slides the boss backwards while he still faces
    // the player. The push below throws the player the other way.
    moveSpeed = -3;
    StartEffectSound(kSeGuard);
    const nobra::Vec3 p = ScreenPoint();
    SpawnExplosion(p.x, p.y, RingScale());
    PointCamera(CAMERA_TARGET.targetX, CAMERA_TARGET.targetY, 60);
  }
  if (counter == 261) TakeButtons(kScriptedButtons);
  if (counter >= 260 && counter <= 319) {
    // The push fades in a straight line from 5 at 260 to 5 * 1 / 60, about 0.08, at 319, so it
    // ends without a jerk.
    gamePlayer.pushX = (facingLeft ? -5.0f : 5.0f) * static_cast<float>(320 - counter) / 60;
    AimCamera(x + playerDx / 2, gamePlayer.y);
  }
  if (c == 320) {
    PointCamera(CAMERA_TARGET.targetX, CAMERA_TARGET.targetY, -1);
    moveSpeed = 0;
  }
  if (c == 380) {
    TalkBesideTheBoss("b74a.sty", 260, kTalkInteractive);
    talkStep = 1;
    // The counter leaves 380 here; otherwise the same step could start the talk again once
    // talkStep is back at 0.
    counter += 1;
  }
  if (c == 420) {
    SetPicture(kDefWindUp);
    StartEffectSound(kSeWind);
  }
  if (c >= 421 && c <= 459) SpiralIn();
  // The three frames give k = 0, 1 and 2, so after the third call each orb slot has had its turn
  // once.
  if (c == 460 || c == 466 || c == 472) LightOrbs((c - 460) / 6);
  if (c == 530) TalkBesideTheBoss("b74g.sty", 260, kTalkInteractive);
  if (c == 531) {
    StartFight();
    PointCamera(gamePlayer.x, gamePlayer.y, 30);
    fullLife = kFirstBar;
    gamePlayer.gaugeFullHp = kFirstBar;
  }
  if (c >= 531 && c <= 559) {
    AimCamera(gamePlayer.x, gamePlayer.y);
    // The gauge fills by 40 a frame, from 40 at 531 to 29 * 1200 / 30 = 1160 at 559; the step at
    // 560 sets the full value.
    life = (c - 530) * fullLife / kFillFrames;
  }
  if (c == 560) {
    life = fullLife;
    fightPhase = 1;
    SetFinalFightStage(4);
    hitCooldown = kOpenAfter;
    counter = -1;
  }
}

// The talk sequence after "b74a.sty": the player rushes in, the boss turns
// away and back while the talks run.
void BOSS_MORVE::RunTalkStep() {
  const int32_t s = talkStep;
  // The boss faces the player, so a boss facing left has him on the left and he must dash right to
  // reach the boss.
  if (s == 2) TakeButtons(facingLeft ? kInputDashRight : kInputDashLeft);
  if (s >= 2 && s <= 16) AimCamera(x + playerDx / 2, gamePlayer.y);
  if (s == 16) TakeButtons(kScriptedButtons);
  if (s == 30) TalkBesideTheBoss("b74b.sty", 260, kTalkInteractive);
  if (s == 31) {
    PuffOnThePlayer();
    PuffOnThePlayer();
  }
  if (s == 120) TalkBesideTheBoss("b74c.sty", 260, kTalkInteractive);
  if (s == 150) TalkBesideTheBoss("b74d.sty", 260, kTalkInteractive);
  if (s == 170 || s == 217) SetPicture(kDefRaised);
  if (s == 177 || s == 224) {
    SetPicture(kDefStanding);
    facingLeft ^= 1;
    // The second turn takes back the half turn of the first, so moveAngle and facingLeft both end
    // as they were before the talk.
    moveAngle += s == 177 ? kPi : -kPi;
  }
  if (s == 184) SetPicture(kDefTurned);
  if (s == 190) TalkBesideTheBoss("b74e.sty", 260, kTalkInteractive);
  if (s == 210) SetPicture(kDefStanding);
  if (s == 230) SetPicture(kDefScripted);
  if (s == 240) {
    TalkBesideTheBoss("b74f.sty", 260, kTalkInteractive);
    // Returning before the increment matters: a talkStep of 1 would run the whole sequence again
    // instead of handing control back to RunOpening.
    talkStep = 0;
    return;
  }
  talkStep += 1;
}

// A wisp of smoke rising from the player: a puff, and on an anchor beside it
// a star that turns the other way.
void BOSS_MORVE::PuffOnThePlayer() {
  // These values are drawn once and shared by the puff and the anchor so that the two rise
  // together. Each call draws its own, so two calls in one frame give two different wisps.
  const float spin = -(1 + R()) * kTwoPi / 1200;
  const float scale = 0.3f + 0.3f * R();
  const float speed = 0.01f + 0.01f * R();
  const float growth = 0.01f + 0.05f * R();
  auto place = [&](nobra::Sprite& s) {
    SetSpriteAngle(s, -kPi / 2);
    s.spin = spin;
    s.speed = speed;
    s.speedDelta = growth;
    s.speedTarget = 100;
  };
  if (nobra::Sprite* puff = SpawnGlow(120, kDefSpark, {0, -19, -0.03f}, kPlayerPicture)) {
    place(*puff);
    nobra::FadeSpriteAlpha(*puff, 60, 1, 0);
    puff->scale = {scale, scale};
  }
  int32_t anchorIndex = 0;
  nobra::Sprite* anchor = SpawnEffect(120, &anchorIndex);
  // Without an anchor the star has nothing to hang on, so it is left out; a puff already started
  // still plays.
  if (!anchor) return;
  // InitSprite is given no position, so CurrentPos has to be set just before it.
  nobra::CurrentPos = {0, -19, 0.03f};
  nobra::InitSprite(*anchor, kDefHitPoint, 0, 0);
  anchor->parent = kPlayerPicture;
  SetAdditive(*anchor);
  place(*anchor);
  if (nobra::Sprite* star = SpawnGlow(120, kDefStar, {0, 0, 0}, static_cast<uint32_t>(anchorIndex))) {
    SetSpriteAngle(*star, 0.349f);
    star->spin = -spin;
    nobra::FadeSpriteAlpha(*star, 120, 1, 0);
    const float k = 0.4f + 0.4f * R();
    star->scale = {k, k};
  }
}

// Six motes close in on the boss along a spiral as it winds up.
void BOSS_MORVE::SpiralIn() {
  // The remaining frames serve as both radius and angle: at 421, d is 39, giving an ellipse of 156
  // by 78, and at 459 it is 1, giving 4 by 2. Each frame closer turns the six motes by 6 degrees.
  const auto d = static_cast<float>(460 - counter);
  const auto ahead = static_cast<float>(counter - 19);
  const float bodyDepth = Pool(mainSprite).pos.z;
  for (int32_t k = 0; k < 6; ++k) {
    const float turn = static_cast<float>(k) * kTwoPi / 6;
    const float theta = d * kTwoPi / 60 + turn;
    const nobra::Vec3 at{4 * d * std::sin(theta), 2 * d * std::cos(theta), 0};
    const float thetaAhead = ahead * kTwoPi / 60 + turn;
    const nobra::Vec3 next{4 * ahead * std::sin(thetaAhead), 2 * ahead * std::cos(thetaAhead), 0};
    // The mote hangs on the body sprite, so the body's depth is subtracted to reach a fixed depth.
    // The sign of y chooses between the two, which puts the halves of the ellipse on different
    // sides of a layer at 0.5.
    const float depth = (at.y > 0 ? 0.49f : 0.51f) - bodyDepth;
    nobra::Sprite* mote = SpawnGlow(16, kDefMote, {at.x, at.y, depth}, mainSprite);
    if (!mote) continue;
    nobra::SetSpriteScale(*mote, nobra::Vec2{1, 2}, nobra::Vec2{0.1f, 0.2f}, nobra::Vec2{10, 20});
    SetSpriteAngle(*mote, PlaneHeading(at, next));
    nobra::FadeSpriteAlpha(*mote, 16, 1, 0);
  }
}

// Every third orb of the three rings lights up with a flash.
void BOSS_MORVE::LightOrbs(int32_t k) {
  for (int32_t r = 0; r < 3; ++r) {
    for (int32_t m = k; m < kOrbsPerRing; m += 3) {
      const uint32_t orb = ringSprite(r, m);
      // An orb slot may be empty or its sprite already gone; both are passed over without
      // upsetting the pattern of every third orb.
      if (orb == 0 || !Pool(orb).active) continue;
      nobra::FadeSpriteAlpha(Pool(orb), 60, 1, 0.2f);
      if (nobra::Sprite* flash = SpawnEffectCopy(orb, 8)) {
        nobra::FadeSpriteAlpha(*flash, 8, 1, 0);
        // The step is an eighth of the orb's own scale, so large and small orbs flash in the same
        // proportion.
        nobra::SetSpriteScale(*flash, std::nullopt, nobra::Vec2{flash->scale.x / 8, flash->scale.y / 8},
                              nobra::Vec2{flash->scale.x * 10, flash->scale.y * 10});
      }
    }
  }
  StartEffectSound(kSeOpen);
}

// ---- Phase 1: the first bar -------------------------------------------------------

void BOSS_MORVE::RunFirstBar() {
  if (state == kRecoiling) moveSpeed *= 0.98f;
  Drift();
  const int32_t t = counter % 830;
  if (t == 0) {
    aimAtPlayer = 1;
    StartEffectSound(kSePower);
    const nobra::Vec3 p = ScreenPoint();
    SpawnRing(5, p.x, p.y, 2 * RingScale());
    SetPicture(kDefWindUp);
  }
  // The first multiple of 16 in the range is 48 and the last 448, which gives 26 fans, each aimed
  // afresh at the player.
  if (t >= 41 && t <= 449 && t % 16 == 0) SpearFan();
  if (t == 440 || t == 470 || t == 500)
    for (int32_t n = 0; n < 4; ++n) {
      SpawnObjectWith([&] {
        const nobra::Vec3 p = ScreenPoint();
        const float heading = kTwoPi * R();
        return new BOSS_MORVE_DELAYSPEAR(p.x, p.y, heading, 4 + 4 * R(), 1, 60);
      });
    }
  if (t == 500) {
    SetPicture(kDefRaise);
    state = kCharging;
    StartEffectSound(kSeSave);
    SpawnChargeFlare();
  }
  if (t == 570 || t == 660 || t == 750) {
    SpawnChargeFlare();
    StartEffectSound(kSeWind);
  }
  if (t == 600 || t == 690) Dash(kDashSpeed);
  if (t == 780) Dash(30);
  // Each dash leaves a trail of hidden spears that all attack together.
  if (t >= 601 && t <= 614) RandomDelaySpear(3, 660 - t);
  if (t >= 691 && t <= 704) RandomDelaySpear(3, 750 - t);
  // The delay shrinks as t grows, so all fourteen come due at 840: 59 frames for the one at 781,
  // 46 for the one at 794. As the cycle is 830 long, that is t 10 of the next one.
  if (t >= 781 && t <= 794) RandomDelaySpear(3, 840 - t);
  if (t == 615 || t == 705) Stop();
  if (t == 795) {
    aimAtPlayer = 1;
    state = kStanding;
    SetPicture(kDefStanding);
    moveSpeed = 0;
  }
  // The bar is empty: phase 2 begins at its counter 0 on the next frame.
  if (life < 1) {
    counter = -1;
    life = 0;
    hitCooldown = -1;
    fightPhase = 2;
  }
}

// ---- Phase 2: the refill ----------------------------------------------------------

void BOSS_MORVE::RunRefill() {
  hitCooldown = -1;
  // The bar can empty in the middle of a dash; the leftover speed dies away at 2 percent a frame
  // instead of stopping dead.
  moveSpeed *= 0.98f;
  facingLeft = playerDx < 0 ? 1 : 0;
  const int32_t c = counter;
  if (c == 0) {
    SetPicture(Pool(mainSprite).defIndex == kDefWindUpHeld ? kDefRaise : kDefStanding);
    BreakOrbRing(2);
    state = kStanding;
    aimAtPlayer = 1;
  }
  if (c == 120) {
    // The new maximum has to be in place before the fill below reads it in this same frame. The
    // fill starts at 0 and adds 50 a frame, reaching 1450 at 149.
    fullLife = kSecondBar;
    gamePlayer.gaugeFullHp = kSecondBar;
  }
  if (c >= 120 && c <= 149) life = (c - 120) * fullLife / kFillFrames;
  if (c == 150) {
    life = fullLife;
    counter = -1;
    fightPhase = 3;
    hitCooldown = kOpenAfter;
  }
}

// ---- Phase 3: the second bar --------------------------------------------------------

void BOSS_MORVE::RunSecondBar() {
  Drift();
  const int32_t t = counter % 500;
  if (t == 0) {
    facingLeft = playerDx < 0 ? 1 : 0;
    moveAngle = std::atan2(playerDx, dy());
    const nobra::Vec3 p = ScreenPoint();
    SpawnRing(6, p.x, p.y, 2 * RingScale());
    SetPicture(kDefWindUp);
    if (counter == 0) {
      // Six chains round the ring, crossing the arena at two heights.
      const auto c = static_cast<float>(RingCircumference());
      for (int32_t i = 0; i < 6; ++i) {
        // Odd twelfths of the ring, 1, 3, 5 and so on to 11, stand a sixth apart and leave the
        // player midway between two chains. Neighbours differ in height and point opposite ways.
        const int32_t k = 2 * i + 1;
        const RingPoint at =
            ProjectToRing(gamePlayer.x + static_cast<float>(k) * c / 12, i % 2 == 0 ? 1400.0f : 1000.0f);
        SpawnObject<BOSS_MORVE_CHAIN>(at.screenX, at.screenY, uint8_t{0}, i % 2 == 0 ? at.angle + kPi : at.angle);
      }
    } else {
      ChainsRoundThePlayer(500, kPi);
    }
    StartEffectSound(kSeFire);
    DelaySpearPairs(1);
  }
  if (t == 120 || t == 210 || t == 300) {
    aimAtPlayer = 1;
    ChainAtBoss();
    SpawnChargeFlare();
    StartEffectSound(kSeWind);
  }
  if (t == 150 || t == 240) Dash(kDashSpeed, kDashTurn);
  if (t == 330) Dash(kDashSpeed);
  // All the breakers of the three dashes share one due time, 520: delay 369 for the one left at
  // 151, 176 for the one at 344. That is t 20 of the next cycle.
  if ((t >= 151 && t <= 164) || (t >= 241 && t <= 254) || (t >= 331 && t <= 344)) RandomDelayBreaker(520 - t);
  if (t == 165 || t == 255 || t == 345) Stop();
  // The bar moves on to its last part only at these frames.
  if ((t == 119 || t == 209 || t == 299 || t == 449) && life <= fullLife - 600) {
    counter = -1;
    fightPhase = 4;
    SetPicture(kDefStanding);
    moveSpeed = 0;
    state = kCharging;
    return;
  }
  if (t == 420) {
    WindUpWithRing();
    for (int32_t k = 0; k < 12; ++k)
      DelaySpear(ScreenPoint(), static_cast<float>(k) * kTwoPi / 12, 2, 1, (k % 6) * 10 + 60);
  }
  if (t == 450) RushAtThePlayer();
  if (t == 460) BreakerAhead();
}

// ---- Phase 4: the end of the second bar -------------------------------------------------

void BOSS_MORVE::RunLastBar() {
  Drift();
  const int32_t t = counter % 900;
  if (t == 0) {
    const float c = static_cast<float>(RingCircumference());
    // Odd sixths of the ring put the fighters a third of a turn apart, with the middle one
    // directly opposite the player. This happens at the start of each cycle, whether or not
    // earlier fighters are still alive.
    for (int32_t k : {1, 3, 5}) Summon(gamePlayer.x + static_cast<float>(k) * c / 6, gamePlayer.y);
    dashFrames = 0;
    attackStep = 0;
    ChainsRoundThePlayer(300, kTwoPi / 3);
  }
  if (t == 90) {
    SpawnChargeFlare();
    StartEffectSound(kSeWind);
    state = kCharging;
  }
  if (t == 120) {
    Dash(kDashSpeed);
    // -1 marks a dash without a limit: RunPhaseFourDash neither counts nor ends it, and the
    // timeline has to stop it and put 0 back.
    dashFrames = -1;
  }
  if (t == 130) {
    SetPicture(kDefWindUp);
    moveSpeed = 0;
    state = kCharging;
    dashFrames = 0;
  }
  // This goes by counter and not t, so the talk comes in the first cycle only.
  if (counter == 240) TalkBesideTheBoss("b76.sty", 330, kTalkAutomatic);
  RunPhaseFourDash();
  if (fighterCount == 0) RunSpecialAttack(t);
  if (t == 530) {
    StartEffectSound(kSeFire);
    DelaySpearPairs(0);
  }
  if (t == 720) {
    SpawnChargeFlare();
    StartEffectSound(kSeWind);
  }
  if (t == 750 || t == 760) {
    ChainAtBoss();
    Dash(kDashSpeed, kDashTurn);
    dashFrames = -1;
  }
  // Again one due time for all, 930, which is t 30 of the next cycle: delay 179 at 751 and 161 at
  // 769.
  if (t >= 751 && t <= 769) RandomDelayBreaker(930 - t);
  if (t == 770) {
    ChainAtBoss();
    aimAtPlayer = 1;
    state = kStanding;
    moveAngle = std::atan2(playerDx, dy());
    moveSpeed = 0;
    SetPicture(kDefStanding);
    dashFrames = 0;
  }
  if (t == 830) {
    WindUpWithRing();
  }
  if (t == 860) {
    RushAtThePlayer();
    dashFrames = -1;
  }
  if (t == 870) BreakerAhead();
  // BreakerAhead ended the rush at 870 but left dashFrames at -1, which has kept the boss from
  // dodging since. Putting 0 back on the cycle's last frame allows it again.
  if (t == 899) {
    aimAtPlayer = 1;
    dashFrames = 0;
  }
  if (life <= 0) {
    life = 0;
    BreakOrbRing(1);
    fightPhase = 5;
    Pool(hitSprites[0]).collisionWord = kWordCoreShotsOnly;
    counter = -1;
  }
}

// A dash runs 10 frames unless it was begun without a limit; between dashes
// the boss dodges the nearest core shot flying at it.
void BOSS_MORVE::RunPhaseFourDash() {
  if (state == kDashing) {
    if (dashFrames >= 0) {
      dashFrames += 1;
      if (dashFrames == 10) {
        aimAtPlayer = 1;
        state = kCharging;
        SetPicture(kDefStanding);
        moveSpeed = 0;
        dashFrames = 0;
      }
    }
    return;
  }
  // A timeline step can cut a dodge short and leave its count behind. The count then runs down
  // before the next dodge: a leftover 5 lets the search start on the fifth call.
  if (dashFrames > 0) dashFrames -= 1;
  if (dashFrames != 0) return;
  moveSpeed = 0;
  aimAtPlayer = 1;
  state = kCharging;
  const nobra::Vec3 me = ScreenPoint();
  const float ringAngle = RingAngle();
  // The limit shrinks to the distance of each shot accepted, so a nearer one found later
  // overwrites the dodge and the nearest decides. Its start of 100 is scaled because distances are
  // measured between pictures.
  float limit = 100 * RingScale();
  nobra::ForEachActiveSprite(nobra::kSpriteAllocFirst, nobra::kSpriteAllocEnd, [&](int32_t i) {
    const nobra::Sprite& shot = Pool(static_cast<uint32_t>(i));
    if (!(shot.collisionWord & kCatCoreShotBit)) return;
    const float distance = std::hypot(me.x - shot.pos.x, me.y - shot.pos.y);
    const float toward = AngleDelta(shot.angle, PlaneHeading(shot.pos, me));
    // A shot counts only while the boss lies within 90 degrees of its flight direction; one that
    // has passed him is ignored.
    if (distance >= limit || std::fabs(toward) >= kPi / 2) return;
    limit = distance;
    aimAtPlayer = 0;
    state = kDashing;
    // The dodge runs at right angles to the shot, on the side given by the sign of toward. Taking
    // off the ring angle turns the picture's heading into one for x and y.
    moveAngle = (toward > 0 ? shot.angle + kPi / 2 : shot.angle - kPi / 2) - ringAngle;
    moveSpeed = 30;
    SetPicture(kDefDashing);
    StartEffectSound(kSeDash);
  });
}

// Armed only while no fighter is alive at each of its steps.
void BOSS_MORVE::RunSpecialAttack(int32_t t) {
  if (t == 200) {
    const nobra::Vec3 p = ScreenPoint();
    SpawnRing(5, p.x, p.y, 2 * RingScale());
    StartEffectSound(kSePower);
    attackStep = 2;
  }
  // If the last fighter falls at 215, the step at 200 was missed, attackStep is still 0 and
  // nothing fires here; the next chance is at 450.
  if (t == 230 && attackStep == 2) {
    StartEffectSound(kSeFire);
    const nobra::Vec3 p = PlayerPicturePoint();
    for (int32_t k = 0; k < 8; ++k) {
      const float heading = static_cast<float>(k) * kTwoPi / 8;
      // Opposite headings share a lag of 0, 8, 16 or 24, so the spears go in pairs. For k = 5 the
      // lag is 8 and the three delays are 68, 108 and 148.
      const int32_t lag = (k % 4) * 8;
      DelaySpear(p, heading, 1, 1, lag + 60);
      DelaySpear(p, heading, 2, 0, lag + 100);
      DelaySpear(p, heading, 3, 1, lag + 140);
    }
    attackStep = 0;
  }
  if (t == 450) {
    SpawnChargeFlare();
    StartEffectSound(kSeWind);
    state = kCharging;
    attackStep = 1;
  }
  if (t == 480 && attackStep == 1) {
    Dash(kDashSpeed);
    dashFrames = -1;
  }
  if (t == 490 && attackStep == 1) {
    aimAtPlayer = 1;
    state = kStanding;
    SetPicture(kDefStanding);
    moveSpeed = 0;
    dashFrames = 0;
    attackStep = 0;
  }
}
