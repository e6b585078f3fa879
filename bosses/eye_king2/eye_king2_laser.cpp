// The two sweeping beams. A beam is a hit point that slides along it to the
// point nearest the player, and a row of segment pictures traced from the
// origin in steps that grow with the ring scale.
#include <cmath>

#include "bosses/eye_king2/eye_king2.h"
#include "bosses/eye_king2/eye_king2_shots.h"
#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "guardians/eye_king/eye_king_effects.h"

namespace {

using nobra::Vec2;

constexpr int32_t kDefSegment = 340;
constexpr int32_t kDefSegmentAnimFirst = 336;
constexpr uint32_t kWordLiveBeam = 0x410028;
constexpr int32_t kFireFrame = 60;
constexpr int32_t kEndFrame = 150;
constexpr int32_t kGoneFrame = 180;
constexpr int32_t kNarrowFrames = 30;
// A full turn takes 1000 steps of 0.36 degrees. Aim takes at most one per update while counter is
// below 150, so the boss's beam can swing no more than 54 degrees in all.
constexpr float kTurnStep = kTwoPi / 1000;
constexpr int32_t kLive = 0;
constexpr int32_t kNotLive = 1;

// Trace makes one segment of every four steps, so 128 steps fill all 32 places of segments; a
// larger count would write past the arrays. The beams keep a reference to their parameters, so
// these have to outlive them.
constexpr LaserParams kBossLaser{128, 150, 30, 52, -4, 5, true, true, true};
// aimEnd equals kFireFrame here, so the last Trace call comes before Update widens the segments at
// 60. With a later aimEnd, Trace would set them back to the thin width.
constexpr LaserParams kEyeLaser{96, 60, 20, 25, -3, 2, false, false, false};

}  // namespace

EyeKing2Laser::EyeKing2Laser(float worldX, float worldY, float angle, const OBJ_STATUS* ownerObject,
                             const LaserParams& params)
    : ESHOT_OBJ(1), owner(ObjRef::Of(ownerObject)), params_(params) {
  x = worldX;
  y = worldY;
  knockbackX = -1;
  knockbackY = params.knockbackY;
  stunFrames = 4;
  life = 0;
  power = params.power;
  counter = 0;
  state = kNotLive;
  if (!StartEnemySprite(*this, kDefHitPoint, 0, kDepthEnemyShot)) return;
  nobra::Sprite& hit = nobra::SpritePool[mainSprite];
  SetSpriteAngle(hit, angle);
  hit.color.a = 0;
  originX = hit.pos.x;
  originY = hit.pos.y;
  beamAngle = angle;
  dirX = std::sin(angle);
  dirY = std::cos(angle);
  Trace(true, false);
}

EyeKing2Laser::~EyeKing2Laser() {
  for (int32_t k = 0; k < segmentCount(); ++k)
    if (Segment(k)) nobra::FreeSprite(static_cast<int32_t>(segments[static_cast<size_t>(k)]));
}

nobra::Sprite* EyeKing2Laser::Segment(int32_t k) {
  const size_t i = static_cast<size_t>(k);
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(segments[i]));
  return (s && s->active && s->serial == segmentSerials[i]) ? s : nullptr;
}

// Each step is 10 units times r, the distance from the ring centre over the radius. With r at 1,
// four steps span 40 units and along is 40 / 25 = 1.6, a scale of 1 covering 25 units. An origin
// exactly at the centre gives r 0: the walk never moves and length stays 0.
void EyeKing2Laser::Trace(bool create, bool firing) {
  const float radius = RingRadius();
  float px = originX, py = originY;
  float qx = originX, qy = originY;
  for (int32_t i = 1; i <= params_.steps; ++i) {
    const float r = std::hypot(px, py) / radius;
    px += 10 * r * dirX;
    py += 10 * r * dirY;
    if (i % 4 != 0) continue;
    const int32_t k = i / 4 - 1;
    const nobra::Vec3 mid{(px + qx) / 2, (py + qy) / 2, kDepthEnemyShot};
    const float along = std::hypot(px - qx, py - qy) / 25;
    if (create) {
      if (const int32_t index = SpawnEffectSprite(0, kDefSegment, 1, mid)) {
        segments[static_cast<size_t>(k)] = static_cast<uint32_t>(index);
        segmentSerials[static_cast<size_t>(k)] = nobra::SpritePool[index].serial;
        SetAdditive(nobra::SpritePool[index]);
      }
    }
    if (nobra::Sprite* seg = Segment(k)) {
      seg->pos = mid;
      SetSpriteAngle(*seg, beamAngle);
      // With r at 1 a firing beam has width 18 at i 4 and 80 at i 128, against 0.2 before it
      // fires.
      const float width = firing ? static_cast<float>(i + 32) * r / 2 : 0.2f * r;
      seg->scale = {width, along};
    }
    qx = px;
    qy = py;
  }
  length = std::hypot(px - originX, py - originY);
}

bool EyeKing2Laser::OwnerDying() const {
  // A beam whose owner has gone (slot freed or reused) ends like one whose
  // owner is dying.
  const OBJ_STATUS* o = owner.get();
  return !o || o->state == kEyeStateDying;
}

