/*
 * Builds the wall's head and chain, notices the blow that makes it retract and draws its electric
 * effects. The constructor picks the starting state; TestContacts leads to OnContact, which moves
 * a live wall to kRetracting, and Update then runs Retract on each call until that sets
 * kRetracted. The anchor stays at the head, while x, y and the half sizes describe the box round
 * head and chain and change together, so code that wants the head must use the anchor. The saved
 * power is read once for the state and again in Update for the effects.
 */
#include "objects/obj_elewall.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/bursts.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"

namespace {

constexpr int32_t kDefHead = 247;
constexpr int32_t kDefHeadAlwaysOn = 252;
constexpr int32_t kDefSegment = 249;
constexpr int32_t kDefTip = 251;
constexpr int32_t kDefSpark = 306;
constexpr uint32_t kWordHead = kWordStopFloor;  // a floor that reacts to attacks
constexpr float kHeadDepth = 0.4f;
constexpr int32_t kSeCrackle = 42;
constexpr nobra::ColorRGBA kWhite{1, 1, 1, 1};
constexpr nobra::ColorRGBA kRed{1, 64.0f / 255, 64.0f / 255, 1};

bool PowerOn() { return SaveData.byte(kSaveBytePowerOn) != 0; }

bool Retracts(int32_t kind, bool alwaysOn) {
  if (alwaysOn) return kind == kAttackPlasmaBeam;
  switch (kind) {
    case kAttackSlash:
    case kAttackSealBreaker:
    case kAttackKnife:
    case kAttackCross:
    case kAttackPlasmaBeam:
    case kAttackCrossCompanion:
    case kAttackPlasmaBurst:
      return true;
    default:
      return false;
  }
}

// Where world offset (dx, dy) from a point lands in the frame of a sprite
// standing at that point: along the ring and across it.
nobra::Vec3 LocalOffset(float dx, float dy, float z) {
  // Follows the ring's own curve: dx becomes an angle, and 40 px of dy multiply the radius by
  // RingGrowth() once. Taking the radius off again makes a zero offset land on 0, 0. Without a
  // positive radius the offset is returned flat, which also avoids dividing by zero.
  const float radius = RingRadius();
  if (!(radius > 0)) return {dx, dy, z};
  const float a = dx / radius;
  const float r = radius * std::pow(RingGrowth(), dy / 40);
  return {std::sin(a) * r, std::cos(a) * r - radius, z};
}

// Multiplies what lies below by the picture's colour and adds it back.
void SetBrighten(nobra::Sprite& s) {
  s.srcBlend = nobra::kBlendDestColor;
  s.dstBlend = nobra::kBlendOne;
}

}  // namespace

// The base gets one hit sprite for the head and one per segment. segmentCount is taken back from
// hitSpriteCount, so a zero or negative argument gives a head alone and not a huge unsigned count.
OBJ_ELEWALL::OBJ_ELEWALL(float tileX, float tileY, int32_t orient, int32_t segments, uint8_t always)
    : OBJ_FLOORBASE(segments > 0 ? static_cast<uint32_t>(segments) + 1 : 1),
      alwaysOn(always),
      orientation(orient),
      segmentCount(hitSpriteCount - 1),
      anchorX(tileX * 40 + 20),
      anchorY(tileY * 40 + 20) {
  x = anchorX;
  y = anchorY;
  if (!AcquireMainSprite(true)) return;
  hitSprites[0] = mainSprite;
  const int32_t turn = orientation & 1;
  StartSpriteOnRing(mainSprite, (alwaysOn ? kDefHeadAlwaysOn : kDefHead) + turn, kWordHead, x, y, kHeadDepth);
  // Decided once: an ordinary wall built with the power off is kDead, and switching the power on
  // later lets its tip glow but does not make TestContacts look at it.
  state = PowerOn() || alwaysOn ? kLive : kDead;
  const float chain = 10.0f * static_cast<float>(segmentCount);
  // With 3 segments chain is 30: the half length is 50 and the centre moves 30 px off the head
  // below, so the box runs from 20 px behind the head's centre to 80 px along the chain, where the
  // last segment, centred at 70, ends.
  halfWidth = Across() ? chain + 20 : 20;
  halfHeight = Across() ? 20 : chain + 20;

  for (uint32_t i = 0; i < segmentCount; ++i) {
    const int32_t sprite = nobra::AllocSprite();
    if (sprite == 0) {
      errorFlag = 1;
      alive = 0;
      return;
    }
    hitSprites[i + 1] = static_cast<uint32_t>(sprite);
    const float step = 30.0f + 20.0f * static_cast<float>(i);
    const float depth = 0.401f + 0.001f * static_cast<float>(i);
    nobra::InitSpriteAt(sprite, kDefSegment + turn, kWordFloor, 1);
    PlaceSpriteOnRing(hitSprites[i + 1], Across() ? anchorX - step : anchorX, Across() ? anchorY : anchorY + step,
                      depth);
  }
  // Has to follow the start of the head's sprite, which used x and y while they were still the
  // head's position.
  if (Across())
    x = anchorX - chain;
  else
    y = anchorY + chain;
}

