// Weapon and item selection, attack and item starts, the combo window and
// the cancels.
#include <gtest/gtest.h>

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "player/player_selection.h"
#include "tests/player/player_fixture.h"

namespace playertest {
namespace {

// Drives the player one frame at a time with chosen buttons and checks which action starts, chains
// or is cut short. The tests set the save data or player fields they need, step, then read back
// mostly actionId, which is 0 while nothing runs, and actionFrames, the frames left. Where a key
// is pressed again, a step without it usually comes between, so that the second counts as a new
// press. Every test begins with the player settled on the floor at x 400, and the case tables
// place him anew for each row.
class ActionsTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Place(400, kFloorStandY);
    Settle();
  }
};

// A ground slash lasts 23 frames and opens its window (10) on its 14th
// frame; a press still in the ten-frame history then chains the follow-up.
TEST_F(ActionsTest, SlashChainsOnAPressFromTheFourthFrameOn) {
  struct Case {
    int pressFrame;  // frame of the action, the starting press being frame 0
    int chainFrame;  // frame on which actionId becomes 5; 0 never
  };
  // The history holds ten frames including the current one. On frame 13 a press from frame 4 is
  // nine frames old and still counts, while one from frame 3 is ten frames old and is lost. Once
  // the window is open a press chains on its own frame, as 16 and 22 do.
  const Case cases[] = {{1, 0}, {3, 0}, {4, 13}, {9, 13}, {13, 13}, {16, 16}, {22, 22}};
  for (const Case& c : cases) {
    Place(400, kFloorStandY);
    Settle();
    Step(kButtonAttack);
    ASSERT_EQ(p.actionId, 1);
    int chainedOn = 0;
    for (int frame = 1; frame <= 23 && chainedOn == 0; ++frame) {
      Step(frame == c.pressFrame ? kButtonAttack : 0);
      if (p.actionId == 5) chainedOn = frame;
    }
    EXPECT_EQ(chainedOn, c.chainFrame) << "press on frame " << c.pressFrame;
  }
}

TEST_F(ActionsTest, SlashComboRunsForwardFollowUpDown) {
  std::vector<int32_t> actions;
  for (int frame = 0; frame < 80; ++frame) {
    // A press on every second frame keeps a recent one in the history whenever a window opens.
    Step(frame % 2 == 0 ? kButtonAttack : 0);  // mashing
    if (actions.empty() || actions.back() != p.actionId) actions.push_back(p.actionId);
  }
  // Guards the range below, which would run past the end of a shorter list.
  ASSERT_GE(actions.size(), 4u);
  EXPECT_EQ(std::vector<int32_t>(actions.begin(), actions.begin() + 4), (std::vector<int32_t>{1, 5, 4, 0}));
}

TEST_F(ActionsTest, AttackStartFollowsTheHeldKeys) {
  struct Case {
    const char* name;
    uint32_t held;
    int32_t actionId;
    int32_t frames;  // after the frame's count
  };
  // The starting frame is already counted off, so 22 left means an action of 23 frames and 26 one
  // of 27.
  const Case cases[] = {
      {"plain", 0, 1, 22},      {"side", kButtonRight, 1, 22}, {"up and side", kButtonUp | kButtonLeft, 2, 22},
      {"up", kButtonUp, 3, 22}, {"down", kButtonDown, 4, 26},
  };
  for (const Case& c : cases) {
    Place(400, kFloorStandY);
    Settle();
    Step(kButtonAttack | c.held);
    EXPECT_EQ(p.actionId, c.actionId) << c.name;
    EXPECT_EQ(p.actionFrames, c.frames) << c.name;
    EXPECT_TRUE(p.moveFlags & kMoveAttacking) << c.name;
  }
  // Crouching: the low slash.
  Place(400, kFloorStandY);
  Settle();
  // DOWN has to be held beforehand for the crouch; pressed together with ATTACK from standing it
  // gives action 4, as in the table.
  Run(2, kButtonDown);
  Step(kButtonDown | kButtonAttack);
  EXPECT_EQ(p.actionId, 6);
}

