// The reach rule on the data set, and on the old maps of the rooms it was
// written against: each of those fails it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/map_fixture.h"
#include "tests/support/survey_cache.h"
#include "tests/tools/old_map.h"
#include "tests/tools/reach_unmended.h"
#include "tools/makedata/inspect.h"
#include "tools/roomcheck/reach_rule.h"
#include "tools/roomcheck/room_arrivals.h"

namespace roomtest {
namespace {

namespace fs = std::filesystem;

const roomcheck::ArrivalSurvey& Survey() { return maptest::BuiltDataSurvey(); }

std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& f : faults) text += "\n  " + f;
  return text;
}

// One case per quarter of a hundred of room numbers (a stage's rooms by
// their number modulo four), so that the data set's rooms are checked side
// by side.
class ReachRuleOnTheDataSet : public testing::TestWithParam<int> {};

TEST_P(ReachRuleOnTheDataSet, KeepsToItButForTheUnmendedRooms) {
  for (int room : roomcheck::GameRooms()) {
    if (room / 100 * 4 + room % 4 != GetParam()) continue;
    const std::optional<MapFileRecord> map = maptest::BuiltRoomMap(room);
    if (!map) continue;
    const std::vector<std::string> faults = roomcheck::RoomReachFaults(room, *map, Survey());
    if (IsUnmended(room)) {
      EXPECT_FALSE(faults.empty()) << "room " << room << " keeps to the rule now: take it off kUnmended";
    } else {
      EXPECT_TRUE(faults.empty()) << Lines(faults);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, ReachRuleOnTheDataSet, testing::Range(0, 32),
                         [](const testing::TestParamInfo<int>& i) {
                           return "Rooms" + std::to_string(i.param / 4) + "xxMod4Is" + std::to_string(i.param % 4);
                         });

struct OldFault {
  int room;
  const char* fault;  // a part of one line the rule gives
};

constexpr OldFault kOldFaults[] = {
    // The door to 500 in a pocket one tile high.
    {106, "door of room 115 at (7, 43) into room 106 at (8, 6): cannot reach the door at (4, 6) into room 500"},
    {106, "door of room 500 at (62, 17) into room 106 at (4, 6): cannot reach the door at (39, 27) into room 105"},
    // The way on a tunnel one tile high.
    {518, "door of room 504 at (18, 16) into room 518 at (2, 5): cannot reach the door at (5, 23) into room 519"},
    // The colour-gate corridor's pockets one tile high.
    {521, "door of room 520 at (15, 4) into room 521 at (36, 23): cannot reach the door at (39, 5) into room 106"},
    // Landing rows with floor under every other column: he falls into the next warp.
    {704, "cannot reach the warp at (0, 8) into room 705"},
    {705, "cannot reach the warp at (57, 2) into room 707"},
    {706, "from where no way out can be reached"},
    // The ground far below the rising floors: a one-way area.
    {708, "from where no way out can be reached"},
    {709, "from where no way out can be reached"},
    {710, "from where no way out can be reached"},
    {711, "from where no way out can be reached"},
    // The door from 509 in a crawlspace one tile high.
    {506, "door of room 509 at (1, 5) into room 506 at (17, 44): at x 700 he never stands free to walk"},
    // The step at the left shaft's foot under its cap, with no headroom to jump from.
    {506, "gets to (13, 40), from where no way out can be reached"},
    // The outer band's floor 240 px under the lower corridor's: the gates of x 2 shut from that side.
    {506, "door of room 510 at (51, 24) into room 506 at (7, 31): cannot reach the door at (17, 44) into room 509"},
    // The lower hall's gate passages above a jump from the floor: its platforms hang out of reach.
    {508, "door of room 507 at (6, 19) into room 508 at (2, 34): cannot reach the door at (36, 52) into room 509"},
    // The grid maze ends in the pocket under the left shaft, whose step stands under its cap.
    {507, "warp of room 507 at (37, 43) into room 507 at (12, 43): cannot reach the door at (4, 37) into room 511"},
    // The grid maze's landing (37, 2) reaches (20, 10) and (12, 18) only through the warp (29, 10), which leads
    // on for that landing alone: two fewer ways out missed than its own piece's.
    {507,
     "warp of room 507 at (37, 27) into room 507 at (37, 2): cannot reach the door at (4, 37) into room 511, the door "
     "at (42, 44) into room 506, the warp at (4, 10) into room 506 and 20 more ways out"},
    // The lower corridor's piece of the door to 511, shut in by its gates, far from the one switch.
    {507, "door of room 511 at (21, 30) into room 507 at (4, 37): cannot reach the door at (42, 44) into room 506"},
    // The nook of the door to 517 out of reach from the lower hall's floor.
    {509, "door of room 508 at (36, 52) into room 509 at (1, 52): cannot reach the door at (35, 34) into room 517"},
    // Neither colour switch reached: the doors lie in cells the start state's gates shut.
    {412, "door of room 400 at (15, 4) into room 412 at (0, 16): cannot reach the door at (0, 4) into room 410"},
    // A maze not laid out against its one-way gates: beyond some, the ways back meet them facing left.
    {413,
     "door of room 412 at (40, 12) into room 413 at (5, 33): gets to (12, 13), from where no way out can be reached"},
    // Breakable chips in the last row: opened, he falls out of the world.
    {405, "the last row's chip at column 0 opens: he would fall out of the map through it"},
    // The door from 319 in a stretch of the gate band.
    {320, "door of room 319 at (6, 38) into room 320 at (5, 22): cannot reach the door at (5, 5) into room 310"},
    // The gate band is not crossed down from the door from 310 above.
    {320, "door of room 310 at (1, 41) into room 320 at (5, 5): cannot reach the door at (5, 43) into room 310"},
    // The door from 503 lands beyond the band's gates, whose switch stands between them.
    {502, "door of room 503 at (15, 19) into room 502 at (52, 8): cannot reach the door at (25, 28) into room 522"},
    // Its moving wall blocks sweep nearly every level floor, and no level is climbed to the next.
    {522, "door of room 501 at (4, 10) into room 522 at (3, 26): cannot reach the door at (28, 8) into room 502"},
    // Its block sweeps the floor of row 11, whose pits and stair it carries him into the rock beside: carried off
    // the floor's far end across the seam, he is put into the stair's top step.
    {703, "room 703: the block sweeping the ring pushes him into the rock at (11, 11)"},
};

// One case per room, so the rooms' old maps are checked side by side.
class ReachRuleOnAnOldMap : public testing::TestWithParam<int> {};

TEST_P(ReachRuleOnAnOldMap, FailsWhereTheRoomWasFoundBlocked) {
  const int room = GetParam();
  const std::optional<MapFileRecord> map = OldMap(room);
  ASSERT_TRUE(map) << room;
  const std::vector<std::string> faults = roomcheck::RoomReachFaults(room, *map, Survey());
  for (const OldFault& old : kOldFaults) {
    if (old.room != room) continue;
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                            [&](const std::string& f) { return f.find(old.fault) != std::string::npos; }))
        << "room " << room << " should give \"" << old.fault << "\"; it gives:" << Lines(faults);
  }
}

