/*
 * Runs a breakable column of blocks, the debris it sheds and the beams it fires, placed in world
 * coordinates and drawn on the ring through ProjectToRing. The column's Update follows one frame
 * counter that widens it, makes it solid, fires the volley and fades it; blows on it lower life,
 * which the next Update turns into a break. Its position hangs on baseY, the column's top, and the
 * box centre y is worked out from that and the number of blocks left. A beam reads its column's
 * position and height until it launches, while debris is on its own once spawned.
 */
#include "bosses/morvecore/morvecore_cyan.h"

#include <cmath>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_parts.h"
#include "core/map/map_chip.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "player/my_status.h"

using namespace morvecore;

namespace {

constexpr int32_t kDefHitCircle = 300;
constexpr int32_t kDefBeam = 302;
constexpr uint32_t kWordColumn = 0x11004;
constexpr uint32_t kWordBlock = 0x20004;
constexpr uint32_t kWordBeamFlying = 0x30008;
constexpr float kColumnDepth = 0.16f;
constexpr int32_t kBreakDamage = 300;
constexpr int32_t kBlocksPerBreak = 6;
constexpr float kBlockHeight = 20;
constexpr float kGravity = 0.4f;
constexpr float kHardLanding = 2;
constexpr int32_t kVolleyAt = 359;
constexpr int32_t kSolidEnd = 419;
constexpr int32_t kFading = 1000;
constexpr int32_t kGone = 1020;
constexpr int32_t kChipFrames = 64;

constexpr int32_t kSeBlock = 17;
constexpr int32_t kSeFlame = 21;
constexpr int32_t kSeLasers = 24;
constexpr int32_t kSeStep = 47;

constexpr int32_t kBurstStart = 100000;
constexpr int32_t kShotFlight = 300;

constexpr nobra::ColorRGBA kRed{1, 0, 0, 1};
constexpr nobra::ColorRGBA kWhite{1, 1, 1, 1};

// Blocks are counted from the top down, so index 0 is the top and 23 the foot, with even and odd
// alternating between. Break later gives whichever block has become the lowest kDefObeliskBottom
// instead.
int32_t BlockDef(int32_t i) {
  if (i == 0) return kDefObeliskTop;
  if (i == BOSS_MORVECORE_C_OBERISK::kBlocks - 1) return kDefObeliskLast;
  return i % 2 == 0 ? kDefObeliskEven : kDefObeliskOdd;
}

bool InCyanRound(uint8_t state) { return StateWithin(state, 40, 46); }

}  // namespace

namespace morvecore {

bool CrushPlayer(OBJ_STATUS& block) {
  // A collision word holds two 16-bit halves, and each side's upper half must share a bit with the
  // other's lower half. Shifting by 16 either way lines up both pairs against the player's word:
  // 0x11004 gives 0x1 for the lower half and 0x10040000 for the upper.
  const uint32_t own = nobra::SpritePool[block.mainSprite].collisionWord;
  const uint32_t player = nobra::SpritePool[kPlayerPictureSprite].collisionWord;
  if (!(player & (own >> 16)) || !(player & (own << 16))) return false;
  const OBJ_STATUS& box = gamePlayer.moveBox;
  constexpr float kMargin = 0.00001f;
  // The ring closes on itself, so the sideways distance goes through WrapDeltaX. The margin keeps
  // rounding from turning an overlap of exactly 4 pixels into a hit.
  if (std::fabs(WrapDeltaX(block.x, box.x)) >= block.halfWidth + box.halfWidth - 4 - kMargin) return false;
  if (std::fabs(block.y - box.y) >= block.halfHeight + box.halfHeight - 8 - kMargin) return false;
  gamePlayer.TakeHit(&block, kPlayerBody, block.mainSprite);
  return true;
}

}  // namespace morvecore

// ---- BOSS_MORVECORE_C_OBERISK ----------------------------------------------------

