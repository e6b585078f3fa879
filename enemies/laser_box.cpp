/*
 * Slides a box to and fro between walls, fires bolts from its two barrels in turn, and adds a
 * floor object with the same picture that does not move itself. In ENE_LASERBOX the low two bits
 * of state choose the axis and firing side, another bit the direction of travel, and life counts
 * updates since the last wall instead of health. A bolt is led by an invisible head that moves by
 * its sprite speed; its beam and glow segments are stretched between the head and the oldest point
 * of a short trail.
 */
#include "enemies/laser_box.h"

#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/trail_shot.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefLaserBox = 210;
constexpr int32_t kDefBeamGlow = 306;
constexpr int32_t kDefBeam = 301;              // an invisible capsule of radius 1 and half length 1
constexpr uint32_t kWordBoltHead = 0x8000008;  // stopped only by shot blockers
constexpr uint32_t kWordBoltBeam = 0x410028;   // hurts a dashing player too
constexpr int32_t kRestFrames = 60;
constexpr int32_t kFirePeriod = 100;  // barrel A at 0, barrel B at 50
constexpr int32_t kReversed = 0x10;
constexpr int32_t kSeLaser = 25;
constexpr uint32_t kOnceLaser = 0x4;

constexpr int32_t kBoltFrames = 300;
constexpr int32_t kBoltEnded = 0x100;
constexpr float kBoltSpeed = 8;

// Each row of the table after the first is the one before it with (x, y) turned into (y, -x):
// barrel A goes from {5, 16} to {16, -5} and then to {-5, -16}. The movement axis stays at right
// angles to the firing side.
struct Orientation {
  float moveX, moveY;  // the movement axis at a positive speed
  nobra::Vec2 barrelA, barrelB;
};
// Turned a quarter turn each: firing toward +y, +x, -y, -x.
constexpr Orientation kOrientations[4] = {
    {1, 0, {5, 16}, {-7, 16}},
    {0, -1, {16, -5}, {16, 7}},
    {-1, 0, {-5, -16}, {7, -16}},
    {0, 1, {-16, 5}, {-16, -7}},
};

// The mask drops kReversed, so the index stays within 0 to 3: state 0x12 gives row 2 and an angle
// of pi.
const Orientation& OrientationOf(int32_t state) { return kOrientations[state & 0x3]; }
float AngleOf(int32_t state) { return static_cast<float>(state & 0x3) * kPi / 2; }

void RunDeflectFlash(OBJ_STATUS& self) {
  // The leading :: reaches the shared function, which this one of the same name hides. Taking
  // OBJ_STATUS lets both box types use it although their bases differ.
  if (HitTimers* timers = self.hitTimers()) ::RunDeflectFlash(timers->flashFrames, self.mainSprite);
}

void PlaceOnTile(OBJ_STATUS& box, float tileX, float tileY) {
  box.power = kEnemyBodyPower;
  box.x = tileX * kTileSize + kTileSize / 2;
  box.y = tileY * kTileSize + kTileSize / 2;
}

float Length(nobra::Vec2 v) { return std::hypot(v.x, v.y); }

}  // namespace

ENE_LASERBOX::ENE_LASERBOX(float tileX, float tileY, int32_t orientation, int32_t startCounter, float speed)
    : WithHitTimers<OBJ_STATUS>(1), speed(speed) {
  PlaceOnTile(*this, tileX, tileY);
  // Shifts the firing cycle: started at 30, barrel B first fires on the 20th update and barrel A
  // on the 70th.
  counter = startCounter;
  state = orientation;
  halfWidth = halfHeight = 20;
  if (!StartEnemySprite(*this, kDefLaserBox, kWordEnemy, kDepthEnemyBody)) return;
  SetSpriteAngle(nobra::SpritePool[mainSprite], x / RingRadius() + AngleOf(state));
  nobra::ComputeSpriteTransform(nobra::SpritePool[mainSprite], true);
}

void ENE_LASERBOX::Update() {
  const Orientation& o = OrientationOf(state);
  if (life >= kRestFrames) {
    const float step = (state & kReversed) ? -speed : speed;
    x += o.moveX * step;
    y += o.moveY * step;
  }
  // Tested while it rests as well; a wall turns it about and rests it.
  const BoxMapHit wall = CollideBoxWithMap(*this, CHIP_ENEMY);
  if (wall.hit) {
    if (o.moveX != 0)
      x += wall.pushOutX;
    else
      y += wall.pushOutY;
    // Raised to 1 at the end of this update, so the box stands still for the next 59 and moves
    // again on the 60th, unless a wall touches it meanwhile.
    life = 0;
    state ^= kReversed;
  }
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));

  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, kDepthEnemyBody};
  SetSpriteAngle(s, at.angle + AngleOf(state));
  s.scale = {at.scale, at.scale};
  RunDeflectFlash(*this);

  // It fires on its count whether it slides or rests.
  counter += 1;
  if (counter % kFirePeriod == 0) Fire(0);
  if (counter % kFirePeriod == kFirePeriod / 2) Fire(1);
  life += 1;
}

void ENE_LASERBOX::Fire(int32_t barrel) {
  const nobra::Vec2 start = barrel == 0 ? OrientationOf(state).barrelA : OrientationOf(state).barrelB;
  SpawnObject<ENE_LASERBOX_SHOT>(x + start.x, y + start.y, state & 0x3);
  // On the box's own picture, where barrel x is its local x.
  const float barrelX = barrel == 0 ? 5.0f : -7.0f;
  // The same place serves all four orientations, because the sprite it hangs on is itself turned.
  SpawnMuzzleFlash(mainSprite, kDefBeamGlow, {barrelX, 16, -0.2f}, {0, 30, -0.2f});
}

