/*
 * Runs two hazards of the final fight: a stone that moves along the ring until it is shot down or
 * comes near the centre, and a vortex that catches the player. Both keep ring coordinates in x and
 * y and project them to the screen each frame, and both end when the fight reaches its closing
 * stage. Contacts leave only marks in life, state and timers, which the next Update acts on. A
 * stone's counter runs up while it lives and down through its burst; a vortex's life is no health
 * but the frame count of the hold.
 */
#include "bosses/morve/morve_stones.h"

#include <cmath>

#include "bosses/morve/morve_parts.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"

using namespace morve;

namespace {

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

constexpr float kCentreReachSquared = 25000000;  // 5000 screen units from the centre
// From this stage on stones burst and vortices vanish.
constexpr uint8_t kStageOver = 8;

// ---- Stone ----------------------------------------------------------------------

constexpr uint32_t kWordStone = 0x00830404;  // body and 0x400; meets the player, his attacks, 0x80
// Picked by look & 3, so any number gives a valid entry: look 5 takes entry 1, definition 518.
constexpr int32_t kLooks[] = {515, 518, 517, 516};
constexpr int32_t kStoneLife = 100;
constexpr int32_t kStonePower = 30;
constexpr int32_t kStoneFlash = 60;
constexpr int32_t kDefStoneSpark = 303;
constexpr int32_t kDefStoneShard = 337;
constexpr int32_t kBurstFrames = 30;
constexpr float kStoneThrow = 4;

// ---- Vortex ----------------------------------------------------------------------

constexpr uint32_t kWordVortex = 0x040100A8;  // shot, 0x20 and 0x80; meets the player and the stones
constexpr float kVortexDepth = 0.3f;
constexpr float kVortexScale = 0.6f;
constexpr int32_t kVortexLast = 500;
constexpr int32_t kHoldAt = 60;
constexpr int32_t kReleaseAt = 120;
constexpr uint32_t kInputHeld = 0x210000;
constexpr uint32_t kInputHeldPicture = 0x310000;  // and the player's picture left to the vortex
constexpr int32_t kCaptureDamage = 80;

}  // namespace

// ---- BOSS_MORVE_STONE -------------------------------------------------------------

BOSS_MORVE_STONE::BOSS_MORVE_STONE(float worldX, float worldY, int32_t l) : WithHitTimers<OBJ_STATUS>(1), look(l) {
  life = kStoneLife;
  power = kStonePower;
  x = worldX;
  y = worldY;
  if (!AcquireMainSprite()) return;
  // The picture is also the shape that is struck, so clearing its collision word in Burst makes
  // the whole stone inert.
  hitSprites[0] = mainSprite;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepthBody};
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kLooks[look & 3], kWordStone, 1);
  nobra::Sprite& s = Pool(mainSprite);
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  nobra::ComputeSpriteTransform(s, true);
  if (nobra::Sprite* flash = SpawnGlow(16, kDefFlash, {at.screenX, at.screenY, kDepthShot})) {
    const float k = 4 * at.scale;
    nobra::SetSpriteScale(*flash, nobra::Vec2{k, k}, nobra::Vec2{-k / 16, -k / 16}, nobra::Vec2{0, 0});
  }
}