BOSS_MORVECORE_C_OBERISK::BOSS_MORVECORE_C_OBERISK(float topX, float topY, BOSS_MORVECORE* owner)
    : WithHitTimers<OBJ_FLOORBASE>(kBlocks), director(ObjRef::Of(owner)), baseX(topX), baseY(topY) {
  if (!AcquireMainSprite()) return;
  const RingPoint at = ProjectToRing(baseX, baseY);
  nobra::CurrentPos = {at.screenX, at.screenY, kColumnDepth};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefHitCircle, kWordColumn, 0);
  SetSpriteAngle(s, at.angle);
  // It widens into view over 20 frames.
  nobra::SetSpriteScale(s, nobra::Vec2{0, at.scale}, nobra::Vec2{at.scale / 20, 0}, nobra::Vec2{at.scale, at.scale});
  nobra::ComputeSpriteTransform(s, true);
  life = kBreakDamage;
  power = 30;
  // Starting 20 below zero makes the widening end as counter reaches 0, the frame in which Update
  // sets state 1 and lets the column drop.
  counter = -20;
  x = baseX;
  y = baseY + kBlockHeight * kBlocks / 2;
  halfWidth = 0;
  // The box leaves out 20 pixels at each end: 24 blocks stand 480 pixels tall, y lies 240 below
  // the top and halfHeight is 220. Update keeps the same rule, so 18 blocks give 160.
  halfHeight = kBlockHeight * kBlocks / 2 - 20;
  const float radius = RingRadius();
  for (int32_t i = 0; i < kBlocks; ++i) {
    const int32_t index = nobra::AllocSprite();
    if (index == 0) {
      // Later code indexes hitSprites for every standing block without a check, so a column that
      // could not get all its sprites must not live on.
      alive = 0;
      return;
    }
    hitSprites[static_cast<size_t>(i)] = static_cast<uint32_t>(index);
    const RingPoint p = ProjectToRing(0, kBlockHeight * static_cast<float>(i) + 10);
    // Each block is centred in its 20 pixel slot, at 10 for the first and 470 for the last. Taking
    // the radius off turns the ring position into an offset from the parent sprite, so moving the
    // parent moves the whole column.
    nobra::CurrentPos = {p.screenX, p.screenY - radius, 0};
    nobra::Sprite& block = nobra::SpritePool[index];
    nobra::InitSprite(block, BlockDef(i), kWordBlock, 1);
    block.parent = static_cast<int32_t>(mainSprite);
    block.scale = {p.scale, p.scale};
  }
}

// Clearing fadeFrames makes the new colour hold. Break passes alpha 0 to hide a block, whose
// sprite stays allocated so that the other indices do not shift.
void BOSS_MORVECORE_C_OBERISK::SetBlockColour(int32_t block, nobra::ColorRGBA colour) {
  nobra::Sprite& s = nobra::SpritePool[hitSprites[static_cast<size_t>(block)]];
  s.color = colour;
  s.targetColor = {colour.r, colour.g, colour.b, 0};
  s.fadeFrames = 0;
}

// Takes blocks off the bottom while baseY, the top, stays put. A full column survives three
// breaks, going from 24 to 18, 12 and 6, and the fourth ends it. Damage beyond what was needed is
// lost, because life is set afresh and not added to.
bool BOSS_MORVECORE_C_OBERISK::Break() {
  for (int32_t j = 0; j < kBlocksPerBreak; ++j) {
    const float lowest = baseY + kBlockHeight * static_cast<float>(blocks) - kBlockHeight - 20 * static_cast<float>(j);
    for (int32_t n = 0; n < 3; ++n) {
      const float cy = lowest + (RandUnit() - 0.5f) * 10;
      const float cx = baseX + (RandUnit() - 0.5f) * 30;
      SpawnObject<BOSS_MORVECORE_C_BLOCKCHIP>(cx, cy);
    }
    blocks -= 1;
    if (blocks <= 0) {
      // The topmost block is handled apart because no block is left above it to become the new
      // foot; blocks - 1 would be a negative index.
      SetBlockColour(0, {1, 1, 1, 0});
      return false;
    }
    SetBlockColour(blocks, {1, 1, 1, 0});
    nobra::SetSpriteDef(nobra::SpritePool[hitSprites[static_cast<size_t>(blocks - 1)]], kDefObeliskBottom);
  }
  life = kBreakDamage;
  return true;
}

