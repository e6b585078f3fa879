/*
 * Holds the room text parser, and the room sources under assets, to what the rest of the program
 * needs. Short inline sources go through ParseRoomText to be read cell by cell and written back,
 * or to be refused with a reason. The asset tests then load the real rooms through ReadAsset and
 * judge their cells with Solid and Open, so an edit to a room's text alone can fail them.
 */
#include "tools/makedata/room_text.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace makedata {
namespace {

// A path that cannot be opened gives an empty string rather than an error here, so callers learn
// of it only from the parse.
std::string ReadAsset(const std::string& path) {
  std::ifstream in(std::string(MORVETALNA_SOURCE_DIR) + "/assets/" + path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Solid(const RoomCell& c) { return c.type == 1 || c.type == 14 || c.type == 3; }
// The back chip and the object do not count: a cell can show a background or hold an object and
// still be open.
bool Open(const RoomCell& c) { return c.front == 0 && c.type == 0; }

TEST(RoomText, ParsesHeaderLegendAndCells) {
  const char* text =
      "# a small room\n"
      "columns 4\nrows 3\nchipset 2\n"
      "legend Q back=41 front=12 type=1 object=90\n"
      "map\n"
      "..c.\n"
      "#.Q.\n"
      "====\n";
  std::string why;
  auto map = ParseRoomText(text, &why);
  ASSERT_TRUE(map) << why;
  EXPECT_EQ(map->columns, 4);
  EXPECT_EQ(map->rows, 3);
  EXPECT_EQ(map->chipSet, 2);
  EXPECT_EQ(map->At(2, 0).object, 90);
  EXPECT_EQ(map->At(0, 1).type, 1);
  // Word packs the cell one byte per field, from the lowest: back 41, front 12, type 1, object 90.
  EXPECT_EQ(map->At(2, 1).Word(), 41u | (12u << 8) | (1u << 16) | (90u << 24));
  EXPECT_TRUE(Open(map->At(1, 1)));
  // The round trip compares packed cells, not text, so FormatRoomText may choose its own legend
  // characters and layout.
  auto again = ParseRoomText(FormatRoomText(*map));
  ASSERT_TRUE(again);
  for (size_t i = 0; i < map->cells.size(); ++i) EXPECT_EQ(again->cells[i].Word(), map->cells[i].Word()) << i;
}

TEST(RoomText, RefusesMalformedSources) {
  struct Case {
    const char* what;
    std::string text;
  };
  // A valid header for a 3 by 2 grid. The legend cases add two good rows to it, so that only their
  // legend line is at fault; front=300 does not fit the one byte a cell has for it.
  const std::string head = "columns 3\nrows 2\nchipset 1\nmap\n";
  const Case cases[] = {
      {"row too short", head + "...\n..\n"},
      {"too few rows", head + "...\n"},
      {"too many rows", head + "...\n...\n...\n"},
      {"unknown character", head + "...\n.Y.\n"},
      {"no map", "columns 3\nrows 2\nchipset 1\n"},
      {"no chip set", "columns 3\nrows 2\nmap\n...\n...\n"},
      {"zero columns", "columns 0\nrows 2\nchipset 1\nmap\n"},
      {"129 rows", "columns 3\nrows 129\nchipset 1\nmap\n"},
      {"unknown keyword", "colums 3\n"},
      {"legend value out of range", "legend Y front=300\n" + head + "...\n...\n"},
      {"legend field unknown", "legend Y colour=3\n" + head + "...\n...\n"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ParseRoomText(c.text, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(RoomText, RefusesMoreThan4000ChipsInALayer) {
  std::string text = "columns 64\nrows 63\nchipset 1\nmap\n";
  // The rows match the declared size, and 64 x 63 = 4032 chips. Looking for "4000" in the reason
  // makes sure the layer limit refused it and not some other rule.
  for (int r = 0; r < 63; ++r) text += std::string(64, '#') + "\n";
  std::string why;
  EXPECT_FALSE(ParseRoomText(text, &why));
  EXPECT_NE(why.find("4000"), std::string::npos);
}

// The 108 rooms of the room table and the extra battle map.
std::vector<int> RoomIds() {
  std::vector<int> ids;
  // Both ends of each range count: 21 + 15 + 22 + 14 + 23 + 14 = 109 ids.
  for (auto [first, last] : {std::pair{100, 120}, {200, 214}, {300, 321}, {400, 413}, {500, 522}, {700, 713}})
    for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

TEST(RoomAssets, EveryRoomParsesWithAFloorToStandOn) {
  ASSERT_EQ(RoomIds().size(), 109u);
  for (int id : RoomIds()) {
    std::string why;
    auto map = ParseRoomText(ReadAsset("rooms/" + std::to_string(id) + ".txt"), &why);
    ASSERT_TRUE(map) << id << ": " << why;
    bool floor = false;
    for (int c = 0; c < map->columns; ++c) floor |= Solid(map->At(c, map->rows - 1));
    EXPECT_TRUE(floor) << id;
    // Comparing the two conditions holds both ways: rooms from 700 up must use chip set 10, and no
    // room below may.
    EXPECT_EQ(map->chipSet == 10, id >= 700) << id;
  }
}

TEST(RoomAssets, KeepTheGeometryTheRoomsRelyOn) {
  auto load = [](int id) { return *ParseRoomText(ReadAsset("rooms/" + std::to_string(id) + ".txt")); };
  const std::pair<int, int> exactColumns[] = {{117, 36}, {214, 36}, {407, 48}, {504, 36}, {703, 128}};
  for (auto [id, columns] : exactColumns) EXPECT_EQ(load(id).columns, columns) << id;

  const RoomMap r100 = load(100);
  EXPECT_GE(r100.columns, 26);
  EXPECT_GE(r100.rows, 48);
  // Two open cells above a solid one. A new game starts in this room with saveTileY 36, as the
  // save dump test shows, so row 36 must stay free with its floor at 37.
  EXPECT_TRUE(Open(r100.At(25, 36)));
  EXPECT_TRUE(Open(r100.At(25, 35)));
  EXPECT_TRUE(Solid(r100.At(25, 37)));

  // Door and arrival tiles: open, with a floor right under them.
  const std::tuple<int, int, int> stands[] = {{103, 0, 22}, {504, 0, 16},  {504, 18, 16}, {700, 8, 5},
                                              {700, 5, 5},  {313, 11, 13}, {313, 35, 13}, {320, 25, 4}};
  for (auto [id, x, y] : stands) {
    const RoomMap m = load(id);
    EXPECT_TRUE(Open(m.At(x, y))) << id;
    EXPECT_TRUE(Solid(m.At(x, y + 1))) << id;
  }
  EXPECT_NE(load(515).chipSet, load(514).chipSet);

  // Collapse rooms drop debris from solid chips over open cells above the
  // lowest solid row.
  for (int id : {100, 102, 103, 104, 105, 106, 201, 313, 409, 518, 519, 520, 521}) {
    const RoomMap m = load(id);
    bool overhang = false;
    // Stopping at r + 2 keeps the open cell off the bottom row: with 48 rows the last pair tried
    // is rows 45 and 46.
    for (int r = 0; r + 2 < m.rows; ++r)
      for (int c = 0; c < m.columns; ++c) overhang |= Solid(m.At(c, r)) && Open(m.At(c, r + 1));
    EXPECT_TRUE(overhang) << id;
  }
}

}  // namespace
}  // namespace makedata
