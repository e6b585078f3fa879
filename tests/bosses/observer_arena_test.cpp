// The observer's arena: what each stage builds, the builders' blocks, the
// cannons shooting the ready blocks away, and the fight with its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "bosses/observer/observer.h"
#include "bosses/observer/observer_arena.h"
#include "bosses/observer/observer_conversation.h"
#include "bosses/observer/observer_flak.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/blockchip_obj.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "engine/sprite_hit.h"
#include "objects/item_pickups.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/observer_fixture.h"
#include "tests/support/object_probe.h"

namespace observertest {
namespace {

using enemytest::TestAttack;

// The collision word belongs to the sprite, so it is looked up in the pool through the object's
// mainSprite index.
uint32_t WordOf(const OBJ_STATUS& o) { return nobra::SpritePool[o.mainSprite].collisionWord; }

// Marks the objects dead rather than deleting them. The fight test uses it between its phases, so
// that one attack cannot go on hitting in the next phase.
template <class T>
void ClearObjectsOf() {
  for (T* t : test::FindObjects<T>()) t->alive = 0;
}

// One row of the stage table. cannonColumns holds tile columns rather than positions, and
// hardBlocks counts a part of blocks, not blocks on top of them.
struct StageCase {
  int32_t stage;
  int builders;
  int blocks;
  std::set<int> cannonColumns;
  int hardBlocks;
};

class ObserverArena : public ObserverTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(ObserverArena, TheStageBuildsItsTable) {
  // No step is taken in this test, so everything counted here must come from the observer's
  // constructor. The record must also be one whose conversation leaves the stage alone, because
  // choosing a talk can raise the stage.
  const StageCase& c = GetParam();
  SaveData.observerChapter = 5;
  SaveData.observerStage = static_cast<uint8_t>(c.stage);
  BOSS_OBSERVER* o = MakeObserver();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(test::CountObjects<BOSS_OBSERVER_BUILDER>(), c.builders);
  const auto blocks = test::FindObjects<BOSS_OBSERVER_BLOCK>();
  EXPECT_EQ(static_cast<int>(blocks.size()), c.blocks);
  EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(), [](auto* b) { return b->kind == kBlockHard; }), c.hardBlocks);
  for (const BOSS_OBSERVER_BLOCK* b : blocks) {
    EXPECT_EQ(WordOf(*b), 0x801000u) << "fixed blocks stand ready";
    EXPECT_FLOAT_EQ(b->halfWidth, 20);
  }
  std::set<int> columns;
  for (const BOSS_OBSERVER_FLAK* f : test::FindObjects<BOSS_OBSERVER_FLAK>()) {
    // Tiles are 40 wide and the cast cuts off the rest, so any x from 840 up to but not including
    // 880 gives column 21.
    columns.insert(static_cast<int>(f->x) / 40);
    EXPECT_FLOAT_EQ(f->y, 23 * 40);
  }
  // A set merges cannons that share a column, so this compares where cannons stand and not how
  // many there are.
  EXPECT_EQ(columns, c.cannonColumns);
  // Builders on the rows of the fixed blocks, alternate rows running the
  // other way.
  for (const BOSS_OBSERVER_BUILDER* b : test::FindObjects<BOSS_OBSERVER_BUILDER>()) {
    // Stage 1 builders get period 0, which makes them run without ever laying a block.
    EXPECT_EQ(b->period, c.stage == 1 ? 0 : kBuilderPeriod);
    // 500 is the middle of tile row 12 (12 * 40 + 20). Direction 1 runs towards smaller x, as the
    // idle builder in the next suite shows.
    EXPECT_EQ(b->direction, b->y == 500 ? 1 : 0) << b->y;
    EXPECT_EQ(WordOf(*b), kWordEnemy);
  }
}

// Stage 5 is the only row with builders and fixed blocks together; stage 6 has no builders and its
// 196 blocks are all hard. Stage 0 and the values past 6 must build nothing.
INSTANTIATE_TEST_SUITE_P(Stages, ObserverArena,
                         ::testing::Values(StageCase{0, 0, 0, {}, 0}, StageCase{1, 7, 0, {}, 0},
                                           StageCase{2, 7, 0, {21, 27}, 0}, StageCase{3, 14, 0, {21, 27}, 0},
                                           StageCase{4, 26, 0, {19, 21, 27, 29}, 0},
                                           StageCase{5, 39, 147, {15, 17, 19, 21, 27, 29, 31, 33}, 0},
                                           StageCase{6, 0, 196, {15, 17, 19, 21, 27, 29, 31, 33}, 196},
                                           // From a damaged archive: no arena.
                                           StageCase{7, 0, 0, {}, 0}, StageCase{255, 0, 0, {}, 0}),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                           return "stage" + std::to_string(info.param.stage);
                         });

