/*
 * Exercises saving, start-up loading and the import of a legacy "save.sav" against real files in a
 * scratch folder, with message boxes recorded and file failures switched on by the test. Helpers
 * build games, legacy files and obstacles; a test then runs LoadSavesAtStartup or ReadAllSaves and
 * compares memory, leftover files, boxes and standard error with what is expected. Import tests
 * chain several starts over the same folder, because what one start leaves on disk (archives,
 * management file, import mark) decides what the next one does. The failure switches in
 * platform::files outlast the call that sets them, so a test that sets one has to lift it again.
 */
#include "core/savedata/save_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/savedata/config_data.h"
#include "core/savedata/legacy_save_file.h"
#include "core/savedata/save_slot_file.h"
#include "core/savedata/save_startup.h"
#include "engine/input.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tests/support/headless_platform.h"

namespace {

// The name goes in before InitNewGameData and has to survive it, as later tests read it back. The
// room is set last, so that it replaces whatever room a new game starts in. The result counts as
// in use: WriteAllSaves gives it a file without further setup.
SAVE_DATA game(const char* name, int32_t room) {
  SAVE_DATA d;
  ClearSaveData(d);
  std::strcpy(d.archiveName, name);
  InitNewGameData(d);
  d.roomId = room;
  return d;
}

// platform_ is declared before manager_, so the folder and the recorded boxes exist before the
// manager does and outlive it. The manager starts cleared, which makes slots a test doesn't touch
// compare equal to slots that were never read.
class SaveManagerIo : public ::testing::Test {
 protected:
  SaveManagerIo() { ClearSaveManager(manager_); }

  // Writes slots 0 and 2 and the management file.
  void writeTwoGames() {
    // Slots 1 and 3 stay empty on purpose: a slot not in use gets no file, so the tests that
    // follow see both present and missing archives. The frame count is larger than 32 bits can
    // hold, and the game over count has two different bytes, so a lost or swapped part shows up in
    // the comparison.
    manager_.slots[0] = game("ONE", 101);
    manager_.slots[2] = game("THREE", 300);
    manager_.lastArchive = 2;
    manager_.totalFrames = 123456789012ull;
    manager_.records[7] = 1;
    manager_.retryCount = 0x1234;
    manager_.version = kSaveVersion;
    ASSERT_TRUE(WriteAllSaves(manager_));
  }

  // Flips one bit and leaves the length alone, so the file fails on its checksum and not on its
  // size. The file must exist and have more than 10 bytes. Calling this twice on the same file
  // would restore it.
  void corrupt(const char* name) {
    auto bytes = platform_.readFile(name);
    bytes[10] ^= 0x80;
    platform_.writeFile(name, bytes);
  }

  // Joins title and text as "title|text", in the order the boxes were shown, so one comparison
  // covers wording and order. It also expects the warning icon on each box as it goes.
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
  // Each slot has four bits of the status word, starting at bit 16: slot 1 is at bit 20 and slot 3
  // at bit 28. The value 1 there means missing, and the zero everywhere else means read without
  // trouble.
  EXPECT_EQ(status, (1u << 20) | (1u << 28));  // slots 1 and 3 missing
  // The whole manager is compared, so the two missing slots must be left as ClearSaveManager made
  // them.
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
  // Read the hex digits from the left as slots 3, 2, 1 and 0, then the management file in the low
  // part: 1 missing, 2 damaged, 1 missing, 0 fine, 2 damaged. One bad file doesn't hide the result
  // of the others.
  EXPECT_EQ(status, 0x12100002u);
}

TEST_F(SaveManagerIo, OldManagementFileGetsRecordsFromAnySlot) {
  // The three flags that earn records are spread over two slots, one in slot 3 and two in slot 1.
  // All three records can be set only if more than one slot is looked at, and the first slot with
  // a game doesn't end the search.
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

  // The same slots are written again with the version one higher. From 1101 on the management
  // file's own records count, so the flags in the slots must no longer add any: 1100 and 1101 are
  // the two sides of that limit.
  manager_.version = 1101;
  ASSERT_TRUE(WriteAllSaves(manager_));
  ClearSaveManager(back);
  ASSERT_EQ(SaveStatusOfManager(ReadAllSaves(back)), kReadOk);
  EXPECT_EQ(back.records[1] + back.records[5] + back.records[6], 0);
}

// An older management file gets its records from every slot, a slot a run
// keeps (as it could not open it) included: the first start that reads that
// slot gives them. A game with records disabled gives none.
TEST_F(SaveManagerIo, OldManagementFileGetsRecordsFromASlotOnceItReads) {
  // Slot 3 has the flag that earns a record. Slot 1 has that flag and one more, but with records
  // disabled, so it must give nothing even though it can be read in all four starts.
  manager_.slots[3] = game("FOUR", 100);
  manager_.slots[3].byte(kSaveByteGameCleared) = 1;
  manager_.slots[1] = game("TALNA", 100);
  manager_.slots[1].byte(kSaveByteRecordsDisabled) = 1;
  manager_.slots[1].byte(kSaveByteGameCleared) = 1;
  manager_.slots[1].byte(kSaveByteCollapseSurvived) = 1;
  manager_.version = 1100;
  ASSERT_TRUE(WriteAllSaves(manager_));
  SAVE_MANAGER m;
  struct Start {
    bool slotOpens;
    uint8_t record5;
  };
  // Four starts over the same folder: save3.sav can't be opened in the first two and can in the
  // last two. The record is therefore 0, 0, 1, 1. The first 1 comes from the slot read at last,
  // the second shows that the record stays once earned.
  for (const Start start : {Start{false, 0}, Start{false, 0}, Start{true, 1}, Start{true, 1}}) {
    platform::files::failOpens(start.slotOpens ? std::vector<std::string>{} : std::vector<std::string>{"save3.sav"});
    testing::internal::CaptureStderr();
    LoadSavesAtStartup(m);
    EXPECT_EQ(m.records[kRecordEnding6], start.record5);
    EXPECT_EQ(m.records[kRecordEnding2], 0);
    // The changed count and the write replace the old management file after each start. That new
    // file must still lead a later start to look at slot 3, or the record would be lost after the
    // first run.
    m.totalFrames += 1;
    EXPECT_TRUE(WriteAllSaves(m)) << "the slot kept is not in use";
    testing::internal::GetCapturedStderr();
  }
  // Lifts the open failures, which would otherwise still apply to whatever runs next in this
  // process.
  platform::files::failOpens({});
}

TEST_F(SaveManagerIo, StartupWarnsOncePerDamagedFileInOrder) {
  writeTwoGames();
  corrupt("save2.sav");
  corrupt("_saveb.sav");
  LoadSavesAtStartup(manager_);
  // The management file is reported before the archives, and slots 1 and 3, which are merely
  // missing, cause no box at all.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"_saveb.sav:CheckSumError|The management file is damaged.",
                                                  "save2.sav:CheckSumError|Save data No.2 is damaged."}));
  // A damaged file costs only its own content: slot 0 still loads, slot 2 ends up empty and the
  // management counts start from zero. Versions are brought to the current one in all slots,
  // including the empty ones.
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
  // Writes the number with its lowest byte first, whatever the byte order of the machine that runs
  // the test.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  // Offsets below are relative to slot 1's block. Slots 0 and 2 keep their zero bytes and so must
  // come out as not in use, which lets a test tell an archive put in the wrong slot from a right
  // one.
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
  // Slot 3 is in use but has no name, and its room doesn't exist. It must still be imported, with
  // room 100 in place of 9999, and it appears in summaries as "slot3 - 100".
  f[kLegacySaveBlockSize * 3] = 1;
  put32(kLegacySaveBlockSize * 3 + 508, 9999);  // not a room
  f[2336 + 3] = 1;                              // records[3]
  f[2336 + 30] = 0x34;
  f[2336 + 31] = 0x12;
  put32(2372, 1);
  // The frame count is 64 bits, low half first: 0x1 and 0x89ABCDEF give 0x189ABCDEF, or
  // 6604705263. An import that dropped the high half would give 2309737967 instead.
  put32(2376, 0x89ABCDEF);
  put32(2380, 0x1);
  return f;
}

