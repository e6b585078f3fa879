/*
 * Keeps a hub turning, places bits on a circle round it and lets each bit fire a complete beam on
 * every update. The hub advances turnAngle; a bit reads it through its reference, derives its
 * place and firing angle from the hub's sprite, and spawns a beam object. That beam walks its
 * whole path inside its constructor, drawing pieces and testing contacts as it goes. OnContact can
 * stop the walk by setting state, which Trace reads at its next step.
 */
#include "enemies/laser_bits.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "enemies/beam_parts.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/plane_shot.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefCentre = 241;
constexpr int32_t kDefBit = 242;
constexpr int32_t kDefBeam = 301;
constexpr int32_t kDefSegment = 336;
constexpr int32_t kDefImpact = 302;
constexpr int32_t kDashProofKind = 4;
constexpr float kDepthBit = 0.61f;
constexpr float kOrbit = 20;
constexpr uint32_t kWordBeam = 0x8410008;
constexpr int32_t kBeamPower = 10;
constexpr int32_t kMaxSteps = 999;
constexpr int32_t kBlocked = 1;  // from 0, while it traces

}  // namespace

LaserBitAim AimLaserBit(float centreX, float centreY, float centreAngle, float centreScale, float turnAngle,
                        float offset) {
  // Angle 0 points along +y: with the centre at (0, 300), scale 1 and all angles 0 the bit stands
  // at (0, 320), and after a quarter turn at (20, 300).
  const float a = turnAngle + centreAngle + offset;
  const float r = kOrbit * centreScale;
  return {centreX + r * std::sin(a), centreY + r * std::cos(a), a};
}

void StepLaserBeam(float& x, float& y, float sinA, float cosA) {
  // Read once before x moves, so that both coordinates use the same scale; at a scale of 0.5 the
  // step is 5 px long.
  const float d = PlaneScaleAt(x, y);
  x += 10 * d * sinA;
  y += 10 * d * cosA;
}

ENE_LASERBIT_C::ENE_LASERBIT_C(float tileX, float tileY, float speed, int32_t turnMode, int32_t, int32_t period)
    : WithHitTimers<OBJ_STATUS>(1), mode(turnMode), turnSpeed(speed), swingPeriod(period) {
  power = kEnemyBodyPower;
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  StartEnemySprite(*this, kDefCentre, kWordEnemy, kDepthEnemyBody);
}

void ENE_LASERBIT_C::Update() {
  RunDeflectFlash(flashFrames, mainSprite);
  turnAngle = NextTurnAngle(turnAngle, turnSpeed, mode, swingPeriod, counter);
  counter += 1;
}

float ENE_LASERBIT_C::NextTurnAngle(float angle, float speed, int32_t turnMode, int32_t period, int32_t frame) {
  // A swing needs a period to take the frame counter modulo; without one
  // the group turns evenly.
  if (turnMode == 1 && period > 0) {
    // With period 120 and speed 0.02, frame 0 adds nothing, frame 30 adds 0.02 and frame 90 takes
    // 0.02 away. Over a whole period the steps cancel out, so the group comes back to its starting
    // angle.
    const float phase = static_cast<float>(frame % period) / static_cast<float>(period);
    return angle + speed * std::sin(kTwoPi * phase);
  }
  return angle + speed;
}

void ENE_LASERBIT_C::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  DeflectAttack(*this, other, ownSprite, otherSprite);
}

void ENE_LASERBIT_C::TestContacts() { TestContactsAfterCooldown(*this); }

ENE_LASERBIT::ENE_LASERBIT(ENE_LASERBIT_C* hub, float offset, uint8_t proof)
    : WithHitTimers<OBJ_STATUS>(1), centre(ObjRef::Of(hub)), angleOffset(offset), dashProof(proof) {
  power = kEnemyBodyPower;
  const nobra::Sprite* hubSprite = hub ? nobra::GetSprite(static_cast<int32_t>(hub->mainSprite)) : nullptr;
  // A missing hub or hub sprite is handled like a failed allocation: index is 0 and the bit ends
  // at once.
  const int32_t index = hubSprite ? nobra::AllocSprite() : 0;
  if (index == 0) {
    alive = 0;
    return;
  }
  mainSprite = hitSprites[0] = static_cast<uint32_t>(index);
  nobra::CurrentPos = {0, 0, kDepthBit};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, kDefBit, kWordEnemy, 1);
  SetSpriteAngle(s, 0);
  s.scale = {hubSprite->scale.x, hubSprite->scale.x};
  nobra::ComputeSpriteTransform(s, true);
}