void ENE_LASERBOX::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  if (Categories(CollisionWordOf(otherSprite)) & kCatPlayerBody) flashFrames = kHitFlashLength;
  DeflectAttack(*this, other, ownSprite, otherSprite);
}

// Its body hurts the player even while attacks are held off.
void ENE_LASERBOX::TestContacts() { TestContactsPlayerAlways(*this); }

ENE_LASERBOX_SHOT::ENE_LASERBOX_SHOT(float worldX, float worldY, int32_t orientation) : ESHOT_OBJ(2) {
  SetUpEnemyShot(*this, worldX, worldY, {kPlainShot.knockback, 1, 20, 5});
  if (!StartEnemySprite(*this, kDefHitPoint, kWordBoltHead, kDepthEnemyShot)) return;
  nobra::Sprite& head = nobra::SpritePool[mainSprite];
  const float angle = x / RingRadius() + static_cast<float>(orientation & 0x3) * kPi / 2;
  SetSpriteAngle(head, angle);
  head.color.a = 0;
  SetAdditive(head);
  nobra::ComputeSpriteTransform(head, true);

  // The beam is placed on the trail from the first update on; without a
  // sprite it is sprite 0, which nothing touches.
  hitSprites[1] = static_cast<uint32_t>(nobra::AllocSprite());
  nobra::CurrentPos = {0, 0, kDepthEnemyShot};
  nobra::InitSpriteAt(static_cast<int32_t>(hitSprites[1]), kDefBeam, kWordBoltBeam, 1);
  nobra::Sprite& beam = nobra::SpritePool[hitSprites[1]];
  SetSpriteAngle(beam, angle);
  nobra::ComputeSpriteTransform(beam, true);

  StartGuardedSound(kSeLaser, kOnceLaser);
  // All trail points start at the head; a point left at (0, 0) would stretch the first beams to
  // the centre of the ring.
  trail.fill({head.pos.x, head.pos.y});
  for (uint32_t& segment : segmentSprites) {
    const int32_t index = SpawnEffectSprite(0, kDefBeamGlow, 1, head.pos);
    segment = static_cast<uint32_t>(index);
    if (!index) continue;
    nobra::Sprite& g = nobra::SpritePool[index];
    SetSpriteAngle(g, angle);
    g.color.a = 0.5f;
    g.scale = {0, 0};
    SetAdditive(g);
  }
}

ENE_LASERBOX_SHOT::~ENE_LASERBOX_SHOT() {
  // The segments are not among the hit sprites, so the bolt gives them back itself.
  for (uint32_t segment : segmentSprites) nobra::FreeSprite(static_cast<int32_t>(segment));
}

void ENE_LASERBOX_SHOT::Update() {
  if (StepTrailLife(*this, kBoltEnded, kBoltFrames, kTrailLength)) return;
  nobra::Sprite& head = nobra::SpritePool[mainSprite];
  // The head is moved by its sprite speed, so the world position is read back from the sprite
  // before the map test.
  const PlanePoint under = ScreenToWorld(head.pos.x, head.pos.y);
  x = WrapIntoRing(under.x, static_cast<float>(RingCircumference()));
  y = under.y;
  if (MapPointHits(x, y, CHIP_ENEMYSHOT)) state = kBoltEnded;

  const nobra::Vec2 at{head.pos.x, head.pos.y};
  // The ring scale follows from the distance to the centre: halfway out d is 0.5, which makes the
  // speed 4 and the head's scale 1.
  const float d = Length(at) / RingRadius();
  head.speed = (state & kBoltEnded) ? 0 : kBoltSpeed * d;
  head.speedDelta = 0;
  head.speedTarget = 0;
  head.scale = {2 * d, 2 * d};

  trail[trailIndex] = at;
  trailIndex = (trailIndex + 1) % kTrailLength;
  // After the step forward trailIndex names the oldest point, or the starting point while the
  // trail is still filling. While the head stands still, the points gather on it and the beam
  // draws in.
  StretchTrail(hitSprites[1], segmentSprites, at, trail[trailIndex], d, 1, 0.8f);
  counter += 1;
}

void ENE_LASERBOX_SHOT::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  // Touching the player does not end the bolt here; a shot blocker does.
  if (Categories(CollisionWordOf(otherSprite)) & kCatShotBlock) state = kBoltEnded;
}

void ENE_LASERBOX_SHOT::TestContacts() { TestContactsAlways(*this); }

ENE_LASERBOX_STOP::ENE_LASERBOX_STOP(float tileX, float tileY, int32_t) : WithHitTimers<OBJ_FLOORBASE>(1) {
  PlaceOnTile(*this, tileX, tileY);
  halfWidth = halfHeight = 14;
  StartEnemySprite(*this, kDefLaserBox, kWordStopFloor, kDepthEnemyBody);
}

void ENE_LASERBOX_STOP::Update() {
  ProjectEnemySprite(*this, mainSprite, kDepthEnemyBody);
  RunDeflectFlash(*this);
}

void ENE_LASERBOX_STOP::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  DeflectAttack(*this, other, ownSprite, otherSprite);
}

void ENE_LASERBOX_STOP::TestContacts() { TestFloorObjectContactsAfterCooldown(*this); }
