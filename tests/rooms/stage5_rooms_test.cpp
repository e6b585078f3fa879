// The stage-5 rooms built with the recording factory: every object of each
// room in each of its states against the room's golden list, the silent
// rooms and the rooms of the stage's track, where the doors lead, and what a
// full object table leaves of a room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "player/my_status.h"
#include "rooms/room_builder.h"
#include "rooms/stage5/room_rows.h"
#include "tests/rooms/golden_list.h"
#include "tests/rooms/room_fixture.h"
#include "tools/roomcheck/room_arrivals.h"

namespace {

using roomtest::Door;
using roomtest::Made;
using roomtest::RoomBuild;

constexpr int kPowerOn = kSaveBytePowerOn;

class Stage5Rooms : public RoomBuild {
 protected:
  // From slot 0, so that the slots the rows hand on are the same every time;
  // a room-change target on no tile of room 507's chain.
  void BuildFromSlot0(int room, const std::vector<int>& setBytes = {}) {
    objectSlotHint = 0;
    ROOM_CHANGE = {};
    Build(room, setBytes);
  }
  std::vector<const Made*> Of(const std::string& cls) const {
    std::vector<const Made*> found;
    for (const Made& m : factory.made)
      if (m.cls == cls && m.slot >= 0) found.push_back(&m);
    return found;
  }
};

struct GoldenCase {
  const char* name;  // the golden list's file
  int room;
  std::vector<int> setBytes;
  float playerY = 0;  // where he arrived (room 515 looks)
};

// Nothing but byte 72 in room 503 changes a stage-5 room: the collapse and
// stopped time leave every list as it is.
TEST_F(Stage5Rooms, EachRoomMakesItsGoldenListInEachState) {
  const GoldenCase cases[] = {
      {"500", 500, {}},
      {"501", 501, {}},
      {"502", 502, {}},
      {"503", 503, {}},
      {"503_power_on", 503, {kPowerOn}},
      {"504", 504, {}},
      {"505", 505, {}},
      {"506", 506, {}},
      {"507", 507, {}},
      {"508", 508, {}},
      {"509", 509, {}},
      {"510", 510, {}},
      {"511", 511, {}},
      {"512", 512, {}},
      {"513", 513, {}},
      {"514", 514, {}},
      {"516", 516, {}},
      {"517", 517, {}},
      {"518", 518, {}},
      {"519", 519, {}},
      {"520", 520, {}},
      {"521", 521, {}},
      {"522", 522, {}},
      {"515_from_514", 515, {}, 4 * 40 + 6},
      {"515_from_516", 515, {}, 94 * 40 + 6},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    gamePlayer.y = c.playerY;
    BuildFromSlot0(c.room, c.setBytes);
    const std::string list = roomtest::GoldenList(factory);
    roomtest::ExpectGoldenList(c.name, list);
    std::vector<int> collapsing = c.setBytes;
    collapsing.insert(collapsing.end(), {kSaveByteCollapseSealed, kSaveByteCollapseActive, kSaveByteTimeStop});
    BuildFromSlot0(c.room, collapsing);
    EXPECT_EQ(roomtest::GoldenList(factory), list) << "in the collapse, time stopped";
    EXPECT_EQ(SaveData.byte(RoomVisitedByte(c.room)), 1);
  }
}

}  // namespace

// Rooms 500-519 are visited in bytes 235-254, 520-522 in 258-260; the hub,
// the core's room and the escape route are silent, every other room keeps
// the stage's track.
TEST_F(Stage5Rooms, EachRoomMarksItsVisitedByteAndKeepsOrSilencesTheTrack) {
  const std::vector<int> silent = {500, 504, 518, 519, 520, 521};
  for (int room = 500; room <= 522; ++room) {
    SCOPED_TRACE(room);
    ClearWorld();
    ClearSaveData(SaveData);
    currentStageMusic = 5;
    BuildRoom(room, {}, factory);
    const int byte = room < 520 ? 235 + room - 500 : 258 + room - 520;
    EXPECT_EQ(SaveData.byte(byte), 1);
    const bool isSilent = std::find(silent.begin(), silent.end(), room) != silent.end();
    EXPECT_EQ(currentStageMusic, isSilent ? 0 : 5);
  }
  EXPECT_EQ(SaveData.byte(255), 0) << "bytes 255-257 belong to other stages";
}

