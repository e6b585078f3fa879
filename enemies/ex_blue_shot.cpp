// The blue turret's serpent and beam.
#include <cmath>

#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_frame.h"
#include "enemies/ex_blue.h"
#include "enemies/plane_shot.h"
#include "enemies/trail_shot.h"
#include "engine/sprite.h"
#include "engine/sprite_hit.h"

namespace {

constexpr int32_t kDefSegment = 301;  // an invisible capsule of radius 1 and half length 1
constexpr int32_t kDefGlow = 306;
constexpr uint32_t kWordHead = 0x8000008;    // stopped only by shot blockers
constexpr uint32_t kWordSegment = 0x410028;  // hurts a dashing player too; other shots pass
constexpr int32_t kFading = 1;
constexpr int32_t kFlightFrames = 900;
constexpr int32_t kFadeFrames = 24;
constexpr float kSerpentSpeed = 7;
constexpr float kBeamSpeed = 7;
constexpr int32_t kSerpentPower = 30;
constexpr int32_t kBeamPower = 20;
constexpr int32_t kSeLaser = 25;
constexpr uint32_t kOnceLaser = 0x4;

// A harmful segment at a point of the ring plane.
uint32_t StartSegment(nobra::Vec3 at, float angle, float scale) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return 0;
  nobra::CurrentPos = at;
  nobra::InitSpriteAt(index, kDefSegment, kWordSegment, 1);
  nobra::Sprite& s = nobra::SpritePool[index];
  SetSpriteAngle(s, angle);
  s.scale = {scale, scale};
  nobra::ComputeSpriteTransform(s, true);
  return static_cast<uint32_t>(index);
}

nobra::Vec2 PlaneOf(const RingPoint& at) { return {at.screenX, at.screenY}; }

}  // namespace

template <int32_t kHistory, int32_t kSprites>
bool ExBlueTrailShot<kHistory, kSprites>::Start(float worldX, float worldY, float direction, int32_t power) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  life = 1;
  this->power = power;
  x = worldX;
  y = worldY;
  halfWidth = halfHeight = 5;
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    alive = 0;
    return false;
  }
  // The head is hit sprite 0 as well as the main sprite, so segments count from 1.
  mainSprite = hitSprites[0] = static_cast<uint32_t>(index);
  const RingPoint at = ProjectToRing(worldX, worldY);
  nobra::CurrentPos = {at.screenX, at.screenY, kDepthEnemyShot};
  nobra::Sprite& head = nobra::SpritePool[index];
  nobra::InitSprite(head, kDefHitPoint, kWordHead, 1);
  // The direction is one on the map; adding the ring's angle at this place turns it into an angle
  // on the screen.
  SetSpriteAngle(head, at.angle + direction);
  head.scale = {at.scale, at.scale};
  head.color.a = 0;
  SetAdditive(head);
  nobra::ComputeSpriteTransform(head, true);
  return true;
}

template <int32_t kHistory, int32_t kSprites>
void ExBlueTrailShot<kHistory, kSprites>::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  // Touching the player does not end the shot, which flies on; only a shot blocker starts the fade
  // from here.
  if (Categories(CollisionWordOf(otherSprite)) & kCatShotBlock) state = kFading;
}

namespace {

// The shot's sound, its history at the head and the glows, which take their
// places in its first update.
template <class Shot>
void FinishTrailShot(Shot& shot) {
  StartGuardedSound(kSeLaser, kOnceLaser);
  const nobra::Sprite& head = nobra::SpritePool[shot.mainSprite];
  // With all entries equal the trail starts with no length; zeroed ones would stretch it from the
  // plane's origin to the head.
  shot.history.fill({head.pos.x, head.pos.y});
  for (uint32_t& glow : shot.glowSprites) {
    // A frame count of 0 gives the glow no end of its own; the shot's destructor frees it.
    const int32_t index = SpawnEffectSprite(0, kDefGlow, 1, {0, 0, kDepthEnemyShot});
    glow = static_cast<uint32_t>(index);
    if (index == 0) continue;
    nobra::Sprite& g = nobra::SpritePool[index];
    SetSpriteAngle(g, head.angle);
    nobra::SetSpriteColor(g, {1, 1, 1, 0.5f}, 0, nobra::ColorRGBA{1, 1, 1, 0});
    g.scale = {0, 0};
    SetAdditive(g);
  }
}

}  // namespace

ENE_EXBLUE_SHOT::ENE_EXBLUE_SHOT(float worldX, float worldY, float d) : direction(d) {
  if (!Start(worldX, worldY, d, kSerpentPower)) return;
  const nobra::Sprite& head = nobra::SpritePool[mainSprite];
  for (int32_t i = 1; i < 9; ++i) hitSprites[i] = StartSegment(head.pos, head.angle, head.scale.x);
  FinishTrailShot(*this);
}