class ObserverBuilders : public ObserverTest {};

TEST_F(ObserverBuilders, BuildOnlyOnFreeSpotsOnTheirPeriod) {
  // Where the builder will stand on its second building frame (three tiles
  // on), a ready block already lies.
  auto* existing = SpawnObject<BOSS_OBSERVER_BLOCK>(13 * 40.0f + 25, 620.0f, 31, kBlockBreakable);
  auto* builder = SpawnObject<BOSS_OBSERVER_BUILDER>(10.0f, 15.0f, kBuilderPeriod, uint8_t{0});
  ASSERT_TRUE(existing && builder);
  auto* idle = SpawnObject<BOSS_OBSERVER_BUILDER>(10.0f, 12.0f, 0, uint8_t{1});
  // At 2 units a frame, three tiles (120 units) take 60 frames, so 121 steps take in the building
  // moments near x 420, 540 and 660, which are columns 10, 13 and 16.
  Step(121);
  std::set<int> columns;
  for (const BOSS_OBSERVER_BLOCK* b : test::FindObjects<BOSS_OBSERVER_BLOCK>()) {
    EXPECT_FLOAT_EQ(b->y, 620) << "nothing from the builder that never builds";
    EXPECT_FLOAT_EQ(std::fmod(b->x, 40.0f), 20) << "snapped to the tile's middle";
    columns.insert(static_cast<int>(b->x) / 40);
  }
  EXPECT_EQ(columns, (std::set<int>{10, 13, 16}));
  // The set above would hide a second block laid on column 13. The count shows that the occupied
  // spot was skipped: two built blocks and the one already there.
  EXPECT_EQ(test::CountObjects<BOSS_OBSERVER_BLOCK>(), 3);
  EXPECT_FLOAT_EQ(builder->x, 420 + 2 * 121);
  EXPECT_FLOAT_EQ(idle->x, 420 - 2 * 121);
}

TEST_F(ObserverBuilders, ABuiltBlockGrowsUnseenAndIsReadyAtAge30) {
  auto* block = SpawnObject<BOSS_OBSERVER_BLOCK>(420.0f, 620.0f, 0, kBlockBreakable);
  ASSERT_NE(block, nullptr);
  // The sound starts when the block is made, before the first step.
  EXPECT_EQ(sounds.starts(27), 1);
  EXPECT_EQ(nobra::SpritePool[block->mainSprite].color.a, 0);
  EXPECT_EQ(WordOf(*block), kWordFloor) << "standable while it appears";
  Step(15);
  // After 15 steps the width still shows 14 thirtieths of the full 20, about 9.33, so it runs one
  // step behind the number of steps taken.
  EXPECT_FLOAT_EQ(block->halfWidth, 14 * 20 / 30.0f);
  EXPECT_EQ(nobra::FindNearestTarget(static_cast<int32_t>(block->mainSprite)), 0);
  // Thirty steps are not quite enough: the block is still plain floor here, and the 31st step
  // turns it into a ready one.
  Step(15);
  EXPECT_EQ(WordOf(*block), kWordFloor);
  Step();
  EXPECT_EQ(WordOf(*block), 0x801000u);
  EXPECT_FLOAT_EQ(block->halfWidth, 20);
  EXPECT_EQ(nobra::SpritePool[block->mainSprite].color.a, 1);
}

// The 32 sparks that trace a new block's outline lie in front of the block,
// at world depth 0.2.
TEST_F(ObserverBuilders, ANewBlocksOutlineSparksLieInFrontOfIt) {
  auto* block = SpawnObject<BOSS_OBSERVER_BLOCK>(420.0f, 620.0f, 0, kBlockBreakable);
  ASSERT_NE(block, nullptr);
  Step();
  int sparks = 0;
  for (const EffectSlot& e : EFFECT_SLOT) {
    const nobra::Sprite& s = nobra::SpritePool[e.sprite];
    // Other effects may be in use at the same time, so only slots whose sprite hangs on this block
    // and has definition 306 are counted.
    if (!e.used || s.parent != static_cast<int32_t>(block->mainSprite) || s.defIndex != 306) continue;
    ++sparks;
    // Row 3 of the matrix holds the translation, so this is the depth in the world after the
    // parent's position has been applied.
    EXPECT_NEAR(s.world.m[3][2], 0.2f, 1e-5f);
  }
  EXPECT_EQ(sparks, 32);
}