// The legacy file with other counts.
std::vector<uint8_t> legacyFileCounting(uint64_t frames, uint16_t gameOvers) {
  std::vector<uint8_t> f = legacyFile();
  // Overwrites just the counts of legacyFile(), so the archives and record 3 stay the same. Both
  // numbers are stored lowest byte first, eight bytes for the frames and two for the game overs.
  for (int i = 0; i < 8; ++i) f[2376 + i] = static_cast<uint8_t>(frames >> (8 * i));
  f[2336 + 30] = static_cast<uint8_t>(gameOvers);
  f[2336 + 31] = static_cast<uint8_t>(gameOvers >> 8);
  return f;
}

// Another legacy file: four archives of other names, another record.
std::vector<uint8_t> otherLegacyFile() {
  // Shares no archive name, room or record with legacyFile(). Whatever is wrongly taken from this
  // file therefore shows in a summary, for example as "OTHER0 110" in slot 0 or as record 9.
  std::vector<uint8_t> f(kLegacySaveFileSize, 0);
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    const size_t b = kLegacySaveBlockSize * i;
    f[b] = 1;
    std::memcpy(&f[b + 481], "OTHER", 5);
    f[b + 486] = static_cast<uint8_t>('0' + i);
    f[b + 508] = static_cast<uint8_t>(110 + i);
  }
  f[2336 + 9] = 1;  // records[9]
  f[2376] = 5;      // 5 frames
  return f;
}

// A legacy settings file taken as the 1024x768 window.
std::vector<uint8_t> legacyConfig() {
  std::vector<uint8_t> f(kLegacyConfigFileSize, 0);
  f[48] = 0xE8;  // version 1000
  f[49] = 0x03;
  f[52] = 3;
  return f;
}

// What the starts of a case leave: each archive in use by slot, name and
// room, the records, the counts.
std::string Summary(const SAVE_MANAGER& m) {
  // Slots not in use and records that are zero are left out, and an unnamed archive is written as
  // "-". The tests compare this text exactly, so a change in its wording has to be made in the
  // expected strings too.
  std::ostringstream out;
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    const SAVE_DATA& s = m.slots[i];
    if (s.inUse != 0)
      out << "slot" << i << " " << (s.archiveName[0] != 0 ? s.archiveName : "-") << " " << s.roomId << "; ";
  }
  out << "records";
  for (int k = 0; k < kRecordCount; ++k) {
    if (m.records[k] != 0) out << " " << k;
  }
  out << "; frames " << m.totalFrames << "; game overs " << m.retryCount << "; last " << m.lastArchive;
  return out.str();
}

// The legacy file's archives and header as a start that imported it has them.
constexpr const char* kLegacySummary =
    "slot1 LEGACY 409; slot3 - 100; records 3; frames 6604705263; game overs 4660; last 1";

// The legacy files and the mark that remain.
std::string Remaining(const test::HeadlessPlatform& dir) {
  std::string out;
  // Checks existence alone, so a folder standing where "save.sav" should be is listed as well.
  // Names come out in this fixed order, separated by one space, and the text is empty when an
  // import has left nothing behind.
  for (const char* name : {"config.sav", "save.sav", kImportMarkFileName}) {
    if (std::filesystem::exists(dir.dir() / name)) out += out.empty() ? name : std::string(" ") + name;
  }
  return out;
}

