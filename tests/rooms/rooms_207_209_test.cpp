// Rooms 207-209 built with the recording factory: the eternal's room with
// and without its guardian and the doors it is handed, the hub 208, the
// cat's room in its three states, and where every door of the three leads.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"
#include "rooms/stage2/room_rows.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Door;
using roomtest::Made;
using roomtest::RoomBuild;

constexpr int kEternalBeaten = kSaveByteEternalBeaten;    // 57
constexpr int kCatMet = 62;                               // the cat's first meeting
constexpr int kCatCaught = kSaveByteCatCaught;            // 75
constexpr int kSegmentTaken = kSaveBytePickupTaken + 48;  // 53

using roomtest::LinkList;

class Rooms207To209 : public RoomBuild {
 protected:
  void Build(int room, const std::vector<int>& setBytes, const std::set<int>& refuse = {}, int32_t freeSlots = 0) {
    factory.refuse = refuse;
    RoomBuild::Build(room, setBytes, freeSlots);
  }
};

TEST_F(Rooms207To209, Room207HandsItsDoorsToTheGuardianUntilItsFall) {
  const std::vector<std::string> kFight{"ENE_ETERNAL", "OBJ_DOOR", "OBJ_DOOR"};
  struct Case {
    const char* name;
    std::vector<int> setBytes;
    std::set<int> refuse;
    int32_t freeSlots;  // 0: the table as cleared
    std::vector<std::string> classes;
    std::vector<double> doorsOpen;  // entrance, exit
    LinkList links;                 // the entrance stands at x 23, the exit at 49
  };
  const Case cases[] = {
      {"guardian waiting", {}, {}, 0, kFight, {1, 0}, {{"ENE_ETERNAL", 23, 0}, {"ENE_ETERNAL", 49, 1}}},
      {"guardian beaten", {kEternalBeaten}, {}, 0, {"OBJ_DOOR", "OBJ_DOOR"}, {1, 1}, {}},
      // A door that is not made leaves its own field empty; the other keeps
      // the field it always has.
      {"entrance not made", {}, {1}, 0, {"ENE_ETERNAL", "OBJ_DOOR"}, {0}, {{"ENE_ETERNAL", 49, 1}}},
      {"table full after the entrance", {}, {}, 2, {"ENE_ETERNAL", "OBJ_DOOR"}, {1}, {{"ENE_ETERNAL", 23, 0}}},
      // No guardian to hand them to: the doors are made all the same, the
      // way on still shut.
      {"guardian not made", {}, {0}, 0, {"OBJ_DOOR", "OBJ_DOOR"}, {1, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    currentStageMusic = 1;
    Build(207, c.setBytes, c.refuse, c.freeSlots);
    EXPECT_EQ(factory.classes(), c.classes);
    std::vector<double> open;
    for (const Door& d : Doors(207)) open.push_back(d.open);
    EXPECT_EQ(open, c.doorsOpen);
    EXPECT_EQ(Links(), c.links);
    EXPECT_EQ(currentStageMusic, 0) << "always silent";
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(207)), 1);
    for (const Made& m : factory.made) {
      if (m.cls == "ENE_ETERNAL") {
        EXPECT_EQ(m.values, (std::vector<double>{41, 10}));
      }
    }
  }
  EXPECT_EQ(RoomVisitedByte(207), 182);
}

TEST_F(Rooms207To209, Room209HasTheCatTheSegmentOrNeither) {
  const std::vector<std::string> kCandles(4, "OBJ_CANDLE");
  auto with = [&](std::vector<std::string> first) {
    first.insert(first.end(), kCandles.begin(), kCandles.end());
    return first;
  };
  const struct {
    const char* name;
    std::vector<int> setBytes;
    std::vector<std::string> classes;
  } cases[] = {
      {"never met", {}, with({"OBJ_DOOR", "ENE_CAT"})},
      {"met, not worn out", {kCatMet}, with({"OBJ_DOOR", "ENE_CAT"})},
      {"worn out, segment left", {kCatCaught}, with({"OBJ_DOOR", "ITEM_SEGMENT"})},
      // However it was taken, a taken segment ends both.
      {"segment taken", {kCatCaught, kSegmentTaken}, with({"OBJ_DOOR"})},
      {"segment taken, cat never worn out", {kSegmentTaken}, with({"OBJ_DOOR"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    currentStageMusic = 1;
    Build(209, c.setBytes);
    EXPECT_EQ(factory.classes(), c.classes);
    for (const Made& m : factory.made) {
      if (m.cls == "ENE_CAT") {
        EXPECT_EQ(m.values, (std::vector<double>{27, 6}));
      } else if (m.cls == "ITEM_SEGMENT") {
        EXPECT_EQ(m.values, (std::vector<double>{27, 5, 48, 1}));
      }
    }
    EXPECT_EQ(currentStageMusic, 2);
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(209)), 1);
  }
  EXPECT_EQ(RoomVisitedByte(209), 184);
}

TEST_F(Rooms207To209, Room208MakesItsWholeListOnEveryEntry) {
  currentStageMusic = 1;
  Build(208, {kEternalBeaten, kCatCaught, kSegmentTaken});
  EXPECT_EQ(factory.countsByClass(), (std::map<std::string, int>{{"OBJ_DOOR", 4},
                                                                 {"ENE_PAK", 5},
                                                                 {"ENE_LIVINGSWORD", 5},
                                                                 {"EYE_TANK", 1},
                                                                 {"ENE_SHADOWSWORD", 5},
                                                                 {"OBJ_CANDLE", 4},
                                                                 {"OBJ_ZONDECURSOR", 5}}));
  EXPECT_EQ(factory.classes().size(), 29u);
  EXPECT_EQ(currentStageMusic, 2);
  EXPECT_EQ(SaveData.byte(RoomVisitedByte(208)), 1);
  EXPECT_EQ(RoomVisitedByte(208), 183);
}

// Each door lands on the matching door of the room behind it, so going
// through and back returns the player to the door he used.
TEST_F(Rooms207To209, EveryDoorLeadsOntoItsPartnerAndBack) {
  std::vector<Door> doors;
  for (int room : {106, 200, 207, 208, 209}) {
    Build(room, {kEternalBeaten});
    for (const Door& d : Doors(room)) doors.push_back(d);
  }
  // Doors into rooms built elsewhere: where they lead.
  const std::vector<Door> outward = {
      {207, 49, 14, 1, 500, 30, 17, 40, 1},
      {208, 22, 5, 0, 211, 21, 55, 43, 1},
      {208, 40, 34, 0, 210, 18, 33, 42, 1},
  };
  // 207 to 106, 208 to 200 and 209, 209 to 208
  EXPECT_EQ(roomtest::ExpectDoorsPairUp(doors, 207, outward), 4);
}

}  // namespace