void BOSS_MORVE_STONE::Update() {
  nobra::Sprite& s = Pool(mainSprite);
  // The distance is taken from the sprite's world transform, which does not yet hold this frame's
  // step.
  const float wx = s.world.m[3][0];
  const float wy = s.world.m[3][1];
  if (wx * wx + wy * wy <= kCentreReachSquared) life = 0;
  if (FinalFightStage() >= kStageOver) life = 0;
  // The stone moves before its life is looked at, so it keeps travelling while it bursts and
  // carries the sparks and shards along.
  x -= 1;
  y -= 4;
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, s.pos.z};
  SetSpriteAngle(s, at.angle);
  s.scale = {at.scale, at.scale};
  if (life > 0) {
    // Bit 2 switches between white and red every two frames: 60 gives white, 59 and 58 red, 57 and
    // 56 white. The last step, 1, gives white, so no red is left behind.
    if (flashFrames > 0) {
      const float c = (flashFrames & 2) ? 0.0f : 1.0f;
      s.color = {1, c, c, 1};
      s.fadeFrames = 0;
      flashFrames -= 1;
    }
    if (counter % 16 == 0) {
      if (nobra::Sprite* pulse = SpawnEffectCopy(mainSprite, 32)) {
        nobra::SetSpriteDef(*pulse, kDefFighter);
        nobra::SetSpriteColor(*pulse, {0, 0, 1, 0.251f}, 16, nobra::ColorRGBA{0, 0, 1, 0});
        pulse->pos.z += 0.001f;
        SetAdditive(*pulse);
        nobra::SetSpriteScale(*pulse, std::nullopt, nobra::Vec2{pulse->scale.x / 15, pulse->scale.y / 15},
                              nobra::Vec2{2 * pulse->scale.x, 2 * pulse->scale.y});
      }
    }
    counter += 1;
    return;
  }
  // On the first frame without life the counter drops to 0 and Burst runs; after that it is
  // negative, so neither line fires again. At -30 the pieces have had their 30 frames and the
  // stone may go, taking its picture with it.
  if (counter > 0) counter = 0;
  if (counter == 0) Burst();
  if (counter == -kBurstFrames) alive = 0;
  counter -= 1;
}

// Inert and hidden, it bursts; the pieces ride on its picture, which stays
// for their 30 frames.
void BOSS_MORVE_STONE::Burst() {
  nobra::Sprite& s = Pool(mainSprite);
  s.drawGroup = 0;
  s.collisionWord = 0;
  for (int32_t n = 0; n < 15; ++n) {
    nobra::Sprite* spark = SpawnGlow(kBurstFrames, kDefStoneSpark, {0, 0, 0}, mainSprite);
    if (!spark) continue;
    const float k = R() + 0.4f;
    nobra::SetSpriteScale(*spark, nobra::Vec2{k, k}, nobra::Vec2{-k / 30, -k / 30}, nobra::Vec2{0, 0});
    SetSpriteAngle(*spark, R() * kTwoPi);
    // A spark slows, stops after 20 frames and is drawn back: a speed of 10 loses 0.5 a frame, is
    // 0 at frame 20 and -5 at frame 30.
    const float v = 10 * R() + 2;
    spark->speed = v;
    spark->speedDelta = -v / 20;
    spark->speedTarget = -v;
  }
  for (int32_t n = 0; n < 15; ++n) {
    nobra::Sprite* shard = SpawnGlow(kBurstFrames, kDefStoneShard, {0, 0, 0}, mainSprite);
    if (!shard) continue;
    const float k = R() + 0.4f;
    shard->scale = {k, k};
    SetSpriteAngle(*shard, R() * kTwoPi);
    shard->spin = (R() - 0.5f) * kTwoPi / 30;
    // The direction of flight is drawn apart from the shard's turn, so it may fly any way it
    // faces. The spin is at most 6 degrees a frame either way.
    const float g = R() * kTwoPi;
    const float v = 10 * R() + 2;
    shard->vel = {std::sin(g) * v, std::cos(g) * v, 0};
    nobra::FadeSpriteAlpha(*shard, kBurstFrames, 1, 0);
  }
  // Unlike the sparks and shards the ring has no parent, so it stays where the stone burst. It is
  // full size after 10 frames and spends the rest fading.
  if (nobra::Sprite* ring = SpawnGlow(kBurstFrames, kDefBurstRing, {s.pos.x, s.pos.y, kDepthBurst})) {
    const float full = 5 * s.scale.x;
    nobra::SetSpriteScale(*ring, nobra::Vec2{0, 0}, nobra::Vec2{full / 10, full / 10}, nobra::Vec2{full, full});
    SetSpriteAngle(*ring, R() * kTwoPi);
    nobra::FadeSpriteAlpha(*ring, kBurstFrames, 0.25f, 0);
  }
  StartEffectSound(kSeCrash);
}

