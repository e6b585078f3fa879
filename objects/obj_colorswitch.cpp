/*
 * Keeps a cycle of colours in one controller that switches and gates follow. Both look the
 * controller up once, in their constructors, so it must already stand in its slot by then. An
 * accepted hit runs from a switch's OnContact to the controller's Advance; after that the switches
 * copy state and slide counter on each Update to draw their rings, while the gates compare the
 * state with their own whenever open() is asked.
 */
#include "objects/obj_colorswitch.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/sprite_helpers.h"
#include "objects/barrier.h"
#include "objects/stage_sprites.h"

namespace {

constexpr float kSwitchDepth = 0.4f;
constexpr float kGateScale = 22.5f;
constexpr int32_t kRingDots = 3;
constexpr int32_t kRingSpinPeriod = 300;
constexpr int32_t kBarSpinPeriod = 30;

// Radius of ring r of a switch; while the state slides the outermost ring
// grows out of the centre.
float DotRingRadius(int32_t r, int32_t t, int32_t n) {
  // During a slide ring r starts where ring r + 1 rests and moves in to its own place. With n = 3
  // and t = 20, ring 0 lies at 2 * sqrt(3) = 3.46, the resting radius of ring 1, and reaches 0 at
  // t = 0. Ring 2, the outermost, goes from 0 out to 2 * sqrt(6) = 4.90. t must not exceed 20, or
  // its root is taken of a negative number.
  const auto fr = static_cast<float>(r);
  const auto ft = static_cast<float>(t);
  if (r == n - 1 && t != 0) return 2 * std::sqrt(3 * fr * (20 - ft) / 20);
  return 2 * std::sqrt(3 * fr + 3 * ft / 20);
}

}  // namespace

OBJ_SWITCH2_CTR::OBJ_SWITCH2_CTR(std::span<const int32_t> colourKinds)
    : OBJ_STATUS(0), colours(colourKinds.begin(), colourKinds.end()) {}

void OBJ_SWITCH2_CTR::Update() {
  if (shiftFrames() > 0) shiftFrames() -= 1;
}

void OBJ_SWITCH2_CTR::Advance() {
  // Set to the full 20 even in mid-slide, as another switch of the same controller may be hit
  // while the rings still move; the slide then starts over.
  shiftFrames() = kColourShiftFrames;
  state = (state + 1) % colourCount();
}

ObjRef FindColourController(int32_t slot) {
  if (slot < 0 || slot >= kObjectSlotCount) return {};
  // The cast gives null for an empty slot as well as for an object of another class. The range
  // test has to come first, because a negative slot would turn into a huge index.
  const auto* ctr = dynamic_cast<const OBJ_SWITCH2_CTR*>(OBJ_TABLE[static_cast<size_t>(slot)]);
  if (!ctr || !ctr->alive || ctr->colourCount() < 1) return {};
  return ObjRef::Of(ctr);
}

OBJ_SWITCH2::OBJ_SWITCH2(float tileX, float tileY, int32_t index)
    : OBJ_HITTARGET(1), controllerIndex(index), controller(FindColourController(index)) {
  x = tileX * kTileSize + 20;
  y = tileY * kTileSize + 20;
  if (!AcquireMainSprite(true)) return;
  hitSprites[0] = mainSprite;
  StartOnRing(mainSprite, kDefHitCircle, kWordSwitch, 1, x, y, kSwitchDepth, 0, 8);
  haloSprite = AttachHalo(mainSprite, 0.1f - kSwitchDepth, 0.2f);
  lightSprite = AttachLight(mainSprite, 0.1f - kSwitchDepth, 0.3f);
}

OBJ_SWITCH2::~OBJ_SWITCH2() {
  nobra::FreeSprite(static_cast<int32_t>(haloSprite));
  nobra::FreeSprite(static_cast<int32_t>(lightSprite));
}

void OBJ_SWITCH2::Update() {
  const auto* ctr = controller.getAs<OBJ_SWITCH2_CTR>();
  if (!ctr) return;
  const int32_t c = counter;
  life = ctr->shiftFrames();
  state = ctr->state;
  if (life == 0 && c % 4 == 0)
    SpawnChildEffect({.def = kDefColourGlow + ctr->colourOf(state), .parent = mainSprite, .scale = {0.3f, 0.3f}});
  if (c % 2 == 0) ShowRings(*ctr, c);
  if (life > 0) life -= 1;
  counter += 1;
}

