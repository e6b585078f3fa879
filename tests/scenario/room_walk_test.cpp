// Every built room entered at each place something puts the player down in
// it (each door and warp leading in, each save point, the new game's start,
// each event that sends him there) and played from there for ten seconds with
// random keys: the player does not arrive inside a wall and the game never
// reaches its error scene. A crash or a sanitizer report ends the program
// instead; its last line then says which walk it was in. One test per room,
// so that they run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/room_change.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/random_keys.h"
#include "tests/support/survey_cache.h"
#include "tools/roomcheck/door_graph.h"
#include "tools/roomcheck/room_arrivals.h"

#if defined(__SANITIZE_ADDRESS__)
#define ROOM_WALK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROOM_WALK_SANITIZED 1
#endif
#endif
#ifdef ROOM_WALK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using roomcheck::Arrival;

constexpr int kWalkFrames = 600;

// Where the walk is, for the last words of a crashed program.
char walkWhere[256];
volatile int walkFrame = -1;

void SayWhereTheWalkIs() {
  char line[320];
  const int n = std::snprintf(line, sizeof line, "\nroom walk: %s, frame %d\n", walkWhere, walkFrame);
  if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<size_t>(std::min<int>(n, sizeof line - 1)));
}

#ifndef ROOM_WALK_SANITIZED
void SayWhereAndDie(int signal) {
  SayWhereTheWalkIs();
  std::raise(signal);
}
#endif

void WatchForCrashes() {
#ifdef ROOM_WALK_SANITIZED
  __sanitizer_set_death_callback(SayWhereTheWalkIs);
#else
  struct sigaction action {};
  action.sa_handler = SayWhereAndDie;
  action.sa_flags = SA_RESETHAND;
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
#endif
}

bool InTheGame() { return sceneId == kSceneGameFrame || sceneId == kSceneEnterGame; }

// A room and one of its halves of the ways in: every second way is walked
// by each half, so a room with many ways in stays one short test per half.
using RoomHalf = std::tuple<int, int>;
constexpr int kHalves = 2;

class RoomWalk : public ::testing::TestWithParam<RoomHalf> {
 protected:
  // Enters the room as the arrival does. A save point or the start is a
  // game loaded there; a door or a warp needs a game running first (entered
  // on its landing tile), then asks for the room change as the door or warp
  // itself does. Returns at the frame the room was loaded.
  void Enter(const Arrival& a) {
    test::GameProgram& p = program;
    p.enterNewGame(a.toRoom, static_cast<int32_t>(std::floor(a.tile.x)), static_cast<int32_t>(a.tile.y));
    const bool loadedGame = a.kind == "save point" || a.kind == "new game";
    if (loadedGame) {
      // The entering frame, then the frame that loads the room.
      ASSERT_EQ(p.stepFrames(2), 2);
      return;
    }
    ASSERT_TRUE(p.stepThroughEntry()) << "scene " << sceneId;
    ROOM_CHANGE = {kRoomChangeFrames, a.toRoom, roomcheck::ArrivalX(a.tile), roomcheck::ArrivalY(a.tile)};
    // The load leaves the timer at 0, or below it where a warp touched on the
    // landing tile cut the entry short and the entry goes on in this room.
    ASSERT_TRUE(p.stepUntil([] { return ROOM_CHANGE.timer <= 0 || !InTheGame(); }, kRoomChangeFrames + 1));
  }

  void Walk(const Arrival& a, uint32_t seed) {
    walkFrame = -1;
    ASSERT_NO_FATAL_FAILURE(Enter(a));
    ASSERT_EQ(sceneId, kSceneGameFrame) << "the room does not load";
    ASSERT_EQ(SaveData.roomId, a.toRoom);
    // The arrival's own frame has moved him already: a wall he still
    // overlaps is one he could not be pushed out of.
    EXPECT_EQ(WallAround(gamePlayer.x, gamePlayer.y), "") << "frame 0: he is inside a wall on arrival";

    const test::InputScript keys = test::RandomKeys(seed, program.framesRun(), kWalkFrames);
    for (int frame = 0; frame < kWalkFrames; ++frame) {
      walkFrame = frame;
      ASSERT_EQ(program.stepFrames(1, keys), 1) << "frame " << frame << ": the program quit";
      ASSERT_NE(sceneId, kSceneErrorBox) << "frame " << frame << ": the error scene, in room " << SaveData.roomId;
      // A game over or an ending ends this walk: the title's menus are not
      // the room's business.
      if (!InTheGame() && sceneId != kScenePauseMenu) break;
    }
  }

