// The machinery's Life grid: the rule on known patterns with the ring's wrap
// and the dead border, the spread that covers the board, the seeds' marks,
// and what a live cell does to the player and an attack to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/machinery/machinery_grid.h"
#include "bosses/machinery/machinery_parts.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/machinery_arena.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

// Ordered by column, then row, so lists of cells can be sorted and compared as sets; the defaulted
// equality lets gtest compare whole vectors.
struct Cell {
  int c, r;
  bool operator==(const Cell&) const = default;
  bool operator<(const Cell& o) const { return c != o.c ? c < o.c : r < o.r; }
};

// The walk goes column by column, which is already the order of operator<, so two results of this
// function can be compared without Sorted.
std::vector<Cell> LiveCells(BOSS_MACHINERY_LIFEGAME& board) {
  std::vector<Cell> out;
  for (int c = 0; c < kGridColumns; ++c)
    for (int r = 0; r < kGridRows; ++r)
      if (board.cell(c, r).alive) out.push_back({c, r});
  return out;
}

// Works on a copy. The expected lists can then stay in a readable order: gliderOn starts at column
// 0 and ends with column 95.
std::vector<Cell> Sorted(std::vector<Cell> cells) {
  std::sort(cells.begin(), cells.end());
  return cells;
}

class MachineryGridTest : public MachineryTest {
 protected:
  BOSS_MACHINERY_LIFEGAME* SpawnBoard() {
    auto* board = SpawnObject<BOSS_MACHINERY_LIFEGAME>();
    // ASSERT_NE needs a void function, so a failed spawn is recorded here and the pointer is
    // returned all the same.
    EXPECT_NE(board, nullptr);
    return board;
  }
  // Running, one frame before its next generation.
  void StartRunning(BOSS_MACHINERY_LIFEGAME& board, const std::vector<Cell>& live) {
    for (Cell k : live) board.MarkCell(k.c, k.r, kCellBorn);
    board.state = kGridRunning;
    // With the counter on the generation frame itself, the next Step computes the first generation
    // and later ones follow a period apart.
    board.counter = kGridGenerationFrame;
  }
};

