// Room maps compiled by the data tool, and what `check` and `dump` make of them.
#include "tools/makedata/room_map_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"
#include "tools/makedata/inspect.h"

namespace makedata {
namespace {

RoomMap SmallRoom() {
  const char* text =
      "columns 5\nrows 4\nchipset 3\n"
      "legend Q back=41 front=12 type=1 object=90\n"
      "map\n"
      "..c..\n"
      "#.Q.B\n"
      ":!o-^\n"
      "=====\n";
  std::string why;
  auto map = ParseRoomText(text, &why);
  EXPECT_TRUE(map) << why;
  return map.value_or(RoomMap{});
}

// The body as the game's scrambler leaves it: every key byte plus its right
// neighbour at bytes 0, 50, 100, ..., then XOR.
std::vector<uint8_t> Unscramble(const std::vector<uint8_t>& file) {
  std::vector<uint8_t> key(file.begin(), file.begin() + kMapKeySize);
  std::vector<uint8_t> body(file.begin() + kMapKeySize, file.end());
  for (size_t i = 0; i < body.size(); ++i) {
    if (i % kMapKeySize == 0) {
      const uint8_t first = key[0];
      for (size_t k = 0; k + 1 < kMapKeySize; ++k) key[k] = static_cast<uint8_t>(key[k] + key[k + 1]);
      key[kMapKeySize - 1] = static_cast<uint8_t>(key[kMapKeySize - 1] + first);
    }
    body[i] ^= key[i % kMapKeySize];
  }
  return body;
}

TEST(RoomMapFile, CompiledRoomHoldsItsCellsUnderTheSteppedKey) {
  const RoomMap room = SmallRoom();
  const auto file = CompileRoomMap(117, room);
  const auto key = RoomMapKey(117);
  ASSERT_EQ(file.size(), kMapKeySize + kMapCellsOffset + 4u * 20u);
  EXPECT_TRUE(std::equal(key.begin(), key.end(), file.begin()));
  EXPECT_NE(key, RoomMapKey(118));

  const auto body = Unscramble(file);
  EXPECT_EQ(body[0], 5);  // columns, little-endian
  EXPECT_EQ(body[4], 4);  // rows
  EXPECT_EQ(body[8], 3);  // chip set
  for (size_t i = 12; i < kMapCellsOffset; ++i) EXPECT_EQ(body[i], 0) << "unused byte " << i;
  for (int r = 0; r < room.rows; ++r)
    for (int c = 0; c < room.columns; ++c) {
      const size_t at = kMapCellsOffset + 4 * static_cast<size_t>(r * room.columns + c);
      const RoomCell& cell = room.At(c, r);
      EXPECT_EQ(body[at], cell.back);
      EXPECT_EQ(body[at + 1], cell.front);
      EXPECT_EQ(body[at + 2], cell.type);
      EXPECT_EQ(body[at + 3], cell.object);
    }
}

TEST(RoomMapFile, DumpGivesTheSourceBack) {
  const RoomMap room = SmallRoom();
  const auto file = CompileRoomMap(300, room);
  std::string message;
  // Named for no room, it is held to no room's ways in.
  ASSERT_TRUE(CheckFile("data/map/small.maq", file, message)) << message;
  EXPECT_EQ(message, "room map 5 x 4, chip set 3, 10 front and 4 back chips");

  std::string text;
  ASSERT_TRUE(DumpFile("300.MAQ", file, text));
  const auto source = text.find("columns");
  ASSERT_NE(source, std::string::npos) << text;
  std::string why;
  auto again = ParseRoomText(text.substr(source), &why);
  ASSERT_TRUE(again) << why;
  EXPECT_EQ(again->chipSet, 3);
  ASSERT_EQ(again->cells.size(), room.cells.size());
  for (size_t i = 0; i < room.cells.size(); ++i) EXPECT_EQ(again->cells[i].Word(), room.cells[i].Word()) << i;
}

TEST(RoomMapFile, DamagedFilesAreRefused) {
  const RoomMap room = SmallRoom();
  const auto good = CompileRoomMap(100, room);
  // A header field rewritten under the scramble: XOR in the difference.
  auto withHeaderByte = [&](size_t at, uint8_t value) {
    auto file = good;
    const auto plain = Unscramble(good);
    file[kMapKeySize + at] ^= static_cast<uint8_t>(plain[at] ^ value);
    return file;
  };
  RoomMap crowded{64, 64, 1, std::vector<RoomCell>(64 * 64, RoomCell{0, 11, 1, 0})};
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  const Case cases[] = {
      {"shorter than its key", std::vector<uint8_t>(good.begin(), good.begin() + 49)},
      {"last cell cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + kMapKeySize + 8)},
      {"no columns", withHeaderByte(0, 0)},
      {"129 rows", withHeaderByte(4, 129)},
      {"more than 4000 front chips", CompileRoomMap(1, crowded)},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_FALSE(CheckFile("1.maq", c.file, message)) << c.what;
    EXPECT_NE(message.find("room map:"), std::string::npos) << c.what << ": " << message;
    std::string text;
    EXPECT_FALSE(DumpFile("1.maq", c.file, text)) << c.what;
  }
}

// A map of 4 x 3 tiles named for room 100, the start room: a seed of the data
// tool's fuzz target, on which the check once ran past the fuzzer's time
// limit (it had every room of the game built to find the ways into this
// one). Held to the ways into room 100 and to the room's own doors, none of
// which it can hold, it is refused with each of them named.
TEST(RoomMapFile, ATinyMapOfTheStartRoomIsHeldToItsWaysIn) {
  std::ifstream in(std::filesystem::path(MORVETALNA_SOURCE_DIR) / "tests/fuzz/corpus/data_tool_fuzz/maq",
                   std::ios::binary);
  const std::vector<uint8_t> input{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(input.size(), 163u);
  const std::span file = std::span(input).subspan(1);  // byte 0 is the target's choice of name
  std::string message;
  EXPECT_FALSE(CheckFile("data/map/100.maq", file, message));
  EXPECT_EQ(message.rfind("room map 4 x 3, chip set 1, 10 front and 6 back chips; where the player cannot stand:", 0),
            0u)
      << message;
  for (const char* way : {"new game's start in room 100 at", "into room 100 at", "door of room 100 at"})
    EXPECT_NE(message.find(way), std::string::npos) << way << "\n" << message;
  EXPECT_EQ(message.find("into room 101"), std::string::npos) << message;
}

}  // namespace
}  // namespace makedata