void ENE_LASERBIT::Update() {
  const auto* hub = centre.getAs<ENE_LASERBIT_C>();
  // Without its hub the bit neither moves nor fires.
  if (!hub) return;
  const nobra::Sprite& c = nobra::SpritePool[hub->mainSprite];
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const LaserBitAim aim = AimLaserBit(c.pos.x, c.pos.y, c.angle, c.scale.x, hub->turnAngle, angleOffset);
  SetSpriteAngle(s, aim.angle);
  s.pos = {aim.x, aim.y, kDepthBit};
  const PlanePoint at = gameMap.ScreenToWorld(s.pos.x, s.pos.y);
  x = at.x;
  y = at.y;
  RunDeflectFlash(flashFrames, mainSprite);
  SpawnObject<ENE_LASERBIT_SHOT>(s.pos.x, s.pos.y, aim.angle, dashProof);
}

void ENE_LASERBIT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  DeflectAttack(*this, other, ownSprite, otherSprite);
}

void ENE_LASERBIT::TestContacts() { TestContactsAfterCooldown(*this); }

ENE_LASERBIT_SHOT::ENE_LASERBIT_SHOT(float screenX, float screenY, float angle, uint8_t dashProof) : ESHOT_OBJ(1) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  power = kBeamPower;
  halfWidth = halfHeight = 1;
  // Added to the sprite definition numbers further down: a dash-proof beam uses 340 instead of 336
  // for its segments and 306 instead of 302 for its impact.
  effectKind = dashProof ? kDashProofKind : 0;
  const PlanePoint at = gameMap.ScreenToWorld(screenX, screenY);
  x = at.x;
  y = at.y;
  const int32_t index = nobra::AllocSprite();
  if (index != 0) {
    mainSprite = hitSprites[0] = static_cast<uint32_t>(index);
    nobra::CurrentPos = {screenX, screenY, kDepthEnemyShot};
    nobra::Sprite& s = nobra::SpritePool[index];
    nobra::InitSprite(s, kDefBeam, dashProof ? kWordBeam | kCatDashProof : kWordBeam, 1);
    SetSpriteAngle(s, angle);
    SetAdditive(s);
    const float d = PlaneScaleAt(screenX, screenY);
    s.scale = {4 * d, 35 * d};
    nobra::ComputeSpriteTransform(s, true);
    Trace(angle);
  }
  alive = 0;
}

void ENE_LASERBIT_SHOT::Trace(float angle) {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const float sinA = std::sin(angle);
  const float cosA = std::cos(angle);
  PlanePoint previous{x, y};
  PlanePoint current{x, y};
  for (int32_t k = 1; k <= kMaxSteps; ++k) {
    const float d = PlaneScaleAt(s.pos.x, s.pos.y);
    if (state == kBlocked) {
      EndAtBlocker(sinA, cosA, d);
      return;
    }
    MapHit hit;
    // Tested on every step, so previous is a free point when a wall turns up, except on the first
    // step, where both points are the start.
    if (gameMap.QueryMapAtPoint(hit, current.x, current.y, CHIP_ENEMYSHOT).chip) {
      EndAtWall(previous, current, *hit.chip, sinA, cosA, d);
      return;
    }
    if (k % kLaserBeamPieceEvery == 0) {
      const nobra::Vec3 kept = s.pos;
      // The piece lies 20 px behind the walk at scale 1: at step 5 the walk is 40 px out and the
      // piece at 20, at step 10 it is 90 px out and the piece at 70. Scaled to a half length of
      // 25, the tested stretches meet end to end.
      const nobra::Vec3 at{s.pos.x - 20 * d * sinA, s.pos.y - 20 * d * cosA, kDepthEnemyShot};
      const float dAt = PlaneScaleAt(at.x, at.y);
      if (SpawnBeamPiece(mainSprite, kDefSegment + effectKind, at, {2 * dAt, 2 * dAt})) {
        s.pos = at;
        s.scale = {4 * dAt, 25 * dAt};
        nobra::ComputeSpriteTransform(s, true);
        TestContacts();
        // The walk must go on from where it was; left on the piece, the sprite would lose 20 px on
        // every fifth step.
        s.pos = kept;
      }
    }
    StepLaserBeam(s.pos.x, s.pos.y, sinA, cosA);
    previous = current;
    current = gameMap.ScreenToWorld(s.pos.x, s.pos.y);
  }
}

