/*
 * Runs three projectiles: a drifting flame, a bomb that slows down and bursts into a lasting
 * blast, and a shot that flies straight up or down in the world. The bomb moves on the screen, its
 * sprite carrying the speed, while the shot keeps a world position and is projected again every
 * frame. One counter steers each of these two: the bomb's falls through zero, where it bursts, and
 * the shot's climbs to a limit that a map hit reaches early.
 */
#include "bosses/morvecore/morvecore_red_yellow.h"

#include <cmath>

#include "bosses/morvecore/morvecore_parts.h"
#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"

namespace {

constexpr float kDepth = 0.4f;
constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kDefGlow = 302;   // + colour kind
constexpr int32_t kDefShard = 312;  // + colour kind
constexpr int32_t kDefBlueFlame = 306;
constexpr int32_t kDefSparkle = 309;

constexpr int32_t kSeFired = 20;
constexpr int32_t kSeBomb = 43;
constexpr int32_t kSeCannon = 46;

constexpr int32_t kBlastFrames = 160;
constexpr int32_t kShotFrames = 600;
constexpr int32_t kShotSpent = 1000;

// Gives the size factor for a screen point: 1 at the ring radius, 0.5 half way to the centre.
float RingScaleOfPoint(const nobra::Vec3& p) { return std::sqrt(p.x * p.x + p.y * p.y) / RingRadius(); }

// A still copy of the sprite with another definition, in draw group 1.
nobra::Sprite* CopyAs(uint32_t sprite, int32_t frames, int32_t def) {
  nobra::Sprite* copy = SpawnEffectCopy(sprite, frames);
  if (!copy) return nullptr;
  nobra::SetSpriteDef(*copy, def);
  copy->drawGroup = 1;
  copy->color.a = 1;
  copy->fadeFrames = 0;
  return copy;
}

}  // namespace

// ---- BOSS_MORVECORE_R_FLAME ------------------------------------------------------

BOSS_MORVECORE_R_FLAME::BOSS_MORVECORE_R_FLAME(float worldX, float worldY, float facing, float driftSpeed,
                                               float flameSize, float drift, int32_t blue)
    : ESHOT_OBJ(1), direction(drift), speed(driftSpeed), size(flameSize) {
  if (!AcquireMainSprite()) return;
  x = worldX;
  y = worldY;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, blue ? kDefBlueFlame : kDefGlow, 0, 1);
  SetSpriteAngle(s, facing);
  const float g = at.scale * size;
  s.scale = {g / 2, g};
  SetAdditive(s);
  // The hit circle hangs on this sprite and its transform is worked out below, so this one has to
  // be ready first.
  nobra::ComputeSpriteTransform(s, true);
  power = 2;
  knockbackX = -3;
  knockbackY = -6;
  stunFrames = 5;
  counter = 20;
  halfWidth = halfHeight = 5;

  // On failure the flame is already ended and no hit sprite was stored, so hitSprites[0] must not
  // be used then.
  if (morvecore::HangHitCircle(*this, blue ? 0x410028 : 0x410008, 0, 2.7f))
    nobra::ComputeSpriteTransform(nobra::SpritePool[hitSprites[0]], true);
}

void BOSS_MORVECORE_R_FLAME::Update() { UpdateDriftingFlame(*this, direction, speed, size); }

void BOSS_MORVECORE_R_FLAME::TestContacts() { TestContactsAlways(*this); }

// ---- BOSS_MORVECORE_Y_BOMBER -----------------------------------------------------

BOSS_MORVECORE_Y_BOMBER::BOSS_MORVECORE_Y_BOMBER(float screenX, float screenY, float angle, float flightSpeed,
                                                 int32_t kind)
    : ESHOT_OBJ(1), speed(flightSpeed) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  uint32_t word = kCatEnemyShot;
  if (kind != 0) word |= kCatDashProof;
  // Kind 2 alone gets the player-attack category in the upper half of its word; OnContact answers
  // such a contact by bursting the bomb early.
  if (kind == 2) word |= kCatPlayerAttack << 16;
  const PlanePoint at = ScreenToWorld(screenX, screenY);
  x = at.x;
  y = at.y;
  nobra::CurrentPos = {screenX, screenY, kDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefGlow + kind, word, 1);
  SetSpriteAngle(s, angle);
  const float scale = RingScaleOfPoint(s.pos);
  s.scale = {scale, scale};
  s.speed = scale * speed;
  s.speedDelta = s.speedTarget = 0;
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  life = 1;
  power = 20;
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  // A fuse of 100 to 109 frames, so bombs thrown on the same frame can burst on different ones.
  counter = 100 + platform::crtRand() % 10;
  state = kind;
  halfWidth = halfHeight = 5;
  StartEffectSound(kSeFired);
}

