#include "player/shotzonde_obj.h"

#include <algorithm>
#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/item_effects.h"
#include "player/my_status.h"
#include "player/weapon_starts.h"

namespace {

constexpr int32_t kRehit = 15;
constexpr int32_t kPower = 40;
constexpr float kDepth = 0.3f;
constexpr int32_t kDefEdge = 338;
constexpr int32_t kDefCorner = 304;
constexpr int32_t kCycle = 15;  // frames to draw an edge
constexpr int32_t kHoldMax = 100;
constexpr float kRadiusMin = 10;
constexpr float kEdgeStretch = 1.0f / 26;  // edge length to the y scale of definition 338

struct Offset {
  float x, y;
};

// A world offset from the player as a position relative to the main sprite,
// which stands on the player's ring point at its ring scale: the offset's
// own ring scale grows the point outward.
nobra::Vec3 OnRing(Offset d, float radius, float scale) {
  const float a = d.x / radius;
  return {radius * scale * std::sin(a), radius * scale * std::cos(a) - radius, 0};
}

// Ring scale of a point dy below the player, relative to his.
float ScaleAt(float dy) { return std::pow(RingGrowth(gameMap.columns), dy / 40.0f); }

// Six hexagons around the player, each drawn edge by edge in a 15-frame
// cycle, with a sparkle on every corner at the start of a cycle.
void DrawHexagons(int32_t main, float r, int32_t t) {
  const float radius = gameMap.radius;
  if (radius <= 0) return;
  const float corner = r / 3 * 2 / 1.73f;
  const int32_t m = t % kCycle;
  const float a = std::sin(static_cast<float>(m + 1) * kPi / 2 / kCycle);
  const float b = std::sin(static_cast<float>(m) * kPi / 2 / kCycle);
  for (int32_t i = 0; i < 6; ++i) {
    const float toward = static_cast<float>(i) * kPi / 3 + kPi / 6;
    const Offset centre{2 * r / 3 * std::sin(toward), 2 * r / 3 * std::cos(toward)};
    Offset corners[7];
    for (int32_t k = 0; k < 7; ++k) {
      const float c = static_cast<float>(k) * kPi / 3;
      corners[k] = {centre.x + corner * std::sin(c), centre.y + corner * std::cos(c)};
    }
    for (int32_t k = 0; k < 6; ++k) {
      const Offset d{(1 - a) * corners[k].x + a * corners[k + 1].x, (1 - a) * corners[k].y + a * corners[k + 1].y};
      const float s = ScaleAt(d.y);
      nobra::Sprite* edge = SpawnAttachedEffect(kCycle, kDefEdge, main, OnRing(d, radius, s));
      if (!edge) continue;
      SetSpriteAngle(*edge, static_cast<float>(k + 2) * kPi / 3 + d.x / radius);
      const float length = (a - b) * corner * s * kEdgeStretch;
      edge->scale = {0.7f * s, length == 0 ? 0.7f * s : length};
      nobra::SetSpriteColor(*edge, {kHalfBright, 1, kHalfBright, kHalfBright}, kCycle,
                            nobra::ColorRGBA{0, 1, 0, 64.0f / 255.0f});
      if (nobra::Sprite* flash = SpawnEffectCopy(8, IndexOf(*edge))) {
        nobra::SetSpriteColor(*flash, {1, 1, 1, 1}, 8, nobra::ColorRGBA{1, 1, 1, 0});
      }
    }
    if (t % kCycle != 0) continue;
    for (int32_t k = 0; k < 6; ++k) {
      const float s = ScaleAt(corners[k].y);
      nobra::Sprite* sparkle = SpawnAttachedEffect(kCycle, kDefCorner, main, OnRing(corners[k], radius, s));
      if (!sparkle) continue;
      sparkle->scale = {0.5f * s, 0.5f * s};
      nobra::SetSpriteColor(*sparkle, {1, 1, 1, 1}, kCycle, nobra::ColorRGBA{1, 1, 1, 0});
    }
  }
}

}  // namespace

float ZondeRadius(int32_t hold) { return static_cast<float>(std::min(2 * hold, 2 * kHoldMax)) + kRadiusMin; }

SHOTZONDE_OBJ::SHOTZONDE_OBJ() : ATTACK_OBJ(1) {
  life = kRehit;
  power = kPower;
  halfWidth = kRadiusMin;
  kind = kAttackForceField;
  x = gamePlayer.x;
  y = gamePlayer.y;
  nobra::Sprite* s = StartMainSprite(*this, kWordZonde, 1, kDepth);
  if (!s) return;
  hitSprites[0] = mainSprite;
  s->color.a = 0;
  SetAdditive(*s);
  nobra::ComputeSpriteTransform(*s, true);
}

SHOTZONDE_OBJ::~SHOTZONDE_OBJ() { gamePlayer.zondeHold = 0; }

void SHOTZONDE_OBJ::Update() {
  const MY_STATUS& p = gamePlayer;
  x = p.x;
  y = p.y;
  PlaceOnRing(nobra::SpritePool[mainSprite], x, y, kDepth);
  halfWidth = ZondeRadius(p.zondeHold);
  DrawHexagons(static_cast<int32_t>(mainSprite), halfWidth, counter);
  if (p.zondeHold == 0) alive = 0;
  ++counter;
}

void SpawnZondeField() { SpawnObject<SHOTZONDE_OBJ>(); }
