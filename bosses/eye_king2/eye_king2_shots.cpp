// The eye shot, the needle, the fire bomb and its flames.
#include "bosses/eye_king2/eye_king2_shots.h"

#include <cmath>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eye_king/eye_king_effects.h"
#include "guardians/eye_king/eye_king_shots.h"

namespace {

using nobra::Vec2;

constexpr int32_t kPopped = 2;
constexpr uint32_t kWordEyeShot = 0x430028;  // also reaches a dashing player
constexpr uint32_t kWordNeedle = 0x430008;
constexpr uint32_t kWordFire = 0x410008;  // player attacks pass through
constexpr int32_t kSeFlame = 43;
constexpr int32_t kNeedleTrailFrames = 10;
constexpr int32_t kFlameFrames = 16;
constexpr float kFlameStep = 8;
constexpr float kGravity = 0.2f;
constexpr ShotBurst kNeedleBurst{kDefBurstParticle, kOnceShotBurst, false, 4, ShotBurst::Picture::kShrink};

// Callers choose size and shrink so that the puff reaches zero just as its frames run out: the
// bomb's 2s at s/16 a frame takes 32 frames, the flame's 3s at s/20 takes 60. When no sprite can
// be had the puff is left out.
void SpawnSmoke(float px, float py, int32_t frames, float size, float shrink) {
  const int32_t index = SpawnEffectSprite(frames, kDefBurstParticle, 1, {px, py, kDepthEnemyShot});
  if (!index) return;
  nobra::Sprite& p = nobra::SpritePool[index];
  nobra::SetSpriteScale(p, Vec2{size, size}, Vec2{-shrink, -shrink}, Vec2{0, 0});
  SetAdditive(p);
}

}  // namespace

// ---- BOSS_EYEKING2_SHOT1

BOSS_EYEKING2_SHOT1::BOSS_EYEKING2_SHOT1(float worldX, float worldY, float angle) : ESHOT_OBJ(1) {
  SetUpEyeKingShot(*this, {8, -8, 60, 1, 20}, worldX, worldY);
  halfWidth = halfHeight = 10;
  if (!StartEnemySprite(*this, kDefEyeShot, kWordEyeShot, kDepthEnemyShot)) return;
  SetSpriteAngle(nobra::SpritePool[mainSprite], angle);
  StartGuardedSound(kSeShotFired, kOnceShotFired);
}

// The sprite's own speed carries the shot, in proportion to the ring scale r; r 0 ends the update
// before counter moves. A map hit only sets the state: the rest of this update still runs, and the
// pop begins with the next one.
void BOSS_EYEKING2_SHOT1::Update() {
  if (state == kPopped) {
    PopEyeKingShot(*this);
    return;
  }
  const float r = FollowRingSprite(*this);
  if (r == 0) return;
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state = kPopped;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {0.5f * r, 0.5f * r};
  const int32_t c = counter;
  // Slows from 8r at c 0 through 4r at c 16 to a stop at 32, stands for 8 frames, then gains speed
  // and holds 12r from c 80 on. Speed is written anew each time, with delta and target at zero so
  // that this schedule alone decides it.
  if (c < 32)
    s.speed = static_cast<float>(32 - c) * 8 * r / 32;
  else if (c < 40)
    s.speed = 0;
  else if (c < 80)
    s.speed = static_cast<float>(c - 40) * 12 * r / 80;
  else
    s.speed = 12 * r;
  s.speedDelta = 0;
  s.speedTarget = 0;
  // Aims once, while the shot stands still, so a player who moves afterwards is not followed. The
  // random part spans 30 degrees, 15 to either side.
  if (c == 32) {
    const nobra::Sprite& picture = nobra::SpritePool[kPlayerPictureSprite];
    SetSpriteAngle(s, std::atan2(picture.pos.x - s.pos.x, picture.pos.y - s.pos.y) + (RandUnit() - 0.5f) * kTwoPi / 12);
  }
  SpawnEyeKingShotTrail(mainSprite, c);
  counter += 1;
}

void BOSS_EYEKING2_SHOT1::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // Contact only marks the shot; the next Update starts the pop.
  if (FanShotHit(*this, other, otherSprite)) state = kPopped;
}

void BOSS_EYEKING2_SHOT1::TestContacts() { TestContactsUnlessPopped(*this); }

// ---- BOSS_EYEKING2_BITEYE_SHOT1

BOSS_EYEKING2_BITEYE_SHOT1::BOSS_EYEKING2_BITEYE_SHOT1(float worldX, float worldY, float angle) : ESHOT_OBJ(1) {
  SetUpEyeKingShot(*this, {8, -8, 60, 0, 20}, worldX, worldY);
  halfWidth = halfHeight = 5;
  if (!StartEnemySprite(*this, kDefNeedleShot, kWordNeedle, 0.3f)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, angle);
  // This length holds until the first Update, which sets the scale to r by 4r itself.
  s.scale = {s.scale.x, 2 * s.scale.y};
  SetAdditive(s);
  StartEffectSound(kSeNeedleFired);
}

void BOSS_EYEKING2_BITEYE_SHOT1::Update() {
  if (state == kPopped) {
    // The sprite may already be gone when the needle pops, so it is looked up again, and a scale
    // of 1 is used if there is none.
    const nobra::Sprite* own = nobra::GetSprite(static_cast<int32_t>(mainSprite));
    PopShot(*this, kNeedleBurst, own ? own->scale.x : 1);
    return;
  }
  const float r = FollowRingSprite(*this);
  if (r == 0) return;
  MapHit hit;
  // The map is tested at the single point x, y; the half sizes of 5 play no part here.
  if (gameMap.QueryMapAtPoint(hit, x, y, CHIP_ENEMYSHOT).chip) state = kPopped;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {r, 4 * r};
  s.speed = 12 * r;
  s.speedDelta = 0;
  s.speedTarget = 0;
  SpawnAfterimage(mainSprite, kNeedleTrailFrames);
  counter += 1;
}

