// BOSS_MORVE: construction, the bookkeeping of every frame, the contact test
// and the damage rules. The phases are in morve_phases.cpp.
#include "bosses/morve/morve.h"

#include <cmath>

#include "bosses/morve/morve_parts.h"
#include "core/savedata/save_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

using namespace morve;

namespace {

// The same constant goes to the FightFrame base and is read again in the constructor for power and
// fullLife, so one edit here keeps them in step.
constexpr FightParams kFinalFight = [] {
  FightParams p;
  p.music = "data/bgm/boss4.ogg";
  p.musicLoopStart = 4.969;
  p.gauge = true;
  p.fullLife = 1200;
  p.contactPower = 30;
  return p;
}();

constexpr uint32_t kWordHitCircle = 0x40030004;  // enemy body; meets the player, his attacks, core shots
constexpr float kHitRadius = 20;
constexpr float kHalfSize = 40;

constexpr float kHaloScales[BOSS_MORVE::kRings] = {0.9f, 1.0f, 1.1f, 1.2f};
// Indexed by ring like kHaloScales and kOrbDefs, so a change to kRings needs a matching entry in
// each of the three tables.
constexpr float kHaloTurns[BOSS_MORVE::kRings] = {0, kPi / 6, -kPi / 6, kPi};
constexpr int32_t kOrbDefs[BOSS_MORVE::kRings] = {kDefOrb, kDefOrb + 2, kDefOrb + 4, kDefOrb};
constexpr float kOrbReach = 70;
constexpr float kOrbLift = 20;
constexpr float kOrbStagger = 10;

constexpr int32_t kGuardFrames = 16;
constexpr float kPushDecay = 0.95f;
constexpr float kPushEnd = 0.01f;
constexpr float kRecoilSpeed = -3;
constexpr int32_t kFlashFrames = 30;
constexpr int32_t kLongFlashFrames = 60;
constexpr int32_t kCoreShotDamage = 30;
constexpr float kContactThrow = 4;

constexpr int32_t kEffectFrames = 16;
constexpr nobra::ColorRGBA kWhite{1, 1, 1, 1};
constexpr nobra::ColorRGBA kRed{1, 0, 0, 1};
constexpr nobra::ColorRGBA kBlue{0, 0, 1, 1};
constexpr nobra::ColorRGBA kTrailFrom{1, 1, 1, 0.125f};
constexpr nobra::ColorRGBA kTrailTo{0, 1, 0, 0};

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

// An additive effect that is a copy of a whole sprite record; null when none
// could be had.
nobra::Sprite* CopyEffect(uint32_t sprite, int32_t frames) {
  nobra::Sprite* copy = SpawnEffectCopy(sprite, frames);
  if (copy) SetAdditive(*copy);
  return copy;
}

// Grows by 1/n of itself a frame up to `times` itself.
void GrowBy(nobra::Sprite& s, float n, float times) {
  // Step and limit are both multiples of the current scale, so the scale must be set before the
  // call. A mirrored sprite with negative x keeps its sign and grows outward too.
  nobra::SetSpriteScale(s, std::nullopt, nobra::Vec2{s.scale.x / n, s.scale.y / n},
                        nobra::Vec2{s.scale.x * times, s.scale.y * times});
}

}  // namespace

