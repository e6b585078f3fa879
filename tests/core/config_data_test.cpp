/*
 * Checks how the settings are packed into their file, read back, repaired and applied to the
 * engine's key and pad tables, and how a start chooses between "_config.sav", an older
 * "config.sav" and the defaults. The first tests work on bytes in memory through configFile; those
 * on the ConfigIo fixture use real files in the headless platform's folder. The key and pad tables
 * and the random stream are shared by the whole process, so tests reset or seed them before
 * relying on them. The import tests also depend on order: the new file must be written before the
 * legacy one goes.
 */
#include "core/savedata/config_data.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/savedata/import_mark.h"
#include "core/savedata/save_startup.h"
#include "engine/input.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tests/support/headless_platform.h"

namespace {

// The version is not the current one here, so tests of a start, which sets it, put kConfigVersion
// into what they expect.
CONFIG_DATA defaults() {
  CONFIG_DATA c{};
  ResetConfig(c);
  return c;
}

CONFIG_DATA custom() {
  CONFIG_DATA c = defaults();
  c.version = kConfigVersion;
  c.windowMode = 3;
  c.bgmVolume = 10;
  c.seVolume = 100;
  c.frameRate = 2;
  c.keyAssign[4] = 0x1C;
  c.padAssign[5] = kPadNone;
  c.language = 1;
  return c;
}

// Builds a complete file in memory. Sealing comes last because its checksum covers the packed
// body, and the fixed seed gives the same bytes each time.
std::vector<uint8_t> configFile(const CONFIG_DATA& c, int32_t seed = 4) {
  std::vector<uint8_t> file(kConfigFileSize, 0);
  PackConfig(c, std::span(file).subspan<kSaveFileHeaderSize, kConfigBodySize>());
  SealSaveFile(file, seed);
  return file;
}

TEST(ConfigData, FieldsSitAtTheirFileBytesAndReadBack) {
  CONFIG_DATA c = custom();
  std::array<uint8_t, kConfigBodySize> body{};
  PackConfig(c, body);
  // Offsets are counted from the start of the file, while the body begins after the header, so the
  // header's size is taken off.
  auto at = [&](size_t fileByte) { return body[fileByte - kSaveFileHeaderSize]; };
  // The version is stored low byte first.
  EXPECT_EQ(at(5) | at(6) << 8, kConfigVersion);
  EXPECT_EQ(at(9), 3);
  EXPECT_EQ(at(13), 10);
  EXPECT_EQ(at(17), 100);
  EXPECT_EQ(at(21), 2);
  // The 16 keys start at byte 22 and the 16 pad inputs at 38, so keyAssign[4] is at 26,
  // padAssign[5] at 43 and padAssign[10] at 48. The language follows at 54.
  EXPECT_EQ(at(22), 0xCB);
  EXPECT_EQ(at(26), 0x1C);
  EXPECT_EQ(at(37), 0);
  EXPECT_EQ(at(38), 0);
  EXPECT_EQ(at(43), kPadNone);
  EXPECT_EQ(at(48), 12);
  EXPECT_EQ(at(54), 1);

  CONFIG_DATA back = defaults();
  ASSERT_EQ(DecodeConfigFile(configFile(c), back), kReadOk);
  EXPECT_EQ(back, c);
}

TEST(ConfigData, OldOrDamagedFilesAreRefused) {
  CONFIG_DATA c = custom();
  // An older version is refused even though the file is sealed correctly.
  c.version = 1108;
  CONFIG_DATA back = defaults();
  EXPECT_EQ(DecodeConfigFile(configFile(c), back), kReadDamaged);
  CONFIG_DATA expected = defaults();
  expected.version = 1108;  // the version is kept, nothing else
  EXPECT_EQ(back, expected);

  auto file = configFile(custom());
  // Flips one bit after the sealing, so the checksum no longer agrees. In this case not even the
  // version reaches the caller's settings.
  file[54] ^= 1;
  back = defaults();
  EXPECT_EQ(DecodeConfigFile(file, back), kReadDamaged);
  EXPECT_EQ(back, defaults());
  // The same flip again restores the byte, leaving the added one as the only thing wrong: a file
  // of another length is refused too.
  file[54] ^= 1;
  file.push_back(0);
  EXPECT_EQ(DecodeConfigFile(file, back), kReadDamaged);
}

// A correctly sealed file with odd values is still accepted, and each value is mended by itself.
// Volumes go to the nearer end, -3 to 0 and 1000 to 100, while window mode 5 becomes 1. Pad inputs
// 17 and 255 become kPadNone, and 15 is kept.
TEST(ConfigData, StoredValuesOutsideTheOfferedRangesAreBroughtIn) {
  CONFIG_DATA c = custom();
  c.windowMode = 5;
  c.bgmVolume = -3;
  c.seVolume = 1000;
  c.frameRate = 9;
  c.language = 7;
  c.padAssign[0] = 17;
  c.padAssign[1] = 255;
  c.padAssign[2] = 15;
  CONFIG_DATA back = defaults();
  ASSERT_EQ(DecodeConfigFile(configFile(c), back), kReadOk);
  EXPECT_EQ(back.windowMode, 1);
  EXPECT_EQ(back.bgmVolume, 0);
  EXPECT_EQ(back.seVolume, 100);
  EXPECT_EQ(back.frameRate, 3);
  EXPECT_EQ(back.language, 1);
  EXPECT_EQ(back.padAssign[0], kPadNone);
  EXPECT_EQ(back.padAssign[1], kPadNone);
  EXPECT_EQ(back.padAssign[2], 15);
}

class ConfigIo : public ::testing::Test {
 protected:
  // The engine's tables are global and would carry one test's keys into the next, so they are
  // reset both before and after.
  ConfigIo() { nobra::ResetInputMaps(); }
  ~ConfigIo() override { nobra::ResetInputMaps(); }
  test::HeadlessPlatform platform_;
};

TEST_F(ConfigIo, ApplyKeyConfigFillsTheEngineTables) {
  // Emptied first, so that each bit found later was set by ApplyKeyConfig.
  std::fill(std::begin(nobra::PadMap), std::end(nobra::PadMap), 0u);
  CONFIG_DATA c = defaults();
  c.padAssign[5] = kPadNone;  // JUMP by keyboard only
  c.padAssign[6] = 200;       // forged: ignored
  c.keyAssign[4] = 0x01;      // ESC as ATTACK
  c.keyAssign[12] = 0x10;     // fixed keys cannot be changed
  nobra::PadMap[15] = 0x7;    // entries not named keep their value
  ApplyKeyConfig(c);
  // The table is indexed by pad input and holds a bit for each action: action 4 on input 4 sets
  // bit 4 there, and action 10 on input 12 sets bit 10 of entry 12.
  EXPECT_EQ(nobra::PadMap[4], 1u << 4);
  EXPECT_EQ(nobra::PadMap[5], 0u);
  EXPECT_EQ(nobra::PadMap[12], 1u << 10);
  EXPECT_EQ(nobra::PadMap[15], 0x7u);
  // The fixed key is put back in the settings themselves, not only in the engine's table.
  EXPECT_EQ(c.keyAssign[12], 0x41);
  EXPECT_EQ(nobra::KeyMap[4], 0x01);
  // ESC now serves both action 4 and the fixed action 14; a key in use twice is not refused.
  EXPECT_EQ(nobra::KeyMap[14], 0x01);
  EXPECT_EQ(nobra::KeyMap[0], 0xCB);
  EXPECT_EQ(nobra::KeyMap[11], 0x3F);
}

TEST_F(ConfigIo, WrittenFileIsReadAtTheNextStart) {
  // Goes through a real file, so it covers packing, sealing, reading and applying together.
  ASSERT_TRUE(WriteConfig(custom()));
  EXPECT_EQ(platform_.readFile("_config.sav").size(), kConfigFileSize);
  CONFIG_DATA c{};
  LoadConfigAtStartup(c);
  EXPECT_EQ(c, custom());
  EXPECT_EQ(nobra::KeyMap[4], 0x1C);
  EXPECT_EQ(nobra::PadMap[5], 0u) << "cleared first, and JUMP has no pad input";
  EXPECT_EQ(nobra::PadMap[4], 1u << 4);
}

TEST_F(ConfigIo, DamagedFileGivesDefaultsSilentlyWithoutTheLegacyFile) {
  auto file = configFile(custom());
  file[54] ^= 1;  // language changed without fixing the checksum
  platform_.writeFile("_config.sav", file);
  std::vector<uint8_t> legacy(kLegacyConfigFileSize, 0);
  // 0xE8 and 0x03, low byte first, are 0x03E8 = 1000, a version that would be imported if no
  // "_config.sav" stood beside it.
  legacy[48] = 0xE8;  // version 1000
  legacy[49] = 0x03;
  platform_.writeFile("config.sav", legacy);
  CONFIG_DATA c{};
  testing::internal::CaptureStderr();
  LoadConfigAtStartup(c);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "config.sav is kept unread beside _config.sav\n");
  CONFIG_DATA expected = defaults();
  // A start that falls back to the defaults still marks them with the current version.
  expected.version = kConfigVersion;
  EXPECT_EQ(c, expected);
  EXPECT_EQ(platform_.readFile("config.sav"), legacy) << "not imported, so not deleted";
  // The fallback shows the player no message box either.
  EXPECT_TRUE(platform::window::recordedBoxes().empty());
}

