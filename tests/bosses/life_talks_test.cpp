// The figure on the Life board and its seeds: which talk it gives, how it
// leaves the seeds, and which strikes make a seed write its glider.
#include <gtest/gtest.h>

#include <string>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/effect_slot.h"
#include "engine/sprite.h"
#include "guardians/life/life_board.h"
#include "guardians/life/life_talks.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

constexpr int kSeedPickup = kSaveBytePickupTaken + 42;
constexpr int kTalkHeard = 61;
// The last talk sets this byte. A figure spawned while it is set places the seeds at once and ends
// there.
constexpr int kSeedsPlaced = 73;

class LifeTalksTest : public BossTest {
 protected:
  // The time stop byte matters at the moment the board is spawned, so it is raised around that one
  // call and dropped again before a test steps the world.
  void SetUp() override {
    BossTest::SetUp();
    SaveData.byte(kSaveByteTimeStop) = 1;  // an empty board: no pattern file here
    board = SpawnObject<OBJ_LIFEGAME>(0.0f, 7.0f);
    SaveData.byte(kSaveByteTimeStop) = 0;
    ASSERT_TRUE(board && board->alive);
    SaveData.playFrames = 1;  // no generations unless a test asks
  }
  int LiveCells() const {
    int n = 0;
    for (const OBJ_LIFEGAME_CELL& c : board->cells) n += c.alive;
    return n;
  }
  // The seed reaches the board through an ObjRef, so a board that has ended can be told from a
  // live one. The mode picks the glider: 2 writes it up and to the left of the seed, 3 down and to
  // the left.
  ENE_LIFEGAME_CREATER* Seed(int column, int row, int mode) {
    return SpawnObject<ENE_LIFEGAME_CREATER>(column, row, ObjRef::Of(board), mode);
  }
  // A player attack of the kind on the seed, for one contact pass.
  void Strike(const ENE_LIFEGAME_CREATER& seed, int32_t kind) {
    auto* attack = SpawnObject<TestAttack>(kind, 10, 10, seed.x, seed.y);
    ASSERT_TRUE(attack && attack->alive);
    Step();
    attack->alive = 0;
  }

  OBJ_LIFEGAME* board = nullptr;
};

TEST_F(LifeTalksTest, TheFigureTellsTheTalkOfTheFirstFlagThatHolds) {
  struct Case {
    const char* what;
    int flags[3];  // bytes set before the talk
    const char* script;
    int state;
    uint8_t heardAfter, placedAfter;
  };
  // The later cases set two flags to show which one wins: machinery beaten outranks heard, and the
  // seed pickup outranks machinery beaten. The last talk leaves the heard byte as it was, hence 0
  // there.
  const Case cases[] = {
      {"first visit", {-1, -1, -1}, "l1.sty", ENE_LIFEGAME::kStateTalked, 1, 0},
      {"heard before", {kTalkHeard, -1, -1}, "l2.sty", ENE_LIFEGAME::kStateTalked, 1, 0},
      {"machinery beaten", {kTalkHeard, kSaveByteMachineryBeaten, -1}, "l3.sty", ENE_LIFEGAME::kStateTalked, 1, 0},
      {"seed pickup taken", {kSaveByteMachineryBeaten, kSeedPickup, -1}, "l4.sty", ENE_LIFEGAME::kStateLeaving, 0, 1},
  };
  for (const Case& c : cases) {
    for (int b : {kTalkHeard, kSaveByteMachineryBeaten, kSeedPickup, kSeedsPlaced}) SaveData.byte(b) = 0;
    for (int b : c.flags)
      if (b >= 0) SaveData.byte(b) = 1;
    EndStoryTalk();
    auto* figure = SpawnObject<ENE_LIFEGAME>(56.0f, 14.0f, ObjRef::Of(board));
    ASSERT_TRUE(figure && figure->alive);
    // Cells are 20 pixels wide: column 56 gives 56 * 20 + 10 = 1130. Row 14 gives 295 + 14 * 20 =
    // 575, on the same scale as the seed in row 1 at 315 further down.
    EXPECT_EQ(figure->x, 1130);
    EXPECT_EQ(figure->y, 575);
    // 40 pixels off is not yet near enough.
    PutPlayerBody(figure->x - 40, figure->y);
    Step();
    EXPECT_EQ(figure->state, ENE_LIFEGAME::kStateWaiting) << c.what;
    // 39 off on both axes is about 55 in a straight line and still counts as near, so the axes are
    // compared one by one against 40.
    PutPlayerBody(figure->x - 39, figure->y + 39);
    Step();
    EXPECT_EQ(figure->state, c.state) << c.what;
    EXPECT_NE(std::string(STORY_TEXT.path).find(c.script), std::string::npos) << c.what << " " << STORY_TEXT.path;
    EXPECT_EQ(STORY_TEXT.talkMode, kTalkInteractive);
    EXPECT_EQ(STORY_TEXT.balloonAnchor[0][0], 200) << "the player's balloon on his side";
    EXPECT_EQ(SaveData.byte(kTalkHeard), c.heardAfter) << c.what;
    EXPECT_EQ(SaveData.byte(kSeedsPlaced), c.placedAfter) << c.what;
    // It talks once a visit.
    EndStoryTalk();
    Step();
    EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle) << c.what;
    figure->alive = 0;
    Step();
  }
}