BOSS_MORVE::BOSS_MORVE() : FightFrame(1, kFinalFight) {
  if (!AcquireMainSprite(true)) return;
  DefineMorveSprites();
  nobra::CurrentPos = {0, 0, kDepthBody};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefStanding, 0, 1);
  // Life starts at 0, not at fullLife, and the cooldown of -1 makes OnContact refuse the player's
  // attacks until something sets it to 0.
  life = 0;
  power = kFinalFight.contactPower;
  fullLife = kFinalFight.fullLife;
  hitCooldown = -1;
  halfWidth = halfHeight = kHalfSize;
  // The body gets its ring position, angle and scale here so that its transform is already right
  // before the first Update; the hit circle below uses the same projection.
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& body = Pool(mainSprite);
  body.pos = {at.screenX, at.screenY, kDepthBody};
  SetSpriteAngle(body, at.angle);
  body.scale = {at.scale, at.scale};
  nobra::ComputeSpriteTransform(body, true);

  const int32_t hit = nobra::AllocSprite();
  // Index 0 means no sprite was to be had. Without a hit circle the boss is marked dead and in
  // error, and the halo and orb arrays stay all zero.
  if (hit == 0) {
    alive = 0;
    errorFlag = 1;
    return;
  }
  hitSprites[0] = static_cast<uint32_t>(hit);
  nobra::CurrentPos = {at.screenX, at.screenY, 0};
  nobra::InitSpriteAt(hit, kDefHitPoint, kWordHitCircle, 0);
  Pool(hitSprites[0]).scale = {kHitRadius * at.scale, kHitRadius * at.scale};
  nobra::ComputeSpriteTransform(Pool(hitSprites[0]), true);

  for (uint32_t& halo : haloSprites) {
    int32_t index = 0;
    nobra::Sprite* s = SpawnEffect(0, &index);
    // A halo that could not be made leaves index 0 in its place, which PlaceSprites skips; the
    // same holds for the orbs below.
    if (!s) continue;
    halo = static_cast<uint32_t>(index);
    nobra::CurrentPos = body.pos;
    nobra::InitSprite(*s, kDefHitPoint, 0, 0);
    SetSpriteAngle(*s, at.angle);
    s->scale = {at.scale, at.scale};
    nobra::SetSpriteColor(*s, {1, 1, 1, 0}, 0, nobra::ColorRGBA{1, 1, 1, 0});
    SetAdditive(*s);
  }
  for (int32_t m = 0; m < kOrbsPerRing; ++m) {
    for (int32_t r = 0; r < kRings; ++r) {
      int32_t index = 0;
      nobra::Sprite* s = SpawnEffect(0, &index);
      if (!s) continue;
      ringSprite(r, m) = static_cast<uint32_t>(index);
      nobra::CurrentPos = {0, 0, 0};
      nobra::InitSprite(*s, kOrbDefs[r], 0, 1);
      nobra::SetSpriteColor(*s, {1, 1, 1, 0}, 0, nobra::ColorRGBA{1, 1, 1, 0});
      SetAdditive(*s);
      s->parent = static_cast<int32_t>(haloSprites[0]);
    }
  }
}

// The halos and orbs are held by effect slots that never run out: they go
// with the boss.
BOSS_MORVE::~BOSS_MORVE() {
  for (uint32_t halo : haloSprites) nobra::FreeSprite(static_cast<int32_t>(halo));
  for (uint32_t orb : ringSprites) nobra::FreeSprite(static_cast<int32_t>(orb));
}

float BOSS_MORVE::dy() const { return gamePlayer.y - y; }

// The order matters: the boss moves first, then the player's offset is measured from the new place
// and the sprites are set there, and the afterimages copy the sprites as placed. The phase runs
// near the end, so a speed or heading it sets moves the boss in the next frame.
void BOSS_MORVE::Update() {
  tick += 1;
  x += std::sin(moveAngle) * moveSpeed;
  y += std::cos(moveAngle) * moveSpeed;
  UpdatePlayerDx();
  PlaceSprites();
  // Counted down after PlaceSprites has read it, so a guard of 16 set by a hit shows on the orbs
  // for 16 frames.
  if (guardFrames > 0) guardFrames -= 1;
  if (pushStrength > kPushEnd) {
    gamePlayer.pushX = std::sin(pushAngle) * pushStrength;
    gamePlayer.pushY = std::cos(pushAngle) * pushStrength;
    pushStrength *= kPushDecay;
  }
  SpawnPoseEffects();
  if (aimAtPlayer == 1) {
    // The atan2 arguments are x first, then y, to match the movement above: angle 0 heads toward
    // growing y and a quarter turn toward growing x.
    facingLeft = playerDx < 0 ? 1 : 0;
    moveAngle = std::atan2(playerDx, dy());
  }
  if (fightPhase <= 7) {
    RunPhase();
    // The increment follows the phase, so a phase that sets the counter to -1 hands over at 0.
    // While talkStep is set in phase 0 the counter stands, and the opening resumes at the frame
    // where the talk began.
    if (!(fightPhase == 0 && talkStep != 0)) counter += 1;
  }
  StepHitFlash();
}

