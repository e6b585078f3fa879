/*
 * Shoots a straight chain of links across the ring plane, arms it as a barrier and breaks it
 * outward from one link. All of it runs on counter: Update charges, launches the tip, then lays,
 * widens and arms the links in overlapping waves, each link one frame after the link before it.
 * The break has its own range of counter values from kBreakStart on, which is entered either when
 * the standing time runs out or through OnContact and StartBreakAt. The array hitSprites ties it
 * together, its index being the link's place in the chain and 0 meaning that there is no link.
 */
#include "bosses/morve/morve_chain.h"

#include <cmath>

#include "bosses/morve/morve_parts.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

using namespace morve;

namespace {

constexpr uint32_t kWordArmed = 0x4030028;  // enemy shot; meets the player, his attacks and 0x400
constexpr int32_t kPower = 10;
constexpr int32_t kStunFrames = 30;
constexpr int32_t kLaunch = 32;
constexpr int32_t kLaid = kLaunch + BOSS_MORVE_CHAIN::kLinks;  // 62
constexpr int32_t kWiden = 64;
// A link is armed 20 frames after it starts to widen, and widening takes about 9, so it is seen at
// full width before it can hurt.
constexpr int32_t kArm = 84;
constexpr int32_t kStandingEnd = 999;  // the counter's last value before it breaks by itself
constexpr int32_t kGone = BOSS_MORVE_CHAIN::kBreakStart + 90;
constexpr float kTipSpeed = 60;
constexpr float kPushSpeed = 3;
constexpr int32_t kChargeFrames = 48;
constexpr int32_t kFragmentFrames = 120;

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

float PlaneScaleOf(const nobra::Sprite& s) { return PlaneScale(s.pos); }
// The position is read from the last row of the world matrix, since pos alone is relative to the
// parent for a sprite that hangs on another.
nobra::Vec3 WorldPoint(const nobra::Sprite& s) { return {s.world.m[3][0], s.world.m[3][1], s.world.m[3][2]}; }

}  // namespace

BOSS_MORVE_CHAIN::BOSS_MORVE_CHAIN(float screenX, float screenY, uint8_t aimFlag, float angle)
    : WithHitTimers<ESHOT_OBJ>(kLinks), launchAngle(angle) {
  knockbackX = knockbackY = 0;
  stunFrames = kStunFrames;
  power = kPower;
  // For this object state holds nothing but the aim flag, read once at launch.
  state = aimFlag;
  if (!AcquireMainSprite()) return;
  nobra::CurrentPos = {screenX, screenY, kDepthShot};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefHitPoint, 0, 0);
  nobra::Sprite& tip = Pool(mainSprite);
  SetSpriteAngle(tip, launchAngle);
  const float e = PlaneScaleOf(tip);
  tip.scale = {e, e};
  SetAdditive(tip);
  nobra::ComputeSpriteTransform(tip, true);
  FollowPlaneSprite(*this);
  // A link the pool has no sprite for is left out: it is never laid, armed,
  // tested or broken.
  for (int32_t i = 0; i < kLinks; ++i) {
    const int32_t link = nobra::AllocSprite();
    if (link == 0) continue;
    hitSprites[static_cast<size_t>(i)] = static_cast<uint32_t>(link);
    nobra::CurrentPos = {0, 0, kDepthShot};
    // Even and odd links use two different pictures in turn. They stay undrawn and meet nothing
    // until Update lays and arms them.
    nobra::InitSpriteAt(link, kDefChainLink + i % 2, 0, 0);
    SetAdditive(Pool(static_cast<uint32_t>(link)));
    nobra::ComputeSpriteTransform(Pool(static_cast<uint32_t>(link)), true);
  }
  StartEffectSound(kSePower);
}

