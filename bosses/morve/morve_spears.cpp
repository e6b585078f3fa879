#include "bosses/morve/morve_spears.h"

#include <cmath>

#include "bosses/morve/morve_parts.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"

using namespace morve;

namespace {

constexpr uint32_t kWordBright = 0x500a8;  // also harms a dashing player
constexpr uint32_t kWordPlain = 0x50088;
constexpr int32_t kPower = 20;
constexpr int32_t kStunFrames = 60;
constexpr int32_t kUnfoldFrames = 16;
constexpr int32_t kLastFrame = 60;
constexpr float kHitPartOffset = -23;
constexpr float kHitPartWidth = 2;
constexpr float kHitPartLength = 34;
constexpr float kPushSpeed = 4;
constexpr float kPushSpread = kTwoPi / 36;  // 5 degrees either way

uint32_t HitWord(bool bright) { return bright ? kWordBright : kWordPlain; }

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

// The picture at the point of the ring plane and its hit part, a rod hung
// before it; x, y under the point. False, with the spear dead, when either
// sprite is missing: a spear without its rod would have nothing to strike with.
bool StartSpear(ESHOT_OBJ& spear, float screenX, float screenY, float heading, bool bright, uint32_t mainWord,
                uint32_t mainGroup, uint32_t rodWord, uint32_t rodGroup) {
  spear.knockbackX = spear.knockbackY = 0;
  spear.stunFrames = kStunFrames;
  spear.power = kPower;
  const int32_t picture = nobra::AllocSprite();
  if (picture == 0) {
    spear.alive = 0;
    return false;
  }
  spear.mainSprite = static_cast<uint32_t>(picture);
  nobra::CurrentPos = {screenX, screenY, kDepthShot};
  nobra::InitSpriteAt(static_cast<int32_t>(spear.mainSprite), bright ? kDefBrightSpear : kDefSpear, mainWord,
                      mainGroup);
  nobra::Sprite& s = Pool(spear.mainSprite);
  SetSpriteAngle(s, heading + kPi);
  SetAdditive(s);
  FollowPlaneSprite(spear);

  const int32_t rod = nobra::AllocSprite();
  if (rod == 0) {
    spear.alive = 0;
    return false;
  }
  spear.hitSprites[0] = static_cast<uint32_t>(rod);
  nobra::CurrentPos = {0, kHitPartOffset, 0};
  nobra::InitSpriteAt(rod, kDefHitRod, rodWord, rodGroup);
  Pool(spear.hitSprites[0]).parent = static_cast<int32_t>(spear.mainSprite);
  Pool(spear.hitSprites[0]).scale = {kHitPartWidth, kHitPartLength};
  return true;
}

void ComputeBoth(const OBJ_STATUS& spear) {
  nobra::ComputeSpriteTransform(Pool(spear.mainSprite), true);
  nobra::ComputeSpriteTransform(Pool(spear.hitSprites[0]), true);
}

// Flying at `worldSpeed` along its heading: the sprite faces back along it.
void FlyAt(nobra::Sprite& s, float worldSpeed, float m) {
  s.speedDelta = 0;
  s.speed = -(worldSpeed * m);
}

// The player touched by the rod is pushed along the spear's flight, turned
// into world terms by the ring angle of its x, within 5 degrees either way.
void TestSpearContacts(OBJ_STATUS& spear) {
  const uint32_t rod = spear.hitSprites[0];
  if (TestSpriteAgainstPlayer(spear, rod, ContactReply::Both) && PlayerObject) {
    const float e = (R() - 0.5f) * kPushSpread + (Pool(spear.mainSprite).angle - spear.x / RingRadius() + kPi);
    PlayerObject->Throw(kPushSpeed * std::sin(e), kPushSpeed * std::cos(e));
  }
  TestSpriteAgainstObjects(spear, rod, ContactReply::Both);
}

}  // namespace

BOSS_MORVE_SPEAR::BOSS_MORVE_SPEAR(float screenX, float screenY, float h, float v, uint8_t flag, float spinDirection)
    : ESHOT_OBJ(1), speed(v), heading(h) {
  const uint32_t word = HitWord(flag != 0);
  if (!StartSpear(*this, screenX, screenY, heading, flag != 0, word, 1, word, 0)) return;
  nobra::Sprite& s = Pool(mainSprite);
  const float m = PlaneScale(s.pos);
  s.spin = spinDirection * kTwoPi / kUnfoldFrames;
  nobra::SetSpriteScale(s, nobra::Vec2{0, 4 * m}, nobra::Vec2{4 * m / kUnfoldFrames, 0}, nobra::Vec2{4 * m, 4 * m});
  ComputeBoth(*this);
  StartEffectSound(kSeBlock);
}

