/*
 * Toggles the room's power when hit by certain attacks and shows the result with three circling
 * rows of anchor sprites, each carrying a light. The constructor takes its state from the save and
 * builds the anchors, Update moves them and adds arcs or crackle, and the destructor frees them. A
 * hit comes in through TestContacts and OnContact, which flips the state, saves it, starts the
 * dark zone's fade and sets life as the cooldown.
 */
#include "objects/obj_eleswitch.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "objects/obj_darkzone.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"

namespace {

constexpr int32_t kDefSpark = 306;
constexpr uint32_t kWordPowerSwitch = kWordEventTarget;
constexpr int32_t kSaveBytePowerSwitchUsed = 92;
constexpr int32_t kCooldownFrames = 40;
constexpr int32_t kSeArc = 41;
constexpr int32_t kSeCrackle = 42;
constexpr int32_t kArcKind = 4;
constexpr int32_t kCrackleKind = 0;
enum Row { kInner, kUpper, kLower };

bool TogglesPower(int32_t kind) {
  return kind == kAttackSlash || kind == kAttackKnife || kind == kAttackCrossCompanion || kind == kAttackPlasmaBurst;
}

// An anchor follows a world point: position and size from the ring there,
// its own depth; its angle stays as it is.
void MoveAnchor(uint32_t anchor, PlanePoint world, float depth) {
  nobra::Sprite* s = anchor ? nobra::GetSprite(static_cast<int32_t>(anchor)) : nullptr;
  if (!s) return;
  const RingPoint at = ProjectToRing(world.x, world.y);
  s->pos = {at.screenX, at.screenY, depth};
  s->scale = {at.scale, at.scale};
}

// A three-frame glow or spark on a parent; none for a parent that was never
// had.
void SpawnFlicker(int32_t def, uint32_t parent, float scale) {
  if (parent != 0)
    SpawnChildEffect({.frames = 3, .def = def, .parent = parent, .scale = {scale, scale}, .fadeFrames = 0});
}

}  // namespace

OBJ_ELESWITCH::OBJ_ELESWITCH(float tileX, float tileY, ObjRef zone) : OBJ_STATUS(1), darkZone(zone) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  x = tileX * 40 + 20;
  y = tileY * 40 + 20;
  state = SaveData.byte(kSaveBytePowerOn) ? 1 : 0;
  StartSpriteOnRing(mainSprite, kDefHitCircle, kWordPowerSwitch, x, y, 0.49f);

  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t i = 0; i < kPerRow; ++i) {
      // Stays 0 when no effect slot is free; MoveAnchor, SpawnFlicker and the light below all take
      // 0 as no anchor.
      int32_t anchor = 0;
      if (nobra::Sprite* s = SpawnEffect(0, &anchor)) {
        nobra::CurrentPos = {0, 0, 0.5f};
        nobra::InitSprite(*s, kDefHitCircle, 0, 1);
        s->color.a = 0;
        s->srcBlend = nobra::kBlendDestColor;
        s->dstBlend = nobra::kBlendOne;
        s->scale = {1, 1};
      }
      ringSprites[row][i] = static_cast<uint32_t>(anchor);
      // A light without its anchor would stand at the screen's corner.
      const uint32_t light = anchor ? AttachLight(static_cast<uint32_t>(anchor), 0, 1) : 0;
      ringLights[row][i] = light;
      // The serial tells this light from a later sprite in the same pool slot, so the destructor
      // can see whether the slot is still its own.
      if (light != 0) lightSerials[row][i] = nobra::SpritePool[light].serial;
    }
  }
}

OBJ_ELESWITCH::~OBJ_ELESWITCH() {
  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t i = 0; i < kPerRow; ++i) {
      // The anchors are effects whose slots ClearWorld or the next world
      // update release once their sprites are gone.
      nobra::FreeSprite(static_cast<int32_t>(ringSprites[row][i]));
      const nobra::Sprite* l = nobra::GetSprite(static_cast<int32_t>(ringLights[row][i]));
      // Without the serial test a light that had already ended could lead to freeing another
      // object's sprite that now uses its slot.
      if (ringLights[row][i] != 0 && l && l->serial == lightSerials[row][i])
        nobra::FreeSprite(static_cast<int32_t>(ringLights[row][i]));
    }
  }
}