void BOSS_EYEKING2_BITEYE_SHOT1::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  PopOnPlayerOrAttack(*this, other, ownSprite, otherSprite);
}

void BOSS_EYEKING2_BITEYE_SHOT1::TestContacts() { TestContactsUnlessPopped(*this); }

// ---- BOSS_EYEKING2_SHOT2

BOSS_EYEKING2_SHOT2::BOSS_EYEKING2_SHOT2(float worldX, float worldY, float vx, float vy)
    : ESHOT_OBJ(1), speedX(vx), speedY(vy) {
  SetUpEyeKingShot(*this, {8, -8, 60, 0, 30}, worldX, worldY);
  halfWidth = halfHeight = 0;
  if (!StartEnemySprite(*this, kDefHitPoint, kWordFire, kDepthEnemyShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {2 * s.scale.x, 2 * s.scale.y};
  SetAdditive(s);
  StartEffectSound(kSeShotFired);
}

// Moves in world coordinates and places the sprite from them, where the eye shot and needle are
// carried by their sprite's speed. Gravity is added before the move: from speedY 0 the first three
// updates fall 0.2, 0.4 and 0.6, 1.2 in all.
void BOSS_EYEKING2_SHOT2::Update() {
  speedY += kGravity;
  y += speedY;
  x += speedX;
  // One that finds no floor would fall for ever.
  if (OutsideMapRows(y)) {
    alive = 0;
    return;
  }
  const RingPoint at = ProjectToRing(x, y);
  const float s = at.scale;
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  own.pos = {at.screenX, at.screenY, kDepthEnemyShot};
  SetSpriteAngle(own, at.angle);
  own.scale = {16 * s, 16 * s};
  MapHit hit;
  if (gameMap.QueryMapAtPoint(hit, x, y, CHIP_ENEMYSHOT).chip) {
    const bool pushedUp = hit.pushOutY < 0;
    // On a floor this starts the flames 10 pixels above the surface: a push of -6 raises y by 16.
    // One flame always runs to each side; the third climbs if the bomb was pushed up and otherwise
    // stands still.
    y += hit.pushOutY - 10;
    SpawnObject<BOSS_EYEKING2_SHOT3>(x, y, 1);
    SpawnObject<BOSS_EYEKING2_SHOT3>(x, y, pushedUp ? 2 : 0);
    SpawnObject<BOSS_EYEKING2_SHOT3>(x, y, 3);
    alive = 0;
    return;
  }
  SpawnSmoke(at.screenX + (RandUnit() - 0.5f) * 20 * s, at.screenY + (RandUnit() - 0.5f) * 20 * s, 32, 2 * s, s / 16);
  // The flash shrinks from 4s to 3.5s over 8 frames while it fades. A new one each update makes
  // them overlap into a bright head on the smoke.
  if (const int32_t index = SpawnEffectSprite(8, kDefBurstParticle, 1, {at.screenX, at.screenY, kDepthEnemyShot})) {
    nobra::Sprite& flash = nobra::SpritePool[index];
    nobra::SetSpriteScale(flash, Vec2{4 * s, 4 * s}, Vec2{-s / 16, -s / 16}, Vec2{0, 0});
    nobra::FadeSpriteAlpha(flash, 8, 1, 0);
    SetAdditive(flash);
  }
  counter += 1;
}

void BOSS_EYEKING2_SHOT2::TestContacts() { TestContactsAlways(*this); }

// ---- BOSS_EYEKING2_SHOT3

BOSS_EYEKING2_SHOT3::BOSS_EYEKING2_SHOT3(float worldX, float worldY, int32_t kind) : ESHOT_OBJ(1), variant(kind) {
  SetUpEyeKingShot(*this, {8, -8, 60, 0, 30}, worldX, worldY);
  halfWidth = halfHeight = 0;
  if (!StartEnemySprite(*this, kDefNeedleShot, kWordFire, kDepthEnemyShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.scale = {2 * s.scale.x, 2 * s.scale.y};
  SetAdditive(s);
  StartEffectSound(kSeFlame);
}

// There is no map test, so a running flame passes through chips and over ledges. The step comes
// before the drawing: the first picture is already 8 pixels from the start, and the sixteenth
// update, at 128 pixels, is the last.
void BOSS_EYEKING2_SHOT3::Update() {
  if (variant == 1) x += kFlameStep;
  if (variant == 2) y -= kFlameStep;
  if (variant == 3) x -= kFlameStep;
  const RingPoint at = ProjectToRing(x, y);
  const float s = at.scale;
  nobra::Sprite& own = nobra::SpritePool[mainSprite];
  own.pos = {at.screenX, at.screenY, kDepthEnemyShot};
  SetSpriteAngle(own, at.angle);
  own.scale = {2 * s, 2 * s};
  SpawnSmoke(at.screenX + (RandUnit() - 0.5f) * 20 * s, at.screenY + (RandUnit() - 0.5f) * 20 * s, 60, 3 * s, s / 20);
  counter += 1;
  if (counter == kFlameFrames) alive = 0;
}

void BOSS_EYEKING2_SHOT3::TestContacts() { TestContactsAlways(*this); }