void BOSS_MORVE_CHAIN::Update() {
  if (FinalFightStage() > 6) alive = 0;
  const int32_t t = counter;
  nobra::Sprite& tip = Pool(mainSprite);
  if (t == 0) {
    if (nobra::Sprite* ring = SpawnGlow(kChargeFrames, kDefSpark, {0, 0, 0}, mainSprite)) {
      nobra::FadeSpriteAlpha(*ring, kChargeFrames, 1, 0);
      nobra::SetSpriteScale(*ring, nobra::Vec2{0, 0}, nobra::Vec2{0.1f, 0.1f}, nobra::Vec2{10, 10});
    }
    for (int32_t k = 0; k < 16; ++k) {
      const float a = static_cast<float>(k) * kTwoPi / 16;
      // The streaks start 30 and 60 away in turn and move h / 48 a frame toward the tip, which
      // would bring them there in 48 frames. Their width shrinks from 2 by 1/16 a frame and is
      // gone after 32, just as the tip launches.
      const float h = k % 2 == 0 ? 30.0f : 60.0f;
      nobra::Sprite* streak = SpawnGlow(kChargeFrames, kDefSpark, {std::sin(a) * h, std::cos(a) * h, 0}, mainSprite);
      if (!streak) continue;
      SetSpriteAngle(*streak, a);
      nobra::SetSpriteScale(*streak, nobra::Vec2{2, 8}, nobra::Vec2{-1.0f / 16, -1.0f / 6}, nobra::Vec2{0, 0});
      streak->speed = -h / kChargeFrames;
    }
  }
  const float e = FollowPlaneSprite(*this);
  if (t == kLaunch) {
    StartEffectSound(kSePower);
    // The aim is taken once, from where the player is at launch; after that the tip flies
    // straight.
    if (state != 0) SetSpriteAngle(tip, PlaneHeading(tip.pos, PlayerPicturePoint()));
  }
  if (t >= kLaunch && t < kLaid) {
    tip.speedDelta = 0;
    tip.scale = {2 * e, 2 * e};
    tip.speed = kTipSpeed * e;
    // Link t - kLaunch is laid where the tip is now, so link 0 lies at the starting point and the
    // last one is laid at t 61. It starts as a thin line a twentieth as wide as it is long.
    if (nobra::Sprite* link = nobra::GetSprite(static_cast<int32_t>(hitSprites[static_cast<size_t>(t - kLaunch)]))) {
      if (link->active) {
        link->pos = {tip.pos.x, tip.pos.y, kDepthShot};
        SetSpriteAngle(*link, tip.angle);
        link->scale = {0.1f * e, 2 * e};
        link->drawGroup = 1;
      }
    }
  }
  if (t >= kWiden && t < kWiden + kLinks) {
    if (nobra::Sprite* link = nobra::GetSprite(static_cast<int32_t>(hitSprites[static_cast<size_t>(t - kWiden)]))) {
      if (link->active) {
        // The width grows by a tenth of the length per frame until both are equal: a length of 2
        // gives 0.2, 0.4 and so on up to 2.
        const float step = 0.1f * link->scale.y;
        nobra::SetSpriteScale(*link, nobra::Vec2{step, link->scale.y}, nobra::Vec2{step, 0},
                              nobra::Vec2{link->scale.y, link->scale.y});
      }
    }
  }
  if (t == kWiden) StartEffectSound(kSePower);
  if (t >= kArm && t < kArm + kLinks) {
    const uint32_t link = hitSprites[static_cast<size_t>(t - kArm)];
    if (link != 0 && Pool(link).active) Pool(link).collisionWord = kWordArmed;
  }
  if (t >= kLaid) {
    tip.speed = 0;
    tip.speedDelta = 0;
  }
  if (t >= kBreakStart && t < kBreakStart + kLinks) {
    const int32_t k = t - kBreakStart;
    // The break runs both ways from brokenLink. From link 10, k 1 breaks 11 and 9, k 10 breaks 20
    // and 0, and k 19 ends with 29. Starting at either end takes all 30 frames. The test for k
    // above 0 keeps the first link from being handled twice.
    if (brokenLink + k < kLinks) BreakLink(brokenLink + k);
    if (k > 0 && brokenLink - k >= 0) BreakLink(brokenLink - k);
  }
  if (t >= kGone) alive = 0;
  // At the end of the standing time counter jumps into the range of the break; brokenLink is still
  // 0 then, so link 0 goes first.
  counter = counter == kStandingEnd ? kBreakStart : counter + 1;
}

void BOSS_MORVE_CHAIN::BreakLink(int32_t index) {
  const uint32_t sprite = hitSprites[static_cast<size_t>(index)];
  if (sprite == 0 || !Pool(sprite).active) return;
  nobra::Sprite& link = Pool(sprite);
  StartEffectSound(kSeGuard);
  link.collisionWord = 0;
  link.drawGroup = 0;
  const float a = link.angle;
  const float w = link.scale.x;
  for (int32_t j = -8; j <= 8; ++j) {
    // Seventeen pieces lie along the link, from -20 to 20 times its width, 2.5 widths apart.
    const float along = static_cast<float>(j) * 2.5f * w;
    nobra::Sprite* piece = SpawnGlow(kFragmentFrames, kDefSpark,
                                     {link.pos.x + std::sin(a) * along, link.pos.y + std::cos(a) * along, kDepthShot});
    if (!piece) continue;
    SetSpriteAngle(*piece, R() * kTwoPi);
    nobra::FadeSpriteAlpha(*piece, kFragmentFrames, 1, 0);
    piece->speed = 0;
    // The gain is at most 0.02 widths a frame, about 2.4 in 120 frames, so the target of 100 is
    // never reached and the pieces speed up until they fade out.
    piece->speedDelta = R() * w * 0.02f;
    piece->speedTarget = w * 100;
    const float size = (R() + 1) * w * 0.2f;
    piece->scale = {size, size};
  }
}