void OBJ_ELESWITCH::Update() {
  const int32_t c = counter;
  const bool on = state == 1;
  const bool arcs = on && c % 8 == 0;
  for (int32_t i = 0; i < kPerRow; ++i) {
    // One turn takes 240 frames, and neighbours in a row stand a sixth of a turn apart.
    const float j = (static_cast<float>(c) / 240 + static_cast<float>(i) / 6) * kTwoPi;
    // Each anchor drifts between depth 0.4 and 0.6 at its own pace: i = 0 stays at 0.4, i = 1
    // needs 1440 frames for a full swing and i = 3 needs 480, so the row does not move as one flat
    // ring.
    const float depth = 0.5f - 0.1f * std::cos(kTwoPi * static_cast<float>(c * i) / 1440);
    const PlanePoint inner{x + 20 * std::sin(j), y + 5 * std::cos(j)};
    // The outer rows circle 100 pixels above and below the switch and share the angle j with the
    // inner row. An arc therefore joins anchors at the same place in their circles; at c = 0 and i
    // = 0 it runs from (x, y - 90) to (x, y + 5).
    const PlanePoint upper{x + 80 * std::sin(j), y - 100 + 10 * std::cos(j)};
    const PlanePoint lower{x + 80 * std::sin(j), y + 100 + 10 * std::cos(j)};
    MoveAnchor(ringSprites[kInner][i], inner, depth);
    MoveAnchor(ringSprites[kUpper][i], upper, depth);
    if (arcs) SpawnShardsEx(10, kArcKind, upper.x, upper.y, inner.x, inner.y, 1.5f, 0.6f, depth, 8);
    MoveAnchor(ringSprites[kLower][i], lower, depth);
    if (arcs) {
      SpawnShardsEx(10, kArcKind, lower.x, lower.y, inner.x, inner.y, 1.5f, 0.6f, depth, 8);
      StartEffectSound(kSeArc);
    }
  }

  // The chance is 1 in 12 on each frame without power.
  if (!on && RandUnit() < 0.083333336f) {
    const nobra::Vec3 at = nobra::SpritePool[mainSprite].pos;
    for (int n = 0; n < 2; ++n) SpawnShards(16, kCrackleKind, at.x, at.y, 0.2f, 0.5f, kTwoPi * RandUnit());
    StartEffectSound(kSeCrackle);
  }

  if (c % 2 == 0) {
    const bool small = c % 4 == 0;
    SpawnFlicker(kDefColourGlow, mainSprite, small ? 1.0f : 2.0f);
    // The size alternates on every second frame: 1 and 2 with the power on, 0.5 and 1 with it off.
    const float spark = (on ? 2.0f : 1.0f) * (small ? 0.5f : 1.0f);
    for (const auto& row : ringSprites)
      for (uint32_t anchor : row) SpawnFlicker(kDefSpark, anchor, spark);
  }
  ++counter;
}

void OBJ_ELESWITCH::TestContacts() {
  // The cooldown is counted here and not in Update. After a hit the next 40 calls only count down,
  // and the one after them tests for contacts again.
  if (life != 0) {
    --life;
    return;
  }
  TestSpriteAgainstObjects(*this, mainSprite, ContactReply::Own);
}

void OBJ_ELESWITCH::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  const nobra::Sprite* theirs = nobra::GetSprite(static_cast<int32_t>(otherSprite));
  // life is tested again because one pass may report several attacks: the first sets it to 40, and
  // a second would otherwise flip the power straight back.
  if (life != 0 || !other || !theirs || !(theirs->collisionWord & kCatPlayerAttack)) return;
  if (!TogglesPower(other->attackKind())) return;
  state = 1 - state;
  SaveData.byte(kSaveBytePowerSwitchUsed) = 1;
  SaveData.byte(kSaveBytePowerOn) = static_cast<uint8_t>(state);
  // The power is saved before this, so the switch works without a dark zone too; an empty handle
  // only skips the fade.
  if (auto* zone = darkZone.getAs<OBJ_DARKZONE>()) zone->StartFade(static_cast<uint8_t>(state));
  life = kCooldownFrames;
  other->OnContact(this, otherSprite, ownSprite);
}
