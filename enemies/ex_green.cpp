/*
 * Drives a creature that throws and wanders, the shell it throws and the fragments of that shell.
 * At counter 0 the creature spawns a shell at its body sprite's ring-plane point, then
 * StepExWander runs the rest of its cycle. The shell runs alone from there: it glides, fixes an
 * aim in its own sprite's angle, marks it, and 40 frames later hands that angle to 32 fragments.
 * Nothing links the three once spawned, since each gets its start point and direction by value.
 */
#include "enemies/ex_green.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/ex_enemy_parts.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefGreen = 517;
constexpr int32_t kDefGreenSpark = 304;
constexpr int32_t kDefGreenShard = 338;
constexpr int32_t kCycleLast = 120;

constexpr int32_t kGlideFrames = 40;  // the shell aims when it comes to rest
constexpr int32_t kBurstAt = 80;
constexpr float kGlideSpeed = 8;
constexpr int32_t kAfterimageFrames = 8;
constexpr int32_t kAimMarks = 64;
constexpr int32_t kAimMarkFrames = 40;
constexpr int32_t kFragments = 32;
constexpr int32_t kSeShellBurst = 29;

constexpr uint32_t kWordFragment = 0x30028;
constexpr int32_t kFragmentFlight = 60;

}  // namespace

ENE_EXGREEN::ENE_EXGREEN(float tileX, float tileY) : WithHitTimers<OBJ_STATUS>(1) {
  StartExBody(*this, tileX, tileY, kDefGreen, kWordEnemy, kExLife);
}

void ENE_EXGREEN::Update() {
  if (life <= 0) {
    SpawnExDeathBurst(*this, kDefGreenSpark, kDefGreenShard);
    return;
  }
  PlaceExBody(*this);
  RunExFlash(*this, mainSprite);
  if (IdleThisFrame(*this)) return;
  // Beyond 300 pixels the throw is skipped but the cycle still runs, so the next chance comes 121
  // updates later.
  if (counter == 0 && PlayerWithin(*this, kExFireRange)) {
    const nobra::Vec3 p = nobra::SpritePool[mainSprite].pos;
    SpawnObjectWith([p] { return new ENE_EXGREEN_SHOT(p.x, p.y, RandUnit() * kTwoPi); });
  }
  StepExWander(*this, heading, kCycleLast);
}

void ENE_EXGREEN::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  TakeAttackHit(*this, other, otherSprite, DamageRule::kPlain, kHitFlashLength);
}

void ENE_EXGREEN::TestContacts() { TestContactsPlayerAlways(*this); }

ENE_EXGREEN_SHOT::ENE_EXGREEN_SHOT(float screenX, float screenY, float direction) {
  const PlanePoint at = ScreenToWorld(screenX, screenY);
  x = at.x;
  y = at.y;
  life = 1;
  power = 30;
  halfWidth = halfHeight = 5;
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    alive = 0;
    return;
  }
  mainSprite = static_cast<uint32_t>(index);
  nobra::CurrentPos = {screenX, screenY, kDepthEnemyShot};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, kDefHitPoint, 0, 1);
  SetSpriteAngle(s, direction);
  const float r = PlaneScaleAt(screenX, screenY);
  s.scale = {r, r};
  // The shell is only a moving point; what shows of its glide are the copies Update leaves behind
  // it.
  s.color.a = 0;
  SetAdditive(s);
}

void ENE_EXGREEN_SHOT::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const nobra::Vec3 p = s.pos;
  const float r = FollowPlaneSprite(*this);
  const int32_t c = counter;
  if (c < kGlideFrames) {
    // Slows evenly: 8 at counter 0, 4 at 20 and 0.2 at 39, about 164 world pixels in all.
    SetPlaneSpeed(s, static_cast<float>(kGlideFrames - c) / kGlideFrames * kGlideSpeed, r);
    if (c % 4 == 0) {
      if (nobra::Sprite* copy = SpawnEffectCopy(mainSprite, kAfterimageFrames)) {
        nobra::SetSpriteDef(*copy, kDefGreenSpark);
        copy->scale = {3 * r, 3 * r};
        // The fade starts from alpha 1, which the copy needs because the shell's own alpha is 0.
        nobra::FadeSpriteAlpha(*copy, kAfterimageFrames, 1, 0);
      }
    }
  } else if (c == kGlideFrames) {
    SetPlaneSpeed(s, 0, r);
    // Up to 6 degrees off the player's picture. The angle is kept in the sprite and not aimed
    // again, so the player has the 40 frames until the burst to leave the line.
    const float aim = PlaneAngleToPlayer(p) + (RandUnit() - 0.5f) * kTwoPi / 30;
    SetSpriteAngle(s, aim);
    DrawAimingLine(aim);
  } else if (c == kBurstAt) {
    StartEffectSound(kSeShellBurst);
    const float aim = s.angle;
    for (int32_t n = 0; n < kFragments; ++n) {
      // All fragments share one direction; the spread comes from start points up to 5 ring-scaled
      // pixels off on each axis and from their differing speeds.
      SpawnObjectWith([p, r, aim] {
        const float dy = (RandUnit() - 0.5f) * 10 * r;
        const float dx = (RandUnit() - 0.5f) * 10 * r;
        return new ENE_EXGREEN_SHOT2(p.x + dx, p.y + dy, aim);
      });
    }
    alive = 0;
  }
  counter += 1;
}

// A mark a tile of world length apart along the aim, each jittered by up to
// 5 pixels of its ring scale; a mark that finds no effect leaves the next
// one in its place.
void ENE_EXGREEN_SHOT::DrawAimingLine(float aim) {
  const nobra::Vec3 p = nobra::SpritePool[mainSprite].pos;
  float tx = p.x;
  float ty = p.y;
  for (int32_t n = 0; n < kAimMarks; ++n) {
    int32_t index = 0;
    nobra::Sprite* mark = SpawnEffect(kAimMarkFrames, &index);
    if (!mark) continue;
    nobra::InitSprite(*mark, kDefGreenSpark, 0, 1);
    const float r = PlaneScaleAt(tx, ty);
    const float jx = (RandUnit() - 0.5f) * r * 10;
    const float jy = (RandUnit() - 0.5f) * r * 10;
    mark->pos = {tx + jx, ty + jy, kDepthEnemyShot};
    SetSpriteAngle(*mark, aim);
    mark->scale = {0.25f * r, 4 * r};
    nobra::FadeSpriteAlpha(*mark, kAimMarkFrames, 1, 0);
    SetAdditive(*mark);
    // Advances from the unjittered point, so the jitter does not add up along the line; the step
    // follows the ring scale at each mark.
    tx += std::sin(aim) * kTileSize * r;
    ty += std::cos(aim) * kTileSize * r;
  }
}

ENE_EXGREEN_SHOT2::ENE_EXGREEN_SHOT2(float screenX, float screenY, float direction) : ESHOT_OBJ(1) {
  if (!StartExSpreadShot(*this, screenX, screenY, direction, kDefGreenSpark, kWordFragment)) return;
  speed = (RandUnit() + 0.2f) * 20;
}

void ENE_EXGREEN_SHOT2::Update() { StepExSpreadShot(*this, speed, kFragmentFlight, 3); }

void ENE_EXGREEN_SHOT2::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  // Jumps to the end of the flight; the next Update then clears the power and starts the fade.
  if (Categories(CollisionWordOf(otherSprite)) & (kCatPlayerBody | kCatPlayerAttack | kCatShotBlock))
    counter = kFragmentFlight;
}

void ENE_EXGREEN_SHOT2::TestContacts() { TestContactsAlways(*this); }