TEST_F(ConfigIo, LegacyFileIsTakenOnlyAboveItsOldestVersion) {
  std::vector<uint8_t> legacy(kLegacyConfigFileSize, 0);
  // Writes a number low byte first, as the legacy file stores it.
  auto put32 = [&](size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) legacy[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
  };
  put32(4, 33);
  put32(8, 44);
  legacy[12] = 1;
  // Keys lie at bytes 13 to 28 and pad inputs at 29 to 44. The keys run 0x10, 0x11 and on; the pad
  // inputs run from 10 down to 0 and begin again at 10.
  for (int i = 0; i < 16; ++i) legacy[13 + i] = static_cast<uint8_t>(0x10 + i);
  for (int i = 0; i < 16; ++i) legacy[29 + i] = static_cast<uint8_t>(10 - i % 11);
  legacy[29 + 3] = 99;  // forged pad input
  put32(52, 3);

  struct Case {
    int32_t version;
    bool taken;
  };
  // 720 is the newest version refused and 721 the oldest taken.
  for (Case k : {Case{1000, true}, Case{721, true}, Case{720, false}}) {
    SCOPED_TRACE(k.version);
    put32(48, k.version);
    // The start of the case before wrote this file, and with it in place the legacy file would not
    // be imported.
    std::filesystem::remove(platform_.dir() / "_config.sav");
    platform_.writeFile("config.sav", legacy);
    CONFIG_DATA c{};
    LoadConfigAtStartup(c);
    // True for version 720 as well: an outdated file is removed without its settings being used.
    EXPECT_FALSE(platform::files::exists("config.sav"));
    EXPECT_FALSE(platform::files::exists(kImportMarkFileName));
    EXPECT_EQ(c.version, kConfigVersion);
    // The legacy file's language does not come into play; the imported settings have 0.
    EXPECT_EQ(c.language, 0);
    CONFIG_DATA written{};
    ASSERT_EQ(ReadConfig(written), kReadOk) << "written before the legacy file went";
    EXPECT_EQ(written, c);
    if (!k.taken) {
      CONFIG_DATA expected = defaults();
      expected.version = kConfigVersion;
      EXPECT_EQ(c, expected);
      continue;
    }
    EXPECT_EQ(c.windowMode, 3);
    EXPECT_EQ(c.bgmVolume, 33);
    EXPECT_EQ(c.seVolume, 44);
    EXPECT_EQ(c.frameRate, 1);
    EXPECT_EQ(c.keyAssign[0], 0x10);
    EXPECT_EQ(c.keyAssign[10], 0x1A);
    // The file held 0x10 + 11 = 0x1B for this key, which the fixed one replaces.
    EXPECT_EQ(c.keyAssign[11], 0x3F) << "fixed keys forced";
    EXPECT_EQ(c.padAssign[0], 10);
    // The stored input 99 does not exist, so the action is left without a pad input.
    EXPECT_EQ(c.padAssign[3], kPadNone);
    EXPECT_EQ(nobra::KeyMap[0], 0x10);
  }
}

