// The stage-5 rooms built with the recording factory: every object of each
// room in each of its states against the room's golden list, the silent
// rooms and the rooms of the stage's track, where the doors lead, and what a
// full object table leaves of a room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "player/my_status.h"
#include "rooms/room_builder.h"
#include "rooms/stage5/room_rows.h"
#include "tests/rooms/golden_list.h"
#include "tests/rooms/room_arrivals.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Door;
using roomtest::Made;
using roomtest::RoomBuild;

constexpr int kPowerOn = kSaveBytePowerOn;

class Stage5Rooms : public RoomBuild {
 protected:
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
};

// Nothing but byte 72 in room 503 changes a stage-5 room: the collapse and
// stopped time leave every list as it is.
TEST_F(Stage5Rooms, EachRoomMakesItsGoldenListInEachState) {
  const GoldenCase cases[] = {
      {"500", 500, {}}, {"501", 501, {}}, {"502", 502, {}}, {"503", 503, {}}, {"503_power_on", 503, {kPowerOn}},
      {"504", 504, {}}, {"505", 505, {}},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.room, c.setBytes);
    const std::string list = roomtest::GoldenList(factory);
    roomtest::ExpectGoldenList(c.name, list);
    std::vector<int> collapsing = c.setBytes;
    collapsing.insert(collapsing.end(), {kSaveByteCollapseSealed, kSaveByteCollapseActive, kSaveByteTimeStop});
    Build(c.room, collapsing);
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
// and 412 included; only the doors into rooms still to be built are taken as
// they stand.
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
    if (!roomtest::RoomIsBuilt(room)) continue;
    Build(room, {});
    for (const Door& d : Doors(room)) {
      doors.push_back(d);
      if (!roomtest::RoomIsBuilt(static_cast<int>(d.destRoom))) outward.push_back(d);
    }
  }
  EXPECT_GE(roomtest::ExpectDoorsPairUp(doors, 500, outward), 10);
}