INSTANTIATE_TEST_SUITE_P(FoundBlocked, ReachRuleOnAnOldMap,
                         testing::Values(106, 320, 405, 412, 413, 502, 506, 507, 508, 509, 518, 521, 522, 703, 704, 705,
                                         706, 708, 709, 710, 711),
                         [](const testing::TestParamInfo<int>& i) { return "Room" + std::to_string(i.param); });

// A door made shut is still a way out when something the room makes may
// open it: room 110's guardian holds the door to 111 and opens it at its
// defeat. Walled in, the door is named. (Doors made shut that nothing opens,
// the escape's doors back, are no ways out: rooms 515 and 518-521 keep to
// the rule above without them.)
TEST(ReachRule, HoldsHimToADoorTheRoomsGuardianOpens) {
  std::optional<MapFileRecord> map = maptest::BuiltRoomMap(110);
  ASSERT_TRUE(map);
  const MapCell wall = map->cells[static_cast<size_t>(9 * map->columns + 45)];
  for (int c = 44; c <= 48; ++c) map->cells[static_cast<size_t>(8 * map->columns + c)] = wall;
  const std::vector<std::string> faults = roomcheck::RoomReachFaults(110, *map, Survey());
  EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
    return f.find(
               "door of room 109 at (22, 37) into room 110 at (2, 13): cannot reach the door at (46, 8) into room "
               "111") != std::string::npos;
  })) << Lines(faults);
}

