/*
 * Sets off timed blasts at a point of the ring, in two kinds that share one timeline. Each
 * constructor places an undrawn main sprite and hangs a hit circle on it; Update then feeds
 * counter to RunBlastTimeline, which charges, blasts, disarms and at last reports the end. What
 * differs between the kinds is held in two BlastShape constants. The delayed kind drifts first
 * while life counts down, and restarts counter when the timeline is to begin. The collision word
 * of the circle is the switch that arms and disarms a blast.
 */
#include "bosses/morve/morve_breakers.h"

#include <cmath>

#include "bosses/morve/morve_parts.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"

using namespace morve;

namespace {

constexpr uint32_t kWordBlast = 0x90428;         // 0x400, enemy shot; meets the player and shots
constexpr uint32_t kWordDelayedBlast = 0xb0428;  // also meets the player's attacks
constexpr uint32_t kWordMarker = 0x20008;        // met by the player's attacks as a shot
constexpr int32_t kPower = 50;
constexpr int32_t kStunFrames = 60;
constexpr int32_t kBlasting = 1;
constexpr int32_t kBlastFrames = 4;
constexpr float kEffectDepth = -0.2f;

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

// How a breaker charges and blasts.
struct BlastShape {
  int32_t chargeFrames;  // L
  // Scale added to a spark per frame, up to 0.5 by 4. The long axis goes from 0.1 to 3.1 in 20
  // frames at 0.15 and to 3.3 in 40 frames at 0.08, so the sparks of both kinds end about equally
  // long.
  nobra::Vec2 sparkGrowth;
  float brightness;  // of the blast's core and shock
  uint32_t blastWord;
  bool flares;
  float throwSpeed;
};
constexpr BlastShape kBreaker{20, {0.05f, 0.15f}, 1, kWordBlast, true, 10};
constexpr BlastShape kDelayed{40, {0.025f, 0.08f}, 0.8f, kWordDelayedBlast, false, 6};

nobra::Sprite* Effect(const OBJ_STATUS& breaker, int32_t frames, int32_t def, nobra::Vec3 at = {0, 0, kEffectDepth}) {
  return SpawnGlow(frames, def, at, breaker.mainSprite);
}

// Light gathers: a growing glow and 32 sparks drawn in from around it.
void Charge(const OBJ_STATUS& breaker, const BlastShape& shape) {
  const int32_t l = shape.chargeFrames;
  if (nobra::Sprite* glow = Effect(breaker, l, kDefBlastGlow))
    nobra::SetSpriteScale(*glow, nobra::Vec2{0.1f, 0.1f}, nobra::Vec2{0.1f, 0.1f}, nobra::Vec2{2, 2});
  const auto steps = static_cast<float>(l + 4);
  for (int32_t n = 0; n < 32; ++n) {
    nobra::Sprite* spark = SpawnEffect(l);
    if (!spark) continue;
    const float a = R() * kTwoPi;
    const float w = R() * 50 + 40;
    nobra::CurrentPos = {std::sin(a) * w, std::cos(a) * w, kEffectDepth};
    nobra::InitSprite(*spark, kDefBlastGlow, 0, 1);
    spark->parent = static_cast<int32_t>(breaker.mainSprite);
    SetAdditive(*spark);
    SetSpriteAngle(*spark, a);
    nobra::SetSpriteScale(*spark, nobra::Vec2{0.1f, 0.1f}, shape.sparkGrowth, nobra::Vec2{0.5f, 4});
    // The spark's angle points outward, so a negative speed draws it in. Speeding up evenly from 0
    // to v over the steps averages v / 2, which covers w: with w 60 and 24 steps v is -5, and 2.5
    // * 24 is 60. A spark is given only l frames, four fewer than the steps, so it ends short of
    // the centre.
    const float v = -2 * w / steps;
    spark->speed = 0;
    spark->speedDelta = v / steps;
    spark->speedTarget = v;
  }
}

void Blast(ESHOT_OBJ& breaker, const BlastShape& shape) {
  StartEffectSound(kSeBreak);
  breaker.state = kBlasting;
  // This word is what makes the blast hurt. The effects below may each come back null, which costs
  // a picture but not the blast.
  Pool(breaker.hitSprites[0]).collisionWord = shape.blastWord;
  if (nobra::Sprite* core = Effect(breaker, 16, kDefBlastGlow)) {
    core->color.a = shape.brightness;
    // The core shrinks by 0.3 a frame and nears its floor of 0.1 as its 16 frames end, while the
    // shock grows by 0.6 a frame and stands at 10 after nine.
    nobra::SetSpriteScale(*core, nobra::Vec2{4.8f, 4.8f}, nobra::Vec2{-0.3f, -0.3f}, nobra::Vec2{0.1f, 0.1f});
  }
  if (nobra::Sprite* shock = Effect(breaker, 16, kDefBlastGlow)) {
    nobra::FadeSpriteAlpha(*shock, 16, shape.brightness, 0);
    nobra::SetSpriteScale(*shock, nobra::Vec2{4.8f, 4.8f}, nobra::Vec2{0.6f, 0.6f}, nobra::Vec2{10, 10});
  }
  if (nobra::Sprite* ring = Effect(breaker, 24, kDefBurstRing)) {
    nobra::FadeSpriteAlpha(*ring, 24, 1, 0);
    nobra::SetSpriteScale(*ring, nobra::Vec2{0.8f, 0.8f}, nobra::Vec2{0.1f, 0.1f}, nobra::Vec2{10, 10});
  }
  if (!shape.flares) return;
  // Three bars through the centre, 60 degrees apart, look like a star of six rays. Their short
  // axis is full at 5 after seven frames; the long one is still growing when they end, at about 19
  // of 20.
  for (float angle : {0.0f, kPi / 3, 2 * kPi / 3}) {
    nobra::Sprite* flare = Effect(breaker, 24, kDefBurstRing);
    if (!flare) continue;
    SetSpriteAngle(*flare, angle);
    nobra::FadeSpriteAlpha(*flare, 24, 1, 0);
    nobra::SetSpriteScale(*flare, nobra::Vec2{0, 0}, nobra::Vec2{0.8f, 0.8f}, nobra::Vec2{20, 5});
  }
}

// The charge, the blast `chargeFrames` later, its end four frames after and
// the object's end when the effects are out: true on the last frame.
bool RunBlastTimeline(ESHOT_OBJ& breaker, const BlastShape& shape, int32_t t) {
  // The steps are found by equality, so t has to pass through each value once. For kBreaker they
  // fall at 0, 20, 24 and 48, for kDelayed at 0, 40, 44 and 68.
  const int32_t l = shape.chargeFrames;
  if (t == 0) Charge(breaker, shape);
  if (t == l) Blast(breaker, shape);
  if (t == l + kBlastFrames) {
    breaker.state = 0;
    Pool(breaker.hitSprites[0]).collisionWord = 0;
  }
  // The longest effects start at l and last 24 frames. They hang on the main sprite, so the
  // breaker stays until they are over.
  return t == l + 28;
}

// The hit circle hung on the main sprite's centre. False, with the breaker
// dead, when the pool has no sprite for it: a breaker without it could
// never blast.
bool HangBlastCircle(ESHOT_OBJ& breaker, uint32_t word, float scale) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    breaker.alive = 0;
    return false;
  }
  breaker.hitSprites[0] = static_cast<uint32_t>(index);
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(index, kDefHitPoint, word, 0);
  nobra::Sprite& hit = Pool(breaker.hitSprites[0]);
  hit.parent = static_cast<int32_t>(breaker.mainSprite);
  hit.scale = {scale, scale};
  SetAdditive(hit);
  nobra::ComputeSpriteTransform(hit, true);
  return true;
}

