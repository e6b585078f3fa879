#include "enemies/shadow_sword.h"

#include <cmath>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/my_status.h"

namespace {

constexpr int32_t kDefSword = 219;
constexpr uint32_t kWordSword = 0x43000c;  // an enemy body that hurts as a shot
constexpr uint32_t kWordImage = 0x8410028;
constexpr int32_t kSwordLife = 300;
constexpr int32_t kBladePower = 5;
constexpr float kBladeHalfLength = 50;
constexpr float kDepthImage = 0.61f;
constexpr int32_t kDefBlackSpark = 319;
constexpr int32_t kDefRipple = 324;
constexpr int32_t kSeStrike = 27;
constexpr float kStrikeRadius = 160;
constexpr int32_t kStrikePoints = 5;
constexpr float kShrinkSpin = kPi / 8;  // one turn in the 16 frames of growing or shrinking
constexpr float kDeathSpin = kPi / 10;

// The strike by its counter: growing and spinning until 16, the lunge from
// 17 to 75, a spin in place until 108.
constexpr int32_t kSpinEnd = 16;
constexpr int32_t kLungeEnd = 76;
constexpr int32_t kStrikeEnd = 108;

// Speed factor, and the knock-back a blade gives, during the lunge.
float LungeSpeed(int32_t c) { return static_cast<float>(kLungeEnd - c) * 6 / 60; }

nobra::Sprite& SpriteOf(const OBJ_STATUS& obj) { return nobra::SpritePool[obj.mainSprite]; }

void SetBladeValues(ESHOT_OBJ& blade) {
  blade.knockbackX = 4;
  blade.knockbackY = -3;
  blade.stunFrames = 4;
  blade.power = kBladePower;
}

// Shrinks to a line twice as long and half spun away, or grows back.
void ShrinkToLine(nobra::Sprite& s, float scale) {
  nobra::SetSpriteScale(s, nobra::Vec2{scale, scale}, nobra::Vec2{-scale / 16, scale / 16}, nobra::Vec2{0, 2 * scale});
}
void GrowFromLine(nobra::Sprite& s, float scale) {
  nobra::SetSpriteScale(s, nobra::Vec2{0, 2 * scale}, nobra::Vec2{scale / 16, -scale / 16}, nobra::Vec2{scale, scale});
}

// Sprite position of a world point, depth kept.
void PutAt(nobra::Sprite& s, float worldX, float worldY) {
  const RingPoint at = ProjectToRing(worldX, worldY);
  s.pos.x = at.screenX;
  s.pos.y = at.screenY;
}

// Appears at its point, spinning once as it grows, turned to the player.
void Appear(nobra::Sprite& s, uint32_t index, float scale) {
  SetSpriteAngle(s, PlaneAngleBetween(index, kPlayerBody));
  GrowFromLine(s, scale);
  nobra::FadeSpriteAlpha(s, 0, 1, 1);
  s.spin = kShrinkSpin;
}

void SpawnDarkEffect(const nobra::Sprite& at, int32_t def, int32_t frames, float scale) {
  const int32_t index = SpawnEffectSprite(frames, def, 1, {at.pos.x, at.pos.y, kDepthDebris});
  if (!index) return;
  nobra::Sprite& e = nobra::SpritePool[index];
  if (def == kDefBlackSpark) {
    nobra::SetSpriteScale(e, nobra::Vec2{scale, scale}, nobra::Vec2{-scale / 16, -scale / 16}, nobra::Vec2{0, 0});
    e.color = {0, 0, 0, 1};
    return;
  }
  nobra::SetSpriteScale(e, nobra::Vec2{0.8f * scale, 0.8f * scale}, nobra::Vec2{0.05f * scale, 0.05f * scale},
                        nobra::Vec2{2 * scale, 2 * scale});
  SetSpriteAngle(e, RandUnit() * kTwoPi);
  nobra::SetSpriteColor(e, {0, 0, 0, 1}, frames, nobra::ColorRGBA{0, 0, 0, 0});
}

}  // namespace

ENE_SHADOWSWORD_SHOT::ENE_SHADOWSWORD_SHOT() : ESHOT_OBJ(1) { SetBladeValues(*this); }

void ENE_SHADOWSWORD_SHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  SparkOnPlayerContact(*this, other, ownSprite, otherSprite);
}

void ENE_SHADOWSWORD_SHOT::TestContacts() { TestContactsAlways(*this); }

