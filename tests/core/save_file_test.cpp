#include "core/savedata/save_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/savedata/config_data.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "tests/support/headless_platform.h"

namespace {

TEST(SaveFile, ScramblesWithTheLowBytesOfTheRuntimeStream) {
  // Seed 1 draws 41 (0x29), 18467 (0x4823), 6334 (0x18BE): keys 0x29,
  // 0x48 ^ 0x23 = 0x6B, 0x18 ^ 0xBE = 0xA6.
  std::array<uint8_t, 3> body = {0x00, 0xFF, 0x10};
  platform::CrtRandom after;
  after.seed(1);
  for (int i = 0; i < 3; ++i) after.next();
  EXPECT_EQ(ScrambleSaveBody(body, 1), after.state);
  EXPECT_EQ(body, (std::array<uint8_t, 3>{0x29, 0x94, 0xB6}));
  ScrambleSaveBody(body, 1);
  EXPECT_EQ(body, (std::array<uint8_t, 3>{0x00, 0xFF, 0x10}));
}

TEST(SaveFile, SealedFileCarriesSeedAndChecksumOverTheStoredBytes) {
  std::array<uint8_t, 8> file = {0, 0, 0, 0, 0, 0x00, 0xFF, 0x10};
  SealSaveFile(file, 0x01020304);
  EXPECT_EQ(file[1], 0x04);
  EXPECT_EQ(file[4], 0x01);
  int sum = 0;
  for (size_t i = 1; i < file.size(); ++i) sum += file[i];
  EXPECT_EQ(file[0], sum % 256);

  std::array<uint8_t, 3> body{};
  ASSERT_TRUE(OpenSaveFile(file, file.size(), body));
  EXPECT_EQ(body, (std::array<uint8_t, 3>{0x00, 0xFF, 0x10}));
}

TEST(SaveFile, DamagedOrMisSizedFilesAreRefusedWithoutTouchingTheBody) {
  std::vector<uint8_t> good(8, 0);
  SealSaveFile(good, 77);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"header only", {good.begin(), good.begin() + 5}},
      {"one short", {good.begin(), good.end() - 1}},
      {"one long", good},
  };
  cases[3].file.push_back(0);
  for (size_t flip = 0; flip < good.size(); ++flip) {
    Case c{"flipped byte", good};
    c.file[flip] ^= 0x40;
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    std::array<uint8_t, 3> body = {1, 2, 3};
    EXPECT_FALSE(OpenSaveFile(c.file, 8, body)) << c.what;
    EXPECT_EQ(body, (std::array<uint8_t, 3>{1, 2, 3})) << c.what;
  }
}

class SaveFileIo : public ::testing::Test {
 protected:
  test::HeadlessPlatform platform_;
};

// A write refused, for a file the run keeps or one that cannot be written,
// draws the same as one done: the stream does not depend on the disk.
TEST_F(SaveFileIo, WriteDrawsTheSeedAndContinuesFromTheScrambling) {
  platform::CrtRandom expected;
  expected.seed(5);
  int32_t seed = expected.next();
  expected.seed(static_cast<uint32_t>(seed));
  for (int i = 0; i < 7; ++i) expected.next();
  for (const char* refusal : {"kept", "a folder in its place", "none"}) {
    SCOPED_TRACE(refusal);
    std::filesystem::remove_all(platform_.dir() / "x.sav");
    if (std::string_view(refusal) == "kept") NoteSaveFileAtStart("x.sav", kReadUnopenable);
    if (std::string_view(refusal) == "a folder in its place") platform_.writeFile("x.sav/in the way", "x");
    platform::crtSrand(5);
    std::array<uint8_t, 12> file{};
    file[5] = 0xAB;
    EXPECT_EQ(WriteSaveFile("x.sav", file).ok, std::string_view(refusal) == "none");
    NoteSaveFileAtStart("x.sav", kReadOk);
    EXPECT_EQ(platform::crtRandState(), expected.state);
  }
  auto stored = platform_.readFile("x.sav");
  ASSERT_EQ(stored.size(), 12u);
  EXPECT_EQ(stored[1] | stored[2] << 8, seed);
}

TEST_F(SaveFileIo, ReadDrawsOneValueAndReseedsWithItOnlyWhenTheFileIsGood) {
  std::array<uint8_t, 12> file{};
  file[6] = 0x5A;
  ASSERT_TRUE(WriteSaveFile("x.sav", file));

  platform::crtSrand(99);
  platform::CrtRandom expected;
  expected.seed(99);
  int v = expected.next();
  std::array<uint8_t, 7> body{};
  ASSERT_EQ(ReadSaveFile("x.sav", 12, body), kReadOk);
  EXPECT_EQ(body[1], 0x5A);
  EXPECT_EQ(platform::crtRandState(), static_cast<uint32_t>(v));

  auto damaged = platform_.readFile("x.sav");
  damaged[8] ^= 1;
  platform_.writeFile("x.sav", damaged);
  platform::crtSrand(99);
  EXPECT_EQ(ReadSaveFile("x.sav", 12, body), kReadDamaged);
  EXPECT_EQ(platform::crtRandState(), 99u);
  EXPECT_EQ(ReadSaveFile("missing.sav", 12, body), kReadMissing);
  EXPECT_EQ(platform::crtRandState(), 99u);
}