void BOSS_MORVECORE_C_OBERISK::FireVolley() {
  // Each beam gets its own 40 pixel band, the first starting 20 below the top. With 24 blocks k
  // runs from 0 to 10, eleven beams, the last at most 460 down a column of 480; with 6 blocks
  // there are two.
  for (int32_t k = 0; 2 * k + 1 < blocks - 2; ++k) {
    const float angle = RandUnit() * kTwoPi;
    const float offsetY = 20 + 40 * static_cast<float>(k) + RandUnit() * 40;
    const float offsetX = (RandUnit() - 0.5f) * 20;
    SpawnObject<BOSS_MORVECORE_C_OBERISK_SHOT>(offsetX, offsetY, angle, this);
  }
}

void BOSS_MORVECORE_C_OBERISK::Update() {
  // After the last block breaks, Update returns early and the object ends here one frame later,
  // before a height of zero can reach the code below.
  if (blocks <= 0) {
    alive = 0;
    return;
  }
  if (life <= 0 && !Break()) return;
  if (counter <= 0) {
    halfWidth = static_cast<float>(counter + 20);
    if (counter == 0) state = 1;
  }
  if (state == 1) fallSpeed += kGravity;
  baseY += fallSpeed;
  y = baseY + 10 * static_cast<float>(blocks);
  // Gravity is added even at rest, so a standing column sinks 0.4 each frame and is pushed back
  // out. That stays under kHardLanding; the sound and quake need about five frames of free fall.
  // It is also what makes the column drop when a break lifts its foot off the floor.
  const BoxMapHit floor = CollideBoxWithMap(*this, CHIP_ENEMY);
  if (floor.hit) {
    baseY += floor.pushOutY;
    if (fallSpeed >= kHardLanding) {
      StartEffectSound(kSeStep);
      SCREEN_QUAKE = {2.0f, 20};
    }
    fallSpeed = 0;
  }
  moveX = 0;
  moveY = fallSpeed;
  const RingPoint at = ProjectToRing(baseX, baseY);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos.x = at.screenX;
  s.pos.y = at.screenY;
  // Outside this range SetSpriteScale is animating the width, and writing the scale here would
  // undo it.
  if (counter >= 0 && counter < kFading) s.scale = {at.scale, at.scale};
  y = 10 * static_cast<float>(blocks) + baseY;
  halfHeight = 10 * static_cast<float>(blocks) - 20;
  // The beams charge for 60 frames, and 359 + 60 is kSolidEnd, so the volley launches as the
  // column begins to fade.
  if (counter == kVolleyAt && blocks >= 4) FireVolley();

  const int32_t was = counter;
  counter += 1;
  if (was == kSolidEnd) counter = kFading;
  // Leaving the round forces the fade at any age, even while the column is still widening. The
  // kFading test comes after both jumps, so the narrowing starts in the same frame, and only once,
  // as the next frame counts 1001.
  if (counter < kFading && !InCyanRound(FightStateOf(director))) counter = kFading;
  if (counter == kFading) {
    state = 0;
    nobra::SetSpriteScale(s, nobra::Vec2{at.scale, at.scale}, nobra::Vec2{-at.scale / 20, 0}, nobra::Vec2{0, at.scale});
  }
  if (counter > kFading) halfWidth = static_cast<float>(kGone - counter);
  if (counter == kGone || OutsideMapRows(baseY)) alive = 0;
  if (hitCooldown != 0) hitCooldown -= 1;
  if (flashFrames != 0) {
    // Only the blocks still standing: the broken ones stay hidden.
    for (int32_t i = 0; i < blocks; ++i) {
      nobra::Sprite& block = nobra::SpritePool[hitSprites[static_cast<size_t>(i)]];
      block.fadeFrames = 0;
      // Bit 1 switches every two frames, and the last flash frame, 1, is white, so no block is
      // left red.
      block.color = (flashFrames & 0x2) ? kRed : kWhite;
    }
    flashFrames -= 1;
  }
}

