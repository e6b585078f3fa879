#include "core/savedata/save_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/savedata/legacy_save_file.h"
#include "core/savedata/save_slot_file.h"
#include "core/savedata/save_startup.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tests/support/headless_platform.h"

namespace {

SAVE_DATA game(const char* name, int32_t room) {
  SAVE_DATA d;
  ClearSaveData(d);
  std::strcpy(d.archiveName, name);
  InitNewGameData(d);
  d.roomId = room;
  return d;
}

class SaveManagerIo : public ::testing::Test {
 protected:
  SaveManagerIo() { ClearSaveManager(manager_); }

  // Writes slots 0 and 2 and the management file.
  void writeTwoGames() {
    manager_.slots[0] = game("ONE", 101);
    manager_.slots[2] = game("THREE", 300);
    manager_.lastArchive = 2;
    manager_.totalFrames = 123456789012ull;
    manager_.records[7] = 1;
    manager_.retryCount = 0x1234;
    manager_.version = kSaveVersion;
    ASSERT_TRUE(WriteAllSaves(manager_));
  }

  void corrupt(const char* name) {
    auto bytes = platform_.readFile(name);
    bytes[10] ^= 0x80;
    platform_.writeFile(name, bytes);
  }

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : platform::window::recordedBoxes()) {
      EXPECT_EQ(b.icon, platform::window::Icon::Warning);
      out.push_back(b.title + "|" + b.text);
    }
    return out;
  }

  test::HeadlessPlatform platform_;
  SAVE_MANAGER manager_;
};

TEST_F(SaveManagerIo, WritesSlotsInUseAndReadsEverythingBack) {
  writeTwoGames();
  EXPECT_TRUE(platform::files::exists("save0.sav"));
  EXPECT_FALSE(platform::files::exists("save1.sav"));
  EXPECT_EQ(platform_.readFile("_saveb.sav").size(), kSaveManagerFileSize);

  SAVE_MANAGER back;
  ClearSaveManager(back);
  uint32_t status = ReadAllSaves(back);
  EXPECT_EQ(status, (1u << 20) | (1u << 28));  // slots 1 and 3 missing
  EXPECT_EQ(back, manager_);
}

TEST_F(SaveManagerIo, StatusWordCarriesEachFilesResult) {
  writeTwoGames();
  corrupt("save2.sav");
  corrupt("_saveb.sav");
  uint32_t status = ReadAllSaves(manager_);
  EXPECT_EQ(SaveStatusOfManager(status), kReadDamaged);
  EXPECT_EQ(SaveStatusOfSlot(status, 0), kReadOk);
  EXPECT_EQ(SaveStatusOfSlot(status, 1), kReadMissing);
  EXPECT_EQ(SaveStatusOfSlot(status, 2), kReadDamaged);
  EXPECT_EQ(SaveStatusOfSlot(status, 3), kReadMissing);
  EXPECT_EQ(status, 0x12100002u);
}

TEST_F(SaveManagerIo, OldManagementFileGetsRecordsFromAnySlot) {
  manager_.slots[3] = game("FOUR", 100);
  manager_.slots[3].inUse = 1;
  manager_.slots[3].byte(kSaveByteGameCleared) = 1;
  manager_.slots[1] = game("TWO", 100);
  manager_.slots[1].byte(kSaveByteCollapseSurvived) = 1;
  std::memset(manager_.slots[1].pickupTaken, 1, sizeof manager_.slots[1].pickupTaken);
  manager_.version = 1100;
  ASSERT_TRUE(WriteAllSaves(manager_));

  SAVE_MANAGER back;
  ClearSaveManager(back);
  ASSERT_EQ(SaveStatusOfManager(ReadAllSaves(back)), kReadOk);
  EXPECT_EQ(back.records[1], 1);
  EXPECT_EQ(back.records[5], 1);
  EXPECT_EQ(back.records[6], 1);

  manager_.version = 1101;
  ASSERT_TRUE(WriteAllSaves(manager_));
  ClearSaveManager(back);
  ASSERT_EQ(SaveStatusOfManager(ReadAllSaves(back)), kReadOk);
  EXPECT_EQ(back.records[1] + back.records[5] + back.records[6], 0);
}