// A legacy settings file is imported only by a start with no "_config.sav":
// one the start cannot open then, or one beside a current file (even one the
// start cannot open), is kept and said, and stays kept at the starts after,
// readable or not.
TEST_F(ConfigIo, ALegacyFileNotImportedIsKept) {
  std::vector<uint8_t> legacy(kLegacyConfigFileSize, 0);
  legacy[48] = 0xE8;  // version 1000
  legacy[49] = 0x03;
  legacy[52] = 3;
  struct Case {
    const char* what;
    bool currentFile;
    bool unopenable;
    const char* said;
    bool currentUnopenable = false;
  };
  for (const Case& k :
       {Case{"unopenable, alone", false, true,
             "config.sav cannot be opened: it is kept, and the settings are the defaults\n"},
        Case{"unopenable, beside a current file", true, true, "config.sav is kept unread beside _config.sav\n"},
        Case{"readable, beside a current file", true, false, "config.sav is kept unread beside _config.sav\n"},
        Case{"readable, beside a current file that cannot be opened", true, false,
             "config.sav is kept unread beside _config.sav\n", true}}) {
    SCOPED_TRACE(k.what);
    // Removes a plain file or a folder alike, since the case before may have left either.
    std::filesystem::remove_all(platform_.dir() / "config.sav");
    std::filesystem::remove_all(platform_.dir() / "_config.sav");
    if (k.currentFile) {
      ASSERT_TRUE(WriteConfig(custom()));
    }
    // A folder in its place cannot be opened; empty, so nothing stops its removal.
    if (k.unopenable)
      std::filesystem::create_directory(platform_.dir() / "config.sav");
    else
      platform_.writeFile("config.sav", legacy);
    if (k.currentUnopenable) platform::files::failOpens({kConfigFileName});
    CONFIG_DATA c{};
    testing::internal::CaptureStderr();
    LoadConfigAtStartup(c);
    // Lifted before the checks below, which have to open "_config.sav" themselves.
    platform::files::failOpens({});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), k.said);
    EXPECT_TRUE(platform::files::exists("config.sav"));
    const bool currentRead = k.currentFile && !k.currentUnopenable;
    // custom() has window mode 3 and the defaults have 1, so this tells whether the current file
    // was read.
    EXPECT_EQ(c.windowMode, currentRead ? custom().windowMode : 1);
    if (k.currentUnopenable) {
      CONFIG_DATA kept{};
      ASSERT_EQ(ReadConfig(kept), kReadOk);
      EXPECT_EQ(kept, custom()) << "written over at start-up";
    }

    // The run writes "_config.sav" at exit, unless it could not open it;
    // the next start, which can open "config.sav", leaves it as it is.
    testing::internal::CaptureStderr();
    // Opening works again by now, so the refusal comes from the failed open at the start: settings
    // that were not read must not be written over.
    EXPECT_EQ(WriteConfig(c), !k.currentUnopenable);
    testing::internal::GetCapturedStderr();
    // A readable file takes the folder's place, so that keeping it is the start's choice and not a
    // failure to open it.
    std::filesystem::remove_all(platform_.dir() / "config.sav");
    platform_.writeFile("config.sav", legacy);
    CONFIG_DATA next{};
    testing::internal::CaptureStderr();
    LoadConfigAtStartup(next);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "config.sav is kept unread beside _config.sav\n");
    EXPECT_EQ(next, k.currentUnopenable ? custom() : c) << "what the file held, or what the run wrote";
    EXPECT_EQ(platform_.readFile("config.sav"), legacy);
  }
}