// A file shorter than its record holds none of it: damaged. One longer holds
// something this program does not know (a later version's record, another
// kind of file) unless only zeros follow the record (a copy padded to a
// block): it is read then, and kept otherwise, never taken as damaged.
TEST_F(SaveFileIo, AFileLongerThanItsRecordIsReadOnlyWhenZerosFollowIt) {
  std::array<uint8_t, 12> record{};
  record[5] = 0x44;
  SealSaveFile(record, 3);
  const auto with = [&](std::initializer_list<uint8_t> after) {
    std::vector<uint8_t> file(record.begin(), record.end());
    file.insert(file.end(), after);
    return file;
  };
  std::vector<uint8_t> brokenPadded = with({0, 0});
  brokenPadded[6] ^= 1;
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    int32_t result;
  };
  const Case cases[] = {
      {"the record", with({}), kReadOk},
      {"one zero byte after it", with({0}), kReadOk},
      {"zeros up to the buffer",
       [&] {
         auto f = with({});
         f.resize(kSaveFileBufferSize, 0);
         return f;
       }(),
       kReadOk},
      {"one other byte after it", with({0, 7}), kReadTooLong},
      {"zeros after a damaged record", brokenPadded, kReadDamaged},
      {"longer than the buffer", std::vector<uint8_t>(kSaveFileBufferSize + 1, 0), kReadTooLong},
      {"one byte short", {record.begin(), record.end() - 1}, kReadDamaged},
      {"empty", {}, kReadDamaged},
  };
  for (const Case& c : cases) {
    platform_.writeFile("x.sav", c.file);
    std::array<uint8_t, 7> body{};
    platform::crtSrand(99);
    EXPECT_EQ(ReadSaveFile("x.sav", 12, body), c.result) << c.what;
    if (c.result == kReadOk) {
      EXPECT_EQ(body[0], 0x44) << c.what;
    } else {
      EXPECT_EQ(platform::crtRandState(), 99u) << c.what;
    }
  }
}

// A file there that cannot be opened may hold a game or the settings: it is
// not missing. A folder in its place holds none.
TEST_F(SaveFileIo, AFileThatCannotBeOpenedIsThereAndAFolderIsNot) {
  std::array<uint8_t, 12> file{};
  ASSERT_TRUE(WriteSaveFile("x.sav", file));
  CONFIG_DATA config;
  ResetConfig(config);
  config.version = kConfigVersion;
  ASSERT_TRUE(WriteConfig(config));
  platform_.writeFile("dir.sav/inside", std::vector<uint8_t>{1});
  // Too long to be a save, but it could not be looked at either.
  platform_.writeFile("big.sav", std::vector<uint8_t>(kSaveFileBufferSize + 1, 0));
  platform::files::failOpens({"x.sav", "big.sav", kConfigFileName});
  std::array<uint8_t, 7> body{};
  platform::crtSrand(99);
  EXPECT_EQ(ReadSaveFile("x.sav", 12, body), kReadUnopenable);
  EXPECT_EQ(platform::crtRandState(), 99u);
  EXPECT_EQ(ReadSaveFile("big.sav", 12, body), kReadUnopenable);
  EXPECT_EQ(ReadSaveFile("dir.sav", 12, body), kReadMissing);
  EXPECT_EQ(ReadConfig(config), kReadUnopenable);
  platform::files::failOpens({});
  EXPECT_EQ(ReadSaveFile("x.sav", 12, body), kReadOk);
}

TEST_F(SaveFileIo, FailedOrInterruptedWriteLeavesTheOldFileReadable) {
  std::array<uint8_t, 12> file{};
  file[5] = 0x11;
  ASSERT_TRUE(WriteSaveFile("x.sav", file));
  auto old = platform_.readFile("x.sav");

  // A crash after the temporary file was written leaves it beside the old one.
  platform_.writeFile("x.sav.tmp", std::vector<uint8_t>{1, 2, 3});
  std::array<uint8_t, 7> body{};
  ASSERT_EQ(ReadSaveFile("x.sav", 12, body), kReadOk);
  EXPECT_EQ(body[0], 0x11);

  // The new file cannot be put in place: the write says why and the old file stays.
  platform::files::failRenames(ENOSPC);
  std::array<uint8_t, 12> other{};
  other[5] = 0x22;
  platform::files::WriteResult result = WriteSaveFile("x.sav", other);
  platform::files::failRenames(0);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.reason, "No space left on device");
  EXPECT_EQ(platform_.readFile("x.sav"), old);
}

TEST_F(SaveFileIo, LeftoversOfAKilledWriteNeverBlockTheNextOne) {
  std::array<uint8_t, 12> file{};
  ASSERT_TRUE(WriteSaveFile("x.sav", file));
  // A folder, a file and a stray temporary name where earlier runs died.
  std::filesystem::create_directory(platform_.dir() / "x.sav.tmp");
  platform_.writeFile("x.sav.tmp/inside", "x");
  platform_.writeFile("x.sav.morvetalna-unfinished-00000000", "y");
  file[5] = 0x33;
  ASSERT_TRUE(WriteSaveFile("x.sav", file));
  std::array<uint8_t, 7> body{};
  ASSERT_EQ(ReadSaveFile("x.sav", 12, body), kReadOk);
  EXPECT_EQ(body[0], 0x33);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(platform_.dir())) ++entries;
  EXPECT_EQ(entries, 3u) << "no temporary file of its own left behind";
}

}  // namespace