void SetUp(ESHOT_OBJ& breaker) {
  // The player's push comes from the throw speed given to TestContactsThrowingPlayer, not from the
  // knockback.
  breaker.knockbackX = breaker.knockbackY = 0;
  breaker.stunFrames = kStunFrames;
  breaker.power = kPower;
}

}  // namespace

BOSS_MORVE_BREAKER::BOSS_MORVE_BREAKER(float worldX, float worldY) : ESHOT_OBJ(1) {
  SetUp(*this);
  x = worldX;
  y = worldY;
  if (!AcquireMainSprite()) return;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepthShot};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefHitPoint, 0, 0);
  nobra::Sprite& s = Pool(mainSprite);
  SetSpriteAngle(s, at.angle);
  s.scale = {5 * at.scale, 5 * at.scale};
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  // Word 0 keeps the circle out of all contacts until Blast arms it.
  HangBlastCircle(*this, 0, 30);
}

void BOSS_MORVE_BREAKER::Update() {
  if (RunBlastTimeline(*this, kBreaker, counter)) alive = 0;
  counter += 1;
}

void BOSS_MORVE_BREAKER::TestContacts() {
  if (state == kBlasting) TestContactsThrowingPlayer(*this, kBreaker.throwSpeed);
}

BOSS_MORVE_DELAYBREAKER::BOSS_MORVE_DELAYBREAKER(float screenX, float screenY, float h, float driftSpeed,
                                                 int32_t delayFrames)
    : ESHOT_OBJ(1), speed(driftSpeed), heading(h) {
  SetUp(*this);
  if (!AcquireMainSprite()) return;
  nobra::CurrentPos = {screenX, screenY, kDepthShot};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefHitPoint, 0, 0);
  nobra::Sprite& s = Pool(mainSprite);
  // The sprite faces against its heading, and Update gives it a negative speed, so that it still
  // travels along the heading.
  SetSpriteAngle(s, heading + kPi);
  const float w = PlaneScale(s.pos);
  s.scale = {w, w};
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  FollowPlaneSprite(*this);
  // The marker word stays on the circle through the drift and the charge, until Blast replaces it.
  if (!HangBlastCircle(*this, kWordMarker, 8)) return;
  life = delayFrames;
}