void BOSS_MORVECORE_C_OBERISK::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (TakeCoreHit(*this, other, otherSprite)) life -= other->power;
}

void BOSS_MORVECORE_C_OBERISK::TestContacts() {
  // State 0 covers both the widening and the fading, when the column neither crushes nor can be
  // struck.
  if (state == 0) return;
  CrushPlayer(*this);
  TestObjectsUntilStruck(*this, hitCooldown);
}

// ---- BOSS_MORVECORE_C_BLOCKCHIP ---------------------------------------------------

BOSS_MORVECORE_C_BLOCKCHIP::BOSS_MORVECORE_C_BLOCKCHIP(float chipX, float chipY) {
  x = chipX;
  y = chipY;
  halfWidth = halfHeight = 4;
  if (!AcquireMainSprite()) return;
  velocityX = (RandUnit() - 0.5f) * 3;
  // Between -3 and -1, so a chip first hops upward before gravity takes over.
  velocityY = (RandUnit() - 1.5f) * 2;
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, 0.41f};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, kDefBlockChip, 0, 1);
  SetSpriteAngle(s, RandUnit() * kTwoPi);
  s.spin = (RandUnit() - 0.5f) * 0.5f;
  nobra::FadeSpriteAlpha(s, kChipFrames, 1, 0);
  s.scale = {at.scale, at.scale};
  StartEffectSound(kSeBlock);
}

void BOSS_MORVECORE_C_BLOCKCHIP::Update() {
  // The axes are moved and tested one at a time, so a hit after the sideways step turns velocityX
  // and one after the vertical step bounces with two thirds of the speed. Moving both first would
  // hide which one to reverse.
  x += velocityX;
  const BoxMapHit side = CollideBoxWithMap(*this, CHIP_PLAYER);
  if (side.hit) {
    x += side.pushOutX;
    velocityX = -velocityX;
  }
  if (velocityY < 12) velocityY += kGravity;
  y += velocityY;
  const BoxMapHit floor = CollideBoxWithMap(*this, CHIP_PLAYER);
  if (floor.hit) {
    y += floor.pushOutY;
    velocityY *= -2.0f / 3;
  }
  const RingPoint at = ProjectToRing(x, y);
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  s.pos = {at.screenX, at.screenY, 0.3f};
  s.scale = {at.scale, at.scale};
  counter += 1;
  if (counter >= kChipFrames) alive = 0;
}

// ---- BOSS_MORVECORE_C_OBERISK_SHOT -----------------------------------------------

BOSS_MORVECORE_C_OBERISK_SHOT::BOSS_MORVECORE_C_OBERISK_SHOT(float fromX, float fromY, float angle,
                                                             BOSS_MORVECORE_C_OBERISK* owner)
    : ESHOT_OBJ(1), offsetX(fromX), offsetY(fromY), obelisk(ObjRef::Of(owner)) {
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  if (owner) {
    x = owner->baseX + offsetX;
    y = owner->baseY + offsetY;
  }
  const RingPoint at = ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, 0.15f};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The collision word stays 0 during the charge; Update sets the flying one at counter 0.
  nobra::InitSprite(s, kDefBeam, 0, 1);
  SetSpriteAngle(s, at.angle + angle);
  s.scale = {2 * at.scale, 2 * at.scale};
  nobra::FadeSpriteAlpha(s, 30, 0, 1);
  SetAdditive(s);
  power = 20;
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  counter = -60;
}