TEST_F(SaveManagerIo, LegacyFileIsImportedSilentlyAndRemoved) {
  platform_.writeFile("save.sav", legacyFile());
  LoadSavesAtStartup(manager_);
  EXPECT_TRUE(platform::window::recordedBoxes().empty());
  EXPECT_FALSE(platform::files::exists("save.sav"));

  const SAVE_DATA& s = manager_.slots[1];
  EXPECT_EQ(s.inUse, 1);
  // The bytes don't keep their old offsets. Legacy offset 151 in the block, for instance, arrives
  // as byte 155 of the slot, so the fields are checked one by one and not as one copied block.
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

// A start that imports "save.sav", killed at any write, rename or removal,
// loses nothing and counts nothing twice: the next start finishes the import
// from the mark and the files the killed one left. Both the first start and
// one that reads the file after runs that could not (a new game, a record
// and play time in the management file) are killed.
TEST_F(SaveManagerIo, AnImportKilledAtAnyStepIsFinishedByTheNextStart) {
  const auto clear = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(platform_.dir()))
      std::filesystem::remove_all(entry.path());
  };
  // A folder named "save.sav" exists but can't be read as a file, which makes this start leave the
  // import for later. The player then earns a game, a record, 3000 frames and 9 game overs, which
  // the later import must add to and not replace. The folder is removed at the end so that prepare
  // can put the real file there.
  const auto afterRunsThatCouldNotReadIt = [&] {
    std::filesystem::create_directory(platform_.dir() / "save.sav");
    SAVE_MANAGER before;
    testing::internal::CaptureStderr();
    LoadSavesAtStartup(before);
    before.slots[0] = game("NEW", 102);
    before.records[7] = 1;
    before.totalFrames = 3000;
    before.retryCount = 9;
    WriteAllSaves(before);
    testing::internal::GetCapturedStderr();
    std::filesystem::remove_all(platform_.dir() / "save.sav");
  };
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "the first start" : "a start after runs that could not read save.sav");
    // Rebuilds the folder from nothing before each attempt, so a kill at one step can't be
    // influenced by what the attempt before it left.
    const auto prepare = [&] {
      clear();
      if (!first) afterRunsThatCouldNotReadIt();
      platform_.writeFile("save.sav", legacyFile());
    };
    // What a start finds after an import that ran to its end.
    prepare();
    SAVE_MANAGER whole;
    LoadSavesAtStartup(whole);
    ASSERT_EQ(Remaining(platform_), "");
    // The second load reads the result of the import from disk. The comparison further down is
    // made against this state, which no longer has anything of a running import in it.
    LoadSavesAtStartup(whole);
    ASSERT_STREQ(whole.slots[1].archiveName, "LEGACY");
    ASSERT_EQ(whole.totalFrames, first ? 0x189ABCDEFull : 0x189ABCDEFull + 3000);

    bool finished = false;
    // Allows one step more each time round: 0, 1, 2 and so on, so that each step of the import is
    // once the first one that fails. The loop ends after the attempt in which the import ran
    // through, and that attempt is still checked. The limit of 40 turns an import that never
    // completes into a failure and not an endless loop.
    for (int steps = 0; !finished; ++steps) {
      SCOPED_TRACE(testing::Message() << "killed after " << steps << " steps");
      ASSERT_LT(steps, 40) << "the import never finishes";
      prepare();
      platform::files::killAfterSteps(steps);
      testing::internal::CaptureStderr();
      SAVE_MANAGER killed;
      LoadSavesAtStartup(killed);
      testing::internal::GetCapturedStderr();
      // The next start must run without the kill, as a new process would. The boxes of the killed
      // run are dropped too, because the start after it has to be silent.
      platform::files::killAfterSteps(-1);
      finished = Remaining(platform_).empty();
      platform::window::clearRecorded();

      SAVE_MANAGER next;
      LoadSavesAtStartup(next);
      EXPECT_EQ(Remaining(platform_), "");
      EXPECT_TRUE(platform::window::recordedBoxes().empty());
      // Loaded a second time for the same reason as above: both sides then come from a plain read
      // of finished files. Counting the frames twice, for example, would show here as 0x313579BDE
      // after a first start.
      LoadSavesAtStartup(next);
      EXPECT_EQ(next, whole);
    }
  }
}

// An import is done only when every archive it writes is on disk. Here
// one of the two it writes cannot be (a folder in its place), first or last,
// while the management file could be: the first start, a save point and the
// writes at exit must all leave the next start knowing that "save.sav" still
// holds that archive.
TEST_F(SaveManagerIo, AnImportNotAllOnDiskIsFinishedByTheNextStart) {
  struct Case {
    int blocked;  // the legacy file fills slots 1 and 3
    bool savedMeanwhile;
  };
  for (const Case c : {Case{3, false}, Case{3, true}, Case{1, false}, Case{1, true}}) {
    // The legacy file fills slots 1 and 3, so this turns one into the other: blocked 3 gives 1,
    // and blocked 1 gives 3. legacyRoom is indexed by slot, with 100 for slot 3 because its room
    // 9999 is not accepted.
    const int other = 4 - c.blocked;
    const int32_t legacyRoom[] = {0, 409, 0, 100};
    SCOPED_TRACE(testing::Message() << "save" << c.blocked << ".sav blocked, "
                                    << (c.savedMeanwhile ? "a save point meanwhile" : "only the writes at exit"));
    for (const auto& entry : std::filesystem::directory_iterator(platform_.dir()))
      std::filesystem::remove_all(entry.path());
    platform::window::clearRecorded();
    platform_.writeFile("save.sav", legacyFile());
    const std::string blockedName = "save" + std::to_string(c.blocked) + ".sav";
    // The slash makes the blocked name a folder with a file in it, so the archive can't be written
    // under that name while the others can.
    platform_.writeFile(blockedName + "/in the way", std::vector<uint8_t>{1});

    SAVE_MANAGER first;
    testing::internal::CaptureStderr();
    LoadSavesAtStartup(first);
    if (c.savedMeanwhile) {
      // A save point in the archive that did reach the disk. The next start finishes the import,
      // and must take only what is still missing: room 106 has to stay and must not go back to the
      // legacy room.
      first.slots[other].roomId = 106;
      EXPECT_FALSE(WriteAllSaves(first));
    }
    EXPECT_FALSE(WriteAllSaves(first)) << "the writes at exit";
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(first.legacyImport.mark.unfinished);
    EXPECT_TRUE(platform::files::exists("save.sav"));
    EXPECT_TRUE(platform::files::exists(kImportMarkFileName));
    // One box for the failed write at the start and one for the writes at exit, plus one for the
    // save point where there was one. A failure is reported again each time it happens.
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
    EXPECT_EQ(next.totalFrames, 0x189ABCDEFull) << "counted once";
    EXPECT_FALSE(platform::files::exists("save.sav"));
    EXPECT_FALSE(platform::files::exists(kImportMarkFileName));
    SAVE_MANAGER onDisk;
    ClearSaveManager(onDisk);
    // In hex digits from the left, slots 3, 2, 1 and 0 read 0, 1, 0, 1: slots 0 and 2 are missing,
    // 1 and 3 are fine, and the low part says the same of the management file.
    EXPECT_EQ(ReadAllSaves(onDisk), 0x01010000u) << "slots 1 and 3 and the management file, nothing else";
    EXPECT_EQ(onDisk.slots[c.blocked].inUse, 1);
  }
}

