/*
 * Carries out the walker's three shots. The beam does its whole work in its constructor: it
 * marches a point across the ring plane until a map chip stops it, leaving beam pieces, sparks
 * and, at parity 1, a flame object at the impact. The flame and the pellet live on as objects,
 * each with a counter that runs down and picks the phase in Update. The pellet's sprite also
 * carries its hit area, so its collision word changes from flight to blast to none.
 */
#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "enemies/beam_parts.h"
#include "enemies/enemy_contacts.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/plane_shot.h"
#include "enemies/shield.h"
#include "engine/sprite.h"

namespace {

constexpr int32_t kDefLaserSegment = 340;
constexpr int32_t kDefLaserSpark = 331;
constexpr int32_t kDefFlame = 306;
constexpr uint32_t kWordFlame = 0x8430028;
constexpr uint32_t kWordPellet = 0x8430008;
constexpr uint32_t kWordBlast = 0x410008;
constexpr int32_t kMaxSteps = 999;
constexpr int32_t kSparkFrames = 30;

// The tile face a point inside the tile lies nearest to, by the diagonals.
int32_t FaceOf(float px, float py) {
  // Both diagonals of the 40-pixel tile are tested: (30, 5) lies above both and gives 0, the top;
  // (35, 20) lies right of both and gives 3.
  if (py <= px) return py < 40 - px ? 0 : 3;
  return py < 40 - px ? 1 : 2;
}

}  // namespace

ENE_SHIELD_LASER::ENE_SHIELD_LASER(float screenX, float screenY, float angle, int32_t firingFrame, uint8_t parity)
    : ESHOT_OBJ(0) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  halfWidth = halfHeight = 1;
  counter = firingFrame;
  state = parity;
  // Ended from the start, so each early return leaves it ended too; what is seen of the beam is
  // the sprites spawned below.
  alive = 0;
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return;
  mainSprite = static_cast<uint32_t>(index);
  nobra::CurrentPos = {screenX, screenY, kDepthEnemyShot};
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, kDefHitPoint, 0, 1);
  SetSpriteAngle(s, angle);
  SetAdditive(s);
  // Tests up to 1000 points, k from 0 to 999. The plane scale d is taken anew at each, since the
  // stride of 10 * d changes with it along the way.
  for (int32_t k = 0; k <= kMaxSteps; ++k) {
    const float d = PlaneScaleAt(s.pos.x, s.pos.y);
    const PlanePoint at = gameMap.ScreenToWorld(s.pos.x, s.pos.y);
    const float wx = WrapIntoRing(at.x, static_cast<float>(gameMap.circumference));
    MapHit hit;
    if (gameMap.QueryMapAtPoint(hit, wx, at.y, CHIP_ENEMYSHOT).chip) {
      const float px = wx - static_cast<float>(hit.chip->column * kTileSize);
      const float py = at.y - static_cast<float>(hit.chip->row * kTileSize);
      if (parity == 1) SpawnObject<ENE_SHIELD_LASERSHOT>(wx, at.y, FaceOf(px, py), firingFrame);
      for (int i = 0; i < 2; ++i) {
        // The two sparks sit on opposite sides of the impact, and the pair turns 12 degrees per
        // firing frame: frame 5 puts them at 60 and 240 degrees.
        const float theta = static_cast<float>(i) * kPi + static_cast<float>(firingFrame) * kTwoPi / 30;
        const int32_t spark =
            SpawnEffectSprite(kSparkFrames, kDefLaserSpark, 1,
                              {s.pos.x + 32 * d * std::sin(theta), s.pos.y + 32 * d * std::cos(theta), s.pos.z});
        if (!spark) continue;
        nobra::Sprite& sp = nobra::SpritePool[spark];
        SetSpriteAngle(sp, angle);
        nobra::FadeSpriteAlpha(sp, kSparkFrames, 1, 0);
        // Negative, so the spark flies back against the beam's angle, at 0.5 to 2.5 times d. The
        // delta below brings it to rest just as its 30 frames end.
        const float speed = -(std::sin(theta) + 1.5f) * d;
        sp.speed = speed;
        sp.speedDelta = -speed / kSparkFrames;
        sp.speedTarget = 0;
        sp.scale = {0.5f * d, 0.5f * d};
        SetAdditive(sp);
      }
      // Closes the beam at the impact, whichever step it fell on; the march itself lays a piece
      // only at every fifth step, 50 * d apart.
      SpawnBeamPiece(mainSprite, kDefLaserSegment, s.pos, {d, 2 * d});
      return;
    }
    if (k % 5 == 0) SpawnBeamPiece(mainSprite, kDefLaserSegment, s.pos, {d, 2 * d});
    s.pos.x += 10 * d * s.sinAngle;
    s.pos.y += 10 * d * s.cosAngle;
  }
}