TEST_F(MachineryGridTest, GenerationsFollowTheRuleWrapRoundTheRingAndStopAtTheDeadBorder) {
  struct Case {
    const char* what;
    std::vector<Cell> start;
    int generations;
    std::vector<Cell> expected;
  };
  // Each cell of a block has three live neighbours and no dead cell beside it has more than two,
  // so nothing dies and nothing is born.
  const std::vector<Cell> block = {{40, 10}, {40, 11}, {41, 10}, {41, 11}};
  // The centre has two live neighbours and stays, the ends have one and die, and the cells above
  // and below the centre see three and are born.
  const std::vector<Cell> blinker = {{20, 5}, {21, 5}, {22, 5}};
  const std::vector<Cell> blinkerTurned = {{21, 4}, {21, 5}, {21, 6}};
  // A glider heading for larger columns and rows, its four steps taking it
  // one cell on each way: after 8 generations it stands two cells on, across
  // the seam.
  const std::vector<Cell> glider = {{94, 3}, {95, 4}, {95, 5}, {94, 5}, {93, 5}};
  // The start moved by two columns and two rows, with columns taken modulo 96: {94, 3} becomes {0,
  // 5} and {93, 5} becomes {95, 7}.
  const std::vector<Cell> gliderOn = {{0, 5}, {1, 6}, {1, 7}, {0, 7}, {95, 7}};
  const Case cases[] = {
      {"a single cell dies", {{30, 10}}, 1, {}},
      {"two cells die", {{30, 10}, {31, 10}}, 1, {}},
      {"a block stands", block, 3, block},
      {"a blinker turns", blinker, 1, blinkerTurned},
      {"and turns back", blinker, 2, blinker},
      {"a glider crosses column 95 to column 0", glider, 8, gliderOn},
      // On row 0 the cell above is border: only the half below is born, and
      // nothing appears on row 21.
      {"the top border stays dead", {{50, 0}, {51, 0}, {52, 0}}, 1, {{51, 0}, {51, 1}}},
      {"the bottom border stays dead", {{50, 21}, {51, 21}, {52, 21}}, 1, {{51, 20}, {51, 21}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    BOSS_MACHINERY_LIFEGAME* board = SpawnBoard();
    StartRunning(*board, c.start);
    Step();
    // Counts from 1 because the Step above ran the first generation: 8 generations are that frame
    // plus 7 periods.
    for (int g = 1; g < c.generations; ++g) Step(kGridGenerationPeriod);
    EXPECT_EQ(Sorted(LiveCells(*board)), Sorted(c.expected));
  }
}

TEST_F(MachineryGridTest, AGenerationRunsEveryThirtyFramesAndFreezingStopsIt) {
  BOSS_MACHINERY_LIFEGAME* board = SpawnBoard();
  // A blinker changes at every generation, so one that came early would show in the comparison.
  StartRunning(*board, {{20, 5}, {21, 5}, {22, 5}});
  Step();
  const auto turned = LiveCells(*board);
  Step(kGridGenerationPeriod - 1);
  EXPECT_EQ(LiveCells(*board), turned) << "nothing happens between generations";
  Step();
  EXPECT_NE(LiveCells(*board), turned);
  board->state = kGridFrozen;
  const auto frozen = LiveCells(*board);
  // The odd number matters: a blinker looks the same after two generations, so an even number of
  // periods would hide a board that went on running.
  Step(3 * kGridGenerationPeriod);
  EXPECT_EQ(LiveCells(*board), frozen);
}

TEST_F(MachineryGridTest, TheSpreadFlashesEveryCellOnceWithOneSoundAFrameThenClearsTheBoard) {
  BOSS_MACHINERY_LIFEGAME* board = SpawnBoard();
  const int c = 2 * 12;
  for (Cell k : {Cell{c, 8}, Cell{c + 1, 8}, Cell{c, 9}, Cell{c + 1, 9}}) board->MarkCell(k.c, k.r, kCellFlash);
  board->state = kGridSpreading;
  // Counts how often a cell goes from dead to alive. One that stays lit for several frames adds 1;
  // one lit a second time would reach 2.
  std::vector<int> woken(kGridCellCount, 0);
  // This local hides the fixture's sound recorder of the same name, hence this->sounds in the
  // loop.
  int sounds = 0;
  int loudestFrame = 0;
  // The bound is inclusive: one Step more than kGridSpreadFrames, after which the board has
  // switched to running and its counter stands at 1.
  for (int frame = 0; frame <= kGridSpreadFrames; ++frame) {
    std::vector<uint8_t> before(kGridCellCount);
    for (int i = 0; i < kGridCellCount; ++i) before[i] = board->cells[i].alive;
    const int startsBefore = this->sounds.starts(kSeBlockFlash);
    Step();
    const int startsThisFrame = this->sounds.starts(kSeBlockFlash) - startsBefore;
    sounds += startsThisFrame;
    loudestFrame = std::max(loudestFrame, startsThisFrame);
    for (int i = 0; i < kGridCellCount; ++i) woken[i] += !before[i] && board->cells[i].alive;
  }
  EXPECT_EQ(board->state, kGridRunning);
  EXPECT_EQ(board->counter, 1) << "the first generation comes nine frames on";
  EXPECT_TRUE(LiveCells(*board).empty());
  EXPECT_EQ(std::count(woken.begin(), woken.end(), 1), kGridCellCount - 4) << "every other cell woke once";
  // The four marked cells were alive before the first snapshot, so they do not count as waking.
  EXPECT_EQ(std::count(woken.begin(), woken.end(), 0), 4);
  EXPECT_EQ(loudestFrame, 1);
  EXPECT_GT(sounds, 20);
  for (const auto& k : board->cells) EXPECT_EQ(k.mainSprite, 0u) << "a flash gives a cell no sprite";
}

TEST_F(MachineryGridTest, ASeedMarksTheCellsUnderItThatExist) {
  struct Case {
    const char* what;
    float x, y;
    bool frozen;
    std::vector<Cell> marked;
  };
  // At x = 510, y = 310 the middle cell is column 25, row 11. At y = 85 the middle row is 0, so
  // the row above it is dropped; at x = 5 the middle column is 0, and its left neighbour is column
  // 95, since columns wrap and rows do not.
  const Case cases[] = {
      {"the 3 x 3 round it",
       510,
       310,
       false,
       {{24, 10}, {24, 11}, {24, 12}, {25, 10}, {25, 11}, {25, 12}, {26, 10}, {26, 11}, {26, 12}}},
      {"only the rows that exist at the top", 510, 85, false, {{24, 0}, {24, 1}, {25, 0}, {25, 1}, {26, 0}, {26, 1}}},
      {"nothing above the board", 510, 55, false, {}},
      {"nothing below it", 510, 545, false, {}},
      {"across the seam",
       5,
       310,
       false,
       {{0, 10}, {0, 11}, {0, 12}, {1, 10}, {1, 11}, {1, 12}, {95, 10}, {95, 11}, {95, 12}}},
      {"nothing on a frozen board", 510, 310, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    BOSS_MACHINERY_LIFEGAME* board = SpawnBoard();
    // Frozen before the seed exists, so its first update already meets a frozen board. The refusal
    // concerns seeds: a direct MarkCell on a frozen board still takes, as the tests further down
    // rely on.
    if (c.frozen) board->state = kGridFrozen;
    const RingPoint at = ProjectToRing(c.x, c.y);
    auto* seed = SpawnObject<BOSS_MACHINERY_LIFEGAME_CREATER>(at.screenX, at.screenY, 0.0f, 0.0f, ObjRef::Of(board));
    ASSERT_NE(seed, nullptr);
    UpdateWorld();
    EXPECT_EQ(Sorted(LiveCells(*board)), Sorted(c.marked));
  }
}

TEST_F(MachineryGridTest, ASeedFliesThreeHundredFramesAndMarksNothingOnceItsBoardIsGone) {
  BOSS_MACHINERY_LIFEGAME* board = SpawnBoard();
  const RingPoint at = ProjectToRing(510, 300);
  auto* seed = SpawnObject<BOSS_MACHINERY_LIFEGAME_CREATER>(at.screenX, at.screenY, 1.0f, 0.01f, ObjRef::Of(board));
  ObjRef seedRef = ObjRef::Of(seed);
  Step(10);
  EXPECT_GT(UsedEffects(), 20) << "its trail";
  // The board goes while the seed is in flight. The seed holds it through an ObjRef and must fly
  // out its time without it: 10 + 290 = 300 frames alive, gone on the next.
  board->alive = 0;
  Step(290);
  EXPECT_TRUE(seedRef);
  Step();
  EXPECT_FALSE(seedRef);
}

TEST_F(MachineryGridTest, ALiveCellHurtsThePlayerAndSurvivesButAnAttackKillsIt) {
  BOSS_MACHINERY_LIFEGAME* board = SpawnBoard();
  // A lone cell would die in the first generation; on a frozen board it lives until something
  // strikes it.
  board->state = kGridFrozen;
  board->MarkCell(30, 15, kCellBorn);
  board->MarkCell(10, 15, kCellBorn);
  Step();
  // Held by reference, so the checks after later Steps read the cell's current state.
  const auto& touched = board->cell(30, 15);
  ASSERT_NE(touched.mainSprite, 0u);
  gamePlayer.life = 100;
  PutPlayer(touched.x, touched.y);
  Step();
  EXPECT_EQ(gamePlayer.life, 90);
  EXPECT_EQ(touched.alive, 1);

  const auto& struck = board->cell(10, 15);
  SpawnObject<TestAttack>(kAttackSlash, 10, 10, struck.x, struck.y, 10.0f);
  Step(2);
  EXPECT_EQ(struck.alive, 0);
  EXPECT_EQ(struck.mainSprite, 0u) << "its sprite goes with it";
}

TEST_F(MachineryGridTest, ACellBornWithThePoolFullLivesWithoutASprite) {
  BOSS_MACHINERY_LIFEGAME* board = SpawnBoard();
  board->state = kGridFrozen;
  std::vector<int32_t> taken;
  // AllocSprite gives 0 once the pool is full, which ends the loop.
  for (int32_t i = nobra::AllocSprite(); i != 0; i = nobra::AllocSprite()) {
    nobra::InitSpriteAt(i, kDefPoint, 0, 0);
    taken.push_back(i);
  }
  board->MarkCell(5, 5, kCellBorn);
  UpdateWorld();
  EXPECT_EQ(board->cell(5, 5).alive, 1);
  EXPECT_EQ(board->cell(5, 5).mainSprite, 0u);
  // Index 0 stands for no sprite. A cell that used the failed allocation as an index would have
  // set up this slot.
  EXPECT_FALSE(nobra::SpritePool[0].active);
  // The sprite pool is shared beyond this test, so the slots taken here are handed back.
  for (int32_t i : taken) nobra::FreeSprite(i);
}

}  // namespace
}  // namespace bosstest