// Every archive on disk but the management file not (a folder in its place):
// "save.sav" stays, the import stays unfinished, and the first write that
// gets the management file there deletes it.
TEST_F(SaveManagerIo, AnImportWhoseManagementFileFailsKeepsTheLegacyFile) {
  platform_.writeFile("save.sav", legacyFile());
  platform_.writeFile("_saveb.sav/in the way", std::vector<uint8_t>{1});
  SAVE_MANAGER first;
  testing::internal::CaptureStderr();
  LoadSavesAtStartup(first);
  EXPECT_FALSE(WriteAllSaves(first)) << "a save point";
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot write _saveb.sav"), std::string::npos) << err;
  // The legacy counts and records have no other copy on disk yet, so "save.sav" may not go even
  // though its archives are already written. It goes with the write that gets the management file
  // through.
  EXPECT_TRUE(first.legacyImport.mark.unfinished);
  EXPECT_TRUE(platform::files::exists("save.sav"));

  std::filesystem::remove_all(platform_.dir() / "_saveb.sav");
  EXPECT_TRUE(WriteAllSaves(first)) << "the writes at exit";
  EXPECT_FALSE(first.legacyImport.mark.unfinished);
  EXPECT_FALSE(platform::files::exists("save.sav"));
  EXPECT_FALSE(platform::files::exists(kImportMarkFileName));
  SAVE_MANAGER next;
  LoadSavesAtStartup(next);
  EXPECT_EQ(next.records[3], 1);
  EXPECT_EQ(next.totalFrames, 0x189ABCDEFull);
  EXPECT_STREQ(next.slots[1].archiveName, "LEGACY");
}