void BOSS_MORVECORE_C_OBERISK_SHOT::Update() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (state == 0) {
    if (counter < 0) {
      // A block broken off or an obelisk gone takes the charge with it.
      const auto* owner = obelisk.getAs<BOSS_MORVECORE_C_OBERISK>();
      // offsetY is measured from the top, which a break leaves in place. With 18 blocks left, 360
      // pixels, a beam at 400 ends without a burst while one at 300 stays and follows the column
      // down.
      if (!owner || owner->blocks <= 0 || offsetY > kBlockHeight * static_cast<float>(owner->blocks)) {
        alive = 0;
        return;
      }
      x = owner->baseX + offsetX;
      y = owner->baseY + offsetY;
      const RingPoint at = ProjectToRing(x, y);
      s.pos = {at.screenX, at.screenY, 0.15f};
      s.scale = {at.scale, at.scale};
    }
    if (counter == 0) {
      StartEffectSound(kSeLasers);
      s.collisionWord = kWordBeamFlying;
    }
    if (counter >= 0) {
      // In flight the sprite's own speed carries the beam over the screen and the world position
      // is read back from it, the reverse of the charge. m is the distance from the screen centre
      // in ring radii: halfway in, the beam is half as large and its speed is 4 instead of 8.
      const PlanePoint at = ScreenToWorld(s.pos.x, s.pos.y);
      x = at.x;
      y = at.y;
      const float m = std::hypot(s.pos.x, s.pos.y) / RingRadius();
      s.scale = {m, 3 * m != 0 ? 3 * m : m};
      s.speed = 8 * m;
      s.speedDelta = s.speedTarget = 0;
      if (nobra::Sprite* after = SpawnEffectCopy(mainSprite, 10)) {
        nobra::FadeSpriteAlpha(*after, 10, 0.3f, 0);
        after->speed = after->speedDelta = after->speedTarget = 0;
      }
    }
    // This also runs during the charge, so a beam carried into a wall bursts before it launches.
    if (MapPointHits(x, y, CHIP_ENEMYSHOT) || counter == kShotFlight) state = 1;
    counter += 1;
    return;
  }
  // The jump to 100000 makes this set-up run once, as a flight never counts past 301. The burst
  // then ends 30 frames later, when the fade and the shrinking are done.
  if (counter < kBurstStart) {
    counter = kBurstStart;
    StartEffectSound(kSeFlame);
    const float k = s.scale.x;
    for (int32_t n = 0; n < 10; ++n) {
      nobra::Sprite* spark = SpawnAttachedEffect(30, kDefBeam, 0, {s.pos.x, s.pos.y, 0.2f});
      if (!spark) continue;
      const float size = (RandUnit() * 0.6f + 0.4f) * k;
      nobra::SetSpriteScale(*spark, nobra::Vec2{size, size}, nobra::Vec2{-size / 30, -size / 30}, nobra::Vec2{0, 0});
      SetSpriteAngle(*spark, RandUnit() * kTwoPi);
      const float v = (RandUnit() * 8 + 2) * k;
      spark->speed = v;
      // A spark loses a twentieth of its starting speed each frame, so it stops after 20 frames
      // and drifts back for its last 10.
      spark->speedDelta = -v / 20;
      spark->speedTarget = -v;
    }
    nobra::FadeSpriteAlpha(s, 30, 1, 0);
    nobra::SetSpriteScale(s, std::nullopt, nobra::Vec2{-s.scale.x / 30, -s.scale.y / 30}, nobra::Vec2{0, 0});
    s.speed = s.speedDelta = s.speedTarget = 0;
  }
  if (counter == kBurstStart + 30) alive = 0;
  counter += 1;
}

void BOSS_MORVECORE_C_OBERISK_SHOT::OnContact(OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (Categories(CollisionWordOf(otherSprite)) & (kCatPlayerBody | kCatPlayerAttack)) state = 1;
}

void BOSS_MORVECORE_C_OBERISK_SHOT::TestContacts() { TestContactsUntilSpent(*this); }