  // The tile of a wall the crouched player, the smallest he gets, overlaps
  // where he stands; empty when there is none.
  static std::string WallAround(float x, float y) {
    MapHit hit;
    gameMap.CollideBoxWithMap(hit, MapBox{x, y + 15, 10, 19}, CHIP_PLAYER | CHIP_CRUMBLE);
    if (hit.chip == nullptr) return "";
    return std::string("(")
               .append(std::to_string(hit.chip->column))
               .append(", ")
               .append(std::to_string(hit.chip->row)) +
           ")";
  }

  test::GameProgram program;
};

// A row of warps that keep the player's x lands him all along one row of
// the room: its first and last warps stand for the rest (the door
// check holds every one of them to its floor). Several ways of one room that
// land him on the same tile (a gate of warps) are walked once.
std::vector<Arrival> WaysToWalk(const std::vector<Arrival>& all) {
  std::vector<Arrival> ways;
  for (size_t k = 0; k < all.size(); ++k) {
    const Arrival& a = all[k];
    const bool walked = std::any_of(ways.begin(), ways.end(), [&a](const Arrival& w) {
      return w.kind == a.kind && w.fromRoom == a.fromRoom && w.tile.x == a.tile.x && w.tile.y == a.tile.y;
    });
    if (walked) continue;
    if (!a.keepsX) {
      ways.push_back(a);
      continue;
    }
    std::vector<size_t> row;
    for (size_t j = 0; j < all.size(); ++j)
      if (all[j].keepsX && all[j].fromRoom == a.fromRoom && all[j].at.y == a.at.y) row.push_back(j);
    if (k == row.front() || k == row.back()) ways.push_back(a);
  }
  return ways;
}

TEST_P(RoomWalk, EveryWayInHoldsTenSecondsOfRandomKeys) {
  const auto [room, half] = GetParam();
  if (!roomcheck::RoomIsBuilt(room)) GTEST_SKIP() << "room " << room << " is still a stand-in";
  // The survey of every room, made once for the whole run (the first case
  // makes it, the others read it): it finds every way in that a survey of
  // only the rooms that may lead here finds, which each case made for itself
  // before (today the very same ways, in the same order).
  std::vector<Arrival> ways = roomcheck::ArrivalsInto(maptest::BuiltDataSurvey().arrivals, room);
  for (const roomcheck::EventPassage& e : roomcheck::GameEventPassages())
    if (e.toRoom == room) ways.push_back(e.arrival());
  const std::vector<Arrival> entries = WaysToWalk(ways);
  // Its ways in may all be in rooms that are still stand-ins.
  if (entries.empty()) GTEST_SKIP() << "no built room leads into room " << room << " yet";
  if (entries.size() <= static_cast<size_t>(half)) GTEST_SKIP() << "room " << room << " has one way in";

  WatchForCrashes();
  ASSERT_TRUE(program.start());
  program.setAutoCloseTalks(true);
  for (size_t k = static_cast<size_t>(half); k < entries.size(); k += kHalves) {
    const Arrival& a = entries[k];
    const std::string where = "room " + std::to_string(room) + ", entered by the " + roomcheck::Describe(a);
    std::snprintf(walkWhere, sizeof walkWhere, "%s", where.c_str());
    SCOPED_TRACE(where);
    Walk(a, static_cast<uint32_t>(room * 1000 + k));
  }
  walkFrame = -1;
  std::snprintf(walkWhere, sizeof walkWhere, "room %d, after the walks", room);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, RoomWalk,
                         ::testing::Combine(::testing::ValuesIn(roomcheck::GameRooms()), ::testing::Range(0, kHalves)),
                         [](const ::testing::TestParamInfo<RoomHalf>& info) {
                           return "Room" + std::to_string(std::get<0>(info.param)) + "_Half" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
