/*
 * Checks the data tool's text dump of save files against files the game's own writers produce.
 * Each test fills a record, writes it through the headless platform, reads the bytes back and
 * hands them to dumpSaveFile, either as written or after damaging or lengthening them. A change to
 * a record's layout or to its writer therefore shows up here as a missing line or a different
 * error.
 */
#include "tools/makedata/save_dump.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/savedata/config_data.h"
#include "core/savedata/save_manager.h"
#include "core/savedata/save_slot_file.h"
#include "tests/support/headless_platform.h"

namespace {

using datatool::SaveKind;

class SaveDump : public ::testing::Test {
 protected:
  test::HeadlessPlatform platform_;
};

TEST_F(SaveDump, ShowsTheFieldsOfEachFileTheProgramWrites) {
  SAVE_MANAGER m;
  ClearSaveManager(m);
  // The name goes in before InitNewGameData, which has to keep it for the dump to show it. Its
  // quote character must come out as \x22.
  std::strcpy(m.slots[0].archiveName, "A\"B");
  InitNewGameData(m.slots[0]);
  m.slots[0].pickupTaken[1] = 1;
  m.retryCount = 7;
  m.lastArchive = 3;
  ASSERT_TRUE(WriteAllSaves(m));
  CONFIG_DATA c{};
  ResetConfig(c);
  c.version = kConfigVersion;
  ASSERT_TRUE(WriteConfig(c));

  struct Case {
    const char* file;
    std::vector<std::string> lines;
  };
  // Each string is searched for anywhere in the dump. A closing newline pins the whole value, so 7
  // cannot pass for 77; arrays without one are held only at their start.
  const Case cases[] = {
      {"save0.sav",
       {"version = 1109\n", "inUse = 1\n", "pickupTaken = [0, 1, 0,", "archiveName = \"A\\x22B\"\n", "roomId = 100\n",
        "saveTileY = 36\n", "observerListenFrames = 0\n"}},
      {"_saveb.sav", {"lastArchive = 3\n", "retryCount = 7\n", "records = [0, 0,"}},
      {"_config.sav",
       {"version = 1109\n", "windowMode = 1\n", "bgmVolume = 80\n", "keyAssign = [203, 200, 205, 208, 44,",
        "padAssign = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 0, 0, 0, 0, 0]\n", "language = 0\n"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    auto bytes = platform_.readFile(k.file);
    // Size 0 leaves the file name, with its folder in front, as the only clue to the kind.
    SaveKind kind = datatool::saveKindOf(std::string("some/folder/") + k.file, 0);
    auto text = datatool::dumpSaveFile(kind, bytes);
    ASSERT_TRUE(text);
    for (const std::string& line : k.lines) EXPECT_NE(text->find(line), std::string::npos) << line << "\n" << *text;
  }
}

TEST_F(SaveDump, RefusesDamagedFilesAndUnknownNames) {
  SAVE_DATA d;
  ClearSaveData(d);
  ASSERT_TRUE(WriteSaveSlot(d, "SAVE2.SAV"));
  auto bytes = platform_.readFile("SAVE2.SAV");
  EXPECT_EQ(datatool::saveKindOf("SAVE2.SAV", 0), SaveKind::Slot);
  // With a name that says nothing the size decides: a slot's 551 bytes are recognised, 54 are not.
  EXPECT_EQ(datatool::saveKindOf("copy.bin", bytes.size()), SaveKind::Slot);
  EXPECT_EQ(datatool::saveKindOf("copy.bin", 54), SaveKind::Unknown);

  std::string error;
  // One flipped bit leaves the length right, so only the checksum can refuse it.
  bytes[100] ^= 1;
  EXPECT_FALSE(datatool::dumpSaveFile(SaveKind::Slot, bytes, &error));
  EXPECT_EQ(error, "checksum mismatch");
  // The flipped bit is still there, yet the error must name the length: that is checked before the
  // checksum.
  bytes.pop_back();
  EXPECT_FALSE(datatool::dumpSaveFile(SaveKind::Slot, bytes, &error));
  EXPECT_EQ(error, "wrong length 550, expected 551");
  EXPECT_FALSE(datatool::dumpSaveFile(SaveKind::Config, bytes, &error));
  EXPECT_FALSE(datatool::dumpSaveFile(SaveKind::Unknown, bytes, &error));
}

// The dump takes a file past its record as the game does: zeros after it
// are read over, anything else refuses it.
TEST_F(SaveDump, ReadsPastTheRecordOnlyOverZeros) {
  SAVE_MANAGER m;
  ClearSaveManager(m);
  m.retryCount = 777;
  ASSERT_TRUE(WriteAllSaves(m));
  auto bytes = platform_.readFile("_saveb.sav");
  // Taken before the padding, since the error expected below names the record's own length.
  const size_t length = bytes.size();

  bytes.resize(512, 0);
  auto text = datatool::dumpSaveFile(SaveKind::Manager, bytes);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("retryCount = 777\n"), std::string::npos) << *text;

  // Only the very last byte differs from zero, so the check has to read to the end of the file.
  bytes.back() = 1;
  std::string error;
  EXPECT_FALSE(datatool::dumpSaveFile(SaveKind::Manager, bytes, &error));
  EXPECT_EQ(error, "wrong length 512, expected " + std::to_string(length) + " (more than zeros past the record)");
}

}  // namespace