TEST_F(SaveManagerIo, StartupWarnsOncePerDamagedFileInOrder) {
  writeTwoGames();
  corrupt("save2.sav");
  corrupt("_saveb.sav");
  LoadSavesAtStartup(manager_);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"_saveb.sav:CheckSumError|The management file is damaged.",
                                                  "save2.sav:CheckSumError|Save data No.2 is damaged."}));
  EXPECT_EQ(manager_.slots[0].roomId, 101);
  EXPECT_EQ(manager_.slots[2].inUse, 0);
  EXPECT_EQ(manager_.totalFrames, 0u);
  EXPECT_EQ(manager_.version, kSaveVersion);
  for (const SAVE_DATA& s : manager_.slots) EXPECT_EQ(s.version, kSaveVersion);
}

TEST_F(SaveManagerIo, StartupWithNothingIsSilent) {
  LoadSavesAtStartup(manager_);
  EXPECT_TRUE(platform::window::recordedBoxes().empty());
  EXPECT_EQ(manager_.slots[0].inUse, 0);
  EXPECT_EQ(manager_.version, kSaveVersion);
}

// A legacy file with two archives and the management fields.
std::vector<uint8_t> legacyFile() {
  std::vector<uint8_t> f(kLegacySaveFileSize, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  size_t b = kLegacySaveBlockSize * 1;
  f[b + 0] = 1;          // inUse
  f[b + 1 + 20] = 1;     // pickup 20
  f[b + 51 + 29] = 1;    // byte 84
  f[b + 151] = 1;        // room 100 visited
  f[b + 271 + 124] = 1;  // door 124
  f[b + 471 + 5] = 1;    // stamp
  std::memcpy(&f[b + 481], "LEGACY", 6);
  put32(b + 492, 1);
  put32(b + 496, 2);
  put32(b + 500, 3);
  put32(b + 504, 1);
  put32(b + 508, 409);
  put32(b + 512, 11);
  put32(b + 516, 12);
  put32(b + 520, 5000);
  put32(b + 528, 4);
  f[b + 532] = 2;
  f[kLegacySaveBlockSize * 3] = 1;
  put32(kLegacySaveBlockSize * 3 + 508, 9999);  // not a room
  f[2336 + 3] = 1;                              // records[3]
  f[2336 + 30] = 0x34;
  f[2336 + 31] = 0x12;
  put32(2372, 1);
  put32(2376, 0x89ABCDEF);
  put32(2380, 0x1);
  return f;
}

TEST_F(SaveManagerIo, LegacyFileIsConvertedSilentlyAndRemoved) {
  platform_.writeFile("save.sav", legacyFile());
  LoadSavesAtStartup(manager_);
  EXPECT_TRUE(platform::window::recordedBoxes().empty());
  EXPECT_FALSE(platform::files::exists("save.sav"));

  const SAVE_DATA& s = manager_.slots[1];
  EXPECT_EQ(s.inUse, 1);
  EXPECT_EQ(s.byte(kSaveBytePickupTaken + 20), 1);
  EXPECT_EQ(s.byte(kSaveByteTimeStop), 1);
  EXPECT_EQ(s.byte(155), 1);
  EXPECT_EQ(s.byte(kSaveByteDoorUsed + 124), 1);
  EXPECT_EQ(s.byte(kSaveByteEquipStamp), 1);
  EXPECT_STREQ(s.archiveName, "LEGACY");
  EXPECT_EQ(s.selectedItem, 1);
  EXPECT_EQ(s.selectedWeapon, 2);
  EXPECT_EQ(s.lifeMaxHundreds, 3);
  EXPECT_EQ(s.seinMaxHundreds, 1);
  EXPECT_EQ(s.roomId, 409);
  EXPECT_EQ(s.saveTileX, 11);
  EXPECT_EQ(s.saveTileY, 12);
  EXPECT_EQ(s.playFrames, 5000u);
  EXPECT_EQ(s.observerChapter, 4);
  EXPECT_EQ(s.observerStage, 2);
  EXPECT_EQ(s.version, kSaveVersion);
  EXPECT_EQ(manager_.slots[0].inUse, 0);
  EXPECT_EQ(manager_.slots[3].roomId, 100) << "an unknown room falls back to the start";
  EXPECT_EQ(manager_.records[3], 1);
  EXPECT_EQ(manager_.retryCount, 0x1234);
  EXPECT_EQ(manager_.lastArchive, 1);
  EXPECT_EQ(manager_.totalFrames, 0x189ABCDEFull);
}

// A first start killed at any write or rename of the conversion loses
// nothing: the next start sees "save.sav" still beside no management file
// and converts again over the archives the killed one left.
TEST_F(SaveManagerIo, AConversionKilledAtAnyStepIsDoneAgainByTheNextStart) {
  // What a start finds after a conversion that ran to its end.
  platform_.writeFile("save.sav", legacyFile());
  SAVE_MANAGER whole;
  LoadSavesAtStartup(whole);
  ASSERT_FALSE(platform::files::exists("save.sav"));
  LoadSavesAtStartup(whole);
  ASSERT_STREQ(whole.slots[1].archiveName, "LEGACY");

  bool finished = false;
  for (int steps = 0; !finished; ++steps) {
    SCOPED_TRACE(testing::Message() << "killed after " << steps << " steps");
    ASSERT_LT(steps, 40) << "the conversion never finishes";
    for (const auto& entry : std::filesystem::directory_iterator(platform_.dir()))
      std::filesystem::remove_all(entry.path());
    platform_.writeFile("save.sav", legacyFile());
    platform::files::killAfterSteps(steps);
    SAVE_MANAGER killed;
    LoadSavesAtStartup(killed);
    platform::files::killAfterSteps(-1);
    finished = !platform::files::exists("save.sav");
    platform::window::clearRecorded();

    SAVE_MANAGER next;
    LoadSavesAtStartup(next);
    EXPECT_FALSE(platform::files::exists("save.sav"));
    EXPECT_TRUE(platform::window::recordedBoxes().empty());
    LoadSavesAtStartup(next);
    EXPECT_EQ(next, whole);
  }
}

// A "save.sav" put back beside archives played since, with the management
// file damaged or gone, looks on disk just like a conversion whose archive
// could not be written followed by a save: the archives that read stay,
// "save.sav" fills only the slots that have none, damage is said as ever,
// and the legacy file goes once all of it is written.
TEST_F(SaveManagerIo, ALegacyFileBesideNewerArchivesLeavesThemAlone) {
  struct Case {
    const char* what;
    int slot;  // the legacy file fills slots 1 and 3 and leaves slot 0 empty
    bool managerDamaged;
  };
  for (const Case& c : {Case{"over a slot it fills, management file damaged", 1, true},
                        Case{"in a slot it leaves empty, management file missing", 0, false}}) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(platform_.dir()))
      std::filesystem::remove_all(entry.path());
    platform::window::clearRecorded();
    ClearSaveManager(manager_);
    manager_.slots[c.slot] = game("JOURNEY", 106);
    ASSERT_TRUE(WriteAllSaves(manager_));
    if (c.managerDamaged)
      corrupt("_saveb.sav");
    else
      std::filesystem::remove(platform_.dir() / "_saveb.sav");
    platform_.writeFile("save.sav", legacyFile());

    SAVE_MANAGER loaded;
    LoadSavesAtStartup(loaded);
    EXPECT_STREQ(loaded.slots[c.slot].archiveName, "JOURNEY");
    EXPECT_EQ(loaded.slots[c.slot].roomId, 106);
    EXPECT_EQ(loaded.slots[3].inUse, 1) << "a slot with no archive is the legacy file's";
    EXPECT_EQ(loaded.conversionPending, 0);
    EXPECT_FALSE(platform::files::exists("save.sav"));
    EXPECT_EQ(boxTexts(), c.managerDamaged
                              ? std::vector<std::string>{"_saveb.sav:CheckSumError|The management file is damaged."}
                              : std::vector<std::string>{});
    SAVE_MANAGER onDisk;
    ClearSaveManager(onDisk);
    EXPECT_EQ(ReadAllSaves(onDisk) & 0xFFFF, 0u);
    EXPECT_STREQ(onDisk.slots[c.slot].archiveName, "JOURNEY");
    EXPECT_EQ(onDisk.slots[3].inUse, 1);
  }
}