void OBJ_ELEWALL::Update() {
  const int32_t c = counter;
  if (state == kRetracting) Retract();
  ShowSparks(c);
  ++counter;
}

// The far end of the box comes 2 px a frame toward the head, gathering the
// segments it passes.
void OBJ_ELEWALL::Retract() {
  // Moving the centre by 1 px and taking 1 px off the half size keeps the head's edge 20 px past
  // the anchor and brings the far edge in by 2. A wall of 3 segments starts at a half length of 50
  // and reaches 20 after 30 frames.
  float& centre = Across() ? x : y;
  float& half = Across() ? halfWidth : halfHeight;
  centre += Across() ? 1.0f : -1.0f;
  half = Across() ? anchorX - x + 20 : y - anchorY + 20;
  if (half <= 20) state = kRetracted;
  // Finds the first segment the far end has reached; that one and those after it are placed 10 px
  // inside the end. In a wall of 3, a half length of 40 gives floor(1.99) = 1, so segments 1 and 2
  // sit 50 px from the head while segment 0 keeps its place at 30. At 20 the result is -1, raised
  // to 0; the signed type keeps it from wrapping.
  const auto gathered = static_cast<int64_t>(std::floor((half - 20.1f) / 10));
  for (int64_t i = gathered < 0 ? 0 : gathered; i < static_cast<int64_t>(segmentCount); ++i) {
    const float depth = 0.401f + 0.001f * static_cast<float>(i);
    const uint32_t sprite = hitSprites[static_cast<size_t>(i) + 1];
    if (Across())
      PlaceSpriteOnRing(sprite, x - half + 10, y, depth);
    else
      PlaceSpriteOnRing(sprite, x, y + half - 10, depth);
  }
}