TEST_F(ActionsTest, WeaponChangeSkipsUnownedWeapons) {
  Step(kButtonWeaponChange);
  EXPECT_EQ(SaveData.selectedWeapon, 0);  // only the sword

  SaveData.pickupTaken[27] = 1;  // the cross
  SaveData.pickupTaken[29] = 1;  // ZONDE
  std::vector<int32_t> seen;
  for (int n = 0; n < 3; ++n) {
    // Releases the key between presses. From 0 the selection passes over 1 to 2, over 3 to 4, then
    // wraps to 0.
    Step();
    Step(kButtonWeaponChange);
    seen.push_back(SaveData.selectedWeapon);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 4, 0}));

  // No item owned: ITEMCHANGE comes back where it was.
  SaveData.selectedItem = 2;
  Step();
  Step(kButtonItemChange);
  EXPECT_EQ(SaveData.selectedItem, 2);
}

TEST_F(ActionsTest, ItemStartsNeedSeinGroundAndOwnership) {
  struct Case {
    const char* name;
    int32_t item;
    int32_t sein;
    bool airborne;
    int32_t actionId;  // 0: nothing starts
  };
  const Case cases[] = {
      {"seal breaker", kItemSealBreaker, 20, false, 7},
      {"seal breaker short of SEIN", kItemSealBreaker, 19, false, 0},
      {"seal breaker in the air", kItemSealBreaker, 100, true, 0},
      {"reconstructor", kItemReconstructor, 100, false, 8},
      {"reconstructor short of SEIN", kItemReconstructor, 99, false, 0},
      {"sun blast", kItemSunBlast, 100, false, 9},
      {"force field does nothing", kItemForceField, 100, false, 0},
      {"stone will", kItemStoneWill, 100, false, 10},
  };
  for (const int32_t pickup : {30, 31, 32, 33, 25}) SaveData.pickupTaken[pickup] = 1;
  for (const Case& c : cases) {
    Place(400, c.airborne ? kFloorStandY - 200 : kFloorStandY);
    // The airborne row is not settled, as it must still be 200 pixels above the floor at the
    // press.
    if (!c.airborne) Settle();
    Step();
    SaveData.selectedItem = c.item;
    p.sein = c.sein;
    Step(kButtonItem);
    EXPECT_EQ(p.actionId, c.actionId) << c.name;
  }
  // Not owned.
  SaveData.pickupTaken[31] = 0;
  Place(400, kFloorStandY);
  Settle();
  SaveData.selectedItem = kItemReconstructor;
  // With enough SEIN and firm ground, the missing pickup is the only reason left for a refusal.
  p.sein = 100;
  Step(kButtonItem);
  EXPECT_EQ(p.actionId, 0);
}

TEST_F(ActionsTest, OnlyOneCrossAtATime) {
  SaveData.pickupTaken[27] = 1;
  SaveData.selectedWeapon = kWeaponCross;
  p.crossInFlight = 1;
  Step(kButtonAttack);
  EXPECT_EQ(p.actionFrames, 0);
  // The key is released while the cross still counts as out, so the refused press is over before a
  // throw becomes possible.
  Step();
  p.crossInFlight = 0;
  Step(kButtonAttack);
  EXPECT_EQ(p.actionFrames, 26);
}

TEST_F(ActionsTest, JumpInTheWindowCancelsTheSlashAtOnce) {
  Step(kButtonAttack);
  Run(12);
  EXPECT_EQ(p.actionId, 1);
  Step(kButtonJump);  // frame 13: the window is open
  EXPECT_EQ(p.actionFrames, 0);
  EXPECT_EQ(p.actionId, 0);
  EXPECT_LT(p.y, kFloorStandY);
}

TEST_F(ActionsTest, DashInTheWindowEndsTheSlashAndDashesNextFrame) {
  SaveData.byte(kSaveByteEquipDash1) = 1;
  Step(kButtonAttack);
  Run(12);
  Step(kButtonDash | kButtonRight);
  EXPECT_EQ(p.actionFrames, 0);
  // Taken after the cancelling frame, so the distance checked below belongs to the first dash
  // frame alone.
  const float x = p.x;
  Step(kButtonDash | kButtonRight);
  EXPECT_TRUE(p.moveFlags & kMoveDashing);
  EXPECT_GT(p.x, x + 5);
}

TEST_F(ActionsTest, AttackingCutsInvulnerabilityToItsLastFrame) {
  p.invulnFrames = 40;
  Step(kButtonAttack);
  EXPECT_EQ(p.invulnFrames, 0);
}

}  // namespace
}  // namespace playertest
