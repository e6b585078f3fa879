// The stand-in data set the build makes in the build tree.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/support/test_paths.h"
#include "tools/makedata/canvas.h"
#include "tools/makedata/data_build.h"
#include "tools/makedata/effects.h"
#include "tools/makedata/inspect.h"
#include "tools/makedata/music.h"
#include "tools/makedata/story_build.h"

namespace makedata {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(MORVETALNA_BUILD_DIR) / "data";
const fs::path kAssets = fs::path(MORVETALNA_SOURCE_DIR) / "assets";

std::vector<uint8_t> Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DataSet, EveryFilePassesCheckAndTheSetIsSmall) {
  ASSERT_TRUE(fs::is_directory(kData)) << "build the morv_data target first";
  uintmax_t total = 0;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kData)) {
    // The build's stamp and the tool's list of what it made are no data files.
    if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
    ++files;
    total += entry.file_size();
    std::string message;
    // The reach rule has its own test (reach_rule_test.cpp): here only the formats.
    EXPECT_TRUE(CheckFile(entry.path().string(), Read(entry.path()), message, makedata::MapCheck::kStanding))
        << entry.path() << ": " << message;
  }
  EXPECT_GT(files, 400);
  EXPECT_LT(total, 30u * 1024 * 1024);
}

TEST(DataSet, HoldsTheStartUpPicturesAndChipSets) {
  const std::tuple<const char*, int, int> pictures[] = {
      {"pic/font.png", 128, 256},  {"pic/title.png", 1024, 1024}, {"pic/enemy.png", 1024, 2048},
      {"pic/chip1.png", 400, 400}, {"pic/chip10.png", 400, 400},  {"pic/bg7.png", 1024, 1024},
      {"pic/bg8.png", 1024, 1024}, {"pic/bg11.png", 1024, 1024},  {"pic/bg13.png", 1024, 1024}};
  for (auto [name, w, h] : pictures) {
    auto c = DecodePng(Read(kData / name));
    ASSERT_TRUE(c) << name;
    EXPECT_EQ(c->width, w) << name;
    EXPECT_EQ(c->height, h) << name;
  }
  for (const char* name :
       {"pic/char.png", "pic/mshot2.png", "pic/face.png", "pic/bg11b.png", "pic/common.spd", "pic/ed1.spd",
        "pic/ed6.spd", "pic/ed6b.spd", "pic/ed6c.spd", "pic/ed6d.spd", "gallery/0.spd", "gallery/30.spd", "map/l3.lbd"})
    EXPECT_TRUE(fs::exists(kData / name)) << name;
}

TEST(DataSet, EveryStoryScriptIsThereInBothLanguages) {
  const auto names = ReadNameList(kAssets / "story_names.txt");
  ASSERT_GT(names.size(), 150u);
  for (const auto& name : names)
    for (const char* folder : {"story", "story_e"}) {
      const fs::path p = kData / folder / name;
      ASSERT_TRUE(fs::exists(p)) << p;
      std::string message;
      EXPECT_TRUE(CheckFile(p.string(), Read(p), message)) << p << ": " << message;
    }
}

