// The headless runner's trace: one scenario run twice, by two processes,
// must give the same trace line for line. It plays room 105, whose eyes,
// paks and laser boxes draw from the random stream with the player's
// effects, and the first half of the final area's journey with freed memory
// reused or not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/headless_platform.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A new game on room 105's floor by the door at (27, 10), between an eye and
// the paks: slashes, then running, jumping, dashing and slashing both ways.
std::string Scenario() {
  std::string script;
  for (int f = 0; f < 600; ++f) {
    if (f >= 60 && f < 200 && f % 20 == 0) script += "ATTACK ";
    if (f >= 200) {
      script += (f / 120) % 2 == 0 ? "RIGHT " : "LEFT ";
      if (f % 40 < 10) script += "JUMP ";
      if (f % 50 == 5) script += "DASH ";
      if (f % 15 == 0) script += "ATTACK ";
    }
    script += "\n";
  }
  return script;
}

TEST(SimTrace, OneScenarioRunTwiceGivesTheSameTraceLineByLine) {
  test::HeadlessPlatform env;
  env.writeFile("keys.txt", Scenario());
  const fs::path sim = fs::path(MORVETALNA_BUILD_DIR) / "morvetalna-sim";
  const fs::path data = fs::path(MORVETALNA_BUILD_DIR) / "data";
  std::vector<std::string> traces[2];
  for (int run = 0; run < 2; ++run) {
    const fs::path dir = env.dir() / ("run" + std::to_string(run));
    const fs::path trace = env.dir() / ("trace" + std::to_string(run) + ".txt");
    const std::string command = std::string("'").append(sim.string()) + "' --dir '" + dir.string() + "' --data '" +
                                data.string() + "' --room 105 --tile 27 10 --seed 7 --frames 600 --script '" +
                                (env.dir() / "keys.txt").string() + "' --trace '" + trace.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    traces[run] = Lines(trace);
  }
  ASSERT_EQ(traces[0].size(), 600u);
  ASSERT_EQ(traces[1].size(), traces[0].size());
  for (size_t i = 0; i < traces[0].size(); ++i) ASSERT_EQ(traces[1][i], traces[0][i]) << "first difference";

  // A trace that never changes would prove nothing: the stream must have
  // been drawn from after the seed, and the sprites must have moved.
  std::set<std::string> states, pools;
  for (const std::string& line : traces[0]) {
    states.insert(line.substr(line.find(" rand "), 16));
    pools.insert(line.substr(line.find(" sprites ")));
  }
  EXPECT_GE(states.size(), 3u);
  EXPECT_GT(pools.size(), 100u);
  EXPECT_EQ(traces[0][599].rfind("frame 600 scene 3 room 105 player ", 0), 0u) << traces[0][599];
}

// The final area from its save through rooms 701 to 705 into room 707 on
// seed 3, played by two processes from folders whose paths differ in length,
// the second with the sanitizer's quarantine off so that a sanitized build
// hands freed memory out again at once there too. What the walks have seen of
// a creature must go with the creature, not with the memory it stood in:
// while they kept it by address, a new creature at a freed address took on
// the marks of the one before, and an optimised build walked seed 3 into room
// 707 with 230 or 200 LIFE instead of 520, by the length of the folder's path.
TEST(SimTrace, TheFinalAreasFirstHalfPlaysAlikeWhereverFreedMemoryIsReused) {
  test::HeadlessPlatform env;
  std::ifstream in(fs::path(MORVETALNA_SOURCE_DIR) / "tests" / "journey" / "keys_final_area.journey");
  const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string lastStep = "\nwalk warp 707\n";
  const size_t cut = script.find(lastStep);
  ASSERT_NE(cut, std::string::npos) << "keys_final_area.journey has no step into room 707";
  env.writeFile("first_half.journey", script.substr(0, cut + lastStep.size()));
  const fs::path sim = fs::path(MORVETALNA_BUILD_DIR) / "morvetalna-sim";
  const fs::path data = fs::path(MORVETALNA_BUILD_DIR) / "data";
  const std::string reuse[2] = {"",
                                "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:"
                                "thread_local_quarantine_size_kb=0\" "};
  const std::string folders[2] = {"a", std::string(120, 'b')};
  std::vector<std::string> traces[2];
  for (int run = 0; run < 2; ++run) {
    const fs::path trace = env.dir() / ("trace" + std::to_string(run) + ".txt");
    const std::string command = reuse[run] + "'" + sim.string() + "' --dir '" + (env.dir() / folders[run]).string() +
                                "' --data '" + data.string() + "' --journey '" +
                                (env.dir() / "first_half.journey").string() + "' --seed 3 --trace '" + trace.string() +
                                "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    traces[run] = Lines(trace);
  }
  // Into room 707 with the LIFE docs/sim.md's table gives seed 3 there.
  ASSERT_FALSE(traces[0].empty());
  EXPECT_NE(traces[0].back().find(" room 707 player "), std::string::npos) << traces[0].back();
  EXPECT_NE(traces[0].back().find(" life 520 "), std::string::npos) << traces[0].back();
  ASSERT_EQ(traces[1].size(), traces[0].size());
  for (size_t i = 0; i < traces[0].size(); ++i) ASSERT_EQ(traces[1][i], traces[0][i]) << "first difference";
}

}  // namespace
