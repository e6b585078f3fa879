// The Life board: its pattern file read as outside input, the rules on
// known patterns, the cells' sprites, their touch and the harmless board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/session_globals.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "guardians/life/life_board.h"
#include "platform/crt_random.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"

namespace bosstest {
namespace {

constexpr int kSaveByteHarmless = kSaveBytePickupTaken + 43;

struct Cell {
  int c, r;
  bool operator==(const Cell&) const = default;
};

std::vector<Cell> LiveCells(const LifeCellFlags& alive) {
  std::vector<Cell> out;
  for (int c = 0; c < kLifeColumns; ++c)
    for (int r = 0; r < kLifeRows; ++r)
      if (alive[LifeCellIndex(c, r)]) out.push_back({c, r});
  return out;
}

std::vector<Cell> Sorted(std::vector<Cell> cells) {
  std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.c != b.c ? a.c < b.c : a.r < b.r; });
  return cells;
}

std::vector<uint8_t> PatternFile(int w, int h, int c0, int r0, std::vector<uint8_t> bitmap) {
  // Sized once and filled in place: growing it after its first bytes gives
  // GCC's -Warray-bounds a false alarm in an optimised build. The header's
  // unused bytes keep the fill; they are not read.
  std::vector<uint8_t> f(kLifePatternHeaderBytes + bitmap.size(), 0xEE);
  f[0] = static_cast<uint8_t>(w);
  f[1] = static_cast<uint8_t>(h);
  f[2] = static_cast<uint8_t>(c0);
  f[3] = static_cast<uint8_t>(r0);
  std::copy(bitmap.begin(), bitmap.end(), f.begin() + kLifePatternHeaderBytes);
  return f;
}

// ---- The pattern file.

