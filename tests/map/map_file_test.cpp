/*
 * Checks the map file format both ways: a 50-byte key, then a body scrambled with it that holds a
 * 64-byte header and four bytes per cell. Good rooms are written, unscrambled, parsed and
 * compared. BadMaps builds one list of damaged files that two tests share: one runs them through
 * UnscrambleMapFile and ParseMapBody and compares the status, the other through LoadRoom, which
 * must refuse them and leave the loaded room as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "core/map/map_data.h"
#include "core/map/map_file.h"
#include "tests/support/headless_platform.h"
#include "tests/support/map_fixture.h"

namespace {

using maptest::CellAt;
using maptest::EmptyRoom;

// A fixed key without repeated bytes: 11, 48, 85 and so on, modulo 256. Separate calls give the
// same key, which the tests rely on when they scramble twice.
std::array<uint8_t, kMapKeySize> TestKey() {
  std::array<uint8_t, kMapKeySize> key;
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 37 + 11);
  return key;
}

TEST(MapFile, KeyIsSteppedBeforeTheFirstByte) {
  std::array<uint8_t, kMapKeySize> key{};
  key[0] = 1;
  key[1] = 2;
  // Zeros come out as the bare key stream, so the expected bytes can be worked out by hand. 101
  // bytes take two full keys and the first byte of a third step.
  std::vector<uint8_t> body(101, 0);
  ScrambleMapBody(key, body);
  // First step: K0 = 1 + 2, K1 = 2 + 0, K49 = 0 + 1 (from the old K0).
  EXPECT_EQ(body[0], 3);
  EXPECT_EQ(body[1], 2);
  EXPECT_EQ(body[2], 0);
  EXPECT_EQ(body[49], 1);
  // Second step at byte 50: K0 = 3 + 2, K48 = 0 + 1, K49 = 1 + 3.
  EXPECT_EQ(body[50], 5);
  EXPECT_EQ(body[98], 1);
  EXPECT_EQ(body[99], 4);
  // Third step at byte 100: K0 = 5 + 2.
  EXPECT_EQ(body[100], 7);
}

TEST(MapFile, ScramblingTwiceGivesTheBodyBack) {
  // 237 is four keys of 50 and a rest of 37, so a last stretch shorter than the key is covered
  // too.
  std::vector<uint8_t> body(237);
  std::iota(body.begin(), body.end(), uint8_t{9});
  const std::vector<uint8_t> original = body;
  ScrambleMapBody(TestKey(), body);
  EXPECT_NE(body, original);
  ScrambleMapBody(TestKey(), body);
  EXPECT_EQ(body, original);
}

TEST(MapFile, WrittenMapsReadBack) {
  MapFileRecord room = EmptyRoom(3, 2, 7);
  CellAt(room, 0, 0) = {12, 0, 0, 0};
  CellAt(room, 1, 0) = {0, 34, 4, 0};
  CellAt(room, 2, 1) = {255, 255, 26, 98};
  CellAt(room, 0, 1) = {0, 0, 1, 92};
  const std::vector<uint8_t> file = WriteMapFile(room, TestKey());
  // 50 key bytes, 64 of header and 4 for each of the 3 x 2 cells: 138 in all.
  ASSERT_EQ(file.size(), kMapKeySize + 64 + 4 * 6);

  // The caller supplies a buffer of the full body limit. length tells how much of it was filled,
  // and just that part is parsed, so the zeros behind it are not taken for cells.
  std::vector<uint8_t> body(kMapBodyLimit);
  int32_t length = 0;
  ASSERT_EQ(UnscrambleMapFile(file, body, length), MapFileStatus::kOk);
  EXPECT_EQ(length, 64 + 24);
  MapBodyView view;
  ASSERT_EQ(ParseMapBody(std::span(body).first(static_cast<size_t>(length)), view), MapFileStatus::kOk);
  const MapFileRecord back = ToMapRecord(view);
  EXPECT_EQ(back.columns, 3);
  EXPECT_EQ(back.rows, 2);
  EXPECT_EQ(back.chipSet, 7);
  ASSERT_EQ(back.cells.size(), room.cells.size());
  for (size_t i = 0; i < room.cells.size(); ++i) {
    EXPECT_EQ(back.cells[i].back, room.cells[i].back) << i;
    EXPECT_EQ(back.cells[i].front, room.cells[i].front) << i;
    EXPECT_EQ(back.cells[i].type, room.cells[i].type) << i;
    EXPECT_EQ(back.cells[i].object, room.cells[i].object) << i;
  }
}

// A file made from a good room, then damaged.
struct BadMap {
  std::string name;
  std::vector<uint8_t> file;
  // The first failure expected, from unscrambling or, if that passes, from parsing.
  MapFileStatus status;
};

// The body is taken by value because ScrambleMapBody works in place. Its contents are not checked,
// so broken bodies get through to the reader.
std::vector<uint8_t> FileOfBody(std::vector<uint8_t> body) {
  const auto key = TestKey();
  ScrambleMapBody(key, body);
  // Sized once and filled in place: growing it by an insert after the key
  // gives GCC's -Warray-bounds a false alarm in an optimised build.
  std::vector<uint8_t> file(kMapKeySize + body.size());
  std::copy(key.begin(), key.end(), file.begin());
  std::copy(body.begin(), body.end(), file.begin() + kMapKeySize);
  return file;
}

std::vector<uint8_t> BodyWithSize(int32_t columns, int32_t rows) {
  MapFileRecord room = EmptyRoom(1, 1);
  std::vector<uint8_t> body = WriteMapBody(room);
  // Enough bytes for 128 x 128 cells, so that a refusal comes from the size fields and not from
  // missing cells.
  body.resize(64 + 4 * 128 * 128);
  for (int k = 0; k < 4; ++k) {
    // Little-endian, columns in bytes 0 to 3 and rows in 4 to 7. Going through unsigned keeps the
    // shift plain for negative sizes: -64 is 0xFFFFFFC0 and is stored as C0 FF FF FF.
    body[k] = static_cast<uint8_t>(static_cast<uint32_t>(columns) >> (8 * k));
    body[4 + k] = static_cast<uint8_t>(static_cast<uint32_t>(rows) >> (8 * k));
  }
  return body;
}

std::vector<BadMap> BadMaps() {
  std::vector<BadMap> bad;
  bad.push_back({"empty file", {}, MapFileStatus::kTooShort});
  bad.push_back({"key cut short", std::vector<uint8_t>(49, 1), MapFileStatus::kTooShort});
  bad.push_back({"key only", std::vector<uint8_t>(50, 1), MapFileStatus::kBadSize});
  bad.push_back({"header cut short", std::vector<uint8_t>(50 + 63, 1), MapFileStatus::kBadSize});
  bad.push_back({"body over the limit", std::vector<uint8_t>(50 + 81921, 0), MapFileStatus::kTooLong});
  bad.push_back({"0 columns", FileOfBody(BodyWithSize(0, 4)), MapFileStatus::kBadSize});
  bad.push_back({"129 columns", FileOfBody(BodyWithSize(129, 4)), MapFileStatus::kBadSize});
  bad.push_back({"negative columns", FileOfBody(BodyWithSize(-64, 4)), MapFileStatus::kBadSize});
  bad.push_back({"0 rows", FileOfBody(BodyWithSize(4, 0)), MapFileStatus::kBadSize});
  bad.push_back({"129 rows", FileOfBody(BodyWithSize(4, 129)), MapFileStatus::kBadSize});
  // 4 * 0x40000000 is 2 to the 32nd, which wraps to 0 in 32 bits. A check of the cell count alone
  // could let it through, so the rows have to be tested by themselves.
  bad.push_back({"huge rows", FileOfBody(BodyWithSize(4, 0x40000000)), MapFileStatus::kBadSize});

  // 5 x 3 cells need 64 + 60 = 124 bytes. 123 are left, under a header whose size is valid.
  std::vector<uint8_t> cut = WriteMapBody(EmptyRoom(5, 3));
  cut.pop_back();
  bad.push_back({"last cell cut short", FileOfBody(cut), MapFileStatus::kMissingCells});

  // 128 x 32 is 4096 cells, enough to hold 4001 chips while both sides stay within 128.
  MapFileRecord backs = EmptyRoom(128, 32);
  for (int32_t i = 0; i < 4001; ++i) backs.cells[static_cast<size_t>(i)].back = 1;
  bad.push_back({"4001 back chips", WriteMapFile(backs, TestKey()), MapFileStatus::kTooManyChips});

  MapFileRecord fronts = EmptyRoom(128, 32);
  for (int32_t i = 0; i < 4000; ++i) fronts.cells[static_cast<size_t>(i)].front = 1;
  fronts.cells[4000].type = 1;  // an invisible chip counts as well
  bad.push_back({"4001 front chips", WriteMapFile(fronts, TestKey()), MapFileStatus::kTooManyChips});
  return bad;
}

TEST(MapFile, DamagedMapsAreRefused) {
  for (const BadMap& bad : BadMaps()) {
    std::vector<uint8_t> body(kMapBodyLimit);
    int32_t length = 0;
    MapFileStatus status = UnscrambleMapFile(bad.file, body, length);
    if (status == MapFileStatus::kOk) {
      MapBodyView view;
      status = ParseMapBody(std::span(body).first(static_cast<size_t>(length)), view);
    }
    EXPECT_EQ(status, bad.status) << bad.name;
  }
}

TEST(MapFile, LimitsThemselvesAreAccepted) {
  MapFileRecord full = EmptyRoom(128, 128);
  // One chip less per layer than the 4001 that are refused. The front chips here have a type but
  // no picture and sit in cells 5000 to 8999.
  for (int32_t i = 0; i < 4000; ++i) {
    full.cells[static_cast<size_t>(i)].back = 1;
    full.cells[static_cast<size_t>(i) + 5000].type = 14;
  }
  std::vector<uint8_t> body = WriteMapBody(full);
  body.resize(kMapBodyLimit);  // trailing bytes past the cells are allowed
  std::vector<uint8_t> out(kMapBodyLimit);
  int32_t length = 0;
  ASSERT_EQ(UnscrambleMapFile(FileOfBody(body), out, length), MapFileStatus::kOk);
  // The length is that of the whole body, not the 64 + 65536 bytes that the header and cells take
  // up.
  EXPECT_EQ(length, kMapBodyLimit);
  MapBodyView view;
  EXPECT_EQ(ParseMapBody(std::span(out).first(static_cast<size_t>(length)), view), MapFileStatus::kOk);
  EXPECT_EQ(view.columns, 128);
  EXPECT_EQ(view.rows, 128);
}

TEST(MapFile, LoadRoomRefusesDamagedFilesAndKeepsTheRoom) {
  test::HeadlessPlatform env;
  maptest::RecordedHooks hooks;
  auto map = std::make_unique<MAP_DATA>();
  MapFileRecord good = EmptyRoom(4, 2, 3);
  CellAt(good, 1, 1) = {5, 6, 1, 0};
  env.writeFile("data/map/100.maq", WriteMapFile(good, TestKey()));
  ASSERT_TRUE(map->LoadRoom(100));
  ASSERT_EQ(map->frontCount, 1);

  EXPECT_FALSE(map->LoadRoom(101)) << "missing file";
  // The good room stays loaded through the loop, so a refusal that had already changed part of the
  // map would show in the checks below.
  for (const BadMap& bad : BadMaps()) {
    env.writeFile("data/map/102.maq", bad.file);
    EXPECT_FALSE(map->LoadRoom(102)) << bad.name;
    EXPECT_EQ(map->columns, 4) << bad.name;
    EXPECT_EQ(map->frontCount, 1) << bad.name;
    // The grid has 128 entries per row whatever the room's width, so cell (1, 1) is at 129. It
    // holds 0, the index of the one front chip.
    EXPECT_EQ(map->grid[1 * 128 + 1], 0) << bad.name;
  }
}

}  // namespace