// A start that imports "config.sav", killed at any write, rename or
// removal, leaves the next start the legacy settings and no legacy file.
TEST_F(ConfigIo, AnImportKilledAtAnyStepIsFinishedByTheNextStart) {
  // The same valid file begins each round: version 1000 at byte 48 and window mode 3 at byte 52,
  // which the next start must still find.
  std::vector<uint8_t> legacy(kLegacyConfigFileSize, 0);
  legacy[48] = 0xE8;  // version 1000
  legacy[49] = 0x03;
  legacy[52] = 3;
  bool finished = false;
  // Each round allows one more file step before the kill: 0, then 1, and so on. Once the limited
  // start clears away both the legacy file and the mark by itself, its whole import has been
  // covered and the loop ends after that round.
  for (int steps = 0; !finished; ++steps) {
    SCOPED_TRACE(testing::Message() << "killed after " << steps << " steps");
    // Stops the loop if the import is still unfinished with 19 steps allowed.
    ASSERT_LT(steps, 20) << "the import never finishes";
    for (const auto& entry : std::filesystem::directory_iterator(platform_.dir()))
      std::filesystem::remove_all(entry.path());
    platform_.writeFile("config.sav", legacy);
    platform::files::killAfterSteps(steps);
    testing::internal::CaptureStderr();
    CONFIG_DATA killed{};
    LoadConfigAtStartup(killed);
    testing::internal::GetCapturedStderr();
    // -1 lifts the limit, so the next start runs in full.
    platform::files::killAfterSteps(-1);
    // Must be read before the second start, which would remove both files in any case.
    finished = !platform::files::exists("config.sav") && !platform::files::exists(kImportMarkFileName);
    platform::window::clearRecorded();

    CONFIG_DATA next{};
    testing::internal::CaptureStderr();
    LoadConfigAtStartup(next);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(next.windowMode, 3);
    EXPECT_FALSE(platform::files::exists("config.sav"));
    EXPECT_FALSE(platform::files::exists(kImportMarkFileName));
    CONFIG_DATA onDisk{};
    ASSERT_EQ(ReadConfig(onDisk), kReadOk);
    EXPECT_EQ(onDisk.windowMode, 3);
  }
}