// Starts, each followed by what the player does and the writes at exit.
// After each start the archives, header and settings in memory, the legacy
// files left, what standard error said and the boxes shown are checked, and
// after the last one the files on disk as well: what a run earned is never
// lost, nothing foreign is merged, nothing deleted comes back, nothing
// counted twice.
TEST_F(SaveManagerIo, TheStartsOfAnImportKeepEveryRunsGamesAndRecords) {
  using Dir = const test::HeadlessPlatform&;
  // Stands for a "save.sav" that is there but can't be read. legacyBack later swaps this folder
  // for the real file, and also serves to put the same file back after it was imported.
  const auto blockLegacy = [](Dir d) { std::filesystem::create_directory(d.dir() / "save.sav"); };
  const auto legacyBack = [](Dir d) {
    std::filesystem::remove_all(d.dir() / "save.sav");
    d.writeFile("save.sav", legacyFile());
  };
  // Uses remove_all, so it clears away a plain file as well as a folder put there as an obstacle.
  // The name is kept as a pointer, so it must be a literal or something else that lives as long as
  // the row.
  const auto removeFile = [](const char* name) { return [=](Dir d) { std::filesystem::remove_all(d.dir() / name); }; };
  // A complete setup for a first start: the legacy file is readable, but its archive No.3 has
  // nowhere to go. The import then stays unfinished until a later step removes the folder.
  const auto blockSlot3 = [](Dir d) {
    d.writeFile("save.sav", legacyFile());
    d.writeFile("save3.sav/in the way", std::vector<uint8_t>{1});
  };
  const auto damage = [](const char* name) {
    return [=](Dir d) {
      auto bytes = d.readFile(name);
      bytes[10] ^= 0x80;
      d.writeFile(name, bytes);
    };
  };
  // Files whose bytes a row holds unchanged.
  std::map<std::string, std::vector<uint8_t>> kept;
  // Stores the current bytes, replacing an earlier copy under the same name. untouched compares
  // all stored files, so what a row keeps in one start is still checked in its later ones until
  // the next case clears the map.
  const auto keep = [&kept](Dir d, std::initializer_list<const char*> names) {
    for (const char* name : names) kept[name] = d.readFile(name);
  };
  const auto untouched = [&kept](Dir d) {
    for (const auto& [name, bytes] : kept) EXPECT_EQ(d.readFile(name), bytes) << name << " written over";
  };
  // Files held unchanged and not to be opened by the start that follows (as
  // at mode 000 to the player); after it, readable again.
  const auto unopenable = [keep](std::vector<const char*> names) {
    return [=](Dir d) {
      for (const char* name : names) keep(d, {name});
      platform::files::failOpens({names.begin(), names.end()});
    };
  };
  // Checks that the start changed nothing, then lets the files be opened again before the player's
  // part runs. A file that couldn't be read at the start must stay unwritten for the whole run,
  // even though writing it would now succeed.
  const auto reopened = [untouched](Dir d) {
    untouched(d);
    platform::files::failOpens({});
  };
  const auto keptSaid = [](const char* name) {
    return "cannot write " + std::string(name) + ": it could not be opened at start-up, so it is kept as it is";
  };
  const auto nothing = [](Dir) {};
  const auto play = [](SAVE_MANAGER&) {};
  const auto newGame = [](int slot, const char* name, int32_t room) {
    return [=](SAVE_MANAGER& m) {
      m.slots[slot] = game(name, room);
      m.lastArchive = slot;
    };
  };
  // Adds to the counts already there, the way play does, and doesn't set them. The totals of later
  // starts are therefore sums of what was earned and what the legacy file brings.
  const auto earn = [](int record, uint64_t frames, uint16_t gameOvers) {
    return [=](SAVE_MANAGER& m) {
      m.records[record] = 1;
      m.totalFrames += frames;
      m.retryCount = static_cast<uint16_t>(m.retryCount + gameOvers);
    };
  };
  // The slot is cleared before its file is removed. WriteAllSaves writes a slot that holds a game,
  // so a slot left filled would bring the file back at the next write.
  const auto deleteArchive = [](int slot) {
    return [=](SAVE_MANAGER& m) {
      ClearSaveData(m.slots[slot]);
      RemoveArchiveFile(m, slot);
    };
  };
  using Before = std::function<void(Dir)>;
  using Play = std::function<void(SAVE_MANAGER&)>;
  const auto both = [](Play a, Play b) {
    return [=](SAVE_MANAGER& m) {
      a(m);
      b(m);
    };
  };
  const auto then = [](Before a, Before b) {
    return [=](Dir d) {
      a(d);
      b(d);
    };
  };
  // One start and what follows it. summary and remaining describe the moment after loading, so
  // what play does becomes visible only in the summary of the next run. Box titles and the summary
  // must match exactly, so a run with no box listed must show none, while said and runSaid need
  // only occur somewhere in the output.
  struct Run {
    Before before;
    Play play;
    std::string summary;    // after the start, in memory
    std::string remaining;  // after the start
    std::string said = {};  // a part of standard error of the start
    std::string boxes = {};
    int32_t window = 1;        // the settings' window mode
    Before after = {};         // what else holds after the start
    std::string runSaid = {};  // a part of standard error of the run's play and writes at exit
  };
  struct Case {
    const char* what;
    std::vector<Run> runs;
  };
  // The sum of both sides: 8000000000 frames earned plus 6604705263 from the legacy file, 2 game
  // overs plus 4660, and records 7 and 3 together.
  const std::string counted = "records 3 7; frames 14604705263; game overs 4662; last 1";
  const std::string legacyCounts = "records 3; frames 6604705263; game overs 4660; last 1";
  const std::string none = "records; frames 0; game overs 0; last 0";
  // The runs of a row share one folder and are played in order. A row has to end with a run that
  // changes nothing, because the files on disk are compared with that run's summary after its
  // writes.
  const Case cases[] = {
      {"a new game in a legacy slot while save.sav could not be read, its play time the larger",
       {{blockLegacy, both(newGame(1, "NEW", 102), earn(7, 8000000000, 2)), none, "save.sav _import.txt",
         "save.sav cannot be opened"},
        {legacyBack, deleteArchive(1), "slot1 NEW 102; slot3 - 100; " + counted, "save.sav _import.txt",
         "archive No.1 waits there until slot 1 is free: save1.sav holds another game"},
        {nothing, play, "slot1 LEGACY 409; slot3 - 100; " + counted, ""}}},
      {"a new game saved and deleted while save.sav could not be read, its game overs the more",
       {{blockLegacy,
         both(both(newGame(3, "NEW", 102), [](SAVE_MANAGER& m) { WriteAllSaves(m); }),
              both(deleteArchive(3), earn(7, 1000, 0x2000))),
         none, "save.sav _import.txt"},
        {legacyBack, play, "slot1 LEGACY 409; slot3 - 100; records 3 7; frames 6604706263; game overs 12852; last 3",
         ""}}},
      {"unreadable, then readable with nothing played",
       {{blockLegacy, play, none, "save.sav _import.txt"},
        {legacyBack, play, "slot1 LEGACY 409; slot3 - 100; records 3; frames 6604705263; game overs 4660; last 0",
         ""}}},
      {"the management file deleted, then damaged, while an archive waits",
       {{blockLegacy, both(newGame(1, "NEW", 102), earn(7, 8000000000, 2)), none, "save.sav _import.txt"},
        {legacyBack, play, "slot1 NEW 102; slot3 - 100; " + counted, "save.sav _import.txt", "archive No.1 waits"},
        {removeFile("_saveb.sav"), play, "slot1 NEW 102; slot3 - 100; " + legacyCounts, "save.sav _import.txt"},
        {nothing, play, "slot1 NEW 102; slot3 - 100; " + legacyCounts, "save.sav _import.txt"},
        {damage("_saveb.sav"), play, "slot1 NEW 102; slot3 - 100; " + legacyCounts, "save.sav _import.txt", "",
         "_saveb.sav:CheckSumError"},
        {nothing, deleteArchive(1), "slot1 NEW 102; slot3 - 100; " + legacyCounts, "save.sav _import.txt"},
        {nothing, play, kLegacySummary, ""}}},
      {"a record and play time earned while an archive of the import cannot be written",
       {{blockSlot3, both([](SAVE_MANAGER& m) { m.slots[1].roomId = 106; }, earn(10, 600, 1)), kLegacySummary,
         "save.sav _import.txt", "", "save3.sav:WriteError"},
        {removeFile("save3.sav"), play,
         "slot1 LEGACY 106; slot3 - 100; records 3 10; frames 6604705863; game overs 4661; last 1", ""}}},
      {"both archives deleted while one of them could not be written",
       {{blockSlot3, both(deleteArchive(3), deleteArchive(1)), kLegacySummary, "save.sav _import.txt", "",
         "save3.sav:WriteError"},
        {removeFile("save3.sav"), play, legacyCounts, ""}}},
      {"a damaged archive while an import is unfinished",
       {{blockSlot3, play, kLegacySummary, "save.sav _import.txt", "", "save3.sav:WriteError"},
        {[&](Dir d) {
           // Puts a foreign game in slot 3 and damages it. The archive waiting for slot 3 may not
           // take its place, as the damaged file is the only copy of that game, so the bytes must
           // stay the same until the file is removed.
           std::filesystem::remove_all(d.dir() / "save3.sav");
           ASSERT_TRUE(WriteSaveSlot(game("MINE", 105), "save3.sav"));
           damage("save3.sav")(d);
           keep(d, {"save3.sav"});
         },
         play, "slot1 LEGACY 409; " + legacyCounts, "save.sav _import.txt",
         "its archive No.3 waits there until slot 3 is free: save3.sav is damaged", "save3.sav:CheckSumError", 1,
         untouched},
        {removeFile("save3.sav"), play, kLegacySummary, ""}}},
      {"current files that cannot be opened beside a readable save.sav",
       {{[&](Dir d) {
           SAVE_MANAGER current;
           ClearSaveManager(current);
           const char* names[] = {"A", "B", "C", "D"};
           for (int i = 0; i < kArchiveSlotCount; ++i) current.slots[i] = game(names[i], 101 + i);
           current.records[7] = 1;
           current.totalFrames = 123;
           ASSERT_TRUE(WriteAllSaves(current));
           d.writeFile("save.sav", legacyFile());
           // Nothing can be loaded from the five current files, yet "save.sav" isn't imported:
           // files that can't be opened still count as present. This differs from five damaged
           // files, which do give way to the legacy file in a later test.
           unopenable({"save0.sav", "save1.sav", "save2.sav", "save3.sav", "_saveb.sav"})(d);
         },
         play, none, "save.sav", "save.sav is kept unread beside the current save files",
         "_saveb.sav:OpenError save0.sav:OpenError save1.sav:OpenError save2.sav:OpenError save3.sav:OpenError", 1,
         // Made readable again; the run writes none of them all the same.
         reopened, keptSaid("_saveb.sav")},
        {untouched, play,
         "slot0 A 101; slot1 B 102; slot2 C 103; slot3 D 104; records 7; frames 123; game overs 0; last 0", "save.sav",
         "save.sav is kept unread beside the current save files"}}},
      {"the management file cannot be opened while an import is unfinished",
       {{blockSlot3, play, kLegacySummary, "save.sav _import.txt", "", "save3.sav:WriteError"},
        {then(removeFile("save3.sav"), unopenable({"_saveb.sav"})), play, "slot1 LEGACY 409; " + none,
         "save.sav _import.txt", "save.sav is kept, and imported by a start that can read _saveb.sav",
         "_saveb.sav:OpenError", 1, reopened},
        {untouched, play, kLegacySummary, ""}}},
      {"the management file cannot be opened for one run after a finished import",
       {{[](Dir d) { d.writeFile("save.sav", legacyFile()); }, play, kLegacySummary, ""},
        {unopenable({"_saveb.sav"}),
         both(both([](SAVE_MANAGER& m) { m.slots[1].roomId = 106; }, earn(10, 600, 1)),
              [](SAVE_MANAGER& m) { EXPECT_FALSE(WriteAllSaves(m)) << "a save point"; }),
         "slot1 LEGACY 409; slot3 - 100; " + none, "", "", "_saveb.sav:OpenError", 1, reopened, keptSaid("_saveb.sav")},
        {untouched, play, "slot1 LEGACY 106; slot3 - 100; " + legacyCounts, ""}}},
      {"the settings file cannot be opened for one run",
       {{[](Dir d) { d.writeFile("config.sav", legacyConfig()); }, play, none, "", "", "", 3},
        {unopenable({"_config.sav"}), play, none, "", "", "", 1, reopened, keptSaid("_config.sav")},
        {untouched, play, none, "", "", "", 3}}},
      {"an archive waits while the management file cannot be opened for a run killed before it writes",
       {{blockLegacy, both(newGame(1, "NEW", 102), earn(7, 8000000000, 2)), none, "save.sav _import.txt"},
        {legacyBack, play, "slot1 NEW 102; slot3 - 100; " + counted, "save.sav _import.txt", "archive No.1 waits"},
        {then([&](Dir d) { keep(d, {kImportMarkFileName}); }, unopenable({"_saveb.sav"})), play,
         "slot1 NEW 102; slot3 - 100; " + none, "save.sav _import.txt",
         "save.sav is kept, and imported by a start that can read _saveb.sav", "_saveb.sav:OpenError", 1,
         then(reopened, [](Dir) { platform::files::killAfterSteps(0); })},
        {[&](Dir d) {
           // The kill set after the previous start kept that run from writing anything. It is
           // lifted here, and the mark and the management file must be just as they were, so that
           // the counts added earlier are found again.
           platform::files::killAfterSteps(-1);
           untouched(d);
         },
         deleteArchive(1), "slot1 NEW 102; slot3 - 100; " + counted, "save.sav _import.txt", "archive No.1 waits"},
        {nothing, play, "slot1 LEGACY 409; slot3 - 100; " + counted, ""}}},
      {"an archive that cannot be opened while an import is unfinished",
       {{blockSlot3, play, kLegacySummary, "save.sav _import.txt", "", "save3.sav:WriteError"},
        {[&](Dir d) {
           std::filesystem::remove_all(d.dir() / "save3.sav");
           // Unlike the damaged file above, this one is whole and just can't be opened for one
           // run. In the next it shows up as "MINE", still blocks slot 3, and the legacy archive
           // moves in after the player deletes it.
           ASSERT_TRUE(WriteSaveSlot(game("MINE", 105), "save3.sav"));
           unopenable({"save3.sav"})(d);
         },
         play, "slot1 LEGACY 409; " + legacyCounts, "save.sav _import.txt",
         "its archive No.3 waits there until slot 3 is free: save3.sav cannot be opened", "save3.sav:OpenError", 1,
         reopened},
        {untouched, deleteArchive(3), "slot1 LEGACY 409; slot3 MINE 105; " + legacyCounts, "save.sav _import.txt",
         "its archive No.3 waits there until slot 3 is free: save3.sav holds another game"},
        {nothing, play, kLegacySummary, ""}}},
      {"an archive that cannot be opened, a new game made there, saved, copied and deleted",
       {{[&](Dir d) {
           SAVE_MANAGER current;
           ClearSaveManager(current);
           current.slots[2] = game("MINE", 105);
           ASSERT_TRUE(WriteAllSaves(current));
           unopenable({"save2.sav"})(d);
         },
         [&](SAVE_MANAGER& m) {
           // Slot 2 looks empty in this run, but its file holds "MINE". The new game can't be
           // saved there, its copy in slot 0 can, and deleting slot 2 must not remove the file, so
           // the next start shows both games.
           newGame(2, "NEW", 102)(m);
           EXPECT_FALSE(WriteAllSaves(m)) << "a save point";
           m.slots[0] = m.slots[2];
           deleteArchive(2)(m);
         },
         none, "", "", "save2.sav:OpenError", 1, reopened, keptSaid("save2.sav")},
        {untouched, play, "slot0 NEW 102; slot2 MINE 105; records; frames 0; game overs 0; last 2", ""}}},
      {"a legacy file with no game overs",
       {{[](Dir d) { d.writeFile("save.sav", legacyFileCounting(0x189ABCDEF, 0)); }, play,
         "slot1 LEGACY 409; slot3 - 100; records 3; frames 6604705263; game overs 0; last 1", ""}}},
      {"legacy counts near the top of their range",
       {{blockLegacy, earn(7, 1000, 600), none, "save.sav _import.txt"},
        {[](Dir d) {
           std::filesystem::remove_all(d.dir() / "save.sav");
           // Both sums go past the top of their type and must stop there and not wrap: 65000 + 600
           // is 65600, held at 65535, and the frames are held at 18446744073709551615.
           d.writeFile("save.sav", legacyFileCounting(UINT64_MAX - 10, 65000));
         },
         play, "slot1 LEGACY 409; slot3 - 100; records 3 7; frames 18446744073709551615; game overs 65535; last 0",
         ""}}},
      {"a mark that cannot be removed once its import is finished",
       {{blockSlot3,
         [&](SAVE_MANAGER& m) {
           // Slot 3 free again and the mark a folder that is not empty: a
           // save point finishes the import and cannot remove the mark.
           std::filesystem::remove_all(platform_.dir() / "save3.sav");
           std::filesystem::remove(platform_.dir() / kImportMarkFileName);
           platform_.writeFile(std::string(kImportMarkFileName) + "/stuck", std::vector<uint8_t>{1});
           // The save succeeds although the mark can't be removed, since all games and counts are
           // on disk by then. The next start must not take the leftover mark for an unfinished
           // import: the frames stay at 6604705263, and record 10, earned after this point, is
           // kept.
           EXPECT_TRUE(WriteAllSaves(m)) << "a save point";
           EXPECT_EQ(Remaining(platform_), "_import.txt");
           m.records[10] = 1;
         },
         kLegacySummary, "save.sav _import.txt", "", "save3.sav:WriteError", 1, nothing, "cannot remove _import.txt"},
        {nothing, play, "slot1 LEGACY 409; slot3 - 100; records 3 10; frames 6604705263; game overs 4660; last 1",
         "_import.txt", "cannot remove _import.txt"}}},
      {"save.sav swapped while an import is unfinished",
       {{blockLegacy, newGame(1, "NEW", 102), none, "save.sav _import.txt"},
        {legacyBack, deleteArchive(1), "slot1 NEW 102; slot3 - 100; " + legacyCounts, "save.sav _import.txt",
         "archive No.1 waits"},
        {[](Dir d) { d.writeFile("save.sav", otherLegacyFile()); }, play, "slot3 - 100; " + legacyCounts,
         "save.sav _import.txt", "save.sav is not the file whose import is unfinished: it is kept unread"},
        {legacyBack, play, kLegacySummary, ""}}},
      {"both imports unfinished at once",
       {{[&](Dir d) {
           // Settings and saves are blocked at the same time, and the mark has to serve both. The
           // box for the settings comes first because the settings are loaded before the saves.
           blockSlot3(d);
           d.writeFile("config.sav", legacyConfig());
           d.writeFile("_config.sav/in the way", std::vector<uint8_t>{1});
         },
         play, kLegacySummary, "config.sav save.sav _import.txt", "", "_config.sav:WriteError save3.sav:WriteError", 3},
        {then(removeFile("save3.sav"), removeFile("_config.sav")), play, kLegacySummary, "", "", "", 3}}},
      {"a damaged mark beside a settings import",
       {{[](Dir d) {
           d.writeFile("save.sav", legacyFile());
           d.writeFile("config.sav", legacyConfig());
           d.writeFile(kImportMarkFileName, std::string_view("junk\n"));
         },
         play, kLegacySummary, "", "_import.txt cannot be read", "", 3}}},
      {"a mark damaged while an archive of the import could not be written",
       {{blockSlot3, play, kLegacySummary, "save.sav _import.txt", "", "save3.sav:WriteError"},
        {[](Dir d) {
           std::filesystem::remove_all(d.dir() / "save3.sav");
           // Has the look of a mark, with first and last line, but can't be read as one. The
           // import is then taken as unfinished and goes through once more, and its counts must
           // still come out as 6604705263 and not doubled.
           d.writeFile(kImportMarkFileName, std::string_view("morvetalna legacy import\nplaced 7\nend\n"));
         },
         play, kLegacySummary, "", "_import.txt cannot be read: an import of save.sav is taken as unfinished\n"}}},
      {"a mark cut at a line's end",
       {{blockSlot3, play, kLegacySummary, "save.sav _import.txt", "", "save3.sav:WriteError"},
        {[](Dir d) {
           std::filesystem::remove_all(d.dir() / "save3.sav");
           std::vector<uint8_t> mark = d.readFile(kImportMarkFileName);
           const std::string text(mark.begin(), mark.end());
           ASSERT_NE(text.find("counted"), std::string::npos) << text;
           // Cuts the mark just before "counted", so the lines that remain are whole. The loss
           // must be noticed all the same, as the first start had already put the legacy counts in
           // the management file.
           mark.resize(text.find("counted"));
           d.writeFile(kImportMarkFileName, mark);
         },
         play, kLegacySummary, "", "_import.txt cannot be read"}}},
      {"a mark that cannot be written, then can",
       {{[](Dir d) {
           d.writeFile("save.sav", legacyFile());
           // The management file's 53 bytes go through, the mark does not.
           platform::files::limitWriteSize(kSaveManagerFileSize + 2);
         },
         play, kLegacySummary, "save.sav", "", "_import.txt:WriteError"},
        {[](Dir) { platform::files::limitWriteSize(0); }, play, kLegacySummary, ""}}},
      {"a damaged mark beside save.sav and no current file",
       {{[](Dir d) {
           d.writeFile("save.sav", legacyFile());
           d.writeFile(kImportMarkFileName, std::string_view("junk\n"));
         },
         play, kLegacySummary, "", "_import.txt cannot be read"}}},
      {"a garbage save.sav beside current saves",
       {{[](Dir d) {
           SAVE_MANAGER current;
           ClearSaveManager(current);
           current.slots[0] = game("ONE", 101);
           current.slots[2] = game("THREE", 300);
           current.records[7] = 1;
           current.totalFrames = 123;
           current.retryCount = 5;
           ASSERT_TRUE(WriteAllSaves(current));
           std::vector<uint8_t> garbage(kLegacySaveFileSize);
           platform::CrtRandom random;
           // A fixed seed gives the same bytes in each run of the test. The file has the right
           // size for a legacy file, so its length alone would not give it away.
           random.seed(7);
           for (uint8_t& b : garbage) b = static_cast<uint8_t>(random.next());
           d.writeFile("save.sav", garbage);
         },
         play, "slot0 ONE 101; slot2 THREE 300; records 7; frames 123; game overs 5; last 0", "save.sav",
         "save.sav is kept unread"}}},
      {"an old save.sav put back after an archive was deleted",
       {{[](Dir d) { d.writeFile("save.sav", legacyFile()); }, deleteArchive(1), kLegacySummary, ""},
        {legacyBack, play, "slot3 - 100; " + legacyCounts, "save.sav"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(platform_.dir()))
      std::filesystem::remove_all(entry.path());
    // Files kept by the case before are gone from the folder by now, so comparing them would fail
    // for no reason.
    kept.clear();
    // Used for all starts of a case without being cleared in between, so LoadSavesAtStartup has to
    // replace whatever the previous run left in memory.
    SAVE_MANAGER m;
    CONFIG_DATA config;
    for (size_t r = 0; r < c.runs.size(); ++r) {
      SCOPED_TRACE(testing::Message() << "start " << r + 1);
      const Run& run = c.runs[r];
      run.before(platform_);
      // Drops boxes shown by the setup and by the writes at the end of the previous run, so that
      // the comparison below covers this start alone.
      platform::window::clearRecorded();
      testing::internal::CaptureStderr();
      LoadConfigAtStartup(config);
      LoadSavesAtStartup(m);
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(Summary(m), run.summary);
      EXPECT_EQ(Remaining(platform_), run.remaining);
      // Searching for an empty text succeeds at once, so a run that lists no message checks
      // nothing here. Unexpected output isn't reported either.
      EXPECT_NE(err.find(run.said), std::string::npos) << err;
      std::string boxes;
      for (const auto& box : platform::window::recordedBoxes()) boxes += (boxes.empty() ? "" : " ") + box.title;
      EXPECT_EQ(boxes, run.boxes);
      EXPECT_EQ(config.windowMode, run.window);
      if (run.after) run.after(platform_);
      testing::internal::CaptureStderr();
      run.play(m);
      // These two writes stand for the end of the program, after whatever save points the play
      // itself made. Their results aren't checked because some rows expect them to fail; what was
      // reached shows in the next start.
      WriteAllSaves(m);
      WriteConfig(config);
      const std::string runErr = testing::internal::GetCapturedStderr();
      EXPECT_NE(runErr.find(run.runSaid), std::string::npos) << runErr;
    }
    SAVE_MANAGER onDisk;
    ClearSaveManager(onDisk);
    ReadAllSaves(onDisk);
    // Reads the files directly, without start-up's import or repairs, so the last summary is
    // proved to be on disk and not just in memory.
    EXPECT_EQ(Summary(onDisk), c.runs.back().summary) << "on disk";
    platform::window::clearRecorded();
  }
  nobra::ResetInputMaps();
}

// A damaged archive beside a management file that reads is warned of and
// left empty; a "save.sav" put back beside it is not read into its slot,
// and nothing overwrites the damaged file at start-up.
TEST_F(SaveManagerIo, ADamagedArchiveBesideCurrentFilesIsNotFilledFromALegacyFile) {
  platform_.writeFile("save.sav", legacyFile());
  SAVE_MANAGER imported;
  LoadSavesAtStartup(imported);
  ASSERT_EQ(Remaining(platform_), "");
  corrupt("save3.sav");
  const std::vector<uint8_t> damaged = platform_.readFile("save3.sav");
  // The legacy file has an archive for slot 3, the slot that is now damaged. It would be easy to
  // fill the gap from it, but slot 1 and the management file still read, so the current files win
  // and "save.sav" stays where it is.
  platform_.writeFile("save.sav", legacyFile());

  SAVE_MANAGER next;
  testing::internal::CaptureStderr();
  LoadSavesAtStartup(next);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("save.sav is kept unread beside the current save files\n"), std::string::npos) << err;
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"save3.sav:CheckSumError|Save data No.3 is damaged."});
  EXPECT_EQ(Summary(next), "slot1 LEGACY 409; records 3; frames 6604705263; game overs 4660; last 1");
  EXPECT_EQ(platform_.readFile("save3.sav"), damaged);
  EXPECT_EQ(Remaining(platform_), "save.sav");
}

