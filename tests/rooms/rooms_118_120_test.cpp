// Rooms 118-120 built with the recording factory: room 118's variants by
// entry level and defeats with the links into its guardian or boss, its
// talk controller, and rooms 119 and 120 with time running and stopped.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/story/story_text.h"
#include "player/my_status.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_118.h"
#include "rooms/stage1/room_rows.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Made;
using roomtest::RoomBuild;

constexpr int kKingBeaten = kSaveByteEyeKingBeaten;       // 55
constexpr int kBossBeaten = kSaveByteEyeKing2Beaten;      // 79
// The 35 is the pickup's own number, counted from the start of the pickup bytes; the ITEM_SEGMENT
// row carries the same 35 as its third value.
constexpr int kSegmentTaken = kSaveBytePickupTaken + 35;  // 40
constexpr int kStopped = kSaveByteTimeStop;               // 84
constexpr int kWarpSwitch = kSaveByteWarpSwitchOn;        // 59

// Landing points: room 106's door (room 500's door to (28, 11) lands on
// the same row) and room 500's door to (0, 23).
constexpr float kFrom106Y = 11 * 40 + 6;
// This gives 926 and the one above 446, so the two landings lie on either side of the 520 where
// the fight changes.
constexpr float kFrom500UpperDoorY = 23 * 40 + 6;

// (holder class, linked class, field) of every link written.
using ClassLinkList = std::vector<std::tuple<std::string, std::string, int>>;

class Rooms118To120 : public RoomBuild {
 protected:
  // Links() names a linked object by its tile x, which is 0 for two of room 118's doors and for
  // its floor wall alike. Class names tell the wall from a door, and the field number then tells
  // which link it is.
  ClassLinkList LinkedClasses() const {
    ClassLinkList links;
    for (size_t k = 0; k < factory.linked.size(); ++k) {
      // Both are places in factory.made, in the order the set-up called its rows.
      const auto [holder, linked] = factory.linked[k];
      links.emplace_back(factory.made[static_cast<size_t>(holder)].cls, factory.made[static_cast<size_t>(linked)].cls,
                         factory.linkedFields[k]);
    }
    return links;
  }
};

