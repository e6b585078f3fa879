// The data tool's commands as a player types them: one clear line and a
// non-zero exit for what cannot be done, and data sets read in any case.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/headless_platform.h"
#include "tests/support/test_paths.h"
#include "tools/roomcheck/recording_factory.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTool = fs::path(MORVETALNA_BUILD_DIR) / "morvetalna-data";
const fs::path kData = fs::path(MORVETALNA_BUILD_DIR) / "data";

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct ToolRun {
  // Stays -1 unless the tool ended by itself, so a crash cannot match an expected code of 1 or 2.
  int exit = -1;
  std::string output;  // stdout and stderr
};

// Runs the tool through the shell from inside dir, so relative names such as "own" resolve there
// and messages show them as typed. The arguments go in unquoted for the shell to split; a path
// among them needs its own quotes, and no path may hold a single quote.
ToolRun RunTool(const fs::path& dir, const std::string& arguments) {
  const fs::path output = dir / "output.txt";
  const std::string command =
      "cd '" + dir.string() + "' && '" + kTool.string() + "' " + arguments + " > '" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  // system() returns a wait status, not the exit code, so it is unpacked first; a shell that did
  // not exit normally gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(output)};
}

TEST(DataToolCommands, WhatCannotBeDoneIsSaidAndExitsNonZero) {
  struct Case {
    const char* what;
    std::string arguments;
    int exit;
    const char* says;
  };
  const std::string picture = (kData / "pic/ed1.spd").string();
  // Refused work is expected to exit with 1, a command line the tool cannot parse with 2 and the
  // usage text.
  const Case cases[] = {
      {"build over a player's picture", "build own", 1,
       "own/data holds 1 file this tool did not make (a data set of your own?):\n  data/pic/char.png\n"},
      {"build with an option it does not know", "build own --force", 2, "usage: morvetalna-data build"},
      {"doors on a folder of no maps", "doors own", 1,
       "own: no room maps (<room>.maq) in this folder; the door graph needs a data set's map folder\n"},
      {"dump into a folder that is not there", "dump '" + picture + "' no/such/folder/ed1.png", 1,
       "cannot write no/such/folder/ed1.png: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HeadlessPlatform platform;
    platform.writeFile("own/data/pic/char.png", "mine");
    const ToolRun run = RunTool(platform.dir(), c.arguments);
    EXPECT_EQ(run.exit, c.exit) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(Read(platform.dir() / "own/data/pic/char.png"), "mine");
    // The iterator counts folders too: own/data, own/data/pic and char.png make 3. The captured
    // output.txt lies beside own, so it does not add to the count.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(platform.dir() / "own"), {}), 3) << "nothing added";
  }
}

// A map folder copied from a system that ignores case is read as the game
// reads it.
TEST(DataToolCommands, RoomMapsAreFoundInAnyCase) {
  test::HeadlessPlatform platform;
  fs::create_directories(platform.dir() / "DATA/Map");
  // Only the file's name changes case here; its bytes are those of the built map, so both reads
  // must give the same body.
  fs::copy_file(kData / "map/100.maq", platform.dir() / "DATA/Map/100.MAQ");
  const std::optional<MapFileRecord> copy = roomcheck::ReadRoomMap(platform.dir() / "DATA/Map", 100);
  const std::optional<MapFileRecord> built = roomcheck::ReadRoomMap(kData / "map", 100);
  ASSERT_TRUE(copy);
  ASSERT_TRUE(built);
  EXPECT_EQ(WriteMapBody(*copy), WriteMapBody(*built));
  // Room 101 was never copied, so the lookup must come back empty instead of settling for another
  // room's file.
  EXPECT_FALSE(roomcheck::ReadRoomMap(platform.dir() / "DATA/Map", 101));
}

}  // namespace