ENE_SHADOWSWORD_SHADOW::ENE_SHADOWSWORD_SHADOW() : ESHOT_OBJ(1) {
  SetBladeValues(*this);
  state = kHidden;
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return;
  mainSprite = hitSprites[0] = static_cast<uint32_t>(index);
  nobra::CurrentPos = {0, 0, kDepthImage};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, kDefSword, kWordImage, 1);
  s.color = {0, 0, 0, 0};
  StartBladeSprite(blade, mainSprite, kBladeHalfLength, 0);
}

void ENE_SHADOWSWORD_SHADOW::Vanish() {
  if (state == kVanishing) return;
  state = kVanishing;
  counter = 0;
}

void ENE_SHADOWSWORD_SHADOW::Update() {
  if (mainSprite == 0) return;
  nobra::Sprite& s = SpriteOf(*this);
  const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
  x = at.x;
  y = at.y;
  const float scale = RingScaleAt(y);
  s.speed = speedFactor * scale;
  s.speedDelta = s.speedTarget = 0;
  if (state == kVanishing) {
    if (counter == 0) {
      ShrinkToLine(s, scale);
      speedFactor = 0;
    }
    if (counter == kSpinEnd) {
      nobra::FadeSpriteAlpha(s, 0, 0, 0);
      state = kHidden;
    }
    counter += 1;
  } else if (state == kStriking) {
    if (counter == 0) {
      PutAt(s, x, y);
      Appear(s, mainSprite, scale);
      speedFactor = 0;
      knockbackX = blade.knockbackX = 6;
    }
    if (counter == kSpinEnd) s.spin = 0;
    if (counter > kSpinEnd && counter < kLungeEnd) {
      s.scale = {scale, scale};
      speedFactor = knockbackX = blade.knockbackX = LungeSpeed(counter);
    }
    counter += 1;
    if (counter >= kLungeEnd) {
      state = kVanishing;
      counter = 0;
    }
  }
}

void ENE_SHADOWSWORD_SHADOW::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  SparkAndLoseHpOnPlayerContact(*this, other, ownSprite, otherSprite);
}

// Harmless on the frame it appears.
void ENE_SHADOWSWORD_SHADOW::TestContacts() {
  if (state != kStriking || counter == 0) return;
  TestContactsAlways(*this);
  blade.x = x;
  blade.y = y;
  blade.TestContacts();
}

ENE_SHADOWSWORD::ENE_SHADOWSWORD(float tileX, float tileY) : WithHitTimers<ESHOT_OBJ>(1) {
  knockbackX = 4;
  knockbackY = -3;
  stunFrames = 4;
  life = kSwordLife;
  power = kBladePower;
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + 10;
  halfWidth = halfHeight = 8;
  hitCooldown = 1;
  if (!StartEnemySprite(*this, kDefSword, kWordSword, kDepthEnemyBody)) return;
  StartBladeSprite(blade, mainSprite, kBladeHalfLength, 0);
}

void ENE_SHADOWSWORD::Update() {
  if (life <= 0) {
    if (StepFadingDeath(*this, kDeathSpin) == 1)
      for (ENE_SHADOWSWORD_SHADOW& image : images) image.Vanish();
  } else {
    nobra::Sprite& s = SpriteOf(*this);
    const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
    x = at.x;
    y = at.y;
    const float scale = RingScaleAt(y);
    if (flashFrames != 0) {
      // A hit cancels the images and, once the flash is over, the strike.
      for (ENE_SHADOWSWORD_SHADOW& image : images) image.Vanish();
      s.fadeFrames = 0;
      s.color = (flashFrames & 0x2) ? nobra::ColorRGBA{0, 0, 0, 1} : nobra::ColorRGBA{1, 1, 1, 1};
      flashFrames -= 1;
      s.speed = s.speedDelta = s.speedTarget = 0;
      if (flashFrames == 0) {
        phase = kSink;
        counter = 0;
      }
    } else {
      s.speedDelta = s.speedTarget = 0;
      s.speed = speedFactor * scale;
      if (phase == kSink)
        Sink(scale);
      else if (phase == kLurk)
        Lurk(scale);
      else
        Strike(scale);
    }
  }
  for (ENE_SHADOWSWORD_SHADOW& image : images) image.Update();
}