// Touching it always hurts; struck, it stops meeting other objects for the
// blow's re-hit interval.
void BOSS_MORVE_STONE::TestContacts() {
  const uint32_t own = hitSprites[0];
  if (TestSpriteAgainstPlayer(*this, own, ContactReply::Both)) ThrowPlayerAway(*this, kStoneThrow);
  // The wait comes after the player's test, so he is hurt even while it runs. An interval of 8
  // skips the object test for 8 calls, and the ninth tests again.
  if (hitCooldown != 0) {
    hitCooldown -= 1;
    return;
  }
  TestSpriteAgainstObjects(*this, own, ContactReply::Both);
}

// An attack lends its life as the re-hit interval and its power as the damage: at power 30 the
// fourth hit takes the stone from 10 to -20, which Update treats like 0. A boss strike ends it
// whatever is left, and needs no cooldown.
void BOSS_MORVE_STONE::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if ((categories & kCatPlayerAttack) && other->attackKind() != kAttackStamp) {
    hitCooldown = other->life;
    life -= other->power;
    flashFrames = kStoneFlash;
  }
  if (categories & kCatBossStrike) life = 0;
}

// ---- BOSS_MORVE_BHSHOT2 -------------------------------------------------------------

BOSS_MORVE_BHSHOT2::BOSS_MORVE_BHSHOT2(float f, float worldY) : ESHOT_OBJ(1), fraction(f) {
  knockbackX = knockbackY = 0;
  stunFrames = 60;
  x = static_cast<float>(RingCircumference()) * fraction;
  y = worldY;
  // The anchor and the circle are needed together; without both the vortex is dead from the start.
  const int32_t hit = AcquireMainSprite() ? nobra::AllocSprite() : 0;
  if (hit == 0) {
    alive = 0;
    return;
  }
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kVortexDepth};
  // The anchor is in draw group 0 and never shown itself. It carries the circle and the swirl,
  // whose places are given relative to it.
  nobra::InitSpriteAt(static_cast<int32_t>(mainSprite), kDefHitPoint, 0, 0);
  nobra::Sprite& anchor = Pool(mainSprite);
  SetSpriteAngle(anchor, at.angle + kPi);
  anchor.scale = {at.scale, at.scale};
  SetAdditive(anchor);
  nobra::ComputeSpriteTransform(anchor, true);
  hitSprites[0] = static_cast<uint32_t>(hit);
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(hit, kDefHitPoint, kWordVortex, 0);
  nobra::Sprite& circle = Pool(hitSprites[0]);
  circle.parent = static_cast<int32_t>(mainSprite);
  circle.scale = {40, 40};
  nobra::ComputeSpriteTransform(circle, true);
}

void BOSS_MORVE_BHSHOT2::Update() {
  // A vortex the stage ends leaves the player's input as it was: the ending
  // that follows sets it itself.
  if (FinalFightStage() >= kStageOver) alive = 0;
  // Kept as a share of the ring, so the vortex holds its bearing as the ring shrinks: a fraction
  // of 0.25 is 750 on a ring of 3000 and 600 on one of 2400.
  x = static_cast<float>(RingCircumference()) * fraction;
  SpawnSwirl();
  if (state == kCaptured) {
    HoldThePlayer();
  } else {
    y += 4;
    const RingPoint at = ProjectToRing(x, y);
    nobra::Sprite& anchor = Pool(mainSprite);
    anchor.pos = {at.screenX, at.screenY, anchor.pos.z};
    SetSpriteAngle(anchor, at.angle + kPi / 4);
    anchor.scale = {kVortexScale * at.scale, kVortexScale * at.scale};
    // The time limit counts only while nobody is caught; a hold runs to its own end.
    if (counter == kVortexLast) alive = 0;
  }
  counter += 1;
}