// Five halvings between the last free point and the first one in the wall
// put the impact on the wall's face.
void ENE_LASERBIT_SHOT::EndAtWall(PlanePoint previous, PlanePoint current, const MAP_CHIP& chip, float sinA, float cosA,
                                  float d) {
  const auto left = static_cast<float>(chip.column * kTileSize);
  const auto top = static_cast<float>(chip.row * kTileSize);
  const auto circumference = static_cast<float>(gameMap.circumference);
  for (int n = 0; n < 5; ++n) {
    // The x difference is taken the short way round the ring: from 3196 to 4 on a circumference of
    // 3200 it is 8, and the midpoint 3200 wraps to 0.
    const PlanePoint mid{WrapIntoRing(previous.x + gameMap.WrapDeltaX(previous.x, current.x) / 2, circumference),
                         (previous.y + current.y) / 2};
    const bool inside = mid.x >= left && mid.x <= left + kTileSize && mid.y >= top && mid.y < top + kTileSize;
    if (inside) {
      current = mid;
    } else {
      previous = mid;
      // The last midpoint becomes the result whichever side of the face it lies on; a gap of 10 px
      // is down to about 0.3 by then.
      if (n == 4) current = mid;
    }
  }
  const RingPoint e = gameMap.ProjectToRing(current.x, current.y);
  const float f = e.scale;
  SpawnBeamPiece(mainSprite, kDefImpact + effectKind, {e.screenX, e.screenY, kDepthEnemyShot}, {2 * f, 2 * f});
  const nobra::Vec3 back{e.screenX - 20 * f * sinA, e.screenY - 20 * f * cosA, kDepthEnemyShot};
  SpawnBeamPiece(mainSprite, kDefSegment + effectKind, back, {2 * d, 2 * d});
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // During the walk contacts are tested on every fifth step only, so this last test covers the
  // stretch that ends at the wall.
  s.pos = back;
  s.scale = {4 * d, 25 * d};
  nobra::ComputeSpriteTransform(s, true);
  TestContacts();
}

void ENE_LASERBIT_SHOT::EndAtBlocker(float sinA, float cosA, float d) {
  // OnContact sets blockerSprite together with state, so it is filled in whenever this runs. No
  // contact test follows, because the blocker was itself found by one.
  const PlanePoint p = ProjectOntoBeam(mainSprite, blockerSprite);
  SpawnBeamPiece(mainSprite, kDefImpact + effectKind, {p.x, p.y, kDepthEnemyShot}, {2 * d, 2 * d});
  SpawnBeamPiece(mainSprite, kDefSegment + effectKind, {p.x - 20 * d * sinA, p.y - 20 * d * cosA, kDepthEnemyShot},
                 {2 * d, 2 * d});
}

void ENE_LASERBIT_SHOT::OnContact(OBJ_STATUS*, uint32_t ownSprite, uint32_t otherSprite) {
  nobra::Sprite* own = nobra::GetSprite(static_cast<int32_t>(ownSprite));
  if (!own) return;
  const uint32_t categories = Categories(CollisionWordOf(otherSprite));
  if (categories & kCatShotBlock) {
    blockerSprite = otherSprite;
    state = kBlocked;
    // The bits shifted up by 16 are the categories the beam looks for. Clearing this one keeps the
    // first blocker found from being replaced by a later one.
    own->collisionWord &= ~(kCatShotBlock << 16);
  }
  // A stamp bounces once a beam, and the player is hurt once a beam.
  if (categories & kCatStamp) own->collisionWord &= ~(kCatStamp << 16);
  if (categories & kCatPlayerBody) own->collisionWord &= ~(kCatPlayerBody << 16);
}

void ENE_LASERBIT_SHOT::TestContacts() {
  for (uint32_t i = 0; i < hitSpriteCount; ++i) {
    TestSpriteAgainstPlayer(*this, hitSprites[i], ContactReply::Both);
    TestBeamAgainstObjects(*this, hitSprites[i]);
  }
}