void BOSS_MORVE_SPEAR::Update() {
  const float m = FollowPlaneSprite(*this);
  nobra::Sprite& s = Pool(mainSprite);
  if (counter == kUnfoldFrames) {
    // After 16 frames of spin it has turned exactly once.
    SetSpriteAngle(s, heading + kPi);
    s.spin = 0;
  }
  if (counter >= kUnfoldFrames) {
    s.scale = {4 * m, 8 * m};
    s.scaleDelta = {0, 0};
    FlyAt(s, speed, m);
  }
  if (counter > kLastFrame - 1) alive = 0;
  counter += 1;
}

void BOSS_MORVE_SPEAR::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  BurstOnPlayerContact(*this, other, ownSprite, otherSprite);
}

void BOSS_MORVE_SPEAR::TestContacts() {
  if (counter <= kUnfoldFrames) return;
  TestSpearContacts(*this);
}

BOSS_MORVE_DELAYSPEAR::BOSS_MORVE_DELAYSPEAR(float screenX, float screenY, float h, float driftSpeed, uint8_t b,
                                             int32_t delayFrames)
    : ESHOT_OBJ(1), speed(driftSpeed), heading(h), bright(b) {
  if (!StartSpear(*this, screenX, screenY, heading, bright != 0, 0, 0, 0, 1)) return;
  nobra::Sprite& s = Pool(mainSprite);
  const float m = PlaneScale(s.pos);
  s.scale = {m, m};
  ComputeBoth(*this);
  life = delayFrames;
}

void BOSS_MORVE_DELAYSPEAR::Update() {
  if (life > 0)
    Drift();
  else
    Attack();
}

// Hidden: it drifts along its heading, a spark blinking on it every other
// frame, big and small by turns.
void BOSS_MORVE_DELAYSPEAR::Drift() {
  const float m = FollowPlaneSprite(*this);
  nobra::Sprite& s = Pool(mainSprite);
  s.scale = {m, m};
  if (life % 2 == 1) {
    if (nobra::Sprite* mark = SpawnGlow(2, bright ? kDefSpark : kDefGlowKind, {0, 0, 0}, mainSprite)) {
      const float size = life % 4 == 1 ? 4.0f : 2.0f;
      mark->scale = {size, size};
    }
  }
  FlyAt(s, speed, m);
  const bool last = life == 1;
  life -= 1;
  counter += 1;
  if (last) counter = 0;
}

// Shown and aimed once, at its first attack frame: it backs away for 8
// frames, stops and accelerates at the player up to 60.
void BOSS_MORVE_DELAYSPEAR::Attack() {
  const float f = FollowPlaneSprite(*this);
  nobra::Sprite& s = Pool(mainSprite);
  const int32_t t = counter;
  if (t == 0) {
    s.speed = 0;
    s.speedDelta = 0;
    SetSpriteAngle(s, PlaneHeading(s.pos, PlayerPicturePoint()) + kPi);
    StartEffectSound(kSeBlock);
    nobra::SetSpriteScale(s, nobra::Vec2{0, 0}, nobra::Vec2{4 * f / 16, 8 * f / 8}, nobra::Vec2{4 * f, 8 * f});
    s.drawGroup = 1;
  }
  if (t == kUnfoldFrames) Pool(hitSprites[0]).collisionWord = HitWord(bright != 0);
  const float v = t <= 23 ? static_cast<float>(t - 8) * 60 / 16 : 60;
  FlyAt(s, v, f);
  if (t > 15) {
    s.scale = {4 * f, 8 * f};
    s.scaleDelta = {0, 0};
  }
  if (t >= kLastFrame) alive = 0;
  counter += 1;
}

void BOSS_MORVE_DELAYSPEAR::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  BurstOnPlayerContact(*this, other, ownSprite, otherSprite);
}

void BOSS_MORVE_DELAYSPEAR::TestContacts() {
  if (counter <= kUnfoldFrames || life > 0) return;
  TestSpearContacts(*this);
}
