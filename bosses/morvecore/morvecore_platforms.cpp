/*
 * Moves a core's platforms and keeps its two harmful circles on it. Each object holds a handle to
 * the core and reads the core's position again in its update. A platform sets its sprite first,
 * then takes its world position, frame movement and box from that sprite, so that they agree with
 * the picture. The circles test the player, while platforms test other objects and answer a
 * counted hit with a flash and a sound.
 */
#include "bosses/morvecore/morvecore_platforms.h"

#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_parts.h"
#include "core/map/map_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"

using namespace morvecore;

namespace {

constexpr uint32_t kWordPlatform = 0xa1804;
constexpr uint32_t kWordHazard = 0x10028;  // hurts the player, dash or not
constexpr float kBlendStep = 0.025f;       // a glide takes 40 frames
constexpr float kAnchorDistance = 80;      // world pixels from the core
constexpr float kPictureDistance = 38;     // the core picture's pixels
constexpr float kShake = 8;
constexpr float kPlatformDepth = 0.25f;
constexpr float kPictureHalfSize = 15;
constexpr int32_t kSeGuard = 26;

constexpr int32_t kShieldPower = 40;
constexpr float kShieldRadius = 100;
constexpr int32_t kFlashPower = 30;
constexpr int32_t kFlashFramesLeft = 60;
constexpr int32_t kBlue = 4;

constexpr nobra::ColorRGBA kWhite{1, 1, 1, 1};
constexpr nobra::ColorRGBA kBlueFlash{0, 0, 1, 1};

float SlotAngle(int32_t slot) { return static_cast<float>(slot) * kTwoPi / 6; }

}  // namespace

// ---- BOSS_MORVECORE_FLOOR ---------------------------------------------------------

BOSS_MORVECORE_FLOOR::BOSS_MORVECORE_FLOOR(int32_t platformSlot, BOSS_MORVECORE_CORE* owner)
    : WithHitTimers<OBJ_FLOORBASE>(1), slot(platformSlot), core(ObjRef::Of(owner)) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::CurrentPos = {0, 0, -0.35f};
  nobra::InitSprite(s, kDefPlatform, kWordPlatform, 1);
  SetSpriteAngle(s, SlotAngle(slot) + kPi / 6);
  power = 30;
  halfWidth = halfHeight = 13;
  // Placed round its core at once: the sprite as started stands on the ring's
  // centre, where the world position has no value.
  if (owner) {
    Place(*owner);
    x = WrapIntoRing(x, static_cast<float>(RingCircumference()));
    // Place measured the move from the unplaced x and y, so that first jump is cleared rather than
    // counted as platform movement.
    moveX = moveY = 0;
  }
}

// Works out both placements and mixes them by ringBlend. Slot 1 stands at 60 + 30 = 90 degrees, so
// its ring anchor is 80 world pixels along x from the core, and its place on an unturned picture
// is 38 times the picture's scale to the side. At a blend of 0.25 the picture's place counts for
// three quarters.
void BOSS_MORVECORE_FLOOR::Place(const BOSS_MORVECORE_CORE& owner) {
  const nobra::Sprite& picture = nobra::SpritePool[owner.mainSprite];
  const float cx = picture.pos.x, cy = picture.pos.y, ca = picture.angle, cs = picture.scale.x;
  const float a = SlotAngle(slot);
  const float b = ringBlend;

  const float wx = owner.x + kAnchorDistance * std::sin(a + kPi / 6);
  const float wy = owner.y + kAnchorDistance * std::cos(a + kPi / 6);
  const RingPoint p = ProjectToRing(wx, wy);
  const float phi = (1 - b) * ca + b * p.angle + a + kPi / 6;
  const float qx = cx + kPictureDistance * cs * std::sin(phi);
  const float qy = cy + kPictureDistance * cs * std::cos(phi);
  float jx = 0, jy = 0;
  // The shake enters the sprite's position before the world position is read back from it, so the
  // box and the frame's movement shake too.
  if (mode == kPlatformShake) {
    jy = (RandUnit() - 0.5f) * kShake * cs;
    jx = (RandUnit() - 0.5f) * kShake * cs;
  }

  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {(1 - b) * qx + b * p.screenX + jx, (1 - b) * qy + b * p.screenY + jy, kPlatformDepth};
  SetSpriteAngle(s, phi);
  const float scale = (1 - b) * cs + b * p.scale;
  s.scale = {scale, scale};
  // The world matrix is read just below, so it has to be brought up to date first.
  nobra::ComputeSpriteTransform(s, true);

  const float worldX = s.world.m[3][0], worldY = s.world.m[3][1];
  const PlanePoint at = ScreenToWorld(worldX, worldY);
  // Both moves need the old x and y, so they are taken before these are overwritten. The x move is
  // a wrapped difference, so crossing the ring's seam does not count as a trip round the whole
  // ring.
  moveX = WrapDeltaX(x, at.x);
  moveY = at.y - y;
  x = at.x;
  y = at.y;
  // The distance from the screen's centre over the ring radius is the ring's scale at this spot.
  // Dividing by it turns the sprite's size into world pixels: a sprite at the ring's scale gets a
  // half size of 15, one at half that scale 7.5. At the centre itself the box becomes 0 instead of
  // dividing by zero.
  const float distance = std::sqrt(worldX * worldX + worldY * worldY) / RingRadius();
  halfWidth = halfHeight = distance > 0 ? kPictureHalfSize * scale / distance : 0;
}

