// The paks of rooms 105 and 512 in the running game, the player standing
// where they see him: every pak's needles leave its turret and fly toward
// him, many in the air at once. On the rooms' old maps the turrets stood in
// wall tiles and each needle burst at its first step in the rock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/world/obj_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/pak.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"
#include "tests/support/room_map_edit.h"

namespace {

// A tile: a needle that gets that far from where it was first seen has left
// its turret's tile, whatever it meets after.
constexpr float kFlown = 40;
// Three bursts of three from each pak, the first 120 frames in.
constexpr int kFrames = 600;
// Needles born this close to the end have had no time to fly.
constexpr int kLastFrames = 10;

struct Room {
  int room;
  int tileX, tileY;                       // where he stands, in the paks' sight
  std::vector<std::pair<int, int>> paks;  // the set-up's tiles
  std::pair<int, int> wall;               // a wall tile of its map
};

const Room kRooms[] = {
    // Where room 104's door puts him.
    {105, 38, 18, {{5, 13}, {10, 9}, {10, 17}, {15, 13}, {15, 21}, {20, 17}}, {0, 28}},
    // On the climb, over the paks.
    {512, 23, 27, {{16, 33}, {21, 33}, {26, 33}, {31, 33}}, {0, 41}},
};

struct Watch {
  int mostInFlight = 0;
  std::vector<int> fired;   // per pak, needles born in time to fly
  std::vector<int> stayed;  // per pak, of those, needles that never left its tile
};

// Plays the room with the player kept alive and counts, every frame, the
// needles in the air (not bursting), each one's farthest distance from where
// it was first seen, and the pak nearest its birth.
Watch WatchNeedles(const Room& r, const std::function<void(MapFileRecord&)>& edit = {}) {
  Watch w;
  test::GameProgram program;
  if (edit && !test::EditRoomMap(program, r.room, edit)) {
    ADD_FAILURE() << "room " << r.room << "'s map cannot be edited";
    return w;
  }
  if (!program.start()) {
    ADD_FAILURE() << "start";
    return w;
  }
  program.enterNewGame(r.room, r.tileX, r.tileY);
  if (!program.stepThroughEntry()) {
    ADD_FAILURE() << "entry into room " << r.room;
    return w;
  }
  std::vector<std::pair<float, float>> paks;
  for (const ENE_PAK* p : test::FindObjects<ENE_PAK>()) paks.emplace_back(p->x, p->y);
  EXPECT_EQ(paks.size(), r.paks.size()) << r.room;
  if (paks.empty()) return w;

  struct Flight {
    size_t pak = 0;
    int born = 0;
    float x0 = 0, y0 = 0;
    float farthest = 0;
  };
  std::map<uint64_t, Flight> flights;  // by slot and serial
  for (int frame = 0; frame < kFrames; ++frame) {
    gamePlayer.life = gamePlayer.lifeMax;  // the needles that find him do not end the watch
    if (!program.stepFrame()) {
      ADD_FAILURE() << "frame " << frame;
      return w;
    }
    int inFlight = 0;
    for (const ENE_PAK_SHOT* s : test::FindObjects<ENE_PAK_SHOT>()) {
      inFlight += (s->state & kStateBursting) == 0;
      const uint64_t key = (uint64_t{static_cast<uint32_t>(s->tableSlot)} << 32) | ObjectSlotSerial(s->tableSlot);
      const auto [it, fresh] = flights.try_emplace(key, Flight{0, frame, s->x, s->y, 0});
      Flight& f = it->second;
      if (fresh) {
        const auto distance = [&](const std::pair<float, float>& p) {
          return std::hypot(p.first - s->x, p.second - s->y);
        };
        f.pak = static_cast<size_t>(
            std::min_element(paks.begin(), paks.end(),
                             [&](const auto& a, const auto& b) { return distance(a) < distance(b); }) -
            paks.begin());
      }
      f.farthest = std::max(f.farthest, std::hypot(s->x - f.x0, s->y - f.y0));
    }
    w.mostInFlight = std::max(w.mostInFlight, inFlight);
  }
  w.fired.assign(paks.size(), 0);
  w.stayed.assign(paks.size(), 0);
  for (const auto& [key, f] : flights) {
    if (f.born >= kFrames - kLastFrames) continue;
    ++w.fired[f.pak];
    w.stayed[f.pak] += f.farthest < kFlown;
  }
  return w;
}

TEST(PakNeedles, EveryPaksNeedlesOfRooms105And512FlyManyAtOnce) {
  for (const Room& r : kRooms) {
    const Watch w = WatchNeedles(r);
    for (size_t p = 0; p < w.fired.size(); ++p) {
      const std::string pak = "room " + std::to_string(r.room) + ", pak " + std::to_string(p);
      EXPECT_GE(w.fired[p], 6) << pak;
      EXPECT_EQ(w.stayed[p], 0) << pak << ": needles that stayed at their turret";
    }
    // Two needles of every pak in the air at once, at some time: a burst's
    // three follow one another out (13 at most in room 105 and 10 in 512 on
    // the maps as built).
    EXPECT_GE(w.mostInFlight, 2 * static_cast<int>(r.paks.size())) << r.room;
  }
}

// The same watch with the paks' tiles walled, as the old maps had them:
// every needle bursts on its first step (12 needles at most at once in
// room 105 and 8 in 512, all bursting), and none is ever in the air.
TEST(PakNeedles, OnTheOldMapsWithTheTurretsInWallTilesNoNeedleFlies) {
  for (const Room& r : kRooms) {
    const Watch w = WatchNeedles(r, [&](MapFileRecord& map) {
      const MapCell wall = map.cells[static_cast<size_t>(r.wall.second * map.columns + r.wall.first)];
      for (const auto& [col, row] : r.paks) map.cells[static_cast<size_t>(row * map.columns + col)] = wall;
    });
    for (size_t p = 0; p < w.fired.size(); ++p) {
      EXPECT_GE(w.fired[p], 6) << r.room << ", pak " << p;
      EXPECT_EQ(w.stayed[p], w.fired[p]) << r.room << ", pak " << p << ": needles that flew";
    }
    EXPECT_EQ(w.mostInFlight, 0) << r.room;
  }
}

}  // namespace