void BOSS_MORVE_DELAYBREAKER::Update() {
  const float w = FollowPlaneSprite(*this);
  nobra::Sprite& s = Pool(mainSprite);
  if (life >= 1) {
    s.scale = {w, w};
    // A pulse starts every eighth frame, counted so that one falls on the last frame of the drift:
    // a delay of 20 gives them at life 17, 9 and 1.
    if (life % 8 == 1) {
      if (nobra::Sprite* pulse = Effect(*this, 32, kDefBlastGlow, {0, 0, 0})) {
        nobra::FadeSpriteAlpha(*pulse, 32, 0.3f, 0);
        nobra::SetSpriteScale(*pulse, nobra::Vec2{1, 1}, nobra::Vec2{0.2f, 0.2f}, nobra::Vec2{10, 10});
      }
    }
    s.speedDelta = 0;
    s.speed = -(w * speed);
    const bool last = life == 1;
    life -= 1;
    counter += 1;
    // The drift loses 2 percent a frame, so at scale 1 it can never carry the marker further than
    // 50 times its first speed.
    speed *= 0.98f;
    // The timeline begins on the next frame and needs to see 0, or the charge would be skipped.
    if (last) counter = 0;
    return;
  }
  s.speed = 0;
  s.speedDelta = 0;
  s.scale = {2 * w, 2 * w};
  Pool(hitSprites[0]).scale = {20, 20};
  if (RunBlastTimeline(*this, kDelayed, counter)) alive = 0;
  counter += 1;
}

// There is no test of state here, because attacks must meet the marker before the blast as well.
void BOSS_MORVE_DELAYBREAKER::TestContacts() { TestContactsThrowingPlayer(*this, kDelayed.throwSpeed); }