void OBJ_ELEWALL::ShowSparks(int32_t c) {
  const float turn = Across() ? -kPi / 2 : 0;
  const bool struck = state == kRetracting || state == kRetracted;
  const auto tip = [this](float along, float across, float z) {
    return Across() ? LocalOffset(10 + along, -11 + across, z) : LocalOffset(-11 + across, -10 + along, z);
  };
  // Local depths count from the head, so taking off kHeadDepth puts the effects at depths 0.2 and
  // 0.1.
  const float zGlow = 0.2f - kHeadDepth;
  const float zBack = 0.1f - kHeadDepth;

  // Decorations on the head hold their alpha (no fade).
  const auto onHead = [this](int32_t frames, int32_t def, nobra::Vec3 at, float angle, float scale, float alpha) {
    return SpawnChildEffect({.frames = frames,
                             .def = def,
                             .parent = mainSprite,
                             .local = at,
                             .angle = angle,
                             .scale = {scale, scale},
                             .alpha = alpha,
                             .fadeFrames = 0});
  };
  // Called on even counts only, and each picture lasts 2 frames, so the glow is full at counts 0
  // and 1 and faint at 2 and 3.
  const auto tipGlow = [&] {
    if (nobra::Sprite* s = onHead(2, kDefTip, tip(0, 0, zGlow), turn, 1, c % 4 == 0 ? 1.0f : 0.2f)) {
      const nobra::ColorRGBA tint = struck ? kRed : kWhite;
      s->color = {tint.r, tint.g, tint.b, s->color.a};
    }
  };
  const auto secondTip = [&] {
    if (nobra::Sprite* s = onHead(2, kDefTip, tip(0, 0, zBack), turn, 1, 1)) {
      s->color = kRed;
      SetBrighten(*s);
    }
  };
  // The random point: along the chain by up to 3 px, across it by up to 4.
  const auto randomTip = [&] {
    // r1 moves the point in x and r2 in y for both orientations; only the spreads change places, 6
    // px along the chain and 8 across it.
    const float r1 = RandUnit() - 0.5f;
    const float r2 = RandUnit() - 0.5f;
    return Across() ? tip(r1 * 6, r2 * 8, zGlow) : tip(r2 * 6, r1 * 8, zGlow);
  };
  const auto crackle = [&](nobra::Vec3 at, int32_t def, int32_t kind) {
    // Losing 0.0625 of its scale per frame, a sixteenth, takes the picture from 1 to 0 in its 16
    // frames.
    if (nobra::Sprite* s = onHead(16, def, at, 0, 1, 1))
      nobra::SetSpriteScale(*s, std::nullopt, nobra::Vec2{-0.0625f, -0.0625f}, nobra::Vec2{0, 0});
    // The shards are given coordinates in the head's frame, so their parent sprite must be hung on
    // the head to land at the tip; 0 means there is nothing to hang.
    const int32_t parent = SpawnShards(8, kind, at.x, at.y, zGlow, 0.5f, kTwoPi * RandUnit());
    if (parent != 0) {
      nobra::SpritePool[parent].parent = static_cast<int32_t>(mainSprite);
      nobra::SpritePool[parent].scale = {1, 1};
    }
    StartEffectSound(kSeCrackle);
  };

  if (alwaysOn) {
    // An intact always-on wall crackles only while the power is on, but a struck one glows red
    // whatever the power.
    if (!struck) {
      if (!PowerOn()) return;
      const nobra::Vec3 at = randomTip();
      if (RandUnit() < 0.05f) crackle(at, kDefSpark, 4);
    } else {
      if (c % 2 == 0) {
        tipGlow();
        secondTip();
      }
      if (RandUnit() < 0.05f) crackle(randomTip(), kDefColourGlow, 0);
    }
    return;
  }
  // An ordinary wall shows no effects without power, even while it retracts.
  if (!PowerOn()) return;
  if (c % 2 == 0) {
    tipGlow();
    if (struck) secondTip();
  }
  if (state == kLive && c % 4 == 0) {
    if (nobra::Sprite* s = onHead(2, kDefLight, tip(0, 0, zBack), 0, 2, 1)) SetBrighten(*s);
  }
}

void OBJ_ELEWALL::TestContacts() {
  // OnContact does not look at the state, so this guard is what keeps a dead or already struck
  // wall from being set retracting here.
  if (state != kLive) return;
  for (uint32_t i = 0; i < hitSpriteCount; ++i) TestSpriteAgainstObjects(*this, hitSprites[i], ContactReply::Own);
}

void OBJ_ELEWALL::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  const nobra::Sprite* theirs = nobra::GetSprite(static_cast<int32_t>(otherSprite));
  if (!other || !theirs || !(theirs->collisionWord & kCatPlayerAttack)) return;
  if (!Retracts(other->attackKind(), alwaysOn != 0)) return;
  state = kRetracting;
  life = 0;
  // Reached only for an accepted attack. The sprites change places because the attack now sees its
  // own sprite first.
  other->OnContact(this, otherSprite, ownSprite);
}
