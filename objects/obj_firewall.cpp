/*
 * Puts up a one-tile barrier of flames that knocks the player back. An invisible main sprite holds
 * the collision word and six flame sprites give the picture: the constructor makes them, Update
 * flickers them and the destructor frees them. TestContacts compares the player's box with the
 * wall, chooses knockback and repeated step by the side he came from, and then hands the wall to
 * his OnContact.
 */
#include "objects/obj_firewall.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "objects/barrier.h"
#include "objects/stage_sprites.h"
#include "player/my_status.h"

namespace {

constexpr uint32_t kWordFlame = 0x10208;     // shot and shock; meets the body
constexpr uint32_t kWordHotFlame = 0x10228;  // also dash-proof
constexpr int32_t kDefFlame = 336;
constexpr int32_t kDefHotFlame = 340;
constexpr float kFlameDepth = 0.2f;
constexpr float kFlameWidth = 4;
constexpr float kSegmentLength = 20;
constexpr float kFlameLengthUnit = 25;  // projected length of a segment at scale 1

// One flame segment between two world points, sized to their projections.
uint32_t SpawnFlame(int32_t def, PlanePoint a, PlanePoint b, PlanePoint centre, float turn) {
  const RingPoint pa = ProjectToRing(a.x, a.y);
  const RingPoint pb = ProjectToRing(b.x, b.y);
  const RingPoint mid = ProjectToRing(centre.x, centre.y);
  // Measured between the projected ends, because the ring changes lengths with position: 30 px on
  // screen give a scale of 30 / 25 = 1.2. A zero length falls back to the width's scale.
  const float length = std::hypot(pb.screenX - pa.screenX, pb.screenY - pa.screenY);
  const int32_t index =
      SpawnEffectSprite(0, def, 1, {(pa.screenX + pb.screenX) / 2, (pa.screenY + pb.screenY) / 2, kFlameDepth});
  if (index == 0) return 0;
  nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(index)];
  SetSpriteAngle(s, mid.angle + turn);
  s.scale = {kFlameWidth * mid.scale, length > 0 ? length / kFlameLengthUnit : kFlameWidth * mid.scale};
  SetAdditive(s);
  return static_cast<uint32_t>(index);
}

}  // namespace

OBJ_FIREWALL::OBJ_FIREWALL(int32_t tileX, int32_t tileY, int32_t orientation, uint8_t variant) : ESHOT_OBJ(1) {
  // A wall that runs along x gives no sideways knock.
  knockbackX = (orientation & 1) ? 0.0f : 1.0f;
  knockbackY = -8;
  stunFrames = 30;
  x = static_cast<float>(tileX * kTileSize + 20);
  y = static_cast<float>(tileY * kTileSize + 20);
  if (!AcquireMainSprite(true)) return;
  hitSprites[0] = mainSprite;
  power = 1;
  halfWidth = halfHeight = 20;
  StartOnRing(mainSprite, kDefHitCircle, variant ? kWordHotFlame : kWordFlame, 0, x, y, 0.25f, 0, 22.5f);
  // The circle is hidden but still needed, as it carries the collision word.
  nobra::SpritePool[mainSprite].color.a = 0;

  const auto x0 = static_cast<float>(tileX * kTileSize);
  const auto y0 = static_cast<float>(tileY * kTileSize);
  const int32_t def = variant ? kDefHotFlame : kDefFlame;
  const float turn = static_cast<float>(orientation) * kPi / 2;
  size_t n = 0;
  // Two half-tile lengths on each of three lines, through the tile's centre and along two edges,
  // fill six entries. For tile 2, 3 and orientation 0 the first runs from 100, 120 to 100, 140.
  for (const float h : {0.0f, 20.0f}) {
    for (const float d : {0.0f, -20.0f, 20.0f}) {
      PlanePoint a, b, centre;
      if (orientation == 1) {
        a = {x0 + h, y + d};
        b = {x0 + h + kSegmentLength, y + d};
        centre = {x0 + h + kSegmentLength / 2, y + d};
      } else {
        a = {x + d, y0 + h};
        b = {x + d, y0 + h + kSegmentLength};
        centre = {x + d, y0 + h + kSegmentLength / 2};
      }
      flameSprites[n++] = SpawnFlame(def, a, b, centre, turn);
    }
  }
}

OBJ_FIREWALL::~OBJ_FIREWALL() {
  for (const uint32_t flame : flameSprites) nobra::FreeSprite(static_cast<int32_t>(flame));
}

void OBJ_FIREWALL::Update() {
  // The alpha is 0.8 at counts 0 and 1 and full at 2 and 3, then repeats.
  const float alpha = (counter & 2) ? 1.0f : 0.8f;
  for (const uint32_t flame : flameSprites) {
    // Index 0 marks a flame that got no sprite, so it is skipped whatever GetSprite returns for
    // it.
    if (nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(flame)); s && flame != 0) {
      s->color.a = alpha;
      s->fadeFrames = 0;
    }
  }
  counter += 1;
}

void OBJ_FIREWALL::TestContacts() {
  if (!PlayerBoxTouches(*this)) return;
  MY_STATUS& p = gamePlayer;
  const float dx = p.lastMoveX;
  const float dy = p.lastMoveY;
  // The place before his last move decides the side, since by now he may have crossed the centre
  // line.
  const float fromX = p.x - dx;
  const float fromY = p.y - dy;
  // Only a step toward the wall's centre line is repeated.
  const float side = WrapDeltaX(x, fromX);
  // With the wall at 100 and the player at 110 after a step of -4, side is 14 and he was heading
  // in, so pushX becomes -4. A step away from the wall leaves pushX alone.
  if ((side > 0 && dx < 0) || (side <= 0 && dx > 0)) p.pushX = dx;
  // Coming from below gives the small upward knock, from above or level the large one. It must be
  // set before OnContact receives the wall.
  if (fromY - y > 0) {
    knockbackY = -2;
    if (dy < 0) p.pushY = dy;
  } else {
    knockbackY = -8;
    if (dy > 0) p.pushY = dy;
  }
  p.OnContact(this, kPlayerBody, hitSprites[0]);
}