void ENE_EXBLUE_SHOT::Update() {
  if (StepTrailLife(*this, kFading, kFlightFrames, kFadeFrames)) return;
  // The head travels on the map, so on the screen it bends with the ring.
  if (state == 0) {
    x += kSerpentSpeed * std::sin(direction);
    y += kSerpentSpeed * std::cos(direction);
  }
  if (MapPointHits(x, y, CHIP_ENEMYSHOT)) state = kFading;
  const RingPoint at = ProjectToRing(x, y);
  history[historyIndex] = PlaneOf(at);
  nobra::Sprite& head = nobra::SpritePool[mainSprite];
  head.pos = {at.screenX, at.screenY, kDepthEnemyShot};
  SetSpriteAngle(head, direction + at.angle);
  head.scale = {2 * at.scale, 2 * at.scale};

  // Segment i spans the path from 3i to 3i + 3 frames back.
  for (int32_t i = 0; i < 8; ++i) {
    // Adding 50, twice the buffer, keeps the index from going negative. With historyIndex 0 and i
    // = 7, a reads 29 % 25 = 4, 21 frames back, and b reads 26 % 25 = 1, 24 frames back: the
    // oldest of the 25 entries.
    const nobra::Vec2 a = history[(historyIndex - 3 * i + 50) % 25];
    const nobra::Vec2 b = history[(historyIndex - 3 * i + 47) % 25];
    const bool still = a.x == b.x && a.y == b.y;
    // Two equal points give no direction, so the segment takes the head's angle.
    const float g = still ? direction + at.angle : std::atan2(b.x - a.x, b.y - a.y);
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    const nobra::Vec3 m{(a.x + b.x) / 2, (a.y + b.y) / 2, kDepthEnemyShot};
    const float r = PlaneScaleAt(m.x, m.y);
    if (hitSprites[i + 1] != 0) {
      nobra::Sprite& s = nobra::SpritePool[hitSprites[i + 1]];
      s.pos = m;
      SetSpriteAngle(s, g);
      // The capsule has half length 1, so half the distance makes it span a to b: at scale 1,
      // three frames of 7 give 21 and a scale of 10.5. With no distance to span it takes 6 * r, so
      // it does not collapse to nothing.
      s.scale = {6 * r, length > 0 ? length / 2 : 6 * r};
    }
    if (glowSprites[i] != 0) {
      nobra::Sprite& glow = nobra::SpritePool[glowSprites[i]];
      glow.pos = m;
      SetSpriteAngle(glow, g);
      glow.scale = {1.5f * r, 0.4f * length + 0.0001f};
    }
  }
  counter += 1;
  // Advanced last, so between updates the index names the oldest entry, the next to be
  // overwritten.
  historyIndex = (historyIndex + 1) % 25;
}

// The player is thrown away from the point the head passed 12 frames before
// its newest one, the middle of the body, not from the head.
void ENE_EXBLUE_SHOT::TestContacts() {
  for (int32_t i = 0; i < 9; ++i) {
    const uint32_t own = hitSprites[i];
    const uint32_t word = CollisionWordOf(own);
    if (PlayerObject && nobra::HitTestSprites(static_cast<int32_t>(own), kPlayerHitSprite, word >> 16, word << 16)) {
      // The player's OnContact is given this object, so x and y hold the middle point during the
      // call. They must be put back: the next update moves the head on from them.
      const float savedX = x;
      const float savedY = y;
      // The index names the oldest entry, 24 frames back, so 12 further on lies 24 - 12 = 12
      // frames back.
      const nobra::Vec2 mid = history[(historyIndex + 12) % 25];
      const PlanePoint at = ScreenToWorld(mid.x, mid.y);
      x = at.x;
      y = at.y;
      OnContact(PlayerObject, own, kPlayerHitSprite);
      PlayerObject->OnContact(this, kPlayerHitSprite, own);
      x = savedX;
      y = savedY;
    }
    TestSpriteAgainstObjects(*this, own, ContactReply::Both);
  }
}

ENE_EXBLUE_SHOT2::ENE_EXBLUE_SHOT2(float worldX, float worldY, float direction) {
  if (!Start(worldX, worldY, direction, kBeamPower)) return;
  const nobra::Sprite& head = nobra::SpritePool[mainSprite];
  // Laid over the trail from the first update on.
  hitSprites[1] = StartSegment({0, 0, kDepthEnemyShot}, head.angle, 1);
  FinishTrailShot(*this);
}

void ENE_EXBLUE_SHOT2::Update() {
  if (StepTrailLife(*this, kFading, kFlightFrames, kFadeFrames)) return;
  nobra::Sprite& head = nobra::SpritePool[mainSprite];
  // The sprite leads here and the world position follows it, the reverse of the serpent.
  const float r = FollowPlaneSprite(*this);
  if (MapPointHits(x, y, CHIP_ENEMYSHOT)) state = kFading;
  // It keeps the angle it was given: a straight line on the screen.
  SetPlaneSpeed(head, state == kFading ? 0 : kBeamSpeed, r);
  head.scale = {2 * r, 2 * r};
  const nobra::Vec2 p{head.pos.x, head.pos.y};
  history[historyIndex] = p;
  // Advanced before the read, so the slot read next is the oldest, 23 frames back: at scale 1 the
  // tail is 23 * 7 = 161 long.
  historyIndex = (historyIndex + 1) % 24;
  StretchTrail(hitSprites[1], glowSprites, p, history[historyIndex], r, 3, 1.5f);
  counter += 1;
}

void ENE_EXBLUE_SHOT2::TestContacts() { TestContactsAlways(*this); }

// The template's Start and OnContact are defined here and not in the header, so each pair of sizes
// in use needs its line; without it other files could not link against them.
template class ExBlueTrailShot<25, 9>;
template class ExBlueTrailShot<24, 2>;