// At rest the centre shows the current colour and ring r the colour r steps
// ahead; after a hit the rings slide inward and the colour that was current
// grows out to the rim.
void OBJ_SWITCH2::ShowRings(const OBJ_SWITCH2_CTR& ctr, int32_t c) {
  const int32_t n = ctr.colourCount();
  const int32_t t = life;
  // At rest ring 0 is left out, because Update shows the centre glow itself; during a slide that
  // glow pauses and ring 0 is drawn here.
  for (int32_t r = t < 1 ? 1 : 0; r < n; ++r) {
    const float radius = DotRingRadius(r, t, n);
    for (int32_t i = 0; i < kRingDots; ++i) {
      const float phi = static_cast<float>(c) * kTwoPi / kRingSpinPeriod + static_cast<float>(i) * kTwoPi / 3 +
                        static_cast<float>(r) * kTwoPi / 4;
      const float size = 0.3f / static_cast<float>(r + 1);
      // With three colours a hit that moves state from 0 to 1 gives rings 0, 1, 2 the colours 1,
      // 2, 0: the old current colour is now the outermost ring.
      nobra::Sprite* dot = SpawnChildEffect({.def = kDefColourGlow + ctr.colourOf((r + state) % n),
                                             .parent = mainSprite,
                                             .local = {radius * std::sin(phi), radius * std::cos(phi), 0},
                                             .scale = {size, size},
                                             .alpha = 0.25f,
                                             .fadeFrames = 16});
      if (dot) nobra::SetSpriteScale(*dot, std::nullopt, nobra::Vec2{-0.005f, -0.005f}, nobra::Vec2{0, 0});
    }
  }
}

void OBJ_SWITCH2::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  auto* ctr = controller.getAs<OBJ_SWITCH2_CTR>();
  if (!ctr || !other || cooldown != 0 || !TurnsSwitch(other->attackKind())) return;
  ctr->Advance();
  // Read before the attacker is told of the contact, since that call may change its life. While
  // cooldown is nonzero this switch takes no hit, but its sister switches still do.
  cooldown = other->life;
  other->OnContact(this, otherSprite, ownSprite);
}

OBJ_GATE2::OBJ_GATE2(float tileX, float tileY, int32_t index, int32_t openAt)
    : controllerIndex(index), openState(openAt), controller(FindColourController(index)) {
  // Dropping the handle makes open() true and stops Update early, so colourOf is never asked for a
  // state outside the colour list.
  if (const auto* ctr = controller.getAs<OBJ_SWITCH2_CTR>(); ctr && (openAt < 0 || openAt >= ctr->colourCount()))
    controller.reset();
  if (!StartBarrier(tileX, tileY, {1, -4, 30}, kGateScale, true)) return;
  halfWidth = halfHeight = 20;
}

bool OBJ_GATE2::open() const {
  const auto* ctr = controller.getAs<OBJ_SWITCH2_CTR>();
  return !ctr || ctr->state == openState;
}

void OBJ_GATE2::Update() {
  const auto* ctr = controller.getAs<OBJ_SWITCH2_CTR>();
  if (!ctr) return;
  const int32_t c = counter;
  if (c % 4 == 0) {
    const int32_t def = kDefColourGlow + ctr->colourOf(openState);
    const float glow = open() ? 0.05f : 0.1f;
    SpawnChildEffect({.def = def, .parent = mainSprite, .scale = {glow, glow}});
    if (!open()) {
      for (int32_t j = 0; j < 3; ++j) {
        // Bars are spawned every fourth frame, so each set stands 4 / 30 of a turn, 48 degrees,
        // further on than the last.
        const float a = static_cast<float>(c) * kTwoPi / kBarSpinPeriod + static_cast<float>(j) * kTwoPi / 3;
        SpawnChildEffect({.def = def,
                          .parent = mainSprite,
                          .local = {0.6f * std::sin(a), 0.6f * std::cos(a), 0},
                          .angle = a,
                          .scale = {0.05f, 0.015f}});
      }
    }
  }
  counter += 1;
}

void OBJ_GATE2::TestContacts() {
  if (!open()) TestBarrierContacts(*this);
}
