/*
 * Picks targets for a two-barrelled cannon, fires it on a fixed cycle and flies its shots. On an
 * update the cannon keeps or looks up a target sprite for each barrel, turns the barrels in the
 * first part of the cycle, then holds them still while Fire spawns the shots and their muzzle
 * effects. A shot gets its place and angle once and has no link back to the cannon. Its fuse and
 * the map only set its state; the next update then swaps it for a fading copy.
 */
#include "bosses/observer/observer_flak.h"

#include <cmath>

#include "bosses/observer/observer.h"
#include "bosses/observer/observer_conversation.h"
#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/contact_index.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/plane_shot.h"
#include "engine/matrix.h"
#include "engine/sprite.h"
#include "engine/sprite_hit.h"

namespace {

constexpr float kBaseDepth = 0.6f;
constexpr float kBarrelAY = -49;
constexpr float kBarrelBY = -19;
constexpr float kGrey = 192 / 255.0f;
constexpr float kTurnStep = kPi / 100;
// Turning covers phases 0 to 49, so a barrel swings at most 50 * pi/100, a quarter turn, in one
// cycle. A target right behind it takes two cycles, and the shots of the first go out at the angle
// reached so far.
constexpr int32_t kTurnUntil = 50;
// Phases of the cycle that fire, with each shot's sideways offset.
constexpr struct {
  int32_t phase;
  float offset;
} kShots[] = {{59, -8}, {69, 8}, {79, 0}};
constexpr float kMuzzleY = 55;
// A target farther than barrel A's by this factor is barrel B's.
constexpr float kBeyondA = 1.000001f;

constexpr int32_t kDefShot = 317;
constexpr uint32_t kWordShot = 0x10088;  // an enemy shot the blocks react to
constexpr float kShotSpeed = 12;
constexpr int32_t kShotPower = 10;
constexpr int32_t kShotFuse = 90;
constexpr int32_t kShotEnding = 1;
constexpr int32_t kShotFadeFrames = 60;
constexpr int32_t kTrailFrames = 10;

constexpr int32_t kMuzzleFrames = 16;
constexpr int32_t kDefMuzzleCore = 307;
constexpr int32_t kDefMuzzleRing = 302;
constexpr int32_t kDefMuzzleSmoke = 335;
constexpr int32_t kBlendDarken = 3;  // destination colour by source alpha

// A point of the sprite's local frame carried through its world matrix.
nobra::Vec2 LocalToPlane(const nobra::Sprite& s, float localX, float localY) {
  // The offset is the first factor, so the sprite's own scale and rotation act on it before its
  // position is added. The matrix is used as last computed; a later change of pos or angle alone
  // does not show here.
  const nobra::Matrix m = nobra::multiply(nobra::translationMatrix(localX, localY, 0), s.world);
  return {m.m[3][0], m.m[3][1]};
}

// A stored index can outlive its target: the sprite may be freed, switched off or lose its target
// bit. Update therefore asks this again each frame before it relies on an index.
bool IsTarget(uint32_t sprite) {
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  return sprite != 0 && s && s->active && (s->collisionWord & nobra::kTargetBit);
}

// Angles count from +y toward +x: a target straight along +y gives 0, one straight along +x gives
// pi/2. Both indexes go into the pool unchecked, so Update must return first when there is no
// target.
float AimFrom(uint32_t barrel, uint32_t target) {
  const nobra::Sprite& b = nobra::SpritePool[barrel];
  const nobra::Sprite& t = nobra::SpritePool[target];
  return std::atan2(t.pos.x - b.pos.x, t.pos.y - b.pos.y);
}

// A barrel turns toward its aim by at most pi/100 a frame.
void TurnToward(uint32_t barrel, float aim) {
  nobra::Sprite& b = nobra::SpritePool[barrel];
  // The difference is brought into 0..2pi and then to at most pi either way, so the barrel takes
  // the shorter way round. From 3.0 to an aim of -3.0, d is -6, becomes 0.28 and turns forward.
  // Within one step the aim itself is set, so the barrel does not swing to and fro across it.
  float d = aim - b.angle;
  d -= std::floor(d / kTwoPi) * kTwoPi;
  if (d > kPi) d -= kTwoPi;
  SetSpriteAngle(b, std::fabs(d) <= kTurnStep ? aim : b.angle + (d > 0 ? kTurnStep : -kTurnStep));
}

// Returns 0 when the pool gives no sprite. The barrel's place is worked out once from the base's
// matrix, and it starts half a turn away from the base's angle.
uint32_t StartBarrel(const nobra::Sprite& base, float localY, float depthBelow) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) return 0;
  const nobra::Vec2 at = LocalToPlane(base, 0, localY);
  nobra::CurrentPos = {at.x, at.y, base.pos.z - depthBelow};
  nobra::Sprite& b = nobra::SpritePool[index];
  nobra::InitSprite(b, kDefObserverCannonBarrel, 0, base.drawGroup);
  b.scale = base.scale;
  SetSpriteAngle(b, base.angle + kPi);
  nobra::ComputeSpriteTransform(b, true);
  return static_cast<uint32_t>(index);
}