void BOSS_MORVECORE_Y_BOMBER::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float scale = RingScaleOfPoint(s.pos);
  const int32_t c = counter;
  if (c > 0) {
    // Dividing by the frames left makes the slowdown even: a speed of 10 with 100 left becomes
    // 9.9, then 9.8, and with 1 left the rest goes. The test above also keeps a count of 0 from
    // dividing by zero.
    speed -= speed / static_cast<float>(c);
    s.speed = speed * scale;
    s.speedDelta = s.speedTarget = 0;
  }
  if (c >= 1 && c % 4 == 0) {
    if (nobra::Sprite* trail = SpawnEffectCopy(mainSprite, 8)) {
      nobra::SetSpriteScale(*trail, nobra::Vec2{2 * scale, 2 * scale}, nobra::Vec2{-scale / 8, -scale / 8},
                            nobra::Vec2{0, 0});
      nobra::SetSpriteColor(*trail, {trail->color.r, trail->color.g, trail->color.b, 1}, 8,
                            nobra::ColorRGBA{trail->color.r, trail->color.g, trail->color.b, 0});
    }
  }
  // The counter leaves 0 at the end of this update and does not come back to it, so the burst
  // happens once.
  if (c == 0) Burst(scale);
  if (c < 0 && c % 4 == 0) {
    // After the burst the main sprite wears the hit circle's definition, so the glow is shown by
    // copies that live 2 frames out of every 4.
    if (nobra::Sprite* blink = CopyAs(mainSprite, 2, kDefGlow + state)) {
      blink->scale = {4 * scale, 4 * scale};
      blink->scaleDelta = {0, 0};
      blink->speed = blink->speedDelta = 0;
    }
  }
  if (c == -kBlastFrames) alive = 0;
  counter -= 1;
}

// The bomb's own sprite becomes the blast circle; a flash and sixteen
// shards fly off it.
void BOSS_MORVECORE_Y_BOMBER::Burst(float s) {
  StartEffectSound(kSeBomb);
  nobra::Sprite& blast = nobra::SpritePool[mainSprite];
  nobra::SetSpriteDef(blast, kDefHitCircle);
  blast.scale = {16 * s, 16 * s};
  blast.drawGroup = 0;
  blast.speed = blast.speedDelta = blast.speedTarget = 0;
  blast.collisionWord = 0x410008 | (state != 0 ? kCatDashProof : 0);
  speed = 0;
  if (nobra::Sprite* flash = CopyAs(mainSprite, 30, kDefGlow + state))
    nobra::SetSpriteScale(*flash, nobra::Vec2{3 * s, 3 * s}, nobra::Vec2{-3 * s / 30, -3 * s / 30}, nobra::Vec2{0, 0});
  for (int32_t m = 0; m < 16; ++m) {
    nobra::Sprite* shard = CopyAs(mainSprite, 30, kDefShard + state);
    if (!shard) continue;
    SetSpriteAngle(*shard, static_cast<float>(m) * kTwoPi / 16);
    shard->speed = 4 * s;
    // Over its 30 frames a shard slows from 4s to rest, while its length grows from 2s to 3s and
    // its width shrinks from s to nothing; the length's target of 10s is not reached.
    shard->speedDelta = -4 * s / 30;
    shard->speedTarget = 0;
    nobra::SetSpriteScale(*shard, nobra::Vec2{2 * s, s}, nobra::Vec2{s / 30, -s / 30}, nobra::Vec2{10 * s, 0});
  }
}

void BOSS_MORVECORE_Y_BOMBER::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  // Setting 0 makes the next Update burst the bomb at once. After the burst the counter is below
  // 0, and the test for a positive count keeps a further hit from starting the blast over.
  if ((Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack) && counter > 0) counter = 0;
}

void BOSS_MORVECORE_Y_BOMBER::TestContacts() { TestContactsAlways(*this); }

// ---- BOSS_MORVECORE_Y_SHOT -------------------------------------------------------

BOSS_MORVECORE_Y_SHOT::BOSS_MORVECORE_Y_SHOT(float worldX, float worldY, int32_t upward, float shotSpeed)
    : ESHOT_OBJ(1), speed(shotSpeed) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  x = worldX;
  y = worldY;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitCircle, 0x410028, 0);
  SetSpriteAngle(s, at.angle);
  s.scale = {20 * at.scale, 20 * at.scale};
  SetAdditive(s);
  nobra::ComputeSpriteTransform(s, true);
  power = 20;
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  state = upward;
  halfWidth = halfHeight = 5;
  StartEffectSound(kSeCannon);
}

void BOSS_MORVECORE_Y_SHOT::Update() {
  // The speed is in world pixels and x stays as it was, so the shot keeps to one line through the
  // ring while its screen size follows its height.
  y += state == 0 ? speed : -speed;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {at.screenX, at.screenY, kDepth};
  SetSpriteAngle(s, at.angle);
  s.scale = {20 * at.scale, 20 * at.scale};
  if (counter % 2 == 0) {
    if (nobra::Sprite* sparkle = SpawnAttachedEffect(2, kDefSparkle, mainSprite, {0, 0, 0})) {
      const float k = counter % 4 == 0 ? 8.0f / 30 : 4.0f / 30;
      sparkle->scale = {k, k};
    }
  }
  // 1000 is past the 600-frame limit, so a shot that meets the map ends in this same update, by
  // the same path as one whose time has run out.
  if (MapPointHits(x, y, CHIP_ENEMYSHOT)) counter = kShotSpent;
  if (counter >= kShotFrames) {
    // This sparkle is given a screen position and no parent sprite, because the shot ends here
    // while the sparkle goes on for 30 frames, shrinking from 6 times the ring scale to nothing.
    if (nobra::Sprite* pop = SpawnAttachedEffect(30, kDefSparkle, 0, {at.screenX, at.screenY, kDepth})) {
      const float k = 6 * at.scale;
      nobra::SetSpriteScale(*pop, nobra::Vec2{k, k}, nobra::Vec2{-k / 30, -k / 30}, nobra::Vec2{0, 0});
    }
    alive = 0;
  }
  counter += 1;
}

void BOSS_MORVECORE_Y_SHOT::TestContacts() { TestContactsAlways(*this); }