TEST_F(ObserverBuilders, ItsTouchHurtsAndAStruckBuilderOnlyFlashes) {
  // Period 0 keeps the builder from laying blocks, so nothing but its own body can touch the
  // player.
  auto* builder = SpawnObject<BOSS_OBSERVER_BUILDER>(10.0f, 22.0f, 0, uint8_t{0});
  ASSERT_NE(builder, nullptr);
  const int32_t life = gamePlayer.life;
  PutPlayerBody(builder->x + 4, builder->y);
  Step();
  EXPECT_EQ(gamePlayer.life, life - 20);

  // The player is moved high above the room before the slash, so the second step tests the attack
  // without another touch.
  PutPlayerBody(kRoomColumns * 20, -400);
  SpawnObject<TestAttack>(kAttackSlash, 50, 12, builder->x + 4, builder->y);
  Step();
  EXPECT_EQ(builder->alive, 1);
  EXPECT_GT(builder->flashFrames, 0);
  EXPECT_EQ(sounds.starts(26), 1);
}

// Spawns one cannon by itself, without an observer or an arena, so the blocks a test adds are the
// only targets. Column 24 puts its middle at x 980 (24 * 40 + 20), from which the tests measure
// their block positions.
class ObserverCannons : public ObserverTest {
 protected:
  BOSS_OBSERVER_FLAK* cannon = nullptr;
  void SetUp() override {
    ObserverTest::SetUp();
    // Set to a running chapter, since cannons stand still once the record says the fight is over.
    SaveData.observerChapter = 6;
    cannon = SpawnObject<BOSS_OBSERVER_FLAK>(24.0f, 22.0f);
    ASSERT_TRUE(cannon && cannon->alive);
  }
};

TEST_F(ObserverCannons, StayStillWithoutAReadyBlock) {
  SpawnObject<BOSS_OBSERVER_BLOCK>(980.0f, 620.0f, 0, kBlockBreakable);
  // A block made at age 0 becomes ready on step 31, so these 30 steps end just before it can be
  // chosen and the next 5 include that moment.
  Step(30);
  EXPECT_EQ(cannon->counter, 0) << "the appearing block is no target";
  EXPECT_EQ(cannon->targetA, 0u);
  Step(5);
  EXPECT_GT(cannon->counter, 0);
}

TEST_F(ObserverCannons, StopOnceTheFightIsOver) {
  // The block is ready at once, so only the chapter can be what holds the cannon back. The 100
  // steps run well past frame 60, by which a working cannon has fired.
  SpawnObject<BOSS_OBSERVER_BLOCK>(980.0f, 620.0f, 31, kBlockBreakable);
  SaveData.observerChapter = kObserverChapterOver;
  Step(100);
  EXPECT_EQ(cannon->counter, 0);
  EXPECT_EQ(test::CountObjects<BOSS_OBSERVER_FLAK_SHOT>(), 0);
}