// A conversion is done only when every archive it writes is on disk. Here
// one of the two it writes cannot be (a folder in its place), first or last,
// while the management file could be: the first start, a save point and the
// writes at exit must all leave the next start knowing that "save.sav" still
// holds that archive.
TEST_F(SaveManagerIo, AConversionNotAllOnDiskIsFinishedByTheNextStart) {
  struct Case {
    int blocked;  // the legacy file fills slots 1 and 3
    bool savedMeanwhile;
  };
  for (const Case c : {Case{3, false}, Case{3, true}, Case{1, false}, Case{1, true}}) {
    const int other = 4 - c.blocked;
    const int32_t legacyRoom[] = {0, 409, 0, 100};
    SCOPED_TRACE(testing::Message() << "save" << c.blocked << ".sav blocked, "
                                    << (c.savedMeanwhile ? "a save point meanwhile" : "only the writes at exit"));
    for (const auto& entry : std::filesystem::directory_iterator(platform_.dir()))
      std::filesystem::remove_all(entry.path());
    platform::window::clearRecorded();
    platform_.writeFile("save.sav", legacyFile());
    const std::string blockedName = "save" + std::to_string(c.blocked) + ".sav";
    platform_.writeFile(blockedName + "/in the way", std::vector<uint8_t>{1});

    SAVE_MANAGER first;
    testing::internal::CaptureStderr();
    LoadSavesAtStartup(first);
    if (c.savedMeanwhile) {
      first.slots[other].roomId = 106;
      EXPECT_FALSE(WriteAllSaves(first));
    }
    EXPECT_FALSE(WriteAllSaves(first)) << "the writes at exit";
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(first.conversionPending, 1);
    EXPECT_TRUE(platform::files::exists("save.sav"));
    EXPECT_FALSE(platform::files::exists("_saveb.sav"));
    EXPECT_EQ(platform::window::recordedBoxes().size(), c.savedMeanwhile ? 3u : 2u) << "each failure is said";

    std::filesystem::remove_all(platform_.dir() / blockedName);
    platform::window::clearRecorded();
    SAVE_MANAGER next;
    LoadSavesAtStartup(next);
    EXPECT_TRUE(platform::window::recordedBoxes().empty());
    EXPECT_STREQ(next.slots[1].archiveName, "LEGACY");
    EXPECT_EQ(next.slots[c.blocked].roomId, legacyRoom[c.blocked]);
    EXPECT_EQ(next.slots[other].roomId, c.savedMeanwhile ? 106 : legacyRoom[other]);
    EXPECT_EQ(next.slots[3].inUse, 1);
    EXPECT_EQ(next.records[3], 1);
    EXPECT_EQ(next.totalFrames, 0x189ABCDEFull);
    EXPECT_FALSE(platform::files::exists("save.sav"));
    SAVE_MANAGER onDisk;
    ClearSaveManager(onDisk);
    EXPECT_EQ(ReadAllSaves(onDisk), 0x01010000u) << "slots 1 and 3 and the management file, nothing else";
    EXPECT_EQ(onDisk.slots[c.blocked].inUse, 1);
  }
}