TEST_F(SaveManagerIo, AllFilesDamagedFallsBackToTheLegacyFileWithoutWarnings) {
  writeTwoGames();
  // Fills the two slots left free, so that all five files exist and can be damaged. With none of
  // them readable the legacy file is used, and no warning is shown for files it replaces.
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
  // The file has to go first, because a folder can't take its name while it exists. The file
  // inside then keeps the folder from being removed.
  std::filesystem::remove(platform_.dir() / "save2.sav");
  platform_.writeFile("save2.sav/stuck", std::vector<uint8_t>{1});
  EXPECT_FALSE(RemoveArchiveFile(manager_, 2));
  // The failed removal is remembered in the manager. WriteAllSaves tries again and returns false
  // while the file is still there, even though the other files are written.
  EXPECT_EQ(manager_.removalPending[2], 1);
  EXPECT_FALSE(WriteAllSaves(manager_)) << "still there";

  // Leaves an empty folder, which can be removed, so the retry inside the next write succeeds and
  // clears the pending flag.
  std::filesystem::remove(platform_.dir() / "save2.sav/stuck");
  EXPECT_TRUE(WriteAllSaves(manager_));
  EXPECT_FALSE(platform::files::exists("save2.sav"));
  EXPECT_EQ(manager_.removalPending[2], 0);

  // A slot that holds a game again is written, and nothing is removed.
  platform_.writeFile("save3.sav/stuck", std::vector<uint8_t>{1});
  EXPECT_FALSE(RemoveArchiveFile(manager_, 3));
  std::filesystem::remove_all(platform_.dir() / "save3.sav");
  // The pending removal was for the old archive. Once the slot holds a game again, writing it must
  // cancel the removal, or a later write would delete the new game's file.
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