void BOSS_MORVECORE_FLOOR::Update() {
  x = WrapIntoRing(x, static_cast<float>(RingCircumference()));
  if (mode == kPlatformOut) ringBlend = ringBlend < 1 ? ringBlend + kBlendStep : 1;
  if (mode == kPlatformIn) ringBlend = ringBlend > 0 ? ringBlend - kBlendStep : 0;
  const auto* owner = core.getAs<BOSS_MORVECORE_CORE>();
  if (!owner) return;
  Place(*owner);
  if (flashFrames > 0) {
    nobra::Sprite& s = nobra::SpritePool[mainSprite];
    s.fadeFrames = 0;
    // Bit 1 of the count swaps the colour every two frames: 30 is blue, 29 and 28 white, 27 and 26
    // blue. Count 1 is white, so the platform is left in its plain colour.
    s.color = (flashFrames & 0x2) ? kBlueFlash : kWhite;
    flashFrames -= 1;
  }
}

void BOSS_MORVECORE_FLOOR::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (TakeCoreHit(*this, other, otherSprite)) StartEffectSound(kSeGuard);
}

void BOSS_MORVECORE_FLOOR::TestContacts() {
  // A cooldown of 10 skips ten passes, and the eleventh tests again.
  if (hitCooldown != 0) {
    hitCooldown -= 1;
    return;
  }
  TestObjectsUntilStruck(*this, hitCooldown);
}

// ---- BOSS_MORVECORE_SHIELD ----------------------------------------------------------

BOSS_MORVECORE_SHIELD::BOSS_MORVECORE_SHIELD(BOSS_MORVECORE_CORE* owner) : ESHOT_OBJ(1), core(ObjRef::Of(owner)) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  if (owner) {
    x = owner->x;
    y = owner->y;
  }
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, 0};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitPoint, kWordHazard, 0);
  SetSpriteAngle(s, at.angle);
  s.scale = {40 * at.scale, 40 * at.scale};
  power = kShieldPower;
  knockbackX = 8;
  knockbackY = -4;
  stunFrames = 60;
}

void BOSS_MORVECORE_SHIELD::Update() {
  const auto* owner = core.getAs<BOSS_MORVECORE_CORE>();
  if (!owner || owner->life <= 0) {
    alive = 0;
    return;
  }
  x = owner->x;
  y = owner->y;
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {at.screenX, at.screenY, 0};
  SetSpriteAngle(s, at.angle);
  s.scale = {60 * at.scale, 60 * at.scale};
  if (counter % 2 == 0) {
    for (int32_t k = 0; k < 6; ++k) {
      // Side k joins the corners 30 degrees either side of k x 60. For k = 0 they lie at x + 50
      // and x - 50, both at y + 86.6.
      const float t = SlotAngle(k);
      SpawnShardsEx(6, kBlue, x + kShieldRadius * std::sin(t + kPi / 6), y + kShieldRadius * std::cos(t + kPi / 6),
                    x + kShieldRadius * std::sin(t - kPi / 6), y + kShieldRadius * std::cos(t - kPi / 6), 3.0f, 0.7f,
                    0.2f, 4);
    }
  }
  counter += 1;
}

void BOSS_MORVECORE_SHIELD::TestContacts() { TestPlayerContact(*this); }

// ---- BOSS_MORVECORE_FLASH ---------------------------------------------------------

BOSS_MORVECORE_FLASH::BOSS_MORVECORE_FLASH(BOSS_MORVECORE_CORE* owner) : ESHOT_OBJ(1), core(ObjRef::Of(owner)) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  if (owner) {
    x = owner->x;
    y = owner->y;
  }
  nobra::CurrentPos = {0, 0, 0};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitPoint, kWordHazard, 1);
  s.color.a = 0;
  // The target colour and the fade are set as well, so that no fade brings the alpha back.
  s.targetColor = s.color;
  s.fadeFrames = 0;
  s.scale = {120, 120};
  s.parent = owner ? static_cast<int32_t>(owner->mainSprite) : 0;
  power = kFlashPower;
  knockbackX = -15;
  knockbackY = -4;
  stunFrames = 120;
  counter = kFlashFramesLeft;
}

void BOSS_MORVECORE_FLASH::Update() {
  if (const auto* owner = core.getAs<BOSS_MORVECORE_CORE>()) {
    x = owner->x;
    y = owner->y;
  }
  // The count runs down even when the core is gone, with x and y left at their last values; the
  // 60th update ends the flash.
  counter -= 1;
  if (counter <= 0) alive = 0;
}

void BOSS_MORVECORE_FLASH::TestContacts() { TestPlayerContact(*this); }