TEST_F(ObserverCannons, BothBarrelsAimAtASingleBlockAndThreeHitsBreakIt) {
  auto* block = SpawnObject<BOSS_OBSERVER_BLOCK>(980.0f + 200, 620.0f, 31, kBlockBreakable);
  ASSERT_NE(block, nullptr);
  Step(50);
  EXPECT_EQ(cannon->targetA, block->mainSprite);
  // With one block there is no second target, yet both barrels fire at it, as the two shots below
  // show.
  EXPECT_EQ(cannon->targetB, 0u);
  // The arguments are x before y, so angle 0 points down the screen and the angle grows towards
  // larger x.
  const float aim = std::atan2(nobra::SpritePool[block->mainSprite].pos.x - nobra::SpritePool[cannon->barrelA].pos.x,
                               nobra::SpritePool[block->mainSprite].pos.y - nobra::SpritePool[cannon->barrelA].pos.y);
  // The remainder brings the difference into plus or minus half a turn, so a barrel that is a full
  // turn off still counts as aimed.
  EXPECT_NEAR(std::remainder(nobra::SpritePool[cannon->barrelA].angle - aim, kTwoPi), 0, 0.05f);
  Step(10);
  EXPECT_EQ(test::CountObjects<BOSS_OBSERVER_FLAK_SHOT>(), 2) << "one from each barrel at phase 59";
  EXPECT_EQ(sounds.starts(46), 1) << "once a frame";

  // The block disappears during the loop. The reference turns null then, and it has to be asked
  // before each read through the raw pointer.
  const ObjRef ref = ObjRef::Of(block);
  std::vector<int32_t> lives{block->life};
  for (int i = 0; i < 200 && ref.get(); ++i) {
    Step();
    if (ref.get() && block->life != lives.back()) lives.push_back(block->life);
    // Notes the life once more while the block is breaking, so that the last entry is the value
    // that broke it.
    if (ref.get() && block->state == 1) lives.push_back(block->life);
  }
  EXPECT_EQ(ref.get(), nullptr) << "broken";
  EXPECT_LE(lives.back(), 0);
  // Repeated entries differ by 0 and two shots landing in one frame differ by 20; both pass, while
  // a shot worth anything but ten would not.
  for (size_t i = 1; i < lives.size(); ++i) EXPECT_EQ((lives[i - 1] - lives[i]) % 10, 0) << "ten a shot";
  EXPECT_EQ(test::CountObjects<BLOCKCHIP2_OBJ>(), 3);
}

TEST_F(ObserverCannons, HardBlocksAreTargetedAndHitButSurvive) {
  auto* hard = SpawnObject<BOSS_OBSERVER_BLOCK>(980.0f + 200, 620.0f, 31, kBlockHard);
  ASSERT_NE(hard, nullptr);
  int shotsEndedNearIt = 0;
  for (int i = 0; i < 400; ++i) {
    Step();
    // State 1 is a shot that has ended. The height check separates shots ending at the block,
    // around y 620, from those ending in the floor at 920.
    for (const BOSS_OBSERVER_FLAK_SHOT* s : test::FindObjects<BOSS_OBSERVER_FLAK_SHOT>())
      if (s->state == 1 && std::fabs(s->y - hard->y) < 40) ++shotsEndedNearIt;
  }
  EXPECT_EQ(cannon->targetA, hard->mainSprite);
  EXPECT_GE(shotsEndedNearIt, 3);
  EXPECT_EQ(hard->alive, 1);
  EXPECT_EQ(hard->life, kBlockLife);
}

TEST_F(ObserverCannons, TheNextNearestBlockIsBarrelBsTarget) {
  // This block is nearer both across and in height: 160 to the side in row 15, against 400 to the
  // side in row 12. One step is enough for the cannon to choose both targets.
  auto* near = SpawnObject<BOSS_OBSERVER_BLOCK>(980.0f + 160, 620.0f, 31, kBlockHard);
  auto* far = SpawnObject<BOSS_OBSERVER_BLOCK>(980.0f - 400, 500.0f, 31, kBlockHard);
  Step();
  EXPECT_EQ(cannon->targetA, near->mainSprite);
  EXPECT_EQ(cannon->targetB, far->mainSprite);
}

TEST_F(ObserverCannons, AShotEndsOnAFloorTileOrAfter90Frames) {
  // Straight down into the floor, and straight up into the open rows.
  const RingPoint at = ProjectToRing(980, 880);
  auto* intoFloor = SpawnObject<BOSS_OBSERVER_FLAK_SHOT>(at.screenX, at.screenY, at.angle);
  auto* upward = SpawnObject<BOSS_OBSERVER_FLAK_SHOT>(at.screenX, at.screenY, at.angle + kPi);
  ASSERT_TRUE(intoFloor && upward);
  SaveData.observerChapter = kObserverChapterOver;  // the cannon keeps still
  ObjRef floorShot = ObjRef::Of(intoFloor), openShot = ObjRef::Of(upward);
  int floorFrames = 0, openFrames = 0;
  // Each counter keeps the first step on which its shot had ended. Both shots are gone before step
  // 100, so the references guard the raw pointers here.
  for (int i = 1; i <= 100; ++i) {
    Step();
    if (floorShot.get() && !floorFrames && intoFloor->state == 1) floorFrames = i;
    if (openShot.get() && !openFrames && upward->state == 1) openFrames = i;
  }
  EXPECT_GT(floorFrames, 0);
  EXPECT_LT(floorFrames, 10);
  // The shot flies for 90 frames and is seen to end on step 91.
  EXPECT_EQ(openFrames, 91);
  EXPECT_EQ(test::CountObjects<BOSS_OBSERVER_FLAK_SHOT>(), 0);
}