// What the player reads: no script's tag ("[b52]") left in a line, no
// provisional line, no mark set before the first line to choose the masking
// key, and no two scripts of one language with the same text (a scene that
// plays two of them would say its lines twice).
TEST(DataSet, EveryStoryScriptReadsAsItsOwnTalk) {
  // A tag: "[", one or more of a-z and 0-9, "]".
  auto showsTag = [](const std::string& text) {
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
      size_t end = open + 1;
      while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= '0' && text[end] <= '9')))
        ++end;
      if (end > open + 1 && end < text.size() && text[end] == ']') return true;
    }
    return false;
  };
  auto startsWithMark = [](const std::string& name, const std::string& text) {
    // The first line shown: a record's title, else the first block's text.
    const std::string first = name[0] == 'i' ? text : text.substr(std::min(text.size(), size_t{2}));
    for (const char* mark : {"(…)", "「…」", "─◆─"})
      if (first.starts_with(mark)) return true;
    const size_t close = first.find('>');
    return first.starts_with('<') && close != std::string::npos && close > 1 &&
           std::all_of(first.begin() + 1, first.begin() + static_cast<std::ptrdiff_t>(close),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  for (const char* folder : {"story", "story_e"}) {
    std::map<std::string, std::string> firstWithText;
    for (const auto& name : ReadNameList(kAssets / "story_names.txt")) {
      std::string why;
      const auto text = DecodeStoryScript(name, Read(kData / folder / name), &why);
      ASSERT_TRUE(text) << folder << "/" << name << ": " << why;
      const std::string utf8 = Utf16ToUtf8(*text);
      EXPECT_FALSE(showsTag(utf8)) << folder << "/" << name << " shows its tag";
      for (const char* provisional : {"Stand-in", "stand-in", "仮の"})
        EXPECT_EQ(utf8.find(provisional), std::string::npos) << folder << "/" << name << ": " << provisional;
      EXPECT_FALSE(startsWithMark(name, utf8)) << folder << "/" << name << " starts with a mark";
      const auto [at, fresh] = firstWithText.emplace(utf8, name);
      EXPECT_TRUE(fresh) << folder << "/" << name << " has the lines of " << at->second;
    }
  }
}

// The records screen shows a found cell's file as a title (its first line)
// over a body: each of the 31 entries has both, and none shares its title or
// body with another.
TEST(DataSet, EveryRecordEntryHasItsOwnTitleAndBody) {
  for (const char* folder : {"story", "story_e"}) {
    std::map<std::string, std::string> titles, bodies;
    for (int cell = 0; cell <= 35; ++cell) {
      if (cell > 14 && cell < 20) continue;
      const std::string name = std::string("i").append(std::to_string(cell)) + ".sty";
      const auto text = DecodeStoryScript(name, Read(kData / folder / name));
      ASSERT_TRUE(text) << folder << "/" << name;
      const std::string utf8 = Utf16ToUtf8(*text);
      const size_t feed = utf8.find('\n');
      ASSERT_NE(feed, std::string::npos) << folder << "/" << name << " has no body";
      const std::string title = utf8.substr(0, feed), body = utf8.substr(feed + 1);
      EXPECT_FALSE(title.empty()) << folder << "/" << name;
      EXPECT_GE(std::count(body.begin(), body.end(), '\n'), 2) << folder << "/" << name << ": a body of a few lines";
      EXPECT_TRUE(titles.emplace(title, name).second) << folder << "/" << name << " has the title of " << titles[title];
      EXPECT_TRUE(bodies.emplace(body, name).second) << folder << "/" << name << " has the body of " << bodies[body];
    }
  }
}

TEST(DataSet, EveryEffectIsPlainPcm) {
  ASSERT_EQ(EffectNames().size(), 43u);
  for (const auto& e : EffectNames()) {
    std::string message;
    EXPECT_TRUE(CheckFile(std::string(e.name), Read(kData / "se" / e.name), message)) << e.name << ": " << message;
  }
}

TEST(DataSet, EveryTrackDecodesPastItsLoopStart) {
  std::ifstream in(kAssets / "music.txt");
  auto tracks = ParseMusicList(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(tracks);
  for (const MusicTrack& t : *tracks) {
    const std::string path = (kData / "bgm" / t.name).string();
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << path;
    const double seconds = ov_time_total(&vf, -1);
    EXPECT_GT(seconds, t.loopStart + 4) << t.name;
    // The decoder the game uses can jump to the loop start and read on.
    ASSERT_EQ(ov_time_seek(&vf, t.loopStart), 0) << t.name;
    char buffer[4096];
    int section = 0;
    EXPECT_GT(ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section), 0) << t.name;
    ov_clear(&vf);
  }
}

}  // namespace
}  // namespace makedata
