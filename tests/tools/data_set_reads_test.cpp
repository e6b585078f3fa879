// The built stand-in set against what the program reads: every file is
// there and well formed, every room loads through the game's own map reader,
// and every rectangle the sprite table cuts lies inside its picture.
#include <gtest/gtest.h>

#include "tests/support/headless_graphics.h"
#include "tests/support/headless_platform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/map/map_data.h"
#include "core/map/map_file.h"
#include "core/map/map_hooks.h"
#include "core/resources/base_textures.h"
#include "core/resources/picture_container.h"
#include "core/resources/sound_effects.h"
#include "core/resources/sprite_table.h"
#include "core/resources/texture_slots.h"
#include "platform/files.h"
#include "tests/support/test_paths.h"
#include "tools/makedata/canvas.h"
#include "tools/makedata/data_build.h"
#include "tools/makedata/inspect.h"
#include "tools/makedata/music.h"
#include "tools/makedata/sheet_layout.h"

namespace makedata {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = fs::path(MORVETALNA_BUILD_DIR);
const fs::path kAssets = fs::path(MORVETALNA_SOURCE_DIR) / "assets";

std::vector<uint8_t> Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The rooms of the room table, and the extra battle map.
std::vector<int> RoomIds() {
  std::vector<int> ids;
  for (auto [first, last] : {std::pair{100, 120}, {200, 214}, {300, 321}, {400, 413}, {500, 522}, {700, 713}})
    for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

std::optional<MapFileRecord> ReadRoom(int id) {
  MapFileRecord room;
  if (ReadMapFile(Read(kBuild / "data/map" / (std::to_string(id) + ".maq")), room) != MapFileStatus::kOk)
    return std::nullopt;
  return room;
}

// The picture a start-up slot is loaded from, decoded.
std::optional<Canvas> SlotPicture(int slot) {
  for (const BaseTexture& t : BaseTextures()) {
    if (t.slot != slot) continue;
    const auto bytes = Read(kBuild / t.path);
    if (fs::path(t.path).extension() != ".spd") return DecodePng(bytes);
    const auto png = UnpackPictureContainer(bytes);
    return png ? DecodePng(*png) : std::nullopt;
  }
  return std::nullopt;
}

std::vector<std::string> FilesTheProgramReads() {
  std::vector<std::string> paths = {"data/pic/font.png", "data/map/l3.lbd"};
  for (const BaseTexture& t : BaseTextures()) paths.push_back(t.path);
  for (const SoundEffect& e : SoundEffects()) paths.push_back(e.path);
  for (const std::string& name : ReadNameList(kAssets / "story_names.txt")) {
    paths.push_back("data/story/" + name);
    paths.push_back("data/story_e/" + name);
  }
  std::ifstream music(kAssets / "music.txt");
  const auto tracks = ParseMusicList(std::string(std::istreambuf_iterator<char>(music), {}));
  for (const MusicTrack& t : tracks.value_or(std::vector<MusicTrack>{})) paths.push_back("data/bgm/" + t.name);
  // Chip sets 7 and 8 are loaded by events, bg11/bg11b by chip set 10, bg13 by a boss.
  std::set<int> chipSets = {7, 8};
  for (int id : RoomIds()) {
    paths.push_back("data/map/" + std::to_string(id) + ".maq");
    if (auto room = ReadRoom(id)) chipSets.insert(room->chipSet);
  }
  for (int set : chipSets) {
    paths.push_back("data/pic/chip" + std::to_string(set) + ".png");
    paths.push_back("data/pic/bg" + std::to_string(set) + ".png");
  }
  for (const char* name : {"bg11.png", "bg11b.png", "bg13.png"}) paths.push_back(std::string("data/pic/") + name);
  return paths;
}

TEST(DataSetReads, EveryFileTheProgramReadsIsThereAndWellFormed) {
  ASSERT_TRUE(fs::is_directory(kBuild / "data")) << "build the morv_data target first";
  const auto paths = FilesTheProgramReads();
  EXPECT_GT(paths.size(), 450u);
  for (const std::string& path : paths) {
    const fs::path file = kBuild / path;
    ASSERT_TRUE(fs::exists(file)) << path;
    std::string message;
    // The reach rule has its own test (reach_rule_test.cpp): here only the formats.
    EXPECT_TRUE(CheckFile(file.string(), Read(file), message, makedata::MapCheck::kStanding))
        << path << ": " << message;
  }
}

// Checking a map holds it to every way into its room. Room 102 with the
// floor gone under (11, 21), where the door of room 100 lands: that door, and
// no other way in, is named.
TEST(DataSetReads, AMapWhereADoorLandsInMidAirIsRefused) {
  std::optional<MapFileRecord> room = ReadRoom(102);
  ASSERT_TRUE(room);
  std::string message;
  ASSERT_TRUE(CheckFile("102.maq", WriteMapFile(*room, {}), message)) << message;
  for (int column = 10; column <= 12; ++column) room->cells[static_cast<size_t>(22 * room->columns + column)] = {};
  EXPECT_FALSE(CheckFile("data/map/102.maq", WriteMapFile(*room, {}), message));
  EXPECT_NE(message.find("door of room 100 at (62, 47) into room 102 at (11, 21): no floor under him in row 22"),
            std::string::npos)
      << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  // Under another name it is only a well-formed map.
  EXPECT_TRUE(CheckFile("copy.maq", WriteMapFile(*room, {}), message)) << message;
}

// One case per hundred of room ids, so the rooms load side by side and a slow
// (sanitized, loaded) machine does not run them all inside one time limit.
class EveryRoomLoads : public testing::TestWithParam<int> {};

TEST_P(EveryRoomLoads, ThroughTheGameMapReader) {
  // The real loader, pictures included, on the headless device.
  test::HeadlessPlatform env;
  test::HeadlessGraphics graphics;
  ASSERT_TRUE(graphics.ok());
  ResetMapHooks();
  const fs::path oldRoot = platform::files::root();
  platform::files::setRoot(kBuild);
  int loaded = 0;
  for (int id : RoomIds()) {
    if (id / 100 != GetParam()) continue;
    ++loaded;
    gameMap.loadedChipSet = -1;
    ASSERT_TRUE(gameMap.LoadRoom(id)) << "room " << id;
    EXPECT_GE(gameMap.columns, 1) << id;
    // The reader refuses more; a room exactly at the limit would still load.
    EXPECT_LE(gameMap.frontCount, kMapChipCapacity) << id;
    EXPECT_LE(gameMap.backCount, kMapChipCapacity) << id;
    if (id >= 700) {
      EXPECT_EQ(gameMap.loadedChipSet, 10) << "final area " << id;
    }
  }
  EXPECT_GT(loaded, 0) << "no room in the " << GetParam() << "00s";
  platform::files::setRoot(oldRoot);
}

INSTANTIATE_TEST_SUITE_P(DataSetReads, EveryRoomLoads, testing::Values(1, 2, 3, 4, 5, 7));

TEST(DataSetReads, EveryDefinitionLiesInsideItsPictureAndShowsSomething) {
  std::map<int, Canvas> pictures;
  for (const BaseTexture& t : BaseTextures()) {
    auto picture = SlotPicture(t.slot);
    ASSERT_TRUE(picture) << t.path;
    const auto size = SheetSizeOf(t.slot);
    ASSERT_TRUE(size) << t.path;
    EXPECT_EQ(picture->width, size->width) << t.path;
    EXPECT_EQ(picture->height, size->height) << t.path;
    pictures.emplace(t.slot, std::move(*picture));
  }
  auto opaquePixels = [](const Canvas& c, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += c.pixels[(static_cast<size_t>(j) * c.width + i) * 4 + 3] > 0;
    return n;
  };
  auto check = [&](int index, int slot, int x, int y, int w, int h, bool mustShow) {
    auto it = pictures.find(slot);
    ASSERT_NE(it, pictures.end()) << "definition " << index << " cuts slot " << slot;
    const Canvas& c = it->second;
    ASSERT_TRUE(x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= c.width && y + h <= c.height)
        << "definition " << index << " (" << x << ", " << y << ", " << w << " x " << h << ") in slot " << slot;
    if (mustShow && w > 0 && h > 0) {
      EXPECT_GT(opaquePixels(c, x, y, w, h), 0) << "definition " << index;
    }
  };
  for (const SpriteTableRow& row : StartupSpriteTable())
    for (int k = 0; k < row.count; ++k) {
      const SpriteTableEntry e = SpriteTableRowEntry(row, k);
      if (e.slot == kSlotScreenCopy) continue;  // a render target, not a file
      check(e.index, e.slot, e.x, e.y, e.w, e.h, true);
    }
  for (const SheetRect& r : RunTimeCuts()) check(0, r.slot, r.x, r.y, r.w, r.h, true);
  // The white cell is tinted by colour: it must be white through and through.
  const Canvas& common = pictures.at(kSlotCommon);
  for (const SpriteTableRow& row : StartupSpriteTable()) {
    if (row.index != 348) continue;
    for (int j = row.y; j < row.y + row.h; ++j)
      for (int i = row.x; i < row.x + row.w; ++i)
        for (int ch = 0; ch < 4; ++ch) {
          EXPECT_EQ(common.pixels[(static_cast<size_t>(j) * common.width + i) * 4 + ch], 255) << i << ", " << j;
        }
  }
  // Chip cells against every chip picture.
  for (int set = 1; set <= 10; ++set) {
    auto chips = DecodePng(Read(kBuild / "data/pic" / ("chip" + std::to_string(set) + ".png")));
    ASSERT_TRUE(chips) << set;
    for (int k = 0; k < kChipCellRow.count; ++k) {
      const SpriteTableEntry e = SpriteTableRowEntry(kChipCellRow, k);
      EXPECT_LE(e.x + e.w, chips->width) << "chip " << e.index;
      EXPECT_LE(e.y + e.h, chips->height) << "chip " << e.index;
    }
  }
}

TEST(DataSetReads, ColourKindsAreToldApart) {
  std::set<std::tuple<int, int, int>> colours;
  for (int kind = 0; kind < 8; ++kind) {
    const Rgba c = FamilyColour(Family::kParticle, kind);
    colours.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(colours.size(), 8u);
  // Each family index is drawn in its own kind's colour.
  for (int first : {302, 327, 336})
    for (int kind = 0; kind < 8; ++kind) {
      auto style = StyleOfDefinition(first + kind);
      ASSERT_TRUE(style) << first + kind;
      EXPECT_EQ(style->colourKind, kind) << first + kind;
    }
}

}  // namespace
}  // namespace makedata
