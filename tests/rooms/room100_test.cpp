// Room 100's contents in its three states, built with the recording factory
// (so classes not built yet count too), and its story controller.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/story/story_text.h"
#include "player/my_status.h"
#include "rooms/room_builder.h"
#include "rooms/stage1/room_100.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Made;
using roomtest::RoomBuild;

// Keeps the order the set-up made the objects in, which the tests rely on when they compare doors
// or tiles position by position.
std::vector<Made> OfClass(const std::vector<Made>& made, const std::string& cls) {
  std::vector<Made> found;
  for (const Made& m : made)
    if (m.cls == cls) found.push_back(m);
  return found;
}

TEST_F(RoomBuild, Room100InItsThreeStates) {
  struct Case {
    const char* name;
    // Indexes of the save bytes set to 1 on a cleared record; everything else in the record stays
    // as ClearSaveData leaves it.
    std::vector<int> setBytes;
    int total;
    // Must match the whole tally, so a class missing here fails as well as a wrong number; the
    // numbers add up to `total` (1 + 1 + 5 + 4 + 22 + 1 = 34 in stopped time). An empty map skips
    // this check and leaves the total and the doors.
    std::map<std::string, int> counts;
    std::vector<double> doorsOpen;  // to 102, 119, 101, 120, 115
  };
  const Case cases[] = {
      {"as usual",
       {},
       49,
       {{"CTLSTAGE_100", 1},
        {"OBJ_DOOR", 5},
        {"ENE_LIVINGSWORD", 4},
        {"ENE_SHADOWSWORD", 1},
        {"OBJ_SAVE", 2},
        {"OBJ_CANDLE", 22},
        {"OBJ_SWITCH", 2},
        {"OBJ_GATE", 5},
        {"OBJ_FIREWALL", 5},
        {"ITEM_SEGMENT", 1},
        {"OBJ_ZONDECURSOR", 1}},
       {1, 1, 1, 1, 1}},
      {"stopped time",
       {80, 84},
       34,
       {{"OBJ_ENDWARP", 1},
        {"CTLSTAGE_100", 1},
        {"OBJ_DOOR", 5},
        {"ENE_LIVINGSWORD_STOP", 4},
        {"OBJ_CANDLE_STOP", 22},
        {"OBJ_ZONDECURSOR", 1}},
       {1, 1, 1, 1, 0}},
      {"collapse",
       {80, 81},
       36,
       {{"OBJ_COLLAPSE", 1},
        {"OBJ_ENDWARP", 1},
        {"CTLSTAGE_100", 1},
        {"OBJ_DOOR", 5},
        {"ENE_LIVINGSWORD", 4},
        {"ENE_SHADOWSWORD", 1},
        {"OBJ_CANDLE", 22},
        {"OBJ_ZONDECURSOR", 1}},
       {0, 0, 0, 0, 0}},
      {"collapse with the power on", {72, 80, 81}, 36, {}, {1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // World, save record and recording are shared by all the cases, so each starts by clearing
    // them; a leftover first object, for one, would spoil the check of `front()` below.
    ClearWorld();
    ClearSaveData(SaveData);
    factory.made.clear();
    for (int b : c.setBytes) SaveData.byte(b) = 1;
    BuildRoom(100, Room100Rows(), factory);

    EXPECT_EQ(static_cast<int>(factory.classes().size()), c.total);
    if (!c.counts.empty()) {
      EXPECT_EQ(factory.countsByClass(), c.counts);
    }
    std::vector<double> open;
    // The eighth value of a door is its open flag, read in making order to line up with
    // `doorsOpen`.
    for (const Made& door : OfClass(factory.made, "OBJ_DOOR")) open.push_back(door.values[7]);
    EXPECT_EQ(open, c.doorsOpen);
    // The collapse object first, the hidden marker on the segment's tile last.
    EXPECT_EQ(factory.made.front().cls == "OBJ_COLLAPSE", SaveData.byte(81) != 0);
    EXPECT_EQ(factory.made.back().cls, "OBJ_ZONDECURSOR");
    EXPECT_EQ(factory.made.back().values, (std::vector<double>{25, 48}));
  }
}

TEST_F(RoomBuild, Room100GatesFollowBothSwitchesAndFrozenCopiesStandWhereTheLiveOnesDo) {
  BuildRoom(100, Room100Rows(), factory);
  // A copy, because the recording is cleared before the second build and the live objects are
  // still needed to compare with.
  const std::vector<Made> live = factory.made;
  // What each gate should hold: the positions of the switches among all the objects made, not
  // among the switches alone, closed by -1. A gate tied to just one of them fails.
  std::vector<int> switches;
  for (size_t k = 0; k < live.size(); ++k)
    if (live[k].cls == "OBJ_SWITCH") {
      switches.push_back(static_cast<int>(k));
      // The first two values are the tile and may differ between switches; the rest must be
      // exactly these two.
      EXPECT_EQ(std::vector<double>(live[k].values.begin() + 2, live[k].values.end()), (std::vector<double>{180, 6}));
    }
  switches.push_back(-1);
  for (const Made& gate : OfClass(live, "OBJ_GATE")) EXPECT_EQ(gate.switchList, switches);

  ClearWorld();
  factory.made.clear();
  SaveData.byte(kSaveByteCollapseSealed) = 1;
  SaveData.byte(kSaveByteTimeStop) = 1;
  BuildRoom(100, Room100Rows(), factory);
  // Only the tiles are compared, so a frozen copy may differ from its live one in its other
  // values, but it must be made in the same order.
  auto tiles = [](const std::vector<Made>& made) {
    std::vector<std::vector<double>> t;
    for (const Made& m : made) t.push_back({m.values[0], m.values[1]});
    return t;
  };
  EXPECT_EQ(tiles(OfClass(factory.made, "OBJ_CANDLE_STOP")), tiles(OfClass(live, "OBJ_CANDLE")));
  EXPECT_EQ(tiles(OfClass(factory.made, "ENE_LIVINGSWORD_STOP")), tiles(OfClass(live, "ENE_LIVINGSWORD")));
}

// The controller on its own: the player standing from the first update on.
class Room100Talk : public RoomBuild {
 protected:
  // The story text and the player are globals, so what an earlier test left in them is reset
  // before the controller runs.
  void SetUp() override {
    RoomBuild::SetUp();
    ClearStoryText();
    gamePlayer.jumpState = kJumpReady;
    gamePlayer.animState = kAnimStand;
    gamePlayer.scriptedInput = 0;
  }
};

TEST_F(Room100Talk, TheTalkBeginsOnceInThe59thUpdateAfterThePlayerStands) {
  CTLSTAGE_100 ctl;
  gamePlayer.jumpState = kJumpAirborne;
  ctl.Update();
  EXPECT_EQ(ctl.counter, 0) << "not while he falls";
  // The hold on the player's input starts at once, even in the air; only the count waits for him
  // to stand.
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);

  gamePlayer.jumpState = kJumpReady;
  gamePlayer.scriptedInput = 0x20;  // other bits stay
  ctl.Update();
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons | 0x20);
  gamePlayer.animState = kAnimWalk;  // the count goes on once he was seen standing
  // The update that saw him stand is followed by 58 quiet ones here, k = 1 to 58, and the next
  // one, the 59th after it, starts the talk.
  for (int k = 1; k < 59; ++k) {
    ctl.Update();
    ASSERT_EQ(STORY_TEXT.talkState, kTalkIdle) << k;
  }
  ctl.Update();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkStart);
  EXPECT_EQ(STORY_TEXT.talkMode, kTalkInteractive);
  EXPECT_STREQ(STORY_TEXT.path, "data/story/w1.sty");
  // Starting the talk clears the whole input word, the 0x20 set above included.
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(SaveData.byte(kSaveByteStoryShownBits), kStoryShownRoom100);

  // Shown: no hold and no talk again, in this entry or the next.
  STORY_TEXT.talkState = kTalkIdle;
  // A second controller stands for the next entry: it has a count of its own, so what it knows of
  // the talk comes from the save byte.
  CTLSTAGE_100 again;
  for (int k = 0; k < 100; ++k) {
    ctl.Update();
    again.Update();
  }
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

}  // namespace
