/*
 * Each update adds up the switch timers afresh into life, which decides both the look and whether
 * contacts are tested. The first switch alone gives the colour. The glow is made of short child
 * effects, spawned again every fourth frame.
 */
#include "objects/obj_gate.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/sprite_helpers.h"
#include "objects/barrier.h"
#include "objects/obj_switch.h"
#include "objects/stage_sprites.h"

namespace {

constexpr float kScale = 18;
constexpr int32_t kBars = 8;

}  // namespace

OBJ_GATE::OBJ_GATE(int32_t tileX, int32_t tileY, std::span<OBJ_SWITCH* const> list) {
  for (OBJ_SWITCH* s : list) {
    if (!s) break;
    switches.push_back(ObjRef::Of(s));
  }
  if (!StartBarrier(static_cast<float>(tileX), static_cast<float>(tileY), {1, -4, 30}, kScale, false)) return;
  halfWidth = halfHeight = 20;
}

void OBJ_GATE::Update() {
  const int32_t c = counter;
  // Cleared before summing, so old time never carries over; with no first switch it stays 0 and
  // the gate is shut.
  life = 0;
  const OBJ_SWITCH* first = switches.empty() ? nullptr : switches.front().getAs<OBJ_SWITCH>();
  if (first) {
    state = first->colourKind();
    for (const ObjRef& ref : switches)
      if (const OBJ_SWITCH* s = ref.getAs<OBJ_SWITCH>()) life += s->timer();
  } else {
    state = kGateLoneColour;
  }

  if (c % 4 == 0) {
    const int32_t def = kDefColourGlow + state;
    const float glow = open() ? 0.06f : 0.12f;
    SpawnChildEffect({.def = def, .parent = mainSprite, .scale = {glow, glow}});
    if (!open()) {
      for (int32_t k = 0; k < kBars; ++k) {
        // Eight points 45 degrees apart; k = 2 lies at (0.7, 0). Each gets two crossed strips, the
        // second twice as long.
        const float a = kTwoPi * static_cast<float>(k) / kBars;
        const nobra::Vec3 at{0.7f * std::sin(a), 0.7f * std::cos(a), 0};
        SpawnChildEffect({.def = def, .parent = mainSprite, .local = at, .angle = a, .scale = {0.018f, 0.12f}});
        SpawnChildEffect(
            {.def = def, .parent = mainSprite, .local = at, .angle = a + kPi / 2, .scale = {0.018f, 0.24f}});
      }
    }
  }
  counter += 1;
}

void OBJ_GATE::TestContacts() {
  if (!open()) TestBarrierContacts(*this);
}