// The set-up picks the fight from the player's landing height and the two defeat bytes. Each case
// fixes these inputs and then checks the objects, the door states, the links, the wall's speed and
// the music.
TEST_F(Rooms118To120, Room118MeetsTheFightOfItsEntryLevelUntilItsDefeat) {
  // Order counts, since the lists are compared whole: here the wall comes before the doors, while
  // in the fights it comes last.
  const std::vector<std::string> kBothFallen{"CTLSTAGE_118", "ITEM_SEGMENT", "OBJ_FLOORWALL",
                                             "OBJ_DOOR",     "OBJ_DOOR",     "OBJ_DOOR"};
  const std::vector<std::string> kKingFight{"CTLSTAGE_118", "EYE_KING", "OBJ_DOOR",
                                            "OBJ_DOOR",     "OBJ_DOOR", "OBJ_FLOORWALL"};
  const std::vector<std::string> kBossFight{"CTLSTAGE_118", "BOSS_EYEKING2", "OBJ_DOOR",
                                            "OBJ_DOOR",     "OBJ_DOOR",      "OBJ_FLOORWALL"};
  // The king is linked to the three doors only. The boss below also holds the floor wall, in field
  // 3.
  const ClassLinkList kKingLinks{{"EYE_KING", "OBJ_DOOR", 0}, {"EYE_KING", "OBJ_DOOR", 1}, {"EYE_KING", "OBJ_DOOR", 2}};
  const ClassLinkList kBossLinks{{"BOSS_EYEKING2", "OBJ_DOOR", 0},
                                 {"BOSS_EYEKING2", "OBJ_DOOR", 1},
                                 {"BOSS_EYEKING2", "OBJ_DOOR", 2},
                                 {"BOSS_EYEKING2", "OBJ_FLOORWALL", 3}};
  struct Case {
    const char* name;
    float landingY;
    std::vector<int> setBytes;
    std::vector<std::string> classes;
    std::vector<double> doorsOpen;  // doors 1, 2, 3
    // Expected as the fourth value of the floor wall: -2 once the boss is beaten, 0 in every other
    // case.
    double wallSpeedY;
    ClassLinkList links;
  };
  // The middle door is shut (0) exactly in the cases that have a fight. 519.5 and 520 pin the
  // border: the boss's level starts at 520 itself, and 519.5 is exact in a float, so rounding
  // cannot blur the two.
  const Case cases[] = {
      {"from 106, nothing beaten", kFrom106Y, {}, kKingFight, {1, 0, 1}, 0, kKingLinks},
      {"from 106, the king beaten",
       kFrom106Y,
       {kKingBeaten},
       {"CTLSTAGE_118", "OBJ_DOOR", "OBJ_DOOR", "OBJ_DOOR", "OBJ_FLOORWALL"},
       {1, 1, 1},
       0,
       {}},
      {"500's upper door, nothing beaten", kFrom500UpperDoorY, {}, kBossFight, {1, 0, 1}, 0, kBossLinks},
      {"500's upper door, the king beaten", kFrom500UpperDoorY, {kKingBeaten}, kBossFight, {1, 0, 1}, 0, kBossLinks},
      {"exactly 520 is the boss's level", 520, {}, kBossFight, {1, 0, 1}, 0, kBossLinks},
      {"just above 520 is the king's", 519.5f, {}, kKingFight, {1, 0, 1}, 0, kKingLinks},
      // After the boss both levels are the same room; a king never beaten is
      // never met.
      {"from 106, the boss beaten", kFrom106Y, {kBossBeaten}, kBothFallen, {1, 1, 1}, -2, {}},
      {"upper door, both beaten", kFrom500UpperDoorY, {kKingBeaten, kBossBeaten}, kBothFallen, {1, 1, 1}, -2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before Build, because the set-up that runs inside it reads the height.
    gamePlayer.y = c.landingY;
    // Build leaves the music alone, so starting from 1 makes the 0 checked below the set-up's own
    // doing.
    currentStageMusic = 1;
    Build(118, c.setBytes);
    if (!c.classes.empty()) {
      EXPECT_EQ(factory.classes(), c.classes);
    }
    EXPECT_EQ(DoorsOpen(), c.doorsOpen);
    EXPECT_EQ(LinkedClasses(), c.links);
    // The class list above already proves which of these objects exist, so the loop only has to
    // check the values of those it meets.
    for (const Made& m : factory.made) {
      if (m.cls == "OBJ_FLOORWALL") {
        EXPECT_EQ(m.values, (std::vector<double>{0, 12, 0, c.wallSpeedY, 3, 1, 0}));
      }
      if (m.cls == "ITEM_SEGMENT") {
        EXPECT_EQ(m.values, (std::vector<double>{28, 16, 35, 1}));
      }
    }
    EXPECT_EQ(currentStageMusic, 0) << "always silent";
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(118)), 1);
  }
}

TEST_F(Rooms118To120, Room118sDoorsLeadBackTo106AndOnTo500) {
  // This height with nothing beaten gives the king's fight, which is why the second door is
  // expected with open 0.
  gamePlayer.y = kFrom106Y;
  Build(118, {});
  std::vector<std::vector<double>> doors;
  for (const Made& m : factory.made)
    if (m.cls == "OBJ_DOOR") doors.push_back(m.values);
  // tile, kind, room, destination tile, door id, open
  EXPECT_EQ(doors,
            (std::vector<std::vector<double>>{
                {0, 11, 0, 106, 39, 19, 14, 1}, {28, 11, 1, 500, 2, 17, 29, 0}, {0, 23, 1, 500, 40, 31, 101, 1}}));
}

// The controller alone, with the segment taken or not, the player standing
// or still in the air.
class Room118Talk : public RoomBuild {
 protected:
  // The base part goes first, as it renews the world and the record. Ready to jump together with
  // the stand animation is what the controller takes for standing; the tests below change one or
  // the other.
  void SetUp() override {
    RoomBuild::SetUp();
    ClearStoryText();
    gamePlayer.jumpState = kJumpReady;
    gamePlayer.animState = kAnimStand;
  }
};