nobra::Sprite* MuzzleEffect(uint32_t barrel, int32_t def, float offset, float localZ) {
  const int32_t index = SpawnEffectSprite(kMuzzleFrames, def, 1, {offset, kMuzzleY, localZ});
  if (index == 0) return nullptr;
  nobra::Sprite& s = nobra::SpritePool[index];
  // As a child of the barrel the effect keeps its offset in the barrel's frame, the same offset
  // the shot starts from.
  s.parent = static_cast<int32_t>(barrel);
  return &s;
}

}  // namespace

BOSS_OBSERVER_FLAK::BOSS_OBSERVER_FLAK(float tileX, float tileY) : ESHOT_OBJ(0) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize;
  halfWidth = halfHeight = 20;
  if (!StartEnemySprite(*this, kDefObserverCannonBase, 0, kBaseDepth)) return;
  const nobra::Sprite& base = nobra::SpritePool[mainSprite];
  barrelA = StartBarrel(base, kBarrelAY, 0.01f);
  barrelB = StartBarrel(base, kBarrelBY, 0.02f);
  // Update and Fire index the pool with both barrels unchecked, so a cannon that lacks either one
  // must not live on.
  if (!barrelA || !barrelB) {
    alive = 0;
    return;
  }
  nobra::SpritePool[barrelA].color = {kGrey, kGrey, kGrey, 1};
}

BOSS_OBSERVER_FLAK::~BOSS_OBSERVER_FLAK() {
  nobra::FreeSprite(static_cast<int32_t>(barrelA));
  nobra::FreeSprite(static_cast<int32_t>(barrelB));
}

void BOSS_OBSERVER_FLAK::Update() {
  const int32_t base = static_cast<int32_t>(mainSprite);
  if (!IsTarget(targetA)) targetA = static_cast<uint32_t>(nobra::FindNearestTarget(base));
  // Resetting the counter makes the next target start at phase 0, with the full turning time
  // before the first shot at phase 59.
  if (targetA == 0 || SaveData.observerChapter == kObserverChapterOver) {
    counter = 0;
    return;
  }
  const float aimA = AimFrom(barrelA, targetA);
  // B is searched from just beyond A's distance to the base, so that A is not found again. B too
  // is kept while it stays a target; after A is lost, both barrels may share one.
  if (!IsTarget(targetB)) {
    const nobra::Sprite& b = nobra::SpritePool[mainSprite];
    const nobra::Sprite& a = nobra::SpritePool[targetA];
    const float reach = std::hypot(a.pos.x - b.pos.x, a.pos.y - b.pos.y);
    targetB = static_cast<uint32_t>(nobra::FindNearestTargetBeyond(base, reach * kBeyondA));
  }
  // With a single target in the room, both barrels aim at it.
  const float aimB = AimFrom(barrelB, targetB != 0 ? targetB : targetA);
  const int32_t phase = counter % kObserverFlakCycle;
  if (phase < kTurnUntil) {
    TurnToward(barrelA, aimA);
    TurnToward(barrelB, aimB);
  }
  for (const auto& shot : kShots)
    if (phase == shot.phase) {
      Fire(barrelA, shot.offset);
      Fire(barrelB, shot.offset);
    }
  counter += 1;
}