int32_t BOSS_MORVE_CHAIN::LinkIndexOf(uint32_t sprite) const {
  for (int32_t i = 0; i < kLinks; ++i)
    if (hitSprites[static_cast<size_t>(i)] == sprite) return i;
  // A sprite that is no link counts as the first one, which keeps brokenLink a valid index.
  return 0;
}

void BOSS_MORVE_CHAIN::StartBreakAt(uint32_t sprite) {
  // Once the break has moved on, further hits must not restart it. While counter still equals
  // kBreakStart nothing is broken yet, so a later hit may still move the starting link.
  if (counter > kBreakStart) return;
  brokenLink = LinkIndexOf(sprite);
  counter = kBreakStart;
}

// An armed link throws the player to the side of the chain he stands on.
void BOSS_MORVE_CHAIN::TestContacts() {
  if (hitCooldown != 0) hitCooldown -= 1;
  const nobra::Sprite& tip = Pool(mainSprite);
  for (int32_t i = 0; i < kLinks; ++i) {
    const uint32_t link = hitSprites[static_cast<size_t>(i)];
    if (link == 0 || !TestSpriteAgainstPlayer(*this, link, ContactReply::Both) || !PlayerObject) continue;
    const nobra::Vec3 p = PlayerPicturePoint();
    const float a = tip.angle;
    // The sign tells the player's side of the chain. With a at 0 the chain runs along y and side
    // is p.y-independent, p.x - tip.x: a player at larger x gives a positive value and is pushed
    // toward larger x. Subtracting ringAngle turns the screen angle into a direction at the
    // player's place on the ring.
    const float side = std::sin(a) * (tip.pos.y - p.y) - std::cos(a) * (tip.pos.x - p.x);
    const float push = a - gamePlayer.ringAngle + (side > 0 ? kPi / 2 : -kPi / 2);
    PlayerObject->Throw(kPushSpeed * std::sin(push), kPushSpeed * std::cos(push));
  }
  for (int32_t i = 0; i < kLinks; ++i) {
    const uint32_t link = hitSprites[static_cast<size_t>(i)];
    if (link != 0) TestSpriteAgainstObjects(*this, link, ContactReply::Both);
  }
}

void BOSS_MORVE_CHAIN::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatPlayerAttack) {
    // The cooldown belongs to the whole chain, not to a link, and while it runs player attacks of
    // every kind are passed over.
    if (hitCooldown != 0) return;
    const int32_t kind = other->attackKind();
    const nobra::Sprite* theirs = nobra::GetSprite(static_cast<int32_t>(otherSprite));
    if (kind == kAttackSlash || kind == kAttackCross || kind == kAttackCrossCompanion || kind == kAttackPlasmaBurst) {
      // Slashes only glance off, with a spark halfway between the two.
      const nobra::Vec3 a = WorldPoint(Pool(ownSprite));
      const nobra::Vec3 b = theirs ? WorldPoint(*theirs) : a;
      const nobra::Vec3 mid{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
      SpawnExplosion(mid.x, mid.y, PlaneScale(mid));
      StartEffectSound(kSeGuard);
      // The cooldown lasts as long as the attack's remaining life, so one slash does not spark
      // again on each frame or link.
      hitCooldown = other->life;
    } else if (kind == kAttackKnife) {
      const nobra::Vec3 k = theirs ? WorldPoint(*theirs) : WorldPoint(Pool(ownSprite));
      SpawnExplosion(k.x, k.y, PlaneScale(k));
      StartEffectSound(kSeGuard);
    }
    if (kind == kAttackStamp) return;
    if (kind == kAttackSealBreaker || kind == kAttackSunBlast) StartBreakAt(ownSprite);
  }
  if (categories & kCatFinalStone) StartBreakAt(ownSprite);
}