// Shrinks to an invisible line, rises a little and dives outward until it
// is inside a solid tile.
void ENE_SHADOWSWORD::Sink(float scale) {
  nobra::Sprite& s = SpriteOf(*this);
  hitCooldown = 1;
  if (counter == 0) {
    ShrinkToLine(s, scale);
    s.spin = kShrinkSpin;
    speedFactor = 0;
  }
  if (counter == kSpinEnd) {
    nobra::FadeSpriteAlpha(s, 0, 0, 0);
    s.spin = 0;
    SetSpriteAngle(s, x / RingRadius());
    speedFactor = -3;
  }
  if (counter > kSpinEnd && counter < 50) speedFactor += 0.3f;
  SpawnDarkEffect(s, kDefBlackSpark, 16, scale);
  counter += 1;
  if (counter < 27) return;
  if (MapPointHits(x, y, CHIP_ENEMY)) {
    phase = kLurk;
    speedFactor = 0;
    counter = 0;
    return;
  }
  // With no solid tile under it the dive would go on for ever and its ring
  // position grow without bound; it never lurks, so it ends off the map.
  if (OutsideMapRows(y)) alive = 0;
}

void ENE_SHADOWSWORD::Lurk(float scale) {
  hitCooldown = 1;
  if (counter % 12 == 0) SpawnDarkEffect(SpriteOf(*this), kDefRipple, 16, scale);
  counter += 1;
  const float above = y - gamePlayer.y;
  if (std::fabs(WrapDeltaX(x, gamePlayer.x)) < 120 && above > 0 && above < 80) {
    phase = kStrike;
    counter = 0;
  }
}

void ENE_SHADOWSWORD::Strike(float scale) {
  nobra::Sprite& s = SpriteOf(*this);
  if (counter == 0) Emerge(scale);
  if (counter == 1) hitCooldown = 0;
  if (counter == kSpinEnd) s.spin = 0;
  if (counter > kSpinEnd && counter < kLungeEnd) {
    s.scale = {scale, scale};
    speedFactor = LungeSpeed(counter);
    knockbackX = blade.knockbackX = speedFactor;
  }
  if (counter == kLungeEnd) {
    speedFactor = 0;
    SetKnockback(knockbackX, -16, 60);
    s.spin = kShrinkSpin;
  }
  counter += 1;
  if (counter == kStrikeEnd) {
    phase = kSink;
    counter = 0;
  }
}

// The five points of a half circle over the player: level right, up-right,
// straight up, up-left, level left. The sword takes one at random, the
// images the others in order.
void ENE_SHADOWSWORD::Emerge(float scale) {
  StartEffectSound(kSeStrike);
  chosenPoint = platform::crtRand() % kStrikePoints;
  const float hx = gamePlayer.hurtProbe.x;
  const float hy = gamePlayer.hurtProbe.y;
  for (int32_t k = 0; k < kStrikePoints; ++k) {
    const float a = static_cast<float>(k) * kPi / 4;
    const float px = hx + kStrikeRadius * std::cos(a);
    const float py = hy - kStrikeRadius * std::sin(a);
    if (k == chosenPoint) {
      x = px;
      y = py;
      nobra::Sprite& s = SpriteOf(*this);
      PutAt(s, x, y);
      Appear(s, mainSprite, scale);
      SetKnockback(6, -3, 4);
      continue;
    }
    ENE_SHADOWSWORD_SHADOW& image = images[k < chosenPoint ? k : k - 1];
    image.x = px;
    image.y = py;
    if (image.mainSprite != 0) {
      nobra::Sprite& is = SpriteOf(image);
      PutAt(is, px, py);
      is.pos.z = kDepthImage;
    }
    image.state = ENE_SHADOWSWORD_SHADOW::kStriking;
    image.counter = 0;
  }
}

void ENE_SHADOWSWORD::SetKnockback(float kx, float ky, int32_t stun) {
  knockbackX = blade.knockbackX = kx;
  knockbackY = blade.knockbackY = ky;
  stunFrames = blade.stunFrames = stun;
}

void ENE_SHADOWSWORD::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  SparkAndLoseHpOnPlayerContact(*this, other, ownSprite, otherSprite);
  TakeAttackHit(*this, other, otherSprite, DamageRule::kShadow, kHitFlashLength);
}

// Who is tested first decides who hits the player first: the images first
// when the sword took one of the three upper points.
void ENE_SHADOWSWORD::TestContacts() {
  if (hitCooldown != 0) {
    hitCooldown -= 1;
    return;
  }
  if (chosenPoint >= 1 && chosenPoint <= 3) {
    for (int32_t i : {0, 3, 1, 2}) images[i].TestContacts();
    TestSwordAndBlade();
    return;
  }
  TestSwordAndBlade();
  for (ENE_SHADOWSWORD_SHADOW& image : images) image.TestContacts();
}

void ENE_SHADOWSWORD::TestSwordAndBlade() {
  TestContactsAlways(*this);
  blade.x = x;
  blade.y = y;
  blade.TestContacts();
}
