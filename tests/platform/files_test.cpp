/*
 * Checks path lookup and whole-file writes on a real folder that the headless environment supplies
 * and relative names are resolved against. Lookup ignores case and accepts either slash, and a
 * write uses the same lookup to pick its target, so it replaces an existing file instead of adding
 * a second spelling. Failed writes must report a reason, keep the old content and leave no
 * temporary file.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>

#include "tests/support/headless_platform.h"

namespace {

namespace files = platform::files;

TEST(Files, FindsFilesAndFoldersWhateverTheCase) {
  test::HeadlessPlatform env;
  env.writeFile("data/pic/font.png", "font");
  env.writeFile("data/Map/100.maq", "map");

  // Besides case, the spellings vary the separator, a leading "./" and a doubled slash; all must
  // reach the one file written above.
  for (const char* path :
       {"data/pic/font.png", "data/pic/Font.PNG", "DATA\\PIC\\FONT.png", "Data/map/100.MAQ", "./data//pic/font.png"}) {
    auto found = files::resolve(path);
    ASSERT_TRUE(found) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(*found)) << path;
  }
  EXPECT_TRUE(files::exists("DATA/PIC"));
  auto bytes = files::readAll("data\\MAP\\100.maq");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "map");
}

TEST(Files, MissingAndRefusedPathsGiveNothing) {
  test::HeadlessPlatform env;
  env.writeFile("data/pic/font.png", "font");
  // The first three name nothing; the rest are absolute or climb with "..", and are refused even
  // where the target exists, as /etc/passwd does on a Unix system.
  for (const char* path : {"data/pic/nope.png", "data/nope/font.png", "", "/etc/passwd", "../outside.sav",
                           "data/../../x", "\\data\\pic\\font.png"}) {
    EXPECT_FALSE(files::resolve(path)) << path;
    EXPECT_FALSE(files::readAll(path)) << path;
    EXPECT_EQ(files::openRead(path), nullptr) << path;
  }
  // The content "font" is four bytes, one over the limit of 3; the result is empty, not a
  // shortened read.
  EXPECT_FALSE(files::readAll("data/pic/font.png", 3)) << "larger than the limit";
  EXPECT_FALSE(files::readAll("data/pic")) << "a folder is not a file";
}

TEST(Files, ExactNameWinsOverCaseMatch) {
  test::HeadlessPlatform env;
  env.writeFile("save0.sav", "lower");
  env.writeFile("SAVE0.SAV", "upper");
  auto bytes = files::readAll("SAVE0.SAV");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "upper");
}

TEST(Files, AtomicWriteReplacesExistingFileOfAnyCase) {
  test::HeadlessPlatform env;
  env.writeFile("_CONFIG.SAV", "old");
  const std::array<uint8_t, 3> fresh{'n', 'e', 'w'};
  ASSERT_TRUE(files::writeAtomic("_config.sav", fresh));
  // The write asked for "_config.sav" but must land in "_CONFIG.SAV"; the next two checks rule out
  // a second file and a leftover temporary.
  EXPECT_EQ(env.readFile("_CONFIG.SAV"), std::vector<uint8_t>(fresh.begin(), fresh.end()));
  EXPECT_FALSE(std::filesystem::exists(env.dir() / "_config.sav"));
  EXPECT_FALSE(std::filesystem::exists(env.dir() / "_CONFIG.SAV.tmp"));

  ASSERT_TRUE(files::writeAtomic("save1.sav", fresh));
  EXPECT_EQ(files::fileSize("SAVE1.sav"), 3u);
  // A write creates a missing file but not a missing folder.
  EXPECT_FALSE(files::writeAtomic("nofolder/save1.sav", fresh));
  EXPECT_TRUE(files::remove("Save1.Sav"));
  EXPECT_FALSE(files::exists("save1.sav"));
  EXPECT_FALSE(files::remove("save1.sav"));
}

// A name that is a link is written where the chain of links leads, each
// relative link taken from its own folder, and every link stays.
TEST(Files, AWriteGoesThroughAChainOfLinksAndKeepsThem) {
  test::HeadlessPlatform env;
  namespace fs = std::filesystem;
  env.writeFile("far/deep/save0.sav", "old");
  fs::create_directory(env.dir() / "near");
  fs::create_symlink("../far/deep/save0.sav", env.dir() / "near/hop");
  // The chain runs save0.sav, near/hop, near/../far/deep/save0.sav. Reading the second link from
  // the top folder instead would lead outside the test's folder.
  fs::create_symlink("near/hop", env.dir() / "save0.sav");
  fs::create_symlink("loop", env.dir() / "loop");
  fs::create_symlink("nowhere/x", env.dir() / "dangling");

  EXPECT_EQ(files::presence("save0.sav"), files::Presence::File);
  EXPECT_EQ(files::presence("far"), files::Presence::NotAFile);
  EXPECT_EQ(files::presence("loop"), files::Presence::Unreachable);
  // A link to nothing counts as missing, like a name that is absent; writing through it still
  // fails below, because the folder "nowhere" does not exist.
  EXPECT_EQ(files::presence("dangling"), files::Presence::Missing);
  EXPECT_EQ(files::presence("none"), files::Presence::Missing);

  const std::array<uint8_t, 3> fresh{'n', 'e', 'w'};
  ASSERT_TRUE(files::writeAtomic("save0.sav", fresh));
  EXPECT_EQ(env.readFile("far/deep/save0.sav"), std::vector<uint8_t>(fresh.begin(), fresh.end()));
  EXPECT_EQ(fs::read_symlink(env.dir() / "save0.sav"), "near/hop");
  EXPECT_EQ(fs::read_symlink(env.dir() / "near/hop"), "../far/deep/save0.sav");
  EXPECT_EQ(files::writeAtomic("loop", fresh).reason, "Too many levels of symbolic links");
  EXPECT_EQ(files::writeAtomic("dangling", fresh).reason, "No such file or directory");
  EXPECT_EQ(files::writeAtomic("far", fresh).reason, "Is a directory");
}

// A file-size limit (ulimit -f) stops the write where it is reached, at the
// first byte or inside the file; the write fails, and the program goes on.
TEST(Files, AWritePastTheFileSizeLimitFailsAndTheProgramGoesOn) {
  // With 64 bytes to write, limit 0 fails at the first byte and limit 5 after five have gone out.
  for (const rlim_t limit : {rlim_t{0}, rlim_t{5}}) {
    test::HeadlessPlatform env;
    env.writeFile("save0.sav", "old");
    // The limit is set in a child process, so it cannot affect later tests. Crossing it raises
    // SIGXFSZ, which kills a process by default, so a normal exit also shows the signal was dealt
    // with. Exit code 1 means the write succeeded, 2 that it failed for another reason.
    EXPECT_EXIT(
        {
          rlimit fileSize{};
          getrlimit(RLIMIT_FSIZE, &fileSize);
          fileSize.rlim_cur = limit;
          setrlimit(RLIMIT_FSIZE, &fileSize);
          const std::vector<uint8_t> bytes(64, 'n');
          const files::WriteResult written = files::writeAtomic("save0.sav", bytes);
          // Standard error is a file here, under the same limit: the exit code tells.
          _exit(written ? 1 : written.reason == "File too large" ? 0 : 2);
        },
        testing::ExitedWithCode(0), "")
        << "limit " << limit;
    EXPECT_EQ(env.readFile("save0.sav"), std::vector<uint8_t>({'o', 'l', 'd'})) << "limit " << limit;
    // The child worked in this same folder, so save0.sav must be the single entry left.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(env.dir())) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file stays; limit " << limit;
  }
}

}  // namespace