// Every archive on disk but the management file not (a folder in its place):
// "save.sav" stays, the conversion stays pending, and the first write that
// gets the management file there deletes it.
TEST_F(SaveManagerIo, AConversionWhoseManagementFileFailsKeepsTheLegacyFile) {
  platform_.writeFile("save.sav", legacyFile());
  platform_.writeFile("_saveb.sav/in the way", std::vector<uint8_t>{1});
  SAVE_MANAGER first;
  testing::internal::CaptureStderr();
  LoadSavesAtStartup(first);
  EXPECT_FALSE(WriteAllSaves(first)) << "a save point";
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write _saveb.sav"), std::string::npos) << err;
  EXPECT_EQ(first.conversionPending, 1);
  EXPECT_TRUE(platform::files::exists("save.sav"));

  std::filesystem::remove_all(platform_.dir() / "_saveb.sav");
  EXPECT_TRUE(WriteAllSaves(first)) << "the writes at exit";
  EXPECT_EQ(first.conversionPending, 0);
  EXPECT_FALSE(platform::files::exists("save.sav"));
  SAVE_MANAGER next;
  LoadSavesAtStartup(next);
  EXPECT_EQ(next.records[3], 1);
  EXPECT_EQ(next.totalFrames, 0x189ABCDEFull);
  EXPECT_STREQ(next.slots[1].archiveName, "LEGACY");
}