void BOSS_MORVE::PlaceSprites() {
  const RingPoint at = ProjectToRing(x, y);
  const nobra::Vec3 p{at.screenX, at.screenY, kDepthBody};
  const float s = at.scale;
  nobra::Sprite& body = Pool(mainSprite);
  body.pos = p;
  // The two facings use opposite quarter turns together with opposite signs of the x scale. The y
  // scale stays positive, so code that needs the plain ring scale must read scale.y.
  SetSpriteAngle(body, at.angle + moveAngle + (facingLeft ? kPi / 2 : -kPi / 2));
  body.scale = {facingLeft ? s : -s, s};

  if (nobra::Sprite* hit = nobra::GetSprite(static_cast<int32_t>(hitSprites[0]))) {
    hit->pos = {p.x, p.y, 0};
    hit->scale = {kHitRadius * s, kHitRadius * s};
  }
  for (int32_t r = 0; r < kRings; ++r) {
    const uint32_t index = haloSprites[static_cast<size_t>(r)];
    if (index == 0) continue;
    nobra::Sprite& halo = Pool(index);
    halo.pos = p;
    halo.scale = {kHaloScales[r] * s, kHaloScales[r] * s};
    SetSpriteAngle(halo, at.angle + kHaloTurns[r]);
  }
  // With the destination factor one, the inverse destination colour makes the orbs add much over
  // dark ground and little over bright ground while a guard runs.
  const uint32_t source = guardFrames != 0 ? nobra::kBlendInvDestColor : nobra::kBlendSrcAlpha;
  for (int32_t r = 0; r < kRings; ++r) {
    // One degree a frame, odd rings one way and even rings the other, so a full turn takes 360
    // frames.
    const float turn = (r % 2 == 1 ? 1.0f : -1.0f) * static_cast<float>(tick) * kTwoPi / 360;
    for (int32_t m = 0; m < kOrbsPerRing; ++m) {
      const uint32_t index = ringSprite(r, m);
      if (index == 0) continue;
      nobra::Sprite& orb = Pool(index);
      // Twelve orbs stand 30 degrees apart on a flat ellipse, and the cosine serves as height,
      // depth and width. With no turn, orb 0 is at (0, 10) with full width, orb 3 at (70, 10) with
      // width 0, seen edge-on, and orb 6 at (0, -30), mirrored and on the other side in depth.
      const float theta = static_cast<float>(m) * kTwoPi / kOrbsPerRing + turn;
      const float lift = m % 2 == 1 ? kOrbStagger : -kOrbStagger;
      orb.pos = {kOrbReach * std::sin(theta), kOrbLift * std::cos(theta) + lift, 0.01f * std::cos(theta)};
      orb.scale = {std::cos(theta), 1};
      orb.srcBlend = source;
      orb.dstBlend = nobra::kBlendOne;
    }
  }
}