// Each case gives a fresh controller one update. The scripted input starts at 0x20, so its value
// afterwards tells the three outcomes apart: still 0x20 means the controller kept out,
// kScriptedButtons means he is held until he lands, and 0 means he was let go as the talk began.
TEST_F(Room118Talk, WaitsForTheSegmentThenTalksInTheFirstUpdateHeStandsInOncePerGame) {
  const struct {
    const char* name;
    bool segmentTaken;
    bool alreadyShown;
    bool standing;
    uint32_t inputAfter;
    bool talks;
  } cases[] = {
      {"segment not taken", false, false, true, 0x20, false},
      {"taken, standing", true, false, true, 0, true},
      // A plain store: his other scripted bits are gone while he is held.
      {"taken, still in the air", true, false, false, kScriptedButtons, false},
      {"taken, talk already shown", true, true, true, 0x20, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that talks leaves its talk state set, which would spill into the next case.
    ClearStoryText();
    SaveData.byte(kSegmentTaken) = c.segmentTaken;
    SaveData.byte(kSaveByteStoryShownBits) = c.alreadyShown ? kStoryShownRoom118 : 0;
    // Only the jump state varies here; the animation stays at the stand set in SetUp.
    gamePlayer.jumpState = c.standing ? kJumpReady : kJumpAirborne;
    gamePlayer.scriptedInput = 0x20;
    CTLSTAGE_118 ctl;
    ctl.Update();
    EXPECT_EQ(gamePlayer.scriptedInput, c.inputAfter);
    EXPECT_EQ(STORY_TEXT.talkState == kTalkStart, c.talks);
    if (c.talks) {
      EXPECT_STREQ(STORY_TEXT.path, "data/story/w5.sty");
      EXPECT_EQ(STORY_TEXT.talkMode, kTalkInteractive);
      // The byte was 0 before the update, so the whole of it must now equal this one bit.
      EXPECT_EQ(SaveData.byte(kSaveByteStoryShownBits), kStoryShownRoom118);
    }
  }
}

// Follows one controller through air, walking and standing. Neither landing alone nor the passing
// of updates may start the talk; it needs the jump state and the animation to agree.
TEST_F(Room118Talk, APlayerStillMovingKeepsNoButtonsUntilHeComesToRest) {
  SaveData.byte(kSegmentTaken) = 1;
  CTLSTAGE_118 ctl;
  gamePlayer.jumpState = kJumpAirborne;
  for (int k = 0; k < 30; ++k) {
    ctl.Update();
    // ASSERT stops at the first bad update, with k telling which, where EXPECT could report the
    // same failure 30 times.
    ASSERT_EQ(STORY_TEXT.talkState, kTalkIdle) << k;
    ASSERT_EQ(gamePlayer.scriptedInput, kScriptedButtons) << k;
  }
  gamePlayer.jumpState = kJumpReady;
  gamePlayer.animState = kAnimWalk;
  ctl.Update();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle) << "walking is not standing";
  gamePlayer.animState = kAnimStand;
  ctl.Update();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkStart);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);

  // Never again in this entry or a later one.
  STORY_TEXT.talkState = kTalkIdle;
  // A new controller stands for a later entry. The segment is still taken and the player still
  // stands, so only the shown bit in the game record can hold this one back. The talk state was
  // put back to idle so that a second start would show.
  CTLSTAGE_118 later;
  for (int k = 0; k < 10; ++k) {
    ctl.Update();
    later.Update();
  }
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