void BOSS_OBSERVER_FLAK::Fire(uint32_t barrel, float offset) const {
  const nobra::Sprite& b = nobra::SpritePool[barrel];
  const nobra::Vec2 muzzle = LocalToPlane(b, offset, kMuzzleY);
  SpawnObject<BOSS_OBSERVER_FLAK_SHOT>(muzzle.x, muzzle.y, b.angle);
  if (nobra::Sprite* core = MuzzleEffect(barrel, kDefMuzzleCore, offset, -0.2f)) {
    // 2 - 16 * 0.125 = 0: the core has shrunk to nothing when its 16 frames are over.
    nobra::SetSpriteScale(*core, nobra::Vec2{2, 2}, nobra::Vec2{-0.125f, -0.125f}, nobra::Vec2{0, 0});
    SetAdditive(*core);
  }
  if (nobra::Sprite* ring = MuzzleEffect(barrel, kDefMuzzleRing, offset, -0.2f)) {
    nobra::FadeSpriteAlpha(*ring, kMuzzleFrames, 0.5f, 0);
    nobra::SetSpriteScale(*ring, nobra::Vec2{2, 2}, nobra::Vec2{0.4f, 0.4f}, nobra::Vec2{10, 10});
    SetAdditive(*ring);
  }
  if (nobra::Sprite* smoke = MuzzleEffect(barrel, kDefMuzzleSmoke, offset, -0.5f)) {
    constexpr float kDark = 64 / 255.0f;
    nobra::SetSpriteColor(*smoke, {kDark, kDark, kDark, 1}, kMuzzleFrames, nobra::ColorRGBA{0, 0, 0, 1});
    nobra::SetSpriteBlend(*smoke, kBlendDarken);
  }
}

void BOSS_OBSERVER_FLAK::TestContacts() { TestMachineryContacts(*this); }

// ---- Shot.

BOSS_OBSERVER_FLAK_SHOT::BOSS_OBSERVER_FLAK_SHOT(float screenX, float screenY, float angle) : ESHOT_OBJ(1) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  life = 1;
  power = kShotPower;
  halfWidth = halfHeight = 5;
  // A shot that could not start returns before the sound, so nothing is heard for it.
  if (!StartPlaneShot(*this, screenX, screenY, angle, kShotSpeed, kDefShot, kWordShot)) return;
  StartGuardedSound(kSeFlakFired, kOnceFlak);
}

void BOSS_OBSERVER_FLAK_SHOT::Update() {
  if (state == kShotEnding) {
    alive = 0;
    if (nobra::Sprite* fade = SpawnEffectCopy(mainSprite, kShotFadeFrames)) {
      // The copy starts at twice the shot's size and loses 2s/60 a frame, which brings it to 0 in
      // its 60 frames.
      const float s = fade->scale.x;
      nobra::FadeSpriteAlpha(*fade, kShotFadeFrames, 1, 0);
      nobra::SetSpriteScale(*fade, nobra::Vec2{2 * s, 2 * s},
                            nobra::Vec2{-2 * s / kShotFadeFrames, -2 * s / kShotFadeFrames}, nobra::Vec2{0, 0});
      SetPlaneSpeed(*fade, 0, 0);
    }
    return;
  }
  // The counter rises at the end of a flying update, so 90 updates move the shot, the next one
  // marks it as ending and the one after removes it.
  if (counter == kShotFuse) {
    state = kShotEnding;
    return;
  }
  const float k = FollowPlaneSprite(*this);
  if (CollideBoxWithMap(*this, CHIP_ENEMYSHOT).hit) state = kShotEnding;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  // The same factor k scales size and speed, and is taken anew each frame; the shot stays three
  // times as long as it is wide.
  s.scale = {k / 2, 3 * k / 2};
  SetPlaneSpeed(s, kShotSpeed, k);
  SpawnAfterimage(mainSprite, kTrailFrames);
  counter += 1;
}

void BOSS_OBSERVER_FLAK_SHOT::OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) {
  MarkContacted(*this, other, ownSprite, otherSprite);
}

// The player first, then whatever reacts to what the shot is (the blocks):
// the blocks' own test never finds the shot, which reacts only to the
// player.
void BOSS_OBSERVER_FLAK_SHOT::TestContacts() {
  const uint32_t own = hitSprites[0];
  TestSpriteAgainstPlayer(*this, own, ContactReply::Both);
  // The low half of the word, what the shot is, moves up to the half that says what is reacted to.
  // 0x10088 becomes 0x880000; the shot's own upper half is shifted out.
  const uint32_t mask = CollisionWordOf(own) << 16;
  ForEachSlotNear(own, [&](int32_t slot) {
    OBJ_STATUS* other = OBJ_TABLE[static_cast<size_t>(slot)];
    if (!other) return true;
    for (uint32_t j = 0; j < other->hitSpriteCount; ++j) {
      // Looked up again before each test, because the reply to an earlier contact may have taken
      // the shot's sprite away.
      const nobra::Sprite* self = nobra::GetSprite(static_cast<int32_t>(own));
      if (!self || !self->active) return false;
      const uint32_t theirs = other->hitSprites[j];
      if (!nobra::HitTestSpriteMask(static_cast<int32_t>(own), static_cast<int32_t>(theirs), mask)) continue;
      OnContact(other, own, theirs);
      other->OnContact(this, theirs, own);
    }
    return true;
  });
}
