/*
 * Makes and moves the snakes' row shots. A pair is two guides, and each guide's constructor makes
 * the real shot at the same point with the same direction and variant, so a guide that gets no
 * sprite brings no real shot either. Both stages start through StartRowShot and run through
 * HalfStep. After that neither looks at the other: they follow the same course only because they
 * share the step, the travel count and the fixed delay. World x is a distance along the ring,
 * turned into a screen place by projection.
 */
#include "bosses/snake/snake_shots.h"

#include "bosses/boss_effects.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"

namespace {

using nobra::ColorRGBA;
using nobra::Vec2;

constexpr int32_t kDefShot = 336;
constexpr int32_t kDefShotBright = 340;
constexpr int32_t kDefMuzzle = 302;
constexpr int32_t kDefMuzzleBright = 306;
constexpr uint32_t kWordShot = 0x8410008;
constexpr uint32_t kWordShotBright = 0x8410028;  // a dashing player meets it too
// World units per frame, taken as two halves of 10 so that the trail copies lie 10 apart. Over 40
// frames the course is 800 units, over 80 frames 1600.
constexpr float kStep = 20;
constexpr float kStartDepth = 0.4f;
constexpr float kFlightDepth = 0.6f;
constexpr float kGuideAlpha = 0.1f;
constexpr float kGuideTrailAlpha = 0.05f;
// Equal to BOSS_SNAKE_SHOT2::kDelay: the real shot passes a point about 60 frames after the guide
// did, just as the copy left there runs out. Changing only one of them makes the line end early or
// outlast the shot.
constexpr int32_t kGuideTrailFrames = 60;
constexpr int32_t kGuideTrailFade = 8;
constexpr int32_t kShotTrailFrames = 8;
constexpr int32_t kMuzzleFrames = 16;
constexpr int32_t kSeGuide = 25;
constexpr int32_t kSeShot = 24;
constexpr uint32_t kOnceLaser = 0x1;  // the guide's and the shot's sounds share it with every shot fired

constexpr ColorRGBA kLightFrom{0.251f, 0.251f, 0.251f, 1};
constexpr ColorRGBA kLightTo{0, 0, 0, 1};

// What both stages share: the values, the main sprite at the start point,
// turned along the row.
float StartRowShot(ESHOT_OBJ& shot, float worldX, float worldY, int32_t variant, uint32_t collisionWord) {
  shot.knockbackX = 8;
  shot.knockbackY = -8;
  shot.stunFrames = 60;
  shot.x = worldX;
  shot.y = worldY;
  shot.power = 30;
  // Counts moving frames only; the real shot leaves it untouched during its delay.
  shot.counter = SnakeShotTravel(variant);
  const int32_t index = nobra::AllocSprite();
  // Without a sprite the shot is dead from the start and the 0 returned is no usable scale. Both
  // constructors must therefore check alive before they index SpritePool with mainSprite.
  if (index == 0) {
    shot.alive = 0;
    return 0;
  }
  shot.mainSprite = static_cast<uint32_t>(index);
  if (shot.hitSpriteCount > 0) shot.hitSprites[0] = shot.mainSprite;
  nobra::Sprite& s = nobra::SpritePool[shot.mainSprite];
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSprite(s, (variant & 1) ? kDefShotBright : kDefShot, collisionWord, 1);
  const RingPoint at = PlaceSpriteOnRing(shot.mainSprite, worldX, worldY, kStartDepth, kPi / 2);
  SetAdditive(s);
  return at.scale;
}

// Half of a frame's run along the row, and the sprite following.
void HalfStep(ESHOT_OBJ& shot, float stepX) {
  // Only x changes, so the shot keeps to its row. Dividing x by the radius turns the arc length
  // into an angle, and the added quarter turn lays the picture along the row.
  shot.x += stepX * 0.5f;
  nobra::Sprite& s = nobra::SpritePool[shot.mainSprite];
  const RingPoint at = ProjectToRing(shot.x, shot.y);
  s.pos = {at.screenX, at.screenY, kFlightDepth};
  SetSpriteAngle(s, shot.x / RingRadius() + kPi / 2);
  s.scale = {2 * at.scale, 2 * at.scale};
}

// A copy of the shot left behind, its alpha from `from` toward `to`.
void LeaveTrail(uint32_t sprite, int32_t frames, float from, float to, int32_t fadeFrames) {
  // When no copy can be made the trail just has a gap.
  if (nobra::Sprite* copy = SpawnEffectCopy(sprite, frames)) nobra::FadeSpriteAlpha(*copy, fadeFrames, from, to);
}

}  // namespace

// ---- BOSS_SNAKE_SHOT