TEST_F(LifeTalksTest, TheLastTalkFadesTheFigureAndLeavesTwoSeeds) {
  SaveData.byte(kSeedPickup) = 1;
  auto* figure = SpawnObject<ENE_LIFEGAME>(56.0f, 14.0f, ObjRef::Of(board));
  PutPlayerBody(figure->x, figure->y);
  Step();
  ASSERT_EQ(figure->state, ENE_LIFEGAME::kStateLeaving);
  // The seeds come on the 60th frame after the one that opened the talk: none after 59, both after
  // one more.
  Step(59);
  EXPECT_EQ(test::CountObjects<ENE_LIFEGAME_CREATER>(), 0);
  Step();
  const auto seeds = test::FindObjects<ENE_LIFEGAME_CREATER>();
  ASSERT_EQ(seeds.size(), 2u);
  EXPECT_EQ(seeds[0]->cellColumn, 56);
  EXPECT_EQ(seeds[0]->mode, 2);
  EXPECT_EQ(seeds[1]->cellColumn, 16);
  EXPECT_EQ(seeds[1]->cellRow, 1);
  EXPECT_EQ(seeds[1]->mode, 3);
  EXPECT_LT(nobra::SpritePool[figure->mainSprite].color.a, 0.05f);
  EXPECT_TRUE(figure->alive);

  // The next visit skips the figure and places the seeds at once.
  ClearWorld();
  // The talk above left kSeedsPlaced set in the save data, which clearing the world does not undo.
  // No Step is needed before the checks, as the spawn itself does the work.
  auto* again = SpawnObject<ENE_LIFEGAME>(56.0f, 14.0f, ObjRef());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->alive, 0);
  EXPECT_EQ(test::CountObjects<ENE_LIFEGAME_CREATER>(), 2);
}

TEST_F(LifeTalksTest, OnlyTheSlashMakesASeedWriteItsGlider) {
  // The slash comes last because it takes the seed out of its pulsing state, in which the other
  // kinds must find it.
  const int32_t kinds[] = {kAttackStamp,       kAttackSealBreaker, kAttackKnife,      kAttackCross,
                           kAttackPlasmaBeam,  kAttackSunBlast,    kAttackForceField, kAttackCrossCompanion,
                           kAttackPlasmaBurst, kAttackSlash};
  ENE_LIFEGAME_CREATER* seed = Seed(16, 1, 3);
  ASSERT_TRUE(seed && seed->alive);
  Step();
  for (int32_t kind : kinds) {
    Strike(*seed, kind);
    Step(2);
    const bool slash = kind == kAttackSlash;
    EXPECT_EQ(seed->state, slash ? ENE_LIFEGAME_CREATER::kStateFinishing : ENE_LIFEGAME_CREATER::kStatePulsing) << kind;
    EXPECT_EQ(LiveCells(), slash ? 5 : 0) << kind;
  }
  // The board's next update gives them their sprites.
  Step();
  for (auto [c, r] : {std::pair{16, 2}, {15, 3}, {14, 3}, {14, 2}, {14, 1}})
    EXPECT_EQ(board->cell(c, r).state, kLifeCellLive) << c << "," << r;
}

