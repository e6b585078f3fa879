/*
 * Lays out the observer's arena for a stage and runs two kinds of object in it, the builders and
 * the blocks. BuildObserverArena turns one entry of kStages into spawned objects, which then act
 * for themselves through Update. A builder travels its row and, when its period comes round and no
 * floor is close, spawns a block of age 0; that block grows until BecomeReady gives it its full
 * size and collision word. Strikes arrive through OnContact, which on a block only lowers life and
 * sets state, leaving the next Update to call Break.
 */
#include "bosses/observer/observer_arena.h"

#include <cmath>

#include "bosses/block_outline.h"
#include "bosses/observer/observer.h"
#include "bosses/observer/observer_conversation.h"
#include "bosses/observer/observer_flak.h"
#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/blockchip_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"

namespace {

// The arena of one stage: fixed block rows, builder rows and cannon pairs.
struct BuilderRow {
  int8_t tileY;
  int8_t step;  // tile columns between builders, from column 0 to 48
  int8_t period;
  uint8_t direction;
};
struct ArenaStage {
  int8_t blockKind;  // -1: no fixed blocks
  int8_t blockRows;  // of kArenaRowY, from the bottom
  int8_t builderRows;
  BuilderRow builders[3];
  int8_t cannonPairs;  // at cx -+ 3, 5, 7, 9
};

constexpr int32_t kLastColumn = 48;
// Indexed by stage, so the order matters, and the table must reach kObserverLastStage because the
// range check uses that constant. Entry 0 only fills the slot, as BuildObserverArena returns
// before reading it. The builders of stage 1 have period 0: they run but leave no blocks.
constexpr ArenaStage kStages[] = {
    {-1, 0, 0, {}, 0},
    {-1, 0, 1, {{15, 8, 0, 0}}, 0},
    {-1, 0, 1, {{15, 8, kBuilderPeriod, 0}}, 1},
    {-1, 0, 2, {{15, 8, kBuilderPeriod, 0}, {12, 8, kBuilderPeriod, 1}}, 1},
    {-1, 0, 2, {{15, 4, kBuilderPeriod, 0}, {12, 4, kBuilderPeriod, 1}}, 2},
    {kBlockBreakable, 3, 3, {{15, 4, kBuilderPeriod, 0}, {12, 4, kBuilderPeriod, 1}, {9, 4, kBuilderPeriod, 0}}, 4},
    {kBlockHard, 4, 0, {}, 4},
};
constexpr float kCannonTileY = 22;

constexpr float kBuilderSpeed = 2;
constexpr float kBuilderDepth = 0.4f;
constexpr float kBuilderReach = 20;  // nothing is built this near a floor
constexpr int32_t kBuilderFlashFrames = 20;
constexpr int32_t kSeStruck = 26;

constexpr float kBlockDepth = 0.39f;
constexpr float kBlockHalf = 20;
constexpr int32_t kBroken = 1;
constexpr float kCollapseBreakChance = 0.005f;
// A block gets the boss-strike category in the upper half of its word only once it is ready; while
// it grows it carries plain kWordFloor, which keeps the cannons off it.
constexpr uint32_t kWordBlockReady = kWordFloor | (kCatBossStrike << 16);
constexpr int32_t kSeBlockAppears = 27;
constexpr uint32_t kOnceBlockAppears = 0x20;
constexpr int32_t kDefBreakFlash = 350;
constexpr int32_t kBreakFlashFrames = 32;
constexpr int32_t kChipsPerBreak = 3;
constexpr float kChipSpread = 36;
constexpr uint32_t kChipBreakable = 0xffa0a0a0;
constexpr uint32_t kChipHard = 0xff404040;
constexpr float kOutlineDepth = 0.2f;
constexpr int32_t kReadyGlowFrames = 30;

float CentreOfTile(float v) { return std::floor(v / kTileSize) * kTileSize + kTileSize / 2; }

}  // namespace