TEST(LifePattern, ReadsCellsAndTreatsShortLongAndOffBoardFilesSafely) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<Cell> live;
  };
  std::vector<Cell> rows0to15;
  for (int c = 0; c < kLifeColumns; ++c)
    for (int r = 0; r < 16; ++r) rows0to15.push_back({c, r});
  std::vector<Cell> row0AndSeven;
  for (int c = 0; c < kLifeColumns; ++c) row0AndSeven.push_back({c, 0});
  for (int c = 0; c < 7; ++c) row0AndSeven.push_back({c, 1});
  std::vector<uint8_t> oversized = PatternFile(255, 255, 0, 0, std::vector<uint8_t>(700, 0xFF));

  const Case cases[] = {
      {"no bytes", {}, {}},
      {"a header cut short", std::vector<uint8_t>{3, 1, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
      {"a header with no bitmap", PatternFile(3, 3, 2, 4, {}), {}},
      {"least significant bit first", PatternFile(3, 1, 2, 4, {0b101}), {{2, 4}, {4, 4}}},
      {"rows follow with no padding", PatternFile(3, 2, 10, 5, {0b110110}), {{11, 5}, {12, 5}, {11, 6}, {12, 6}}},
      // Row 0 sets 55, 56 and two bits off the board; row 1 begins at bit 4.
      {"cells off the board still use their bits", PatternFile(4, 2, 55, 0, {0b01011111}), {{55, 0}, {56, 0}, {55, 1}}},
      {"a rectangle wholly off the board", PatternFile(3, 3, 57, 17, {0xFF, 0xFF}), {}},
      {"bits past the bytes read are dead", PatternFile(57, 17, 0, 0, std::vector<uint8_t>(8, 0xFF)), row0AndSeven},
      // 496 bitmap bytes hold 3968 bits: rows of 255 reach row 15; the rest
      // of the file lies past the 512 bytes kept.
      {"only 512 bytes are kept", oversized, rows0to15},
  };
  for (const Case& c : cases) {
    LifeCellFlags alive;
    alive.fill(7);
    ReadLifePattern(c.file, alive);
    EXPECT_EQ(LiveCells(alive), Sorted(c.live)) << c.what;
    for (uint8_t a : alive) ASSERT_LE(a, 1) << c.what;
  }
}

// Random files of every length against a model that walks the board
// instead of the bits: cell (c, r) is bit (r - r0) w + (c - c0) when that
// bit lies in the bytes kept.
TEST(LifePattern, RandomFilesMatchTheBoardWalk) {
  platform::crtSrand(7);
  auto byte = [] { return static_cast<uint8_t>(platform::crtRand() & 0xFF); };
  for (int n = 0; n < 3000; ++n) {
    std::vector<uint8_t> file(static_cast<size_t>(platform::crtRand() % 640));
    for (uint8_t& b : file) b = byte();
    // Mostly patterns that touch the board.
    if (file.size() >= 4 && n % 3 != 0) {
      file[0] = static_cast<uint8_t>(file[0] % 70);
      file[1] = static_cast<uint8_t>(file[1] % 25);
      file[2] = static_cast<uint8_t>(file[2] % 60);
      file[3] = static_cast<uint8_t>(file[3] % 20);
    }
    LifeCellFlags alive;
    ReadLifePattern(file, alive);
    const size_t kept = std::min(file.size(), kLifePatternBufferBytes);
    for (int c = 0; c < kLifeColumns; ++c) {
      for (int r = 0; r < kLifeRows; ++r) {
        int expected = 0;
        if (file.size() >= kLifePatternHeaderBytes) {
          const int w = file[0], h = file[1], c0 = file[2], r0 = file[3];
          if (c >= c0 && c < c0 + w && r >= r0 && r < r0 + h) {
            const size_t k = static_cast<size_t>((r - r0) * w + (c - c0));
            const size_t at = kLifePatternHeaderBytes + k / 8;
            if (at < kept) expected = (file[at] >> (k % 8)) & 1;
          }
        }
        ASSERT_EQ(alive[LifeCellIndex(c, r)], expected) << "file " << n << " cell " << c << "," << r;
      }
    }
  }
}

// ---- The board.

class LifeBoardTest : public BossTest {
 protected:
  OBJ_LIFEGAME* EmptyBoard() {
    // The time-stopped room with no pattern file: an empty board.
    SaveData.byte(kSaveByteTimeStop) = 1;
    OBJ_LIFEGAME* board = SpawnObject<OBJ_LIFEGAME>(0.0f, 7.0f);
    SaveData.byte(kSaveByteTimeStop) = 0;
    return board;
  }
  static void Set(OBJ_LIFEGAME& board, const std::vector<Cell>& cells) {
    for (Cell c : cells) board.BirthCell(c.c, c.r);
  }
  static std::vector<Cell> Live(OBJ_LIFEGAME& board) {
    LifeCellFlags flags;
    for (int i = 0; i < kLifeCellCount; ++i) flags[i] = board.cells[i].alive;
    return LiveCells(flags);
  }
  static std::vector<Cell> Generations(OBJ_LIFEGAME& board, int n) {
    for (int i = 0; i < n; ++i) board.RunGeneration();
    return Live(board);
  }
};

TEST_F(LifeBoardTest, KnownPatternsFollowTheRulesAndTheBorderStaysDead) {
  struct Case {
    const char* what;
    std::vector<Cell> start;
    int generations;
    std::vector<Cell> after;
  };
  const Case cases[] = {
      {"a block stays", {{10, 5}, {10, 6}, {11, 5}, {11, 6}}, 5, {{10, 5}, {10, 6}, {11, 5}, {11, 6}}},
      {"a blinker turns", {{20, 7}, {21, 7}, {22, 7}}, 1, {{21, 6}, {21, 7}, {21, 8}}},
      {"and turns back", {{20, 7}, {21, 7}, {22, 7}}, 2, {{20, 7}, {21, 7}, {22, 7}}},
      // Four generations move a glider one cell right and one down.
      {"a glider moves",
       {{31, 2}, {32, 3}, {30, 4}, {31, 4}, {32, 4}},
       4,
       {{32, 3}, {33, 4}, {31, 5}, {32, 5}, {33, 5}}},
      {"a lone cell dies", {{40, 9}}, 1, {}},
      {"a cell is born in the corner", {{0, 1}, {1, 0}, {1, 1}}, 1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      // Against column 0 a blinker has no column -1 to grow into, and
      // nothing appears in column 56 across the seam.
      {"a blinker on the edge dies out", {{0, 5}, {0, 6}, {0, 7}}, 1, {{0, 6}, {1, 6}}},
      {"and does not wrap", {{0, 5}, {0, 6}, {0, 7}}, 2, {}},
      {"nor does the bottom row", {{30, 16}, {31, 16}, {32, 16}}, 1, {{31, 15}, {31, 16}}},
  };
  for (const Case& c : cases) {
    OBJ_LIFEGAME* board = EmptyBoard();
    ASSERT_TRUE(board && board->alive);
    ASSERT_TRUE(Live(*board).empty());
    Set(*board, c.start);
    EXPECT_EQ(Generations(*board, c.generations), Sorted(c.after)) << c.what;
    board->alive = 0;
    Step();
  }
}

TEST_F(LifeBoardTest, TheBuiltInPatternHasItsBlocksAndGliders) {
  OBJ_LIFEGAME* board = SpawnObject<OBJ_LIFEGAME>(0.0f, 7.0f);
  ASSERT_TRUE(board && board->alive);
  EXPECT_EQ(board->x, 0);
  EXPECT_EQ(board->y, 285);
  const std::vector<Cell> live = Live(*board);
  EXPECT_EQ(live.size(), 88u);
  for (Cell c : {Cell{0, 0}, Cell{1, 16}, Cell{53, 3}, Cell{54, 13}, Cell{4, 4}, Cell{50, 10}})
    EXPECT_NE(std::find(live.begin(), live.end(), c), live.end()) << c.c << "," << c.r;
  // Every live cell is born and wants its sprite; the centre is on its cell.
  EXPECT_EQ(board->cell(4, 4).state, kLifeCellBorn);
  EXPECT_EQ(board->cell(4, 4).x, 90);
  EXPECT_EQ(board->cell(4, 4).y, 375);
  // The blocks along the sides are still lifes.
  for (int g = 0; g < 3; ++g) board->RunGeneration();
  for (int r : {0, 1, 15, 16}) EXPECT_TRUE(board->cell(53, r).alive && board->cell(0, r).alive) << r;
}

TEST_F(LifeBoardTest, CellsTakeAndDropTheirSpritesAndGlow) {
  OBJ_LIFEGAME* board = EmptyBoard();
  ASSERT_TRUE(board);
  Set(*board, {{10, 5}, {10, 6}, {10, 7}});
  SaveData.playFrames = 1;  // no generation on these updates
  Step(2);
  OBJ_LIFEGAME_CELL& middle = board->cell(10, 6);
  OBJ_LIFEGAME_CELL& top = board->cell(10, 5);
  ASSERT_NE(middle.mainSprite, 0u);
  EXPECT_EQ(middle.state, kLifeCellLive);
  EXPECT_EQ(middle.hitSprites[0], middle.mainSprite);
  const nobra::Sprite& s = nobra::SpritePool[middle.mainSprite];
  EXPECT_EQ(s.collisionWord, 0x10228u);
  EXPECT_EQ(s.color.a, 0);
  EXPECT_NEAR(s.scale.x, 17 * std::pow(RingGrowth(), middle.y / 40), 1e-3);
  EXPECT_GT(UsedEffects(), 0);  // the first glow, an update after the birth

  // A generation: the ends die and drop their sprites, the sides are born.
  const uint32_t topSprite = top.mainSprite;
  SaveData.playFrames = 8;
  Step();
  EXPECT_EQ(top.alive, 0);
  EXPECT_EQ(top.mainSprite, 0u);
  EXPECT_EQ(top.hitSprites[0], 0u);
  EXPECT_FALSE(nobra::SpritePool[topSprite].active);
  EXPECT_NE(board->cell(9, 6).mainSprite, 0u);
  EXPECT_NE(board->cell(11, 6).mainSprite, 0u);
}

TEST_F(LifeBoardTest, ALiveCellHurtsAndShocksThePlayerWithItsKnockback) {
  struct Case {
    float playerOffsetY;  // the player's box centre from the cell's centre
    float velocityY;
  };
  for (Case c : {Case{-10, -8}, Case{10, -3}}) {
    OBJ_LIFEGAME* board = EmptyBoard();
    ASSERT_TRUE(board);
    board->BirthCell(20, 8);
    SaveData.playFrames = 1;
    Step();
    const OBJ_LIFEGAME_CELL& cell = board->cell(20, 8);
    gamePlayer.life = 500;
    gamePlayer.invulnFrames = 0;
    gamePlayer.shockFrames = 0;
    PutPlayerBody(cell.x + 3, cell.y + c.playerOffsetY);
    Step();
    EXPECT_EQ(gamePlayer.life, 499) << c.playerOffsetY;
    EXPECT_EQ(gamePlayer.velocityY, c.velocityY) << c.playerOffsetY;
    EXPECT_EQ(gamePlayer.invulnFrames, 4);
    EXPECT_EQ(gamePlayer.shockFrames, 8);
    PutPlayerBody(kArenaColumns * 20, -400);
    board->alive = 0;
    Step();
  }
}

TEST_F(LifeBoardTest, WithPickup43TakenTheBoardGlowsPaleAndHurtsNobody) {
  SaveData.byte(kSaveByteHarmless) = 1;
  OBJ_LIFEGAME* board = EmptyBoard();
  board->BirthCell(20, 8);
  SaveData.playFrames = 1;
  Step(2);
  const OBJ_LIFEGAME_CELL& cell = board->cell(20, 8);
  EXPECT_EQ(nobra::SpritePool[cell.mainSprite].collisionWord, 0u);
  bool paleGlow = false;
  for (const nobra::Sprite& s : nobra::SpritePool) paleGlow |= s.active && s.defIndex == 307;
  EXPECT_TRUE(paleGlow);
  gamePlayer.life = 500;
  PutPlayerBody(cell.x, cell.y);
  Step();
  EXPECT_EQ(gamePlayer.life, 500);
}

TEST_F(LifeBoardTest, ACellBornWithNoFreeSpriteLivesButIsNeitherDrawnNorTouched) {
  OBJ_LIFEGAME* board = EmptyBoard();
  ASSERT_TRUE(board);
  std::vector<int32_t> taken;
  while (int32_t i = nobra::AllocSprite()) {
    nobra::CurrentPos = {0, 0, 0};
    nobra::InitSpriteAt(i, 300, 0, 0);
    taken.push_back(i);
  }
  Set(*board, {{20, 8}, {21, 8}, {22, 8}});
  SaveData.playFrames = 1;
  Step();
  const OBJ_LIFEGAME_CELL& cell = board->cell(21, 8);
  EXPECT_EQ(cell.alive, 1);
  EXPECT_EQ(cell.mainSprite, 0u);
  EXPECT_EQ(cell.hitSprites[0], 0u);
  gamePlayer.life = 500;
  PutPlayerBody(cell.x, cell.y);
  Step();
  EXPECT_EQ(gamePlayer.life, 500);
  // The automaton still counts it: the blinker turns.
  board->RunGeneration();
  EXPECT_TRUE(board->cell(21, 7).alive && board->cell(21, 9).alive);
  for (int32_t i : taken) nobra::FreeSprite(i);
}

TEST_F(LifeBoardTest, TheTimeStoppedBoardStartsFromThePatternFile) {
  env.writeFile("data/map/l3.lbd", PatternFile(3, 1, 2, 4, {0b101}));
  SaveData.byte(kSaveByteTimeStop) = 1;
  OBJ_LIFEGAME* board = SpawnObject<OBJ_LIFEGAME>(0.0f, 7.0f);
  ASSERT_TRUE(board);
  EXPECT_EQ(Live(*board), (std::vector<Cell>{{2, 4}, {4, 4}}));
  EXPECT_EQ(board->cell(2, 4).state, kLifeCellBorn);
  EXPECT_FALSE(board->LoadLifePattern("data/map/none.lbd"));
  EXPECT_TRUE(Live(*board).empty());
}

TEST_F(LifeBoardTest, NoSpriteForTheBoardIsAnError) {
  std::vector<int32_t> taken;
  while (int32_t i = nobra::AllocSprite()) {
    nobra::CurrentPos = {0, 0, 0};
    nobra::InitSpriteAt(i, 300, 0, 0);
    taken.push_back(i);
  }
  errorFlag = 0;
  OBJ_LIFEGAME* board = SpawnObject<OBJ_LIFEGAME>(0.0f, 7.0f);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->alive, 0);
  EXPECT_EQ(errorFlag, 1);
  errorFlag = 0;
  for (int32_t i : taken) nobra::FreeSprite(i);
}

}  // namespace
}  // namespace bosstest
