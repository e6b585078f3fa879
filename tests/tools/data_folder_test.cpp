// Building a data set into a folder: a player's own files are never written
// over unless asked, names in other cases are the same files, and a set the
// tool made is rebuilt freely.
#include "tools/makedata/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/headless_platform.h"

namespace makedata {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every file under a folder with its text, by path relative to it.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().lexically_relative(folder).generic_string()] = Read(e.path());
  return files;
}

// A small stand-in set: what the tool would build, in three files.
std::vector<BuiltFile> StandIn(std::string_view version) {
  return {{"data/map/100.maq", Bytes(std::string("map ") + std::string(version))},
          {"data/pic/char.png", Bytes(std::string("char ") + std::string(version))},
          {"data/se/_hit.wav", Bytes(std::string("hit ") + std::string(version))}};
}

class DataFolder : public ::testing::Test {
 protected:
  void Put(std::string_view path, std::string_view text) const { platform_.writeFile(path, text); }
  const fs::path& out() const { return platform_.dir(); }

  test::HeadlessPlatform platform_;
};

// A player's files, in the tool's names or other cases, beside files of
// the tool's or not: refused with every one named and nothing changed, and
// written over only when asked, in place (no second folder in another case).
TEST(DataFolderCases, PlayersFilesAreRefusedAndWrittenOverOnlyWhenAsked) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> own;  // the player's files
    std::vector<std::string> named;
    const char* charPath;                  // where the stand-in's char.png lands when asked
    std::vector<std::string> stillTheirs;  // what the stand-in set has no file for
  };
  const Case cases[] = {
      {"the tool's names",
       {{"data/pic/char.png", "mine"}, {"data/map/100.maq", "my map"}},
       {"data/map/100.maq", "data/pic/char.png"},
       "data/pic/char.png",
       {}},
      {"other cases",
       {{"DATA/Pic/CHAR.PNG", "mine"}, {"DATA/Bgm/STAGE1.OGG", "my music"}},
       {"DATA/Bgm/STAGE1.OGG", "DATA/Pic/CHAR.PNG"},
       "DATA/Pic/CHAR.PNG",
       {"DATA/Bgm/STAGE1.OGG"}},
      {"a file of the player's only",
       {{"data/notes.txt", "hello"}},
       {"data/notes.txt"},
       "data/pic/char.png",
       {"data/notes.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HeadlessPlatform platform;
    const fs::path& out = platform.dir();
    for (const auto& [path, text] : c.own) platform.writeFile(path, text);
    const auto before = Tree(out);

    EXPECT_EQ(ForeignFiles(out), c.named);
    const WriteOutcome refused = WriteDataSet(out, StandIn("1"), false);
    EXPECT_FALSE(refused.ok);
    for (const std::string& name : c.named) EXPECT_NE(refused.error.find("  " + name + "\n"), std::string::npos);
    EXPECT_NE(refused.error.find("--overwrite"), std::string::npos) << refused.error;
    EXPECT_EQ(Tree(out), before);

    const WriteOutcome asked = WriteDataSet(out, StandIn("1"), true);
    ASSERT_TRUE(asked.ok) << asked.error;
    EXPECT_EQ(Read(out / c.charPath), "char 1");
    EXPECT_EQ(asked.overwritten.size(), c.named.size() - c.stillTheirs.size());
    size_t folders = 0;
    for (const auto& e : fs::directory_iterator(out)) folders += e.is_directory();
    EXPECT_EQ(folders, 1u);
    EXPECT_EQ(ForeignFiles(out), c.stillTheirs);
    for (const std::string& path : c.stillTheirs) EXPECT_EQ(Read(out / path), before.at(path)) << path;
  }
}

// The tool's own set is rebuilt without a word: changed files replaced,
// files it no longer makes removed. A stand-in file the player replaced is
// his from then on.
TEST_F(DataFolder, TheToolsOwnSetIsRebuiltFreely) {
  ASSERT_TRUE(WriteDataSet(out(), StandIn("1"), false).ok);
  EXPECT_TRUE(ForeignFiles(out()).empty());
  std::vector<BuiltFile> next = StandIn("2");
  next.pop_back();
  const WriteOutcome rebuilt = WriteDataSet(out(), next, false);
  ASSERT_TRUE(rebuilt.ok) << rebuilt.error;
  EXPECT_TRUE(rebuilt.overwritten.empty());
  const auto files = Tree(out() / "data");
  EXPECT_EQ(files.count("se/_hit.wav"), 0u);
  EXPECT_EQ(files.at("pic/char.png"), "char 2");

  Put("data/pic/char.png", "my own picture");
  EXPECT_EQ(ForeignFiles(out()), std::vector<std::string>{"data/pic/char.png"});
  EXPECT_FALSE(WriteDataSet(out(), next, false).ok);
  EXPECT_EQ(Read(out() / "data/pic/char.png"), "my own picture");
}

// What a build cut short leaves (its temporary files, the list naming old and
// new files) is the tool's; a list naming a file outside the folder is not
// followed.
TEST_F(DataFolder, ABuildCutShortLeavesNothingTakenForThePlayers) {
  ASSERT_TRUE(WriteDataSet(out(), StandIn("1"), false).ok);
  Put("data/pic/char.png.morvetalna-data-part", "char 2, half");
  std::string list = Read(out() / "data" / kMadeListName);
  Put("outside.txt", "keep");
  // FNV-1a of "keep", as the list writes it.
  list += "585d7cd75cf6f848 ../outside.txt\n";
  Put(std::string("data/") + kMadeListName, list);
  EXPECT_TRUE(ForeignFiles(out()).empty());
  ASSERT_TRUE(WriteDataSet(out(), {StandIn("2")[0]}, false).ok);
  EXPECT_EQ(Read(out() / "outside.txt"), "keep");
  EXPECT_EQ(Tree(out() / "data").size(), 2u);  // the map and the list
}

TEST_F(DataFolder, AFailedWriteSaysWhy) {
  fs::create_directories(out() / "data/pic/char.png");
  Put(std::string("data/") + kMadeListName, "");
  const WriteOutcome failed = WriteDataSet(out(), StandIn("1"), false);
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("cannot write " + (out() / "data/pic/char.png").string() + ": Is a directory"),
            std::string::npos)
      << failed.error;
}

}  // namespace
}  // namespace makedata