void BOSS_MORVE::SpawnPoseEffects() {
  if (nobra::Sprite* after = CopyEffect(mainSprite, kEffectFrames)) {
    nobra::SetSpriteColor(*after, kTrailFrom, kEffectFrames, kTrailTo);
    after->vel = {0, 0, 0.01f};
    // A fifteenth a frame reaches the limit of twice the size in 15 of the copy's 16 frames.
    GrowBy(*after, 15, 2);
  }
  const nobra::Sprite& body = Pool(mainSprite);
  const float s = body.scale.y;
  if (state == kDashing) {
    if (nobra::Sprite* streak = SpawnGlow(16, kDefDashTrail, {40, 0, -0.01f}, mainSprite)) {
      // In 16 frames the width goes from 3 to 6 while the height shrinks from 3 to 1, so the
      // streak gets longer and thinner; its life ends before the height reaches 0.
      nobra::SetSpriteScale(*streak, nobra::Vec2{3, 3}, nobra::Vec2{0.1875f, -0.125f}, nobra::Vec2{6, 0});
      nobra::SetSpriteColor(*streak, kTrailFrom, kEffectFrames, kTrailTo);
    }
    // Unlike the streak, this glow has no parent: it stays where the boss was, so it has to take
    // over the body's angle and scale itself.
    if (nobra::Sprite* glow = SpawnGlow(15, kDefDashGlow, {body.pos.x, body.pos.y, body.pos.z - 0.01f})) {
      SetSpriteAngle(*glow, body.angle);
      glow->scale = {facingLeft ? -s : s, s};
      nobra::SetSpriteColor(*glow, {1, 1, 1, 0.5f}, 15, kTrailTo);
    }
    // The fade is set for 30 frames but the copy lives 15, so it vanishes at about half of its
    // starting alpha.
    if (nobra::Sprite* copy = CopyEffect(mainSprite, 15)) nobra::SetSpriteColor(*copy, {1, 1, 1, 0.5f}, 30, kTrailTo);
  } else if (state == kCharging && SaveData.playFrames % 3 == 0) {
    const nobra::ColorRGBA glowTo{0.502f, 0.502f, 1, 0};
    if (nobra::Sprite* a = SpawnGlow(16, kDefChargeGlow, {0, -30, 0.03f}, mainSprite)) {
      SetSpriteAngle(*a, -kPi / 6);
      a->spin = kPi / 32;
      nobra::SetSpriteScale(*a, nobra::Vec2{2, 2}, nobra::Vec2{0.2f, 0.2f}, nobra::Vec2{10, 10});
      nobra::SetSpriteColor(*a, kWhite, kEffectFrames, glowTo);
    }
    int32_t anchorIndex = 0;
    // The invisible anchor squeezes its child to 0.35 of its width. The glow spins inside that
    // squeezed frame, so it seems to turn on a tilted disc, which a scale on the glow itself would
    // not give.
    if (nobra::Sprite* anchor = SpawnEffect(16, &anchorIndex)) {
      nobra::CurrentPos = {0, 0, 0};
      nobra::InitSprite(*anchor, kDefHitPoint, 0, 1);
      anchor->parent = static_cast<int32_t>(mainSprite);
      anchor->scale = {0.35f, 1};
      anchor->color.a = 0;
      SetAdditive(*anchor);
      if (nobra::Sprite* c = SpawnGlow(16, kDefChargeGlow, {0, -30, 0.03f}, static_cast<uint32_t>(anchorIndex))) {
        SetSpriteAngle(*c, kPi / 6);
        c->spin = -kPi / 32;
        nobra::SetSpriteScale(*c, nobra::Vec2{-2, 2}, nobra::Vec2{-0.2f, 0.2f}, nobra::Vec2{-10, 10});
        nobra::SetSpriteColor(*c, kWhite, kEffectFrames, glowTo);
      }
    }
  }
}

void BOSS_MORVE::StepHitFlash() {
  nobra::Sprite& body = Pool(mainSprite);
  if (flashFrames > 0) {
    // Bit 1 of the count changes every two frames. From 30 the colours run red, white, white, red,
    // red and so on, and the last frame, 1, is white, so the body is left white. The negative
    // count also ends on white, at -1.
    body.color = (flashFrames & 2) ? kRed : kWhite;
    // Clearing the fade keeps a running colour fade from changing the flash colour.
    body.fadeFrames = 0;
    flashFrames -= 1;
  } else if (flashFrames < 0) {
    body.color = (flashFrames & 2) ? kWhite : kBlue;
    body.fadeFrames = 0;
    flashFrames += 1;
  }
}

void BOSS_MORVE::SpawnChargeFlare() {
  for (int32_t n = 0; n < 3; ++n) {
    int32_t anchorIndex = 0;
    nobra::Sprite* anchor = SpawnEffect(32, &anchorIndex);
    if (!anchor) continue;
    nobra::CurrentPos = {0, 0, 0};
    nobra::InitSprite(*anchor, kDefHitPoint, 0, 1);
    anchor->parent = static_cast<int32_t>(mainSprite);
    const float r = 0.3f + 0.7f * R();
    // The random squeeze and mirroring give each streak its own apparent tilt and sense of
    // turning.
    anchor->scale = {R() < 0.5f ? r : -r, 1};
    nobra::Sprite* streak = SpawnGlow(32, kDefFlareStreak, {0, 0, 0.04f}, static_cast<uint32_t>(anchorIndex));
    if (!streak) continue;
    SetSpriteAngle(*streak, R() * kTwoPi);
    streak->spin = kTwoPi / 30;
    // Size 10 is reached after 20 frames, and the streak keeps it for its last 12 while it goes on
    // fading.
    nobra::SetSpriteScale(*streak, nobra::Vec2{4, 4}, nobra::Vec2{0.3f, 0.3f}, nobra::Vec2{10, 10});
    nobra::FadeSpriteAlpha(*streak, 32, 1, 0);
  }
}

