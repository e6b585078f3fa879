/*
 * Checks the save record from single byte numbers up to whole slot files. sampleGame() supplies a
 * filled record, which the tests pack or encode, decode into a second record and compare. The
 * encoding tests pass their own seed, so their files are repeatable, while the SaveSlotIo test
 * goes through WriteSaveSlot and ReadSaveSlot, where two writes of one record must differ.
 */
#include "core/savedata/save_slot_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/crt_random.h"
#include "tests/support/headless_platform.h"
#include "tests/support/test_paths.h"

namespace {

// A game in progress with every kind of field away from zero.
SAVE_DATA sampleGame() {
  SAVE_DATA d;
  ClearSaveData(d);
  std::strcpy(d.archiveName, "TESTER");
  InitNewGameData(d);
  d.byte(kSaveBytePickupTaken + 0) = 1;
  d.byte(kSaveByteTimeStop) = 1;
  d.byte(kSaveByteStoryShownBits) = kStoryShownRoom100 | kStoryShownRoom300;
  d.byte(RoomVisitedByte(100)) = 1;
  d.byte(RoomVisitedByte(712)) = 1;
  d.byte(kSaveByteDoorUsed + 124) = 1;
  d.setBytePair(kSaveByteEquipDash1, 1);
  d.selectedItem = 2;
  d.selectedWeapon = 3;
  d.lifeMaxHundreds = 5;
  d.seinMaxHundreds = 4;
  d.roomId = 712;
  d.saveTileX = 7;
  d.saveTileY = 9;
  // The eight bytes all differ, so a swapped byte order or a cut to 32 bits shows up: packed low
  // byte first, 0x08 lands at file byte 527 and 0x01 at 534.
  d.playFrames = 0x0102030405060708ull;
  d.observerChapter = -1;
  d.observerStage = 5;
  d.observerListenFrames = 0x1122334455667788ull;
  return d;
}

std::vector<uint8_t> readFixture(const char* name) {
  std::ifstream in(std::string(MORVETALNA_SOURCE_DIR) + "/tests/core/fixtures/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pins the numbering that byte() shares with the named fields: 4 is inUse, pickupTaken runs from
// 5, eventFlags from 55, roomVisited from 155, doorUsed from 275 and equipped from 475. Number 493
// is archiveName[8], so the name starts at 485.
TEST(SaveData, ByteNumbersAddressTheNamedFields) {
  SAVE_DATA d;
  ClearSaveData(d);
  EXPECT_EQ(d.roomId, -1);
  d.byte(4) = 1;
  d.byte(5 + 49) = 2;
  d.byte(55 + 99) = 3;
  d.byte(155 + 119) = 4;
  d.byte(275 + 199) = 5;
  d.byte(475 + 9) = 6;
  d.byte(493) = 'Z';
  EXPECT_EQ(d.inUse, 1);
  EXPECT_EQ(d.pickupTaken[49], 2);
  EXPECT_EQ(d.eventFlags[99], 3);
  EXPECT_EQ(d.roomVisited[119], 4);
  EXPECT_EQ(d.doorUsed[199], 5);
  EXPECT_EQ(d.equipped[9], 6);
  EXPECT_EQ(d.archiveName[8], 'Z');
  d.setBytePair(kSaveByteCollapseSealed, 1);
  EXPECT_EQ(d.eventFlags[25], 1);
  EXPECT_EQ(d.eventFlags[26], 1);
}

// Bytes do not follow room order: 119 maps to 174, 120 to 255 and 200 to 175. A number that is no
// room gives -1. Rooms 100-120, 200-214, 300-321, 400-413, 500-522 and 700-712 add up to 21 + 15 +
// 22 + 14 + 23 + 13 = 108.
TEST(SaveData, RoomVisitedBytesCoverExactlyTheRoomsOfTheGame) {
  struct Case {
    int room, byte;
  };
  const Case cases[] = {{100, 155}, {119, 174}, {120, 255}, {200, 175}, {214, 189}, {300, 195}, {318, 213},
                        {319, 214}, {320, 256}, {321, 257}, {400, 215}, {409, 224}, {413, 228}, {500, 235},
                        {519, 254}, {520, 258}, {522, 260}, {700, 261}, {712, 273}, {121, -1},  {215, -1},
                        {322, -1},  {414, -1},  {523, -1},  {600, -1},  {713, -1},  {-1, -1},   {0, -1}};
  for (const Case& c : cases) EXPECT_EQ(RoomVisitedByte(c.room), c.byte) << c.room;
  int rooms = 0;
  // Indexed by byte number, with 493 as the last. If two rooms had one byte, visiting either would
  // mark both.
  std::vector<bool> used(494, false);
  for (int r = 0; r < 1000; ++r) {
    int b = RoomVisitedByte(r);
    if (b < 0) continue;
    ++rooms;
    ASSERT_FALSE(used[b]) << r;
    used[b] = true;
  }
  EXPECT_EQ(rooms, 108);
}

TEST(SaveSlotFile, FixedSeedGivesTheCommittedFileAndReadsBackEqual) {
  // save0_seed1234.sav: sampleGame() written with seed 1234.
  SAVE_DATA d = sampleGame();
  auto file = EncodeSaveSlotFile(d, 1234);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), readFixture("save0_seed1234.sav"));

  SAVE_DATA back;
  ClearSaveData(back);
  ASSERT_EQ(DecodeSaveSlotFile(file, back), kReadOk);
  EXPECT_EQ(back, d);
}

TEST(SaveSlotFile, FieldsSitAtTheirFileBytes) {
  SAVE_DATA d = sampleGame();
  std::array<uint8_t, kSaveSlotBodySize> body{};
  PackSaveData(d, body);
  // Takes file offsets. PackSaveData fills the body alone, so the header size comes off first.
  auto at = [&](size_t fileByte) { return body[fileByte - kSaveFileHeaderSize]; };
  EXPECT_EQ(at(5), 1109 & 0xFF);
  EXPECT_EQ(at(6), 1109 >> 8);
  for (int n = 4; n < kSaveDataByteCount; ++n) ASSERT_EQ(at(n + 5), d.byte(n)) << n;
  EXPECT_EQ(at(499), 2);  // selectedItem
  EXPECT_EQ(at(503), 3);  // selectedWeapon
  EXPECT_EQ(at(515), 712 & 0xFF);
  EXPECT_EQ(at(516), 712 >> 8);
  EXPECT_EQ(at(527), 0x08);  // playFrames, low byte first
  EXPECT_EQ(at(534), 0x01);
  EXPECT_EQ(at(535), 0xFF);  // observerChapter -1
  EXPECT_EQ(at(539), 5);     // observerStage in a 32-bit field
  EXPECT_EQ(at(540), 0);
  EXPECT_EQ(at(543), 0x88);
  EXPECT_EQ(at(550), 0x11);
}

// Below version 1100 the stored story bits are dropped and rebuilt from the rest of the record:
// 0xF0 comes back as 9, which is bits 0 and 3. At 1100 the stored byte is kept, so 1099 and 1100
// test both sides of the limit.
TEST(SaveSlotFile, OldRecordsGetTheirStoryBitsRebuilt) {
  SAVE_DATA d = sampleGame();
  d.version = 1099;
  d.byte(kSaveByteStoryShownBits) = 0xF0;
  d.byte(155) = 1;  // room 100
  d.byte(40) = 1;   // pickup 35
  SAVE_DATA back;
  ASSERT_EQ(DecodeSaveSlotFile(EncodeSaveSlotFile(d, 3), back), kReadOk);
  EXPECT_EQ(back.byte(kSaveByteStoryShownBits), 9);
  EXPECT_EQ(back.version, 1099);

  d.version = 1100;
  ASSERT_EQ(DecodeSaveSlotFile(EncodeSaveSlotFile(d, 3), back), kReadOk);
  EXPECT_EQ(back.byte(kSaveByteStoryShownBits), 0xF0);
}

// The forged files are otherwise intact, so decoding must return kReadOk and repair the value
// instead of refusing the slot. The name case fills the whole array, leaving no terminator, and
// expects a cut to 8 characters.
TEST(SaveSlotFile, ValuesThatIndexTablesAreBroughtIntoRange) {
  struct Case {
    const char* what;
    void (*forge)(SAVE_DATA&);
    void (*check)(const SAVE_DATA&);
  };
  const Case cases[] = {
      {"item", [](SAVE_DATA& d) { d.selectedItem = 5; }, [](const SAVE_DATA& d) { EXPECT_EQ(d.selectedItem, 0); }},
      {"weapon", [](SAVE_DATA& d) { d.selectedWeapon = -1; },
       [](const SAVE_DATA& d) { EXPECT_EQ(d.selectedWeapon, 0); }},
      {"life", [](SAVE_DATA& d) { d.lifeMaxHundreds = 0; },
       [](const SAVE_DATA& d) { EXPECT_EQ(d.lifeMaxHundreds, 1); }},
      {"sein", [](SAVE_DATA& d) { d.seinMaxHundreds = 1 << 30; },
       [](const SAVE_DATA& d) { EXPECT_EQ(d.seinMaxHundreds, 10); }},
      {"room",
       [](SAVE_DATA& d) {
         d.roomId = 600;
         d.saveTileX = 1000;
       },
       [](const SAVE_DATA& d) {
         // Room 600 has no visited byte, so the entire resume position is replaced, including the
         // row 9 that sampleGame() set.
         EXPECT_EQ(d.roomId, 100);
         EXPECT_EQ(d.saveTileX, 25);
         EXPECT_EQ(d.saveTileY, 36);
       }},
      {"resume tile",
       [](SAVE_DATA& d) {
         d.roomId = 105;
         d.saveTileX = 1 << 30;  // x 40 would not fit a 32-bit position
       },
       [](const SAVE_DATA& d) {
         EXPECT_EQ(d.roomId, 100);
         EXPECT_EQ(d.saveTileX, 25);
         EXPECT_EQ(d.saveTileY, 36);
       }},
      {"resume row", [](SAVE_DATA& d) { d.saveTileY = -1; }, [](const SAVE_DATA& d) { EXPECT_EQ(d.saveTileY, 36); }},
      {"chapter", [](SAVE_DATA& d) { d.observerChapter = 9; },
       [](const SAVE_DATA& d) { EXPECT_EQ(d.observerChapter, 0); }},
      {"stage", [](SAVE_DATA& d) { d.observerStage = 7; }, [](const SAVE_DATA& d) { EXPECT_EQ(d.observerStage, 0); }},
      {"name", [](SAVE_DATA& d) { std::memset(d.archiveName, 'A', sizeof d.archiveName); },
       [](const SAVE_DATA& d) { EXPECT_EQ(std::strlen(d.archiveName), 8u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SAVE_DATA d = sampleGame();
    c.forge(d);
    SAVE_DATA back;
    ASSERT_EQ(DecodeSaveSlotFile(EncodeSaveSlotFile(d, 8), back), kReadOk);
    c.check(back);
  }
  // A cleared slot stays as it was.
  SAVE_DATA cleared;
  // A cleared record has roomId -1, which is no room either, yet the repair must not turn it into
  // room 100.
  ClearSaveData(cleared);
  SAVE_DATA back;
  ASSERT_EQ(DecodeSaveSlotFile(EncodeSaveSlotFile(cleared, 8), back), kReadOk);
  EXPECT_EQ(back, cleared);
}

class SaveSlotIo : public ::testing::Test {
 protected:
  test::HeadlessPlatform platform_;
};

TEST_F(SaveSlotIo, WritesAreFreshEachTimeAndAFlippedByteLeavesTheSlotAlone) {
  SAVE_DATA d = sampleGame();
  ASSERT_TRUE(WriteSaveSlot(d, "save1.sav"));
  auto first = platform_.readFile("save1.sav");
  ASSERT_TRUE(WriteSaveSlot(d, "save1.sav"));
  auto second = platform_.readFile("save1.sav");
  ASSERT_EQ(first.size(), kSaveSlotFileSize);
  // Differing files for the same record show that the second write did not repeat the first one's
  // seed.
  EXPECT_NE(first, second);

  SAVE_DATA slot;
  ClearSaveData(slot);
  ASSERT_EQ(ReadSaveSlot(slot, "save1.sav"), kReadOk);
  EXPECT_EQ(slot, d);

  // Each round starts from the intact second file, so one flipped bit is the only damage. The
  // offsets include the first and the last byte.
  for (size_t at : {size_t{0}, size_t{3}, size_t{300}, kSaveSlotFileSize - 1}) {
    auto damaged = second;
    damaged[at] ^= 0x01;
    platform_.writeFile("save1.sav", damaged);
    ClearSaveData(slot);
    // Copied after clearing: a refused read must leave no partly decoded fields in the caller's
    // record.
    SAVE_DATA before = slot;
    EXPECT_EQ(ReadSaveSlot(slot, "save1.sav"), kReadDamaged) << at;
    EXPECT_EQ(slot, before) << at;
  }
  EXPECT_EQ(ReadSaveSlot(slot, "save2.sav"), kReadMissing);
}

}  // namespace