// A "save.sav" that is there but cannot be opened (a folder in its place
// here; a file without read permission alike) is kept and said, while the
// game is played and written without it. The next start that can read it
// converts it into every slot that has no archive, the management file
// written meanwhile notwithstanding, and only then deletes it.
TEST_F(SaveManagerIo, ALegacyFileThatCannotBeOpenedIsConvertedByALaterStart) {
  std::filesystem::create_directory(platform_.dir() / "save.sav");  // empty: nothing stops its removal
  testing::internal::CaptureStderr();
  LoadSavesAtStartup(manager_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "save.sav cannot be opened: it is kept until a start can read it\n");
  EXPECT_TRUE(platform::files::exists("save.sav"));
  EXPECT_TRUE(platform::window::recordedBoxes().empty());
  EXPECT_EQ(manager_.slots[1].inUse, 0);

  // Played meanwhile: a new game in slot 0, a record, a game over.
  manager_.slots[0] = game("NEW", 102);
  manager_.records[7] = 1;
  manager_.retryCount = 2;
  manager_.totalFrames = 5000;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(WriteAllSaves(manager_));
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(platform::files::exists("_saveb.sav"));

  std::filesystem::remove_all(platform_.dir() / "save.sav");
  platform_.writeFile("save.sav", legacyFile());
  SAVE_MANAGER next;
  LoadSavesAtStartup(next);
  EXPECT_TRUE(platform::window::recordedBoxes().empty());
  EXPECT_FALSE(platform::files::exists("save.sav"));
  EXPECT_STREQ(next.slots[0].archiveName, "NEW");
  EXPECT_STREQ(next.slots[1].archiveName, "LEGACY");
  EXPECT_EQ(next.slots[3].inUse, 1);
  EXPECT_EQ(next.records[3], 1) << "the legacy file's";
  EXPECT_EQ(next.records[7], 1) << "the one earned meanwhile";
  EXPECT_EQ(next.retryCount, 0x1234);
  EXPECT_EQ(next.totalFrames, 0x189ABCDEFull);
  EXPECT_EQ(next.lastArchive, 0) << "the management file's";
  SAVE_MANAGER onDisk;
  ClearSaveManager(onDisk);
  EXPECT_EQ(ReadAllSaves(onDisk), 0x01000000u) << "slots 0, 1 and 3 and the management file";
  for (int i : {0, 1, 3}) EXPECT_EQ(onDisk.slots[i], next.slots[i]) << "slot " << i;
  EXPECT_EQ(std::vector<uint8_t>(onDisk.records, onDisk.records + kRecordCount),
            std::vector<uint8_t>(next.records, next.records + kRecordCount));
  EXPECT_EQ(onDisk.totalFrames, next.totalFrames);
}