TEST_F(LifeTalksTest, ASeedFinishesIn33FramesAndWritesTheSameGliderAgain) {
  ENE_LIFEGAME_CREATER* seed = Seed(56, 14, 2);
  Step();
  Strike(*seed, kAttackSlash);
  Step(2);
  ASSERT_EQ(LiveCells(), 5);
  for (auto [c, r] : {std::pair{55, 14}, {54, 13}, {54, 12}, {55, 12}, {56, 12}})
    EXPECT_TRUE(board->cell(c, r).alive) << c << "," << r;
  // A second slash while it finishes does nothing.
  Strike(*seed, kAttackSlash);
  EXPECT_EQ(seed->counter, 3);
  // The strike, two steps and the second strike made 4 frames and a count of 3. 29 more bring it
  // to 32, still finishing; at 33 the seed pulses again with its count at 1.
  Step(29);
  EXPECT_EQ(seed->state, ENE_LIFEGAME_CREATER::kStateFinishing);
  Step();
  EXPECT_EQ(seed->state, ENE_LIFEGAME_CREATER::kStatePulsing);
  EXPECT_EQ(seed->counter, 1);
  // Back to pulsing, the glider is written again: live cells are reborn.
  const uint32_t before = nobra::SpritePool[board->cell(55, 14).mainSprite].serial;
  Strike(*seed, kAttackSlash);
  Step(3);
  EXPECT_EQ(board->cell(55, 14).state, kLifeCellLive);
  EXPECT_NE(nobra::SpritePool[board->cell(55, 14).mainSprite].serial, before);
}

TEST_F(LifeTalksTest, WithoutTheBoardASeedWritesNothing) {
  struct Case {
    const char* what;
    ObjRef ref;
  };
  // A live object of another class: the reference resolves, so the seed has to check what it
  // points at as well as whether it is there.
  auto* notABoard = SpawnObject<ENE_LIFEGAME_CREATER>(0, 0, ObjRef(), 0);
  const Case cases[] = {{"no board was made", ObjRef()}, {"the slot holds something else", ObjRef::Of(notABoard)}};
  for (const Case& c : cases) {
    auto* seed = SpawnObject<ENE_LIFEGAME_CREATER>(16, 1, c.ref, 3);
    ASSERT_TRUE(seed && seed->alive) << c.what;
    // Placed where the room puts the board.
    EXPECT_EQ(seed->x, 330) << c.what;
    EXPECT_EQ(seed->y, 315) << c.what;
    Step();
    Strike(*seed, kAttackSlash);
    Step(3);
    EXPECT_EQ(seed->state, ENE_LIFEGAME_CREATER::kStateFinishing) << c.what;
    EXPECT_EQ(LiveCells(), 0) << c.what;
    seed->alive = 0;
  }
  // A board that ended reads as gone too.
  ENE_LIFEGAME_CREATER* seed = Seed(16, 1, 3);
  // The seed was made with a good reference and the board ends afterwards, so the board has to be
  // looked up when the glider is due, not once at the spawn.
  board->alive = 0;
  Step();
  Strike(*seed, kAttackSlash);
  Step(3);
  EXPECT_EQ(seed->state, ENE_LIFEGAME_CREATER::kStateFinishing);
}

}  // namespace
}  // namespace bosstest