TEST_F(ConfigIo, NoFilesGiveDefaults) {
  CONFIG_DATA c{};
  // A value other than the default, so the test shows that the start overwrites what the caller
  // had in the settings.
  c.language = 1;
  LoadConfigAtStartup(c);
  CONFIG_DATA expected = defaults();
  expected.version = kConfigVersion;
  EXPECT_EQ(c, expected);
  EXPECT_EQ(nobra::KeyMap[10], 0x39);
  EXPECT_EQ(nobra::PadMap[12], 1u << 10);
  EXPECT_EQ(nobra::PadMap[0], 1u << 0);
}

TEST_F(ConfigIo, StreamContinuesAfterTheWriteAndAfterTheRead) {
  platform::crtSrand(1);
  ASSERT_TRUE(WriteConfig(custom()));
  platform::CrtRandom expected;
  // The first number drawn after seeding with 1 is 41, which the write takes as the file's seed
  // and stores at byte 1. It then draws one number for each byte of the body, so the stream ends
  // where this copy does.
  expected.seed(41);  // the seed the write drew from seed 1
  for (size_t i = 0; i < kConfigBodySize; ++i) expected.next();
  EXPECT_EQ(platform::crtRandState(), expected.state);
  EXPECT_EQ(platform_.readFile("_config.sav")[1], 41);

  platform::crtSrand(1);
  CONFIG_DATA c = defaults();
  ASSERT_EQ(ReadConfig(c), kReadOk);
  // Reading leaves the stream at the file's own seed, without the draws that a write makes for the
  // body.
  EXPECT_EQ(platform::crtRandState(), 41u);
}

}  // namespace