// A warp takes him as far as its touch reaches, not only where he passes
// its middle: room 119's warp at (26, 31) (hit scale 60) hangs 26 px above
// his middle as he walks the floor of row 33 under it. Roofed over at row 30
// but for the tube's foot (columns 35-36), that floor is the only way from
// the tube to the door to room 100 at (16, 32), and the warp takes him on
// the way.
TEST(ReachRule, AWarpTakesHimWhereHisWayPassesWithinItsTouch) {
  std::optional<MapFileRecord> map = maptest::BuiltRoomMap(119);
  ASSERT_TRUE(map);
  const MapCell wall = map->cells[static_cast<size_t>(33 * map->columns)];
  for (int c = 0; c < map->columns; ++c)
    if (c != 35 && c != 36) map->cells[static_cast<size_t>(30 * map->columns + c)] = wall;
  const std::vector<std::string> faults = roomcheck::RoomReachFaults(119, *map, Survey());
  EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
    return f.find("cannot reach the door at (16, 32) into room 100") != std::string::npos;
  })) << Lines(faults);
}

// A warp the set-up makes closed for the way he came in by takes no one:
// room 507 closes the grid maze's warp he lands on, and he stands on it.
TEST(ReachRule, AWarpMadeClosedForHisWayInTakesNoOne) {
  const std::optional<MapFileRecord> map = maptest::BuiltRoomMap(507);
  ASSERT_TRUE(map);
  const std::vector<std::string> faults = roomcheck::RoomReachFaults(507, *map, Survey());
  for (const char* in : {"warp of room 506 at (45, 35) into room 507 at (45, 35): ",
                         "warp of room 507 at (37, 27) into room 507 at (37, 2): "}) {
    EXPECT_TRUE(std::none_of(faults.begin(), faults.end(), [&](const std::string& f) {
      return f.find(in) != std::string::npos && f.find("falls into") != std::string::npos;
    })) << Lines(faults);
  }
}

// A floor that carries him into rock is a fault of the map: room 707's lift,
// roofed over in its shaft below the warp it carries him to, pushes him
// into the roof (his own update puts him out of no rock the lift pushed
// him into).
TEST(ReachRule, AMovingFloorThatPushesHimIntoRockIsAFault) {
  std::optional<MapFileRecord> map = maptest::BuiltRoomMap(707);
  ASSERT_TRUE(map);
  EXPECT_TRUE(roomcheck::RoomReachFaults(707, *map, Survey()).empty());
  map->cells[static_cast<size_t>(16 * map->columns + 2)] = map->cells[static_cast<size_t>(19 * map->columns + 2)];
  const std::vector<std::string> faults = roomcheck::RoomReachFaults(707, *map, Survey());
  EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
    return f.find("room 707: a moving floor pushes him into the rock at (2, 16)") != std::string::npos;
  })) << Lines(faults);
}

// An electric emitter's beam closes its column with the power on or off:
// room 502's emitter (47, 1) beams down to the block (47, 5) above his way
// from the gates to the door to 503; without that block it beams down to the
// band's floor and cuts the door off.
TEST(ReachRule, AnEmittersBeamAcrossTheOnlyWayCutsItOff) {
  std::optional<MapFileRecord> map = maptest::BuiltRoomMap(502);
  ASSERT_TRUE(map);
  map->cells[static_cast<size_t>(5 * map->columns + 47)] = {};
  const std::vector<std::string> faults = roomcheck::RoomReachFaults(502, *map, Survey());
  for (const char* from : {"door of room 522 at", "door of room 517 at"}) {
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                            [&](const std::string& f) {
                              return f.find(from) != std::string::npos && f.find("cannot reach") != std::string::npos &&
                                     f.find("the door at (52, 8) into room 503") != std::string::npos;
                            }))
        << from << Lines(faults);
  }
}

// The data tool's check names the room, the way in and what cannot be
// reached, and fails.
TEST(ReachRule, TheDataToolsCheckRefusesAMapThatBlocksTheWayOn) {
  const std::optional<MapFileRecord> map = OldMap(518);
  ASSERT_TRUE(map);
  const fs::path file = maptest::BuiltMapFolder() / "518.maq";
  std::string message;
  EXPECT_FALSE(makedata::CheckFile(file.string(), WriteMapFile(*map, {}), message));
  EXPECT_NE(message.find("room 518: door of room 504 at (18, 16) into room 518 at (2, 5): cannot reach the door at "
                         "(5, 23) into room 519"),
            std::string::npos)
      << message;
}

}  // namespace
}  // namespace roomtest