// Damage found beside a conversion is said as anywhere else, and the
// conversion goes on over it.
TEST_F(SaveManagerIo, DamageBesideAConversionIsWarnedOf) {
  struct Case {
    const char* damaged;
    bool managerGone;  // a kill before the management file was written
    const char* box;
  };
  for (const Case& c : {Case{"_saveb.sav", false, "_saveb.sav:CheckSumError|The management file is damaged."},
                        Case{"save3.sav", true, "save3.sav:CheckSumError|Save data No.3 is damaged."}}) {
    SCOPED_TRACE(c.damaged);
    for (const auto& entry : std::filesystem::directory_iterator(platform_.dir()))
      std::filesystem::remove_all(entry.path());
    platform_.writeFile("save.sav", legacyFile());
    SAVE_MANAGER converted;
    LoadSavesAtStartup(converted);
    ASSERT_FALSE(platform::files::exists("save.sav"));
    // The conversion's own archives, one of them or the management file damaged.
    corrupt(c.damaged);
    if (c.managerGone) std::filesystem::remove(platform_.dir() / "_saveb.sav");
    platform_.writeFile("save.sav", legacyFile());
    platform::window::clearRecorded();

    SAVE_MANAGER next;
    LoadSavesAtStartup(next);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{c.box});
    EXPECT_EQ(next, converted);
    EXPECT_FALSE(platform::files::exists("save.sav"));
  }
}

TEST_F(SaveManagerIo, AllFilesDamagedFallsBackToTheLegacyFileWithoutWarnings) {
  writeTwoGames();
  manager_.slots[1] = game("TWO", 100);
  manager_.slots[3] = game("FOUR", 100);
  ASSERT_TRUE(WriteAllSaves(manager_));
  for (const char* name : {"save0.sav", "save1.sav", "save2.sav", "save3.sav", "_saveb.sav"}) corrupt(name);
  platform_.writeFile("save.sav", legacyFile());
  LoadSavesAtStartup(manager_);
  EXPECT_TRUE(platform::window::recordedBoxes().empty());
  EXPECT_STREQ(manager_.slots[1].archiveName, "LEGACY");
  EXPECT_EQ(manager_.slots[0].inUse, 0);
}

TEST_F(SaveManagerIo, LegacyFileIsDeletedEvenWhenCurrentFilesWereRead) {
  writeTwoGames();
  platform_.writeFile("save.sav", std::vector<uint8_t>(10, 1));  // short: harmless
  LoadSavesAtStartup(manager_);
  EXPECT_FALSE(platform::files::exists("save.sav"));
  EXPECT_STREQ(manager_.slots[0].archiveName, "ONE");
}

// A deleted archive whose file cannot be removed at once (here a folder in
// its place that is not empty) must not come back at the next start: the
// writes that follow try the removal again until it succeeds.
TEST_F(SaveManagerIo, ARemovalThatFailsIsRetriedByTheNextWrites) {
  writeTwoGames();
  ClearSaveData(manager_.slots[0]);
  EXPECT_TRUE(RemoveArchiveFile(manager_, 0));
  EXPECT_FALSE(platform::files::exists("save0.sav"));
  EXPECT_TRUE(RemoveArchiveFile(manager_, 1)) << "a file that is not there counts as removed";

  ClearSaveData(manager_.slots[2]);
  std::filesystem::remove(platform_.dir() / "save2.sav");
  platform_.writeFile("save2.sav/stuck", std::vector<uint8_t>{1});
  EXPECT_FALSE(RemoveArchiveFile(manager_, 2));
  EXPECT_EQ(manager_.removalPending[2], 1);
  EXPECT_FALSE(WriteAllSaves(manager_)) << "still there";

  std::filesystem::remove(platform_.dir() / "save2.sav/stuck");
  EXPECT_TRUE(WriteAllSaves(manager_));
  EXPECT_FALSE(platform::files::exists("save2.sav"));
  EXPECT_EQ(manager_.removalPending[2], 0);

  // A slot that holds a game again is written, and nothing is removed.
  platform_.writeFile("save3.sav/stuck", std::vector<uint8_t>{1});
  EXPECT_FALSE(RemoveArchiveFile(manager_, 3));
  std::filesystem::remove_all(platform_.dir() / "save3.sav");
  manager_.slots[3] = game("NEW", 100);
  EXPECT_TRUE(WriteAllSaves(manager_));
  EXPECT_EQ(manager_.removalPending[3], 0);
  SAVE_MANAGER back;
  ClearSaveManager(back);
  ReadAllSaves(back);
  EXPECT_STREQ(back.slots[3].archiveName, "NEW");
  EXPECT_EQ(back.slots[2].inUse, 0);
}

}  // namespace
