// The paks of rooms 105 and 512 in the running game, the player standing
// where they see him: every pak's needles leave its turret and fly toward
// him, rather than bursting at their first step in the rock round a turret
// set into a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/world/obj_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/pak.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

// A tile: a needle that gets that far from where it was first seen has left
// its turret's tile, whatever it meets after.
constexpr float kFlown = 40;
// Three bursts of three from each pak, the first 120 frames in.
constexpr int kFrames = 600;
// Needles born this close to the end have had no time to fly.
constexpr int kLastFrames = 10;

struct Flight {
  size_t pak = 0;
  int born = 0;
  float x0 = 0, y0 = 0;
  float farthest = 0;
};

TEST(PakNeedles, EveryNeedleOfTheTurretsOfRooms105And512LeavesItsTile) {
  const struct {
    int room;
    int tileX, tileY;
  } cases[] = {
      {105, 38, 18},  // where room 104's door puts him
      {512, 23, 27},  // on the climb, over the paks' floor
  };
  for (const auto& c : cases) {
    test::GameProgram program;
    ASSERT_TRUE(program.start());
    program.enterNewGame(c.room, c.tileX, c.tileY);
    ASSERT_TRUE(program.stepThroughEntry()) << c.room;
    std::vector<std::pair<float, float>> paks;
    for (const ENE_PAK* p : test::FindObjects<ENE_PAK>()) paks.emplace_back(p->x, p->y);
    ASSERT_FALSE(paks.empty()) << c.room;

    std::map<uint64_t, Flight> flights;  // by slot and serial
    int mostInFlight = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      gamePlayer.life = gamePlayer.lifeMax;  // the needles that find him do not end the watch
      ASSERT_TRUE(program.stepFrame());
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
      mostInFlight = std::max(mostInFlight, inFlight);
    }
    for (size_t p = 0; p < paks.size(); ++p) {
      int fired = 0;
      std::string stayed;
      for (const auto& [key, f] : flights) {
        if (f.pak != p || f.born >= kFrames - kLastFrames) continue;
        ++fired;
        if (f.farthest < kFlown) stayed += " " + std::to_string(static_cast<int>(f.farthest)) + " px";
      }
      const std::string pak = "room " + std::to_string(c.room) + ", pak at (" + std::to_string(paks[p].first) + ", " +
                              std::to_string(paks[p].second) + ")";
      EXPECT_GE(fired, 6) << pak;
      EXPECT_EQ(stayed, "") << pak << ": needles that stayed at their turret";
    }
    // At some time as many needles in the air at once as there are paks.
    EXPECT_GE(mostInFlight, static_cast<int>(paks.size())) << c.room;
  }
}

}  // namespace