void BuildObserverArena(int32_t stage, float cx) {
  if (stage < 1 || stage > kObserverLastStage) return;
  const ArenaStage& a = kStages[stage];
  // Fixed blocks start at age 31, past every age test in the block's Update, so they stand ready
  // with no sound, outline or glow. Stage 5 makes 49 columns times 3 rows, 147 blocks.
  if (a.blockKind >= 0)
    for (int32_t c = 0; c <= kLastColumn; ++c)
      for (int32_t r = 0; r < a.blockRows; ++r)
        SpawnObject<BOSS_OBSERVER_BLOCK>(static_cast<float>(c) * kTileSize + kTileSize / 2, kArenaRowY[r],
                                         kBlockReadyAge + 1, static_cast<int32_t>(a.blockKind));
  for (int32_t i = 0; i < a.builderRows; ++i) {
    const BuilderRow& row = a.builders[i];
    // The last column is included: a step of 8 gives 7 builders, a step of 4 gives 13.
    for (int32_t c = 0; c <= kLastColumn; c += row.step)
      SpawnObject<BOSS_OBSERVER_BUILDER>(static_cast<float>(c), static_cast<float>(row.tileY),
                                         static_cast<int32_t>(row.period), row.direction);
  }
  for (int32_t pair = 0; pair < a.cannonPairs; ++pair) {
    const float d = static_cast<float>(3 + 2 * pair);
    SpawnObject<BOSS_OBSERVER_FLAK>(cx - d, kCannonTileY);
    SpawnObject<BOSS_OBSERVER_FLAK>(cx + d, kCannonTileY);
  }
}

// ---- Builder.

BOSS_OBSERVER_BUILDER::BOSS_OBSERVER_BUILDER(float tileX, float tileY, int32_t buildPeriod, uint8_t runDirection)
    : WithHitTimers<ESHOT_OBJ>(1), period(buildPeriod), direction(runDirection) {
  knockbackX = 8;
  knockbackY = -8;
  stunFrames = 60;
  power = 20;
  x = tileX * kTileSize + kTileSize / 2;
  y = tileY * kTileSize + kTileSize / 2;
  halfWidth = halfHeight = 10;
  // Place writes to the sprite, so the constructor must stop here when none was started.
  if (!StartEnemySprite(*this, kDefObserverBuilder, kWordEnemy, kBuilderDepth)) return;
  // It unfolds sideways out of a thin upright line.
  const float k = Place();
  nobra::SetSpriteScale(nobra::SpritePool[mainSprite], nobra::Vec2{0, 2 * k}, nobra::Vec2{k / 20, -k / 20},
                        nobra::Vec2{k, k});
}

void BOSS_OBSERVER_BUILDER::Update() {
  // The zero test must come first, since a remainder by 0 is undefined. At 2 units a frame, a
  // period of 60 puts 120 units, three tiles, between attempts; an attempt stopped by a near floor
  // is dropped until the next period.
  if (period != 0 && counter % period == 0 && !StandableNearby())
    SpawnObject<BOSS_OBSERVER_BLOCK>(x, y, 0, kBlockBreakable);
  x = WrapIntoRing(x + (direction == 0 ? kBuilderSpeed : -kBuilderSpeed), static_cast<float>(RingCircumference()));
  const float k = Place();
  nobra::SpritePool[mainSprite].scale = {k, k};
  if (flashFrames > 0) {
    TintDeflectFlash(mainSprite, flashFrames);
    flashFrames -= 1;
  }
  counter += 1;
}

// The picture on the ring, turned to face its way; the ring scale there.
float BOSS_OBSERVER_BUILDER::Place() {
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  const RingPoint at = ProjectToRing(x, y);
  s.pos = {at.screenX, at.screenY, kBuilderDepth};
  SetSpriteAngle(s, at.angle + (direction == 0 ? kPi / 2 : -kPi / 2));
  return at.scale;
}

bool BOSS_OBSERVER_BUILDER::StandableNearby() const {
  for (const OBJ_STATUS* o : OBJ_TABLE) {
    if (!o || o->mainSprite == 0) continue;
    if (!(Categories(CollisionWordOf(o->mainSprite)) & kCatFloor)) continue;
    // Both distances must be under 20, so a floor exactly 20 away on either axis does not stop the
    // build. WrapDeltaX measures x around the ring, so a floor across its seam still counts as
    // near.
    if (std::fabs(WrapDeltaX(x, o->x)) < kBuilderReach && std::fabs(o->y - y) < kBuilderReach) return true;
  }
  return false;
}

void BOSS_OBSERVER_BUILDER::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  // After a strike hitCooldown takes the striker's life, and while it is not 0 further touches
  // neither restart the flash nor the sound. The builder's own life is never lowered here.
  if (!other || hitCooldown != 0 || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return;
  flashFrames = kBuilderFlashFrames;
  hitCooldown = other->life;
  StartGuardedSound(kSeStruck, kOnceDeflect);
}