void BOSS_MORVE::BreakOrbRing(int32_t ring) {
  if (ring < 0 || ring >= kRings) return;
  StartEffectSound(kSeBreak);
  int32_t haloCopy = 0;
  if (nobra::Sprite* copy = SpawnEffectCopy(haloSprites[static_cast<size_t>(ring)], 32, &haloCopy))
    GrowBy(*copy, 30, 10);
  for (int32_t m = 0; m < kOrbsPerRing; ++m) {
    const uint32_t orb = ringSprite(ring, m);
    if (orb == 0) continue;
    // The orb is faded, not freed: its sprite stays in ringSprites and PlaceSprites goes on moving
    // it, unseen, until the destructor.
    nobra::FadeSpriteAlpha(Pool(orb), 32, 1, 0);
    nobra::Sprite* piece = SpawnEffectCopy(orb, 32);
    if (!piece) continue;
    piece->parent = haloCopy;
    // The copy is taken after the fade was started on the orb, so it gets a colour change of its
    // own. It goes to black at full alpha, which adds nothing to the picture at the end.
    nobra::SetSpriteColor(*piece, kWhite, 32, nobra::ColorRGBA{0, 0, 0, 1});
    nobra::SetSpriteScale(*piece, std::nullopt, nobra::Vec2{piece->scale.x * 0.02f, piece->scale.y * 0.02f},
                          nobra::Vec2{piece->scale.x * 10, piece->scale.y * 10});
  }
}

void BOSS_MORVE::TestContacts() { TestContactsThrowingPlayerAfterCooldown(*this, kContactThrow); }

// Damage is only subtracted here: life is not held at 0 and no branch ends the fight, so life can
// go below 0.
void BOSS_MORVE::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerAttack) {
    const int32_t kind = other->attackKind();
    // Refused hits leave at once, before any damage, sound or flash.
    if (kind == kAttackSunBlast || kind == kAttackStamp || hitCooldown != 0) return;
    if (state == kDashing && kind == kAttackSlash) {
      // The counter stance: the blow turns the dash into a recoil and
      // pushes the player along the dash.
      state = kRecoiling;
      nobra::SetSpriteDef(Pool(mainSprite), kDefStanding);
      StartEffectSound(kSeOpen);
      const nobra::Sprite& body = Pool(mainSprite);
      SpawnExplosion(body.pos.x, body.pos.y, 3 * body.scale.y);
      pushAngle = moveAngle;
      // Must be read before moveSpeed is overwritten below. A dash at speed 12 gives a push of 3,
      // and the recoil of -3 then carries the boss backward along the same heading.
      pushStrength = 0.25f * moveSpeed;
      moveSpeed = kRecoilSpeed;
      flashFrames = kLongFlashFrames;
      life -= 2 * other->power;
    } else if (state == kDashing) {
      // Other attacks during a dash cost their full power, neither checking nor starting the
      // guard, and the dash goes on.
      life -= other->power;
      flashFrames = kFlashFrames;
    } else if (guardFrames == 0) {
      life -= other->power;
      flashFrames = kFlashFrames;
      guardFrames = kGuardFrames;
    } else {
      flashFrames = -kFlashFrames;
      // A guarded hit costs two fifths: power 30 takes 12 instead of 30. It also restarts the
      // guard, so hits that keep coming within 16 frames stay guarded.
      life += (-2 * other->power) / 5;
      StartEffectSound(kSeGuard);
      guardFrames = kGuardFrames;
    }
    // The attack's own life value sets how long the boss then refuses further attacks, whichever
    // branch took the hit.
    hitCooldown = other->life;
  }
  // A fighter's core shot costs the same whatever its power, and reaches the
  // boss even while it is invulnerable: the shot's own test finds it.
  if (categories & kCatCoreShot) {
    StartEffectSound(kSeHit);
    flashFrames = kLongFlashFrames;
    life -= kCoreShotDamage;
    hitCooldown = 1;
  }
}