// A full table: the set-up still marks the room and silences the track,
// makes nothing and leaves the search at slot 0. With room for the director
// alone no door is made and none is stored into it; with room for one door
// it holds the entry door and its exit field stays empty.
TEST_F(Stage5Rooms, AFullTableSkipsTheRestOfTheRowsAndTheirLinks) {
  for (int32_t slot = 0; slot < kObjectSlotCount; ++slot) OBJ_TABLE[static_cast<size_t>(slot)] = new OBJ_STATUS(0);
  objectSlotHint = 1234;
  ClearSaveData(SaveData);
  currentStageMusic = 5;
  BuildRoom(504, Room504Rows(), factory);
  EXPECT_TRUE(factory.made.empty());
  EXPECT_EQ(objectSlotHint, 0u);
  EXPECT_EQ(SaveData.byte(239), 1);
  EXPECT_EQ(currentStageMusic, 0);

  const struct {
    int32_t freeSlots;
    std::vector<std::string> made;
    roomtest::LinkList links;
  } cases[] = {
      {1, {"BOSS_MORVECORE"}, {}},
      {2, {"BOSS_MORVECORE", "OBJ_DOOR"}, {{"BOSS_MORVECORE", 0, 0}}},
      {3, {"BOSS_MORVECORE", "OBJ_DOOR", "OBJ_DOOR"}, {{"BOSS_MORVECORE", 0, 0}, {"BOSS_MORVECORE", 18, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freeSlots);
    Build(504, {}, c.freeSlots);
    EXPECT_EQ(factory.classes(), c.made);
    EXPECT_EQ(Links(), c.links);
  }
  // A door that could not be made leaves its own field empty, not the next.
  factory.refuse = {1};
  Build(504);
  EXPECT_EQ(Links(), (roomtest::LinkList{{"BOSS_MORVECORE", 18, 1}}));
}

// Every door of the stage lands on a door of the room behind it that leads
// back with the same id, the stage's ways out to rooms 106, 118, 207, 313
// and 412 included.
TEST_F(Stage5Rooms, EveryDoorLeadsOntoItsPartnerAndBack) {
  std::vector<Door> doors;
  for (int room : {106, 118, 207, 313, 412}) {
    // Room 118 builds its upper level's doors for a player who arrives there.
    gamePlayer.y = 0;
    Build(room, {});
    for (const Door& d : Doors(room)) doors.push_back(d);
  }
  std::vector<Door> outward;
  for (int room = 500; room <= 522; ++room) {
    if (!roomcheck::RoomIsBuilt(room)) continue;
    Build(room, {});
    for (const Door& d : Doors(room)) {
      doors.push_back(d);
      if (!roomcheck::RoomIsBuilt(static_cast<int>(d.destRoom))) outward.push_back(d);
    }
  }
  // Both ends of these pairs are entered with UP.
  const std::vector<Door> upAtBothEnds = {
      {507, 4, 37, 1, 511, 21, 30, 104, 1},
      {511, 21, 30, 1, 507, 4, 37, 104, 1},
      {511, 51, 24, 1, 516, 8, 40, 110, 1},
      {516, 8, 40, 1, 511, 51, 24, 110, 1},
  };
  EXPECT_TRUE(outward.empty()) << "every room behind the stage's doors is built";
  const auto own = std::count_if(doors.begin(), doors.end(), [](const Door& d) { return d.room >= 500; });
  EXPECT_EQ(roomtest::ExpectDoorsPairUp(doors, 500, outward, upAtBothEnds), own);
}

// Room 507's grid maze by the tile the player arrived on (the room-change
// target): the warp under him is closed and one warp leads on to the next
// tile of the chain; every other grid warp leads back to room 506, (4, 35).
// Tiles off the chain, off the map or not numbers at all give the plain maze.
TEST_F(Stage5Rooms, Room507ChoosesItsGridMazeByTheTileThePlayerArrivedOn) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    float x, y;                                                  // the room-change target, world pixels
    std::vector<double> closedAt;                                // tile of the closed warp, if any
    std::map<std::vector<double>, std::vector<double>> leadsOn;  // warp tile -> its tile of this room
  } cases[] = {
      {"from 506's warp", 45 * 40 + 20, 35 * 40 + 6, {45, 35}, {{{37, 27}, {37, 2}}}},
      {"second", 37 * 40 + 20, 2 * 40 + 6, {37, 2}, {{{29, 10}, {4, 10}}}},
      {"third", 4 * 40 + 20, 10 * 40 + 6, {4, 10}, {{{20, 10}, {45, 10}}}},
      {"fourth", 45 * 40 + 20, 10 * 40 + 6, {45, 10}, {{{37, 2}, {37, 27}}}},
      {"fifth", 37 * 40 + 20, 27 * 40 + 6, {37, 27}, {{{37, 43}, {12, 43}}}},
      {"last", 12 * 40 + 20, 43 * 40 + 6, {12, 43}, {}},
      {"through a door", 42 * 40 + 20, 44 * 40 + 6, {}, {}},
      {"the border maze's landing", 24.5f * 40 + 20, 3.5f * 40 + 6, {}, {}},
      {"off the map", -5000, 1e9f, {}, {}},
      {"not a number", kNaN, kNaN, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ROOM_CHANGE = {0, 507, c.x, c.y};
    Build(507);
    int grid = 0;
    std::vector<double> closedAt;
    std::map<std::vector<double>, std::vector<double>> leadsOn;
    for (const Made* w : Of("OBJ_WARP")) {
      const auto& v = w->values;               // tile, room, destination tile, closed, size
      if (v[1] != std::floor(v[1])) continue;  // the border maze, on half rows
      ++grid;
      if (v[5] != 0) closedAt = {v[0], v[1]};
      if (v[2] == 507) {
        leadsOn[{v[0], v[1]}] = {v[3], v[4]};
      } else {
        EXPECT_EQ((std::vector<double>{v[2], v[3], v[4]}), (std::vector<double>{506, 4, 35})) << v[0] << ", " << v[1];
      }
    }
    EXPECT_EQ(grid, 15);
    EXPECT_EQ(closedAt, c.closedAt);
    EXPECT_EQ(leadsOn, c.leadsOn);
    EXPECT_EQ(static_cast<int>(factory.classes().size()), 101);
  }
  ROOM_CHANGE = {};
}

// Each vanishing block is keyed by the slot it was made in, whatever the
// slots before it hold, and all of them follow the one controller.
TEST_F(Stage5Rooms, Room509KeysEachVanishingBlockByItsOwnSlot) {
  for (bool gaps : {false, true}) {
    SCOPED_TRACE(gaps);
    // Slot 40 taken before the set-up: the blocks around it move on past it.
    ClearWorld();
    if (gaps) OBJ_TABLE[40] = new OBJ_STATUS(0);
    objectSlotHint = 0;
    factory.forget();
    BuildRoom(509, Room509Rows(), factory);
    const std::vector<const Made*> blocks = Of("OBJ_BANISHFLOOR");
    ASSERT_EQ(blocks.size(), 68u);
    const double controller = Of("OBJ_BANISHFLOOR_CTRL").at(0)->slot;
    for (const Made* b : blocks) {
      EXPECT_EQ(b->values[4], controller);
      EXPECT_EQ(b->values[5], b->slot) << b->values[0] << ", " << b->values[1];
    }
    // The two blocks of a column share its trigger: (5, 6) and (5, 7) bear,
    // (9, 6) and (9, 7) set the field off.
    EXPECT_EQ(blocks[0]->values[6], 0);
    EXPECT_EQ(blocks[1]->values[6], 0);
    EXPECT_EQ(blocks[2]->values[6], 1);
    EXPECT_EQ(blocks[3]->values[6], 1);
  }
}

// The grid: 98 doors column by column after the two doors of the tiles left
// out, each to its own tile of the other room under the one id 108.
TEST_F(Stage5Rooms, Rooms510And511MakeTheirDoorGridColumnByColumn) {
  for (const auto& [room, kind, other] : {std::tuple{510, 0.0, 511.0}, std::tuple{511, 1.0, 510.0}}) {
    SCOPED_TRACE(room);
    Build(room);
    const std::vector<Door> doors = Doors(room);
    ASSERT_EQ(doors.size(), 100u);
    for (size_t k = 2; k < doors.size(); ++k) {
      const Door& d = doors[k];
      EXPECT_EQ((Door{room, d.tileX, d.tileY, kind, other, d.tileX, d.tileY, 108, 1}), d);
    }
    EXPECT_EQ((std::pair{doors[2].tileX, doors[2].tileY}), (std::pair{3.0, 6.0}));
    EXPECT_EQ((std::pair{doors[99].tileX, doors[99].tileY}), (std::pair{57.0, 60.0}));
    // Column 21 skips (21, 30).
    const auto at =
        std::find_if(doors.begin(), doors.end(), [](const Door& d) { return d.tileX == 21 && d.tileY == 24; });
    ASSERT_NE(at, doors.end());
    EXPECT_EQ((std::pair{(at + 1)->tileX, (at + 1)->tileY}), (std::pair{21.0, 36.0}));
  }
}

// Room 515 makes its riding floor under the top door unless the player stands
// below y 3600 (row 90): at 3600 itself it is still the top one.
TEST_F(Stage5Rooms, Room515MakesItsFloorByThePlayersHeight) {
  const struct {
    float y;
    std::vector<double> floor;  // tile, vx, vy, blocks, repeat, chip mask
  } cases[] = {
      {166, {0, 5, 0, 1, 42, 0, 4}},
      {3600, {0, 5, 0, 1, 42, 0, 4}},
      {3600.1f, {0, 95, 0, 1, 42, 0, 4}},
      {3766, {0, 95, 0, 1, 42, 0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    gamePlayer.y = c.y;
    Build(515);
    const std::vector<const Made*> floors = Of("OBJ_FLOOR");
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(floors[0]->values, c.floor);
    EXPECT_EQ(factory.made[2].cls, "OBJ_FLOOR") << "the third object, right after the doors";
    EXPECT_EQ(DoorsOpen(), (std::vector<double>{0, 1})) << "the door back up is shut either way";
  }
}
