// NAME ENTRY: the grid's cursor, typing, deleting and the ways the name ends.
#include <gtest/gtest.h>

#include <string>

#include "core/input/buttons.h"
#include "frontend/title/name_entry.h"
#include "tests/frontend/title_fixture.h"

namespace {

using namespace test;

struct CursorMove {
  int32_t from;
  uint32_t pressed;
  int32_t to;
};

TEST(NameEntryCursor, WrapsAroundTheGridAndItsShortLastRow) {
  // Cells 0 to 27 lie ten to a row, so the last row holds just 20 to 27. UP from 8 and DOWN from
  // 18 would land on 28, past the end, and stop at 27 instead; DOWN from 25 wraps to 5.
  const CursorMove moves[] = {
      {3, kButtonUp, 23},    {8, kButtonUp, 27},    {27, kButtonUp, 17},   {0, kButtonUp, 20},
      {18, kButtonDown, 27}, {25, kButtonDown, 5},  {27, kButtonDown, 7},  {17, kButtonDown, 27},
      {0, kButtonLeft, 27},  {27, kButtonRight, 0}, {12, kButtonLeft, 11}, {12, kButtonRight, 13},
  };
  for (const CursorMove& m : moves)
    EXPECT_EQ(MoveNameCursor(m.from, m.pressed), m.to) << "from " << m.from << " buttons " << m.pressed;
}

class NameEntry : public TitleTest {
 protected:
  // The empty archive 0 chosen from the list.
  void open() {
    enterTitle();
    press({kDikAttack});
    ASSERT_EQ(titleMenuState, kTitleNameEntry);
    ASSERT_EQ(titleMenuCursor, 0);
  }
  // Typing goes straight into the slot's archiveName, so this reads a half-typed name too; inUse
  // tells whether the archive was made.
  static std::string name() { return SaveManager.slots[0].archiveName; }
};

TEST_F(NameEntry, EndOnAnEmptyNameGivesTheDefaultName) {
  open();
  // LEFT from cell 0 wraps to 27, the END cell.
  press({kDikLeft, kDikAttack});
  EXPECT_EQ(titleMenuState, kTitleArchiveList);
  EXPECT_EQ(SaveManager.slots[0].inUse, 1);
  EXPECT_EQ(SaveManager.slots[0].roomId, 100);
  EXPECT_EQ(name(), kDefaultArchiveName);
}

TEST_F(NameEntry, JumpDeletesAndOnAnEmptyNameLeavesWithNothingMade) {
  open();
  // Cells 1 and 2 type two characters and JUMP takes off the second.
  press({kDikRight, kDikAttack, kDikRight, kDikAttack, kDikJump});
  EXPECT_EQ(name(), "A");
  press({kDikJump});
  EXPECT_EQ(name(), "");
  EXPECT_EQ(titleMenuState, kTitleNameEntry);
  // The JUMP that removed the last character stayed on the grid; this one finds the name empty and
  // leaves.
  press({kDikJump});
  EXPECT_EQ(titleMenuState, kTitleArchiveList);
  EXPECT_EQ(SaveManager.slots[0].inUse, 0);
}

TEST_F(NameEntry, TheEighthCharacterFinishesTheName) {
  open();
  // "_" from cell 0, then Z (cell 26: LEFT to END, LEFT to Z).
  press({kDikAttack, kDikLeft, kDikLeft});
  // Six more characters make seven, one short of the limit, so the slot must still be unused.
  press(std::vector<int>(6, kDikAttack));
  EXPECT_EQ(name(), "_ZZZZZZ");
  EXPECT_EQ(titleMenuState, kTitleNameEntry);
  EXPECT_EQ(SaveManager.slots[0].inUse, 0);
  press({kDikAttack});
  EXPECT_EQ(name(), "_ZZZZZZZ");
  EXPECT_EQ(titleMenuState, kTitleArchiveList);
  EXPECT_EQ(SaveManager.slots[0].inUse, 1);
}

}  // namespace