void BOSS_OBSERVER_BUILDER::TestContacts() { TestFlakContacts(*this); }

// ---- Block.

BOSS_OBSERVER_BLOCK::BOSS_OBSERVER_BLOCK(float worldX, float worldY, int32_t age, int32_t blockKind)
    : OBJ_FLOORBASE(1), kind(blockKind) {
  // Snaps to the tile that holds the point: with tiles of 40, a worldX of 130 gives 3 * 40 + 20 =
  // 140.
  x = CentreOfTile(worldX);
  y = CentreOfTile(worldY);
  counter = age;
  life = kBlockLife;
  if (!StartEnemySprite(*this, kind == kBlockBreakable ? kDefObserverBlock : kDefObserverHardBlock, kWordFloor,
                        kBlockDepth))
    return;
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  if (age == 0) {
    StartGuardedSound(kSeBlockAppears, kOnceBlockAppears);
    s.color.a = 0;
    s.fadeFrames = 0;
  } else {
    // A block made ready never passes through BecomeReady, so its word and size are set here.
    s.collisionWord = kWordBlockReady;
    halfWidth = halfHeight = kBlockHalf;
  }
}

void BOSS_OBSERVER_BLOCK::Update() {
  // In the collapse each update gives a block a 1 in 200 chance to break, whatever its kind, so
  // hard blocks go too although OnContact ignores strikes on them.
  if (SaveData.byte(kSaveByteCollapseActive) != 0 && RandUnit() < kCollapseBreakChance) state = kBroken;
  if (state == kBroken) Break();
  if (counter == 0) TraceBlockOutline(mainSprite, kOutlineDepth - kBlockDepth);
  // The half size follows the age: 0 at counter 0, 10 at 15, and the full 20 from BecomeReady at
  // 30.
  if (counter < kBlockReadyAge) halfWidth = halfHeight = static_cast<float>(counter) * kBlockHalf / kBlockReadyAge;
  if (counter == kBlockReadyAge) BecomeReady();
  counter += 1;
}

// A flash three times its size and three chips of its colour.
void BOSS_OBSERVER_BLOCK::Break() {
  alive = 0;
  if (nobra::Sprite* flash = SpawnEffectCopy(mainSprite, kBreakFlashFrames)) {
    nobra::SetSpriteDef(*flash, kDefBreakFlash);
    SetSpriteAngle(*flash, RandUnit() * kTwoPi);
    SetAdditive(*flash);
    flash->scale = {3 * flash->scale.x, 3 * flash->scale.y};
  }
  for (int32_t i = 0; i < kChipsPerBreak; ++i) {
    // Two separate statements fix the order of the draws, first y and then x; the language leaves
    // the order of evaluation inside one argument list open.
    const float r1 = RandUnit();
    const float r2 = RandUnit();
    SpawnObject<BLOCKCHIP2_OBJ>(x + (r2 - 0.5f) * kChipSpread, y + (r1 - 0.5f) * kChipSpread,
                                kind == kBlockHard ? kChipHard : kChipBreakable);
  }
}

void BOSS_OBSERVER_BLOCK::BecomeReady() {
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(mainSprite));
  if (!s) return;
  s->color.a = 1;
  s->fadeFrames = 0;
  s->collisionWord = kWordBlockReady;
  if (nobra::Sprite* glow = SpawnEffectCopy(mainSprite, kReadyGlowFrames)) {
    nobra::FadeSpriteAlpha(*glow, kReadyGlowFrames, 1, 0);
    SetAdditive(*glow);
    glow->pos.z -= 0.01f;
  }
  halfWidth = halfHeight = kBlockHalf;
}

void BOSS_OBSERVER_BLOCK::OnContact(OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  if (!other || kind != kBlockBreakable || !(Categories(CollisionWordOf(otherSprite)) & kCatBossStrike)) return;
  life -= other->power;
  // Only marks the block. Break ends the object and spawns chips, so it waits for the next Update
  // instead of running in the middle of the contact tests.
  if (life <= 0) state = kBroken;
}

void BOSS_OBSERVER_BLOCK::TestContacts() { TestContactsAlways(*this); }