// Moves the origin along with the owner, turns the beam and lays the segments again. Angles count
// from the y axis, hence atan2(x, y) and the sine for x. Without an owner the last line stays.
void EyeKing2Laser::Aim() {
  const OBJ_STATUS* o = owner.get();
  if (!o) return;
  const RingPoint from = ProjectToRing(o->x, o->y);
  originX = from.screenX;
  originY = from.screenY;
  if (params_.turnsToPlayer) {
    const nobra::Sprite& body = nobra::SpritePool[kPlayerHitSprite];
    const float t = std::atan2(body.pos.x - originX, body.pos.y - originY);
    const float d = AngleDelta(beamAngle, t);
    // Within one step of the target it snaps to it; a full step would overshoot and make the beam
    // shake.
    beamAngle = std::fabs(d) < kTurnStep ? t : beamAngle + (d > 0 ? kTurnStep : -kTurnStep);
  } else if (const auto* eye = dynamic_cast<const BOSS_EYEKING2_BITEYE*>(o)) {
    beamAngle = eye->eyeAngle;
  }
  dirX = std::sin(beamAngle);
  dirY = std::cos(beamAngle);
  Trace(false, params_.turnsToPlayer && counter >= kFireFrame);
}

// Projects the player onto the beam's line: u is the distance from the origin along the direction.
// Past either end the beam is not live and the hit sprite stays where it was.
void EyeKing2Laser::PlaceHitPoint() {
  nobra::Sprite& hit = nobra::SpritePool[mainSprite];
  const nobra::Sprite& body = nobra::SpritePool[kPlayerHitSprite];
  const float u = (body.pos.x - originX) * dirX + (body.pos.y - originY) * dirY;
  if (!(u > 0 && u < length)) {
    state = kNotLive;
    return;
  }
  state = kLive;
  const float px = originX + u * dirX, py = originY + u * dirY;
  hit.pos = {px, py, 0};
  // The hit size doubles from origin to far end. With hitFactor 30, a point halfway along at ring
  // scale 1 gets 30 * 1.5 = 45.
  const float k = params_.hitFactor * (1 + u / length) * std::hypot(px, py) / RingRadius();
  hit.scale = {k, k};
  const PlanePoint at = gameMap.ScreenToWorld(px, py);
  x = at.x;
  y = at.y;
}

void EyeKing2Laser::Update() {
  // Jumping to kEndFrame makes the closing steps below run in this same update. A beam cut off
  // before kFireFrame skips that frame and so never goes live.
  if (counter < kEndFrame && OwnerDying()) counter = kEndFrame;
  if (counter < params_.aimEnd) Aim();
  nobra::Sprite& hit = nobra::SpritePool[mainSprite];
  if (counter == kFireFrame) {
    hit.collisionWord = kWordLiveBeam;
    StartEffectSound(params_.sound);
    if (!params_.turnsToPlayer) {
      // The eye's beam takes its width once, widening from the origin.
      const float radius = RingRadius();
      for (int32_t k = 0; k < segmentCount(); ++k) {
        nobra::Sprite* seg = Segment(k);
        if (!seg) continue;
        // pos is the segment's middle and 12.5 * scale.y half its length, so r is taken at the far
        // end. With r at 1 the widths run from 8 at k 0 to about 15.7 at k 23.
        const float r =
            std::hypot(seg->pos.x + seg->scale.y * 12.5f * dirX, seg->pos.y + seg->scale.y * 12.5f * dirY) / radius;
        seg->scale.x = static_cast<float>(k + 24) * r / 3;
      }
    }
  }
  if (counter == kEndFrame) {
    hit.collisionWord = 0;
    // Takes a thirtieth of the present width per frame, so thin and wide segments alike close by
    // kGoneFrame, 30 frames on.
    for (int32_t k = 0; k < segmentCount(); ++k)
      if (nobra::Sprite* seg = Segment(k))
        nobra::SetSpriteScale(*seg, std::nullopt, Vec2{-seg->scale.x / kNarrowFrames, 0}, Vec2{0, seg->scale.y});
  }
  if (counter == kGoneFrame) alive = 0;
  if (counter >= kFireFrame && counter < kEndFrame)
    PlaceHitPoint();
  else
    state = kNotLive;
  if (params_.animated) {
    // Each picture is held for two frames, a cycle of 12 over 336 to 341: counter 4 shows 338.
    const int32_t def = kDefSegmentAnimFirst + (counter / 2) % 6;
    for (int32_t k = 0; k < segmentCount(); ++k)
      if (nobra::Sprite* seg = Segment(k)) nobra::SetSpriteDef(*seg, def);
  }
  counter += 1;
}

void EyeKing2Laser::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (params_.sparksOnPlayer && (Categories(CollisionWordOf(otherSprite)) & kCatPlayerBody)) SpawnPlayerSparkBurst(8);
}

void EyeKing2Laser::TestContacts() { TestContactsUntilSpent(*this); }

BOSS_EYEKING2_LASER::BOSS_EYEKING2_LASER(float worldX, float worldY, float angle, const OBJ_STATUS* owner)
    : EyeKing2Laser(worldX, worldY, angle, owner, kBossLaser) {}

BOSS_EYEKING2_BITEYE_LASER::BOSS_EYEKING2_BITEYE_LASER(float worldX, float worldY, float angle, const OBJ_STATUS* owner)
    : EyeKing2Laser(worldX, worldY, angle, owner, kEyeLaser) {}