ENE_SHIELD_LASERSHOT::ENE_SHIELD_LASERSHOT(float worldX, float worldY, int32_t face, int32_t firingFrame)
    : ESHOT_OBJ(1), side(face) {
  knockbackX = 3;
  knockbackY = -4;
  stunFrames = 2;
  power = 3;
  halfWidth = halfHeight = 5;
  counter = 90;
  x = worldX;
  y = worldY;
  if (!StartEnemySprite(*this, kDefFlame, kWordFlame, kDepthEnemyShot)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  SetSpriteAngle(s, s.angle + static_cast<float>(firingFrame) * kTwoPi / 60);
  s.scale = {8 * s.scale.x, 8 * s.scale.x};
  s.color.a = 0.5f;
  SetAdditive(s);
  const int32_t hit = nobra::AllocSprite();
  if (hit == 0) {
    alive = 0;
    return;
  }
  // A second, invisible sprite (alpha 0) parented to the flame serves as its hit area. It is kept
  // in flameHit as well so that the destructor can free it.
  flameHit = hitSprites[0] = static_cast<uint32_t>(hit);
  nobra::CurrentPos = {0, 0, 0};
  nobra::InitSpriteAt(hit, kDefHitPoint, kWordFlame, 1);
  nobra::SpritePool[hit].parent = static_cast<int32_t>(mainSprite);
  nobra::SpritePool[hit].scale = {3, 3};
  nobra::SpritePool[hit].color.a = 0;
}

ENE_SHIELD_LASERSHOT::~ENE_SHIELD_LASERSHOT() { nobra::FreeSprite(static_cast<int32_t>(flameHit)); }

void ENE_SHIELD_LASERSHOT::Update() {
  const int32_t c = counter;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (c == 40) {
    StartGuardedSound(kSeFlakBurst, kOnceFlak);
    s.color.a = 1;
  }
  if (c < 40) {
    // The division is between integers, so the flame moves out in whole steps: 6 pixels a frame
    // for c 39 to 27, 5 down to 14, then 4. Its size falls with c meanwhile.
    const auto out = static_cast<float>(3 * c / 40 + 4);
    if (side == 0) y -= out;
    if (side == 1) x -= out;
    if (side == 2) y += out;
    if (side == 3) x += out;
    const RingPoint at = gameMap.ProjectToRing(x, y);
    s.pos = {at.screenX, at.screenY, kDepthEnemyShot};
    const auto cf = static_cast<float>(c) * at.scale;
    s.scale = {cf / 2, cf};
  }
  counter -= 1;
  // The last frame run is the one with c at 11, so the scale never shrinks to zero.
  if (counter == 10) alive = 0;
}

void ENE_SHIELD_LASERSHOT::TestContacts() { TestContactsEarly(*this); }

ENE_SHIELD_SHOTGUN::ENE_SHIELD_SHOTGUN(float screenX, float screenY, float angle, float startSpeed, int32_t index)
    : ESHOT_OBJ(1), speed(startSpeed) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  life = 10;
  power = 20;
  halfWidth = halfHeight = 5;
  // Staggers the fuses: pellet 3 goes off three frames after pellet 0.
  counter = 60 + index;
  if (!StartPlaneShot(*this, screenX, screenY, angle, speed)) return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // Set after StartPlaneShot so that the pellet's own picture and collision word are the ones that
  // stand.
  nobra::SetSpriteDef(s, kDefBurstParticle);
  s.collisionWord = kWordPellet;
  StartGuardedSound(kSeShotFired, kOnceShotFired);
}

void ENE_SHIELD_SHOTGUN::Update() {
  const float d = FollowPlaneSprite(*this);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (counter > 0) {
    MapHit hit;
    // A wall only zeroes the counter; the test below then detonates the pellet in this same frame.
    if (gameMap.QueryMapAtPoint(hit, x, y, CHIP_ENEMYSHOT).chip) counter = 0;
    speed *= 0.95f;
    SetPlaneSpeed(s, speed, d);
    // Stretched along its flight by speed: at 8 it is three times as long as wide, and it rounds
    // off as it slows.
    s.scale = {d, (speed * 0.25f + 1) * d};
  }
  if (counter == 0) Detonate(d);
  // The blast can hit for ten frames, counter 0 to -9; the object then stays on, without a hit
  // area, until -30.
  if (counter == -10) s.collisionWord = 0;
  counter -= 1;
  if (counter == -30) alive = 0;
}

void ENE_SHIELD_SHOTGUN::Detonate(float d) {
  StartGuardedSound(kSeFlakBurst, kOnceFlak);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The pellet's sprite turns invisible but remains as the blast's hit area, four plane scales in
  // size. Clearing fadeFrames keeps a running fade from changing the alpha again.
  s.color.a = 0;
  s.fadeFrames = 0;
  s.collisionWord = kWordBlast;
  s.scale = {4 * d, 4 * d};
  SetPlaneSpeed(s, 0, 0);
  const nobra::Vec3 at = s.pos;
  if (const int32_t ring = SpawnEffectSprite(30, kDefBurstParticle, 1, at)) {
    // Shrinks from 3 * d to nothing over the effect's 30 frames.
    nobra::SetSpriteScale(nobra::SpritePool[ring], nobra::Vec2{3 * d, 3 * d}, nobra::Vec2{-d / 10, -d / 10},
                          nobra::Vec2{0, 0});
    SetAdditive(nobra::SpritePool[ring]);
  }
  for (int i = 0; i < 16; ++i) {
    const int32_t spark = SpawnEffectSprite(30, kDefNeedleShot, 1, at);
    if (!spark) continue;
    nobra::Sprite& sp = nobra::SpritePool[spark];
    SetSpriteAngle(sp, kTwoPi * static_cast<float>(i) / 16);
    sp.speed = 4 * d;
    sp.speedDelta = -4 * d / 30;
    sp.speedTarget = 0;
    // The width reaches zero as the spark's 30 frames end, while its other side grows from 2 * d
    // to 3 * d, short of the 10 * d target.
    nobra::SetSpriteScale(sp, nobra::Vec2{2 * d, d}, nobra::Vec2{d / 30, -d / 30}, nobra::Vec2{10 * d, 0});
    SetAdditive(sp);
  }
}

void ENE_SHIELD_SHOTGUN::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  DetonateOnContact(*this, other, ownSprite, otherSprite);
}

void ENE_SHIELD_SHOTGUN::TestContacts() { TestBombContacts(*this); }