// With time stopped, enemies, tanks and candles are made as their _STOP classes, one door shuts
// and no music starts. The shut door is the second of room 119 but the first of room 120.
TEST_F(Rooms118To120, Rooms119And120WithTimeRunningAndStopped) {
  struct Case {
    int room;
    std::vector<int> setBytes;
    std::map<std::string, int> counts;
    std::vector<double> doorsOpen;
    int music;
  };
  const Case cases[] = {
      {119,
       {},
       {{"OBJ_DOOR", 3},
        {"OBJ_WARP", 2},
        {"ENE_EYE", 1},
        {"EYE_TANK", 2},
        {"ENE_PAK", 1},
        {"OBJ_CANDLE", 5},
        {"OBJ_SWITCH", 3},
        {"OBJ_GATE", 8},
        {"OBJ_ZONDECURSOR", 2}},
       {1, 1, 1},
       1},
      // The way to 116 shut, no warps, switches or gates.
      {119,
       {kStopped},
       {{"OBJ_DOOR", 3},
        {"ENE_EYE_STOP", 1},
        {"EYE_TANK_STOP", 2},
        {"ENE_PAK_STOP", 1},
        {"OBJ_CANDLE_STOP", 5},
        {"OBJ_ZONDECURSOR", 2}},
       {1, 0, 1},
       0},
      {120,
       {},
       {{"OBJ_DOOR", 3}, {"ENE_LASERLINER", 7}, {"ENE_EYE", 3}, {"OBJ_CANDLE", 5}, {"OBJ_SWITCH", 1}, {"OBJ_GATE", 1}},
       {1, 1, 1},
       1},
      // The liners stay (idle in stopped time); the way to 300 shut.
      {120,
       {kStopped},
       {{"OBJ_DOOR", 3}, {"ENE_LASERLINER", 7}, {"ENE_EYE_STOP", 3}, {"OBJ_CANDLE_STOP", 5}},
       {0, 1, 1},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "room " << c.room << " bytes " << testing::PrintToString(c.setBytes));
    currentStageMusic = 0;
    Build(c.room, c.setBytes);
    // The maps must match entirely, so a class missing from the list, such as the warps in stopped
    // time, is also checked to be absent.
    EXPECT_EQ(factory.countsByClass(), c.counts);
    EXPECT_EQ(DoorsOpen(), c.doorsOpen);
    EXPECT_EQ(currentStageMusic, c.music);
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.room)), 1);
  }
}

// Both warps lead into room 119 itself: the one at (26, 31) to (16, 15), the one at (31, 4) to (3,
// 11). Only the sealed value may differ between the two runs.
TEST_F(Rooms118To120, Room119sWarpsReenterTheRoomAndAreSealedByTheWarpSwitch) {
  for (const int warpSwitch : {0, 1}) {
    SCOPED_TRACE(warpSwitch);
    Build(119, warpSwitch != 0 ? std::vector<int>{kWarpSwitch} : std::vector<int>{});
    std::vector<std::vector<double>> warps;
    for (const Made& m : factory.made)
      if (m.cls == "OBJ_WARP") warps.push_back(m.values);
    // tile, room, destination tile, sealed, touch scale
    const double sealed = warpSwitch;
    // The seal is held as a double because an int variable inside these braces would be a
    // narrowing conversion and would not compile.
    EXPECT_EQ(warps,
              (std::vector<std::vector<double>>{{26, 31, 119, 16, 15, sealed, 60}, {31, 4, 119, 3, 11, sealed, 60}}));
  }
}

TEST_F(Rooms118To120, Room119sSwitchesEachOpenOnlyTheirOwnGates) {
  Build(119, {});
  // Gate tile -> the switch (its on-time and colour) in its list.
  std::map<std::vector<double>, std::vector<double>> switchOfGate;
  for (const Made& m : factory.made) {
    if (m.cls != "OBJ_GATE") continue;
    // ASSERT, because both entries are read right after: one switch, then the -1 that ends the
    // list.
    ASSERT_EQ(m.switchList.size(), 2u);
    EXPECT_EQ(m.switchList[1], -1);
    // The entry is the switch's place in factory.made, not its slot in the object table.
    const Made& s = factory.made[static_cast<size_t>(m.switchList[0])];
    // Keyed by tile, so two gates on one tile would merge and leave fewer than the eight entries
    // expected below.
    switchOfGate[{m.values[0], m.values[1]}] = s.values;
  }
  // Each is the switch's tile, on-time and colour. The first two switches work two gates each and
  // the third four, which makes up the room's eight.
  const std::vector<double> first{2, 19, 180, 3}, second{2, 23, 240, 5}, third{2, 27, 240, 6};
  EXPECT_EQ(switchOfGate, (std::map<std::vector<double>, std::vector<double>>{{{35, 25}, first},
                                                                              {{36, 25}, first},
                                                                              {{35, 17}, second},
                                                                              {{36, 17}, second},
                                                                              {{0, 13}, third},
                                                                              {{0, 14}, third},
                                                                              {{0, 15}, third},
                                                                              {{0, 16}, third}}));
}

}  // namespace