// A dark ring and a pale one spread from it, and six spokes of sparks turn
// into it.
void BOSS_MORVE_BHSHOT2::SpawnSwirl() {
  if (counter % 8 == 0) {
    // The dark ring lies just in front of the anchor and the pale one just behind. They grow from
    // 8 to 16 and 18 in their 20 frames, well short of the targets given.
    if (nobra::Sprite* dark = SpawnGlow(20, kDefFlash, {0, 0, -0.01f}, mainSprite)) {
      nobra::SetSpriteBlend(*dark, 0);
      nobra::SetSpriteColor(*dark, {0, 0, 0, 1}, 20, nobra::ColorRGBA{0, 0, 0, 0});
      nobra::SetSpriteScale(*dark, nobra::Vec2{8, 8}, nobra::Vec2{0.4f, 0.4f}, nobra::Vec2{40, 40});
    }
    if (nobra::Sprite* pale = SpawnGlow(20, kDefFlash, {0, 0, 0.01f}, mainSprite)) {
      nobra::FadeSpriteAlpha(*pale, 20, 0.5f, 0);
      nobra::SetSpriteScale(*pale, nobra::Vec2{8, 8}, nobra::Vec2{0.5f, 0.5f}, nobra::Vec2{100, 100});
    }
  }
  if (counter % 2 != 0) return;
  for (int32_t i = 0; i < 6; ++i) {
    // The six spokes turn 3 degrees a frame, so each batch starts 6 degrees on from the one before
    // and the whole pattern comes round in 120 frames.
    const float b = static_cast<float>(counter) * kTwoPi / 120 + static_cast<float>(i) * kTwoPi / 6;
    nobra::Sprite* spark = SpawnGlow(32, kDefMote, {std::sin(b) * 80, std::cos(b) * 80, 0}, mainSprite);
    if (!spark) continue;
    SetSpriteAngle(*spark, b);
    nobra::SetSpriteScale(*spark, nobra::Vec2{4, 4}, nobra::Vec2{-1.0f / 32, -3.0f / 32}, nobra::Vec2{3, 1});
    spark->color = {1, 1, 1, 0.1f};
    // The spark faces outward, so a negative speed draws it in: 2.5 over 32 frames is 80, the
    // distance it started from.
    spark->speed = -2.5f;
  }
}

// Drawn in over 60 frames, held 60 in the dark, let go with a blast.
void BOSS_MORVE_BHSHOT2::HoldThePlayer() {
  MY_STATUS& p = gamePlayer;
  const int32_t h = life;
  // Renewed each frame, so that nothing else can hurt the player while he is held.
  p.invulnFrames = 2;
  if (h == 0) {
    p.scriptedInput = kInputHeld;
    // The catch is made, so the circle must not meet him again.
    Pool(hitSprites[0]).collisionWord = 0;
  }
  if (h < kHoldAt) {
    // The gap closes by a twentieth a frame, measured across the ring's seam where that is
    // shorter. A gap of 100 is down to about 5 after 60 frames, small enough for the jump onto the
    // centre that follows.
    p.x = x + 0.95f * WrapDeltaX(x, p.x);
    p.y = y + 0.95f * (p.y - y);
  } else {
    p.x = x;
    p.y = y;
  }
  nobra::Sprite& anchor = Pool(mainSprite);
  if (h == kHoldAt) {
    p.scriptedInput = kInputHeldPicture;
    nobra::Sprite& picture = nobra::SpritePool[kPlayerPictureSprite];
    // The player's picture narrows to nothing in 16 frames while the anchor flattens in height
    // over the same time.
    picture.scaleDelta.x = -picture.scale.x / 16;
    picture.scaleTarget.x = 0;
    anchor.scaleDelta.y = -anchor.scale.y / 16;
    anchor.scaleTarget.y = 0;
    SCREEN_FADE = {60, 60, 0x00000000, 0xff000000, 0};
  }
  if (h == kReleaseAt) {
    SCREEN_QUAKE = {8, 8};
    // The size comes from the anchor's width, since its height has been shrunk to 0.
    SpawnSparkExplosion(anchor.pos.x, anchor.pos.y, 2 * anchor.scale.x);
    StartEffectSound(kSeNeedle);
    // Input is handed back only here, together with the damage. The 60 frames of protection
    // replace the 2 set above, so they must be written after them.
    p.scriptedInput = 0;
    p.life -= kCaptureDamage;
    p.invulnFrames = 60;
    p.knockTimer = -1;
    alive = 0;
  }
  life = h + 1;
}

// Touching the vortex takes no life at this point; the damage falls in HoldThePlayer at release.
void BOSS_MORVE_BHSHOT2::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  MarkPlayerContact(*this, other, ownSprite, otherSprite);
}

void BOSS_MORVE_BHSHOT2::TestContacts() { TestContactsAlways(*this); }