BOSS_SNAKE_SHOT::BOSS_SNAKE_SHOT(float worldX, float worldY, int32_t direction, int32_t variant)
    : stepX(static_cast<float>(direction) * kStep) {
  const float s = StartRowShot(*this, worldX, worldY, variant, 0);
  if (!alive) return;
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  own.scale = {s, s};
  own.color.a = kGuideAlpha;
  // With the target equal to the colour and no fade frames left, nothing pulls the alpha away from
  // 0.1.
  own.targetColor = own.color;
  own.fadeFrames = 0;
  nobra::ComputeSpriteTransform(own, true);
  StartGuardedSound(kSeGuide, kOnceLaser);

  const int32_t muzzle = (variant & 1) ? kDefMuzzleBright : kDefMuzzle;
  if (nobra::Sprite* flash = SpawnEffectCopy(mainSprite, kMuzzleFrames)) {
    nobra::SetSpriteDef(*flash, muzzle);
    // Shrinks from 2s by s/8 a frame, which reaches 0 after 16 frames, the copy's whole time.
    nobra::SetSpriteScale(*flash, Vec2{2 * s, 2 * s}, Vec2{-s / 8, -s / 8}, Vec2{0, 0});
  }
  if (nobra::Sprite* glow = SpawnEffectCopy(mainSprite, kMuzzleFrames)) {
    nobra::SetSpriteDef(*glow, muzzle);
    // Grows by 0.4s a frame, from 2s to 8.4s after 16 frames, so the limit of 10s is not reached.
    nobra::SetSpriteScale(*glow, Vec2{2 * s, 2 * s}, Vec2{0.4f * s, 0.4f * s}, Vec2{10 * s, 10 * s});
    nobra::FadeSpriteAlpha(*glow, kMuzzleFrames, 0.5f, 0);
  }
  if (nobra::Sprite* light = SpawnEffectCopy(mainSprite, kMuzzleFrames)) {
    // Lightens what lies beneath it by a quarter, fading to no change.
    nobra::SetSpriteDef(*light, kDefLight);
    light->scale = {s, s};
    nobra::SetSpriteColor(*light, kLightFrom, kMuzzleFrames, kLightTo);
    // The result is the background times (colour + alpha): 0.251 + 1 = 1.251 at first, 0 + 1 = 1
    // at the end.
    light->srcBlend = nobra::kBlendDestColor;
    light->dstBlend = nobra::kBlendSrcAlpha;
  }
  SpawnObject<BOSS_SNAKE_SHOT2>(worldX, worldY, direction, variant);
}

void BOSS_SNAKE_SHOT::Update() {
  for (int half = 0; half < 2; ++half) {
    HalfStep(*this, stepX);
    LeaveTrail(mainSprite, kGuideTrailFrames, kGuideAlpha, kGuideTrailAlpha, kGuideTrailFade);
  }
  counter -= 1;
  if (counter <= 0) alive = 0;
}

// ---- BOSS_SNAKE_SHOT2

BOSS_SNAKE_SHOT2::BOSS_SNAKE_SHOT2(float worldX, float worldY, int32_t direction, int32_t variant)
    : ESHOT_OBJ(1), stepX(static_cast<float>(direction) * kStep) {
  // Here life is the waiting time, not health: Update counts it down from 60, and TestContacts
  // does nothing until it is 0.
  life = kDelay;
  const float s = StartRowShot(*this, worldX, worldY, variant, (variant & 1) ? kWordShotBright : kWordShot);
  if (!alive) return;
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  own.color.a = 0;
  own.targetColor = own.color;
  own.fadeFrames = 0;
  own.scale = {2 * s, 2 * s};
  nobra::ComputeSpriteTransform(own, true);
}

void BOSS_SNAKE_SHOT2::Update() {
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  if (life > 0) {
    life -= 1;
    // The 60th call only shows the shot; its first 20 units come with the next one.
    if (life == 0) {
      StartGuardedSound(kSeShot, kOnceLaser);
      own.color.a = 1;
      own.fadeFrames = 0;
    }
    return;
  }
  for (int half = 0; half < 2; ++half) {
    HalfStep(*this, stepX);
    LeaveTrail(mainSprite, kShotTrailFrames, 1, 0, kShotTrailFrames);
  }
  counter -= 1;
  if (counter <= 0) alive = 0;
}

void BOSS_SNAKE_SHOT2::TestContacts() {
  if (life == 0) TestContactsAlways(*this);
}

void FireSnakeShotPair(float worldX, float worldY, int32_t variant) {
  SpawnObject<BOSS_SNAKE_SHOT>(worldX - 50, worldY, -1, variant);
  // Variant 2 fires 2 to the left and 3 to the right, variant 3 the reverse; 0 and 1 go out alike
  // on both sides.
  SpawnObject<BOSS_SNAKE_SHOT>(worldX + 50, worldY, 1, (variant & 2) ? variant ^ 1 : variant);
}