// ---- The fight.

struct FightCase {
  uint8_t chapter;
  uint8_t stage;
  int32_t conversation;
  const char* endScript;
  uint8_t byte144;
};

class ObserverFight : public ObserverTest, public ::testing::WithParamInterface<FightCase> {
 protected:
  // Marks as told each talk that would be chosen ahead of the fight. It has to run before the
  // observer is made, because the constructor chooses the talk. The list matches AllToldLate in
  // the conversation tests.
  static void TellAllLate() {
    for (int c : {40, 41, 42, 43, 44, 45, 46, 47, 62, 63, 73, 82, 86, 87, 88, 91, 97})
      SaveData.byte(kObserverToldBase + c) = 1;
  }
};

TEST_P(ObserverFight, StampsNeverHurtAndTheEndLeavesTheZonde) {
  const FightCase& f = GetParam();
  SaveData.observerChapter = f.chapter;
  SaveData.observerStage = f.stage;
  TellAllLate();
  BOSS_OBSERVER* o = MakeObserver();
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->conversationId, f.conversation);

  // Not hittable before the talk.
  SpawnObject<TestAttack>(kAttackSlash, 50, 12, o->x, o->y);
  Step(2);
  EXPECT_EQ(o->life, 500);
  ClearObjectsOf<TestAttack>();
  PlayerBeside(*o, -30);
  Step();
  ASSERT_EQ(o->talkMode, f.conversation);
  ASSERT_EQ(WordOf(*o), kWordEventTarget);
  // Puts the talk back to idle by hand, as if the player had read it to the end.
  STORY_TEXT.talkState = kTalkIdle;

  SpawnObject<TestAttack>(kAttackStamp, 50, 12, o->x, o->y);
  Step(20);
  EXPECT_EQ(o->life, 500) << "the stamp is ignored";
  ClearObjectsOf<TestAttack>();
  SpawnObject<TestAttack>(kAttackSlash, 50, 12, o->x, o->y);
  // One attack object hits twice: once within these 12 steps, and again within the next two, 50
  // life each time.
  Step(12);
  EXPECT_EQ(o->life, 450) << "once per re-hit interval";
  Step(2);
  EXPECT_EQ(o->life, 400);
  ClearObjectsOf<TestAttack>();

  // The end runs over several steps: the first starts the closing talk and closes the chapter, the
  // second sets the defeated mode, and the third clears the collision word so that nothing can hit
  // it any more.
  o->life = 0;
  Step();
  EXPECT_TRUE(std::string(STORY_TEXT.path).ends_with(f.endScript)) << STORY_TEXT.path;
  EXPECT_EQ(STORY_TEXT.talkState, kTalkStart);
  EXPECT_EQ(SaveData.observerChapter, kObserverChapterOver);
  EXPECT_EQ(SaveData.byte(144), f.byte144);
  Step();
  EXPECT_EQ(o->talkMode, kObserverDefeated);
  Step();
  EXPECT_EQ(WordOf(*o), 0u);
  // The count is checked before each step, so no ZONDE may exist after 58 of these steps, and one
  // must exist after the 60th.
  for (int i = 0; i < 59; ++i) {
    EXPECT_EQ(test::CountObjects<ITEM_ZONDE>(), 0);
    Step();
  }
  Step();
  auto zondes = test::FindObjects<ITEM_ZONDE>();
  ASSERT_EQ(zondes.size(), 1u);
  EXPECT_FLOAT_EQ(zondes[0]->x, o->x);
  EXPECT_FLOAT_EQ(zondes[0]->y, o->y);
  EXPECT_NEAR(nobra::SpritePool[o->mainSprite].color.a, 0, 0.02f) << "faded away";
  EXPECT_EQ(o->alive, 1) << "stays, unseen, until the room is left";
}

// The chapter 6 route has stage 0 and so no arena, and its end sets byte 144. The chapter 7 route
// is fought among the hard blocks of stage 6 and leaves that byte at 0.
INSTANTIATE_TEST_SUITE_P(Routes, ObserverFight,
                         ::testing::Values(FightCase{6, 0, kObserverFight, "/k42.sty", 1},
                                           FightCase{7, 6, kObserverFightLate, "/k46b.sty", 0}));

}  // namespace
}  // namespace observertest
