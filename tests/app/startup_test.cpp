// Start-up: its failure, the damage warnings, the window modes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/map/map_data.h"
#include "core/savedata/config_data.h"
#include "core/savedata/import_mark.h"
#include "core/savedata/legacy_save_file.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "game/app/display.h"
#include "game/app/scenes.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/window.h"
#include "tests/support/game_program.h"

namespace {

namespace fs = std::filesystem;
using platform::window::Icon;
using platform::window::recordedBoxes;

bool AnySaveFileIn(const fs::path& dir) {
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".sav") return true;
  return false;
}

// Each start-up failure shows one "ERROR" box, tears down and writes nothing.
TEST(StartUp, FailureShowsOneErrorBoxAndWritesNothing) {
  struct Case {
    const char* what;
    const char* box;
    const char* stderrNames;  // the file the fixed text does not name
  };
  const Case cases[] = {
      {"missing title picture", "Creation of texture failed.", "cannot load data/pic/title.png"},
      {"missing font", "Creation of texture failed.", "cannot load data/pic/font.png"},
      {"no map vertex buffer", "Initialization of Direct3D failed.", "\"ERROR\": Initialization of Direct3D failed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::GameProgram program;
    if (std::string_view(c.what) == "missing title picture")
      program.removeDataFile("pic/title.png");
    else if (std::string_view(c.what) == "missing font")
      program.removeDataFile("pic/font.png");
    else
      platform::gfx::headless::failVertexBuffer(kMapVertexBufferBytes);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(program.start());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.stderrNames), std::string::npos) << err;
    ASSERT_EQ(recordedBoxes().size(), 1u);
    EXPECT_EQ(recordedBoxes()[0].title, "ERROR");
    EXPECT_EQ(recordedBoxes()[0].text, c.box);
    EXPECT_EQ(recordedBoxes()[0].icon, Icon::Error);
    EXPECT_EQ(program.exitCode(), kExitStartUpFailed);
    EXPECT_FALSE(AnySaveFileIn(program.platform().dir()));
    EXPECT_FALSE(platform::window::isOpen());
    platform::gfx::headless::failVertexBuffer(0);
  }
}

TEST(StartUp, DamagedArchiveTwoBesideMissingOnesWarnsOnlyOfIt) {
  test::GameProgram program;
  SAVE_MANAGER m;
  ClearSaveManager(m);
  InitNewGameData(m.slots[2]);
  ASSERT_TRUE(WriteAllSaves(m));  // the management file and archive 2
  std::vector<uint8_t> archive = program.platform().readFile("save2.sav");
  ASSERT_FALSE(archive.empty());
  archive[20] ^= 0x5A;
  program.platform().writeFile("save2.sav", archive);

  ASSERT_TRUE(program.start());
  ASSERT_EQ(recordedBoxes().size(), 1u);
  EXPECT_EQ(recordedBoxes()[0].text, "Save data No.2 is damaged.");
  EXPECT_EQ(recordedBoxes()[0].title, "save2.sav:CheckSumError");
  EXPECT_EQ(recordedBoxes()[0].icon, Icon::Warning);
}

TEST(StartUp, NoFilesAtAllShowsNoBox) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  EXPECT_TRUE(recordedBoxes().empty());
  EXPECT_EQ(sceneId, kSceneOpening);
}

// A run killed between writing a temporary file and renaming it leaves the
// temporary file behind; the next start removes those of its own files, and
// nothing else: not a player's file named much like one, nor a folder or a
// link of such a name.
TEST(StartUp, RemovesTheTemporaryFilesOfKilledWrites) {
  test::GameProgram program;
  const std::vector<uint8_t> bytes{1, 2, 3};
  const char* stale[] = {"save0.sav.morvetalna-unfinished-a1B2c3D4", "_saveb.sav.morvetalna-unfinished-XXzz9900",
                         "_config.sav.morvetalna-unfinished-00000000", "_import.txt.morvetalna-unfinished-q9W8e7R6"};
  const char* kept[] = {"save0.sav.tmp-backup",
                        "_saveb.sav.tmp-2024-1",
                        "save0.sav.tmp-a1B2c3",
                        "notes.morvetalna-unfinished-a1B2c3D4",
                        "save0.sav.morvetalna-unfinished-a1B2c3D",
                        "save0.sav.morvetalna-unfinished-a1B2c3D4e",
                        "save0.sav.morvetalna-unfinished-a1B2-3D4",
                        "save9.sav.morvetalna-unfinished-a1B2c3D4"};
  for (const char* name : stale) program.platform().writeFile(name, bytes);
  for (const char* name : kept) program.platform().writeFile(name, bytes);
  program.platform().writeFile("save1.sav.morvetalna-unfinished-folder00/inside", bytes);
  fs::create_symlink("save0.sav.tmp-backup", program.platform().dir() / "save2.sav.morvetalna-unfinished-linkto00");
  ASSERT_TRUE(program.start());
  for (const char* name : stale) EXPECT_FALSE(fs::exists(program.platform().dir() / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(program.platform().dir() / name)) << name;
  EXPECT_TRUE(fs::exists(program.platform().dir() / "save1.sav.morvetalna-unfinished-folder00/inside"))
      << "not a file of its own";
  EXPECT_TRUE(fs::is_symlink(program.platform().dir() / "save2.sav.morvetalna-unfinished-linkto00"))
      << "not a file of its own";
}

// Standard error sent to a file under a file-size limit: its first line,
// which comes before any save is written, must not end the program as
// SIGXFSZ's default action would.
TEST(StartUp, ALineOnStandardErrorPastTheFileSizeLimitDoesNotEndTheProgram) {
  test::GameProgram program;
  program.removeDataFile("pic/title.png");  // named on standard error
  const fs::path errorFile = program.platform().dir() / "stderr.txt";
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);  // as a new process finds it
        const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        rlimit fileSize{};
        getrlimit(RLIMIT_FSIZE, &fileSize);
        fileSize.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &fileSize);
        _exit(program.start() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

// Legacy files with one archive (slot 1, "OLD") and settings in the 1024x768
// window.
void WriteLegacyFiles(const test::HeadlessPlatform& dir) {
  std::vector<uint8_t> saves(kLegacySaveFileSize, 0);
  saves[kLegacySaveBlockSize] = 1;
  std::memcpy(&saves[kLegacySaveBlockSize + 481], "OLD", 3);
  dir.writeFile("save.sav", saves);
  std::vector<uint8_t> config(kLegacyConfigFileSize, 0);
  config[48] = 0xE8;  // version 1000
  config[49] = 0x03;
  config[52] = 3;
  dir.writeFile("config.sav", config);
}

// A finished import of "save.sav": it and the mark gone, and on disk the
// save files of that read status, the archives of those names.
void ExpectImported(uint32_t status, std::initializer_list<std::pair<int, const char*>> archives) {
  EXPECT_FALSE(platform::files::exists("save.sav"));
  EXPECT_FALSE(platform::files::exists(kImportMarkFileName));
  SAVE_MANAGER onDisk;
  ClearSaveManager(onDisk);
  EXPECT_EQ(ReadAllSaves(onDisk), status) << "the archives imported and the management file, nothing else";
  for (const auto& [slot, name] : archives) EXPECT_STREQ(onDisk.slots[slot].archiveName, name);
}

// The imported archives and settings must be on disk before the legacy
// files go: a run killed right after start-up must not lose them. What is on
// disk here is what a kill at this point would leave.
TEST(StartUp, ImportedLegacyFilesAreWrittenBeforeTheyAreDeleted) {
  test::GameProgram program;
  WriteLegacyFiles(program.platform());
  ASSERT_TRUE(program.start());
  EXPECT_FALSE(platform::files::exists("config.sav"));
  ExpectImported(0x11010000u, {{1, "OLD"}});
  CONFIG_DATA config{};
  ASSERT_EQ(ReadConfig(config), kReadOk);
  EXPECT_EQ(config.windowMode, 3);
  EXPECT_TRUE(recordedBoxes().empty());
}

TEST(StartUp, ALegacyFileWhoseImportCannotBeWrittenStays) {
  test::GameProgram program;
  WriteLegacyFiles(program.platform());
  platform::files::failRenames(EROFS);
  testing::internal::CaptureStderr();
  const bool started = program.start();
  const std::string err = testing::internal::GetCapturedStderr();
  platform::files::failRenames(0);
  ASSERT_TRUE(started) << "the game runs on what it imported";
  EXPECT_TRUE(platform::files::exists("save.sav"));
  EXPECT_TRUE(platform::files::exists("config.sav"));
  EXPECT_STREQ(SaveManager.slots[1].archiveName, "OLD");
  ASSERT_EQ(recordedBoxes().size(), 2u);
  EXPECT_EQ(recordedBoxes()[0].text, "The settings could not be written.\n_config.sav: Read-only file system");
  // The import's mark comes first, and with it not on disk no save file is
  // written.
  EXPECT_EQ(recordedBoxes()[1].title, "_import.txt:WriteError");
  EXPECT_NE(err.find("cannot write _import.txt: Read-only file system"), std::string::npos) << err;
}

// A file-size limit that lets the 53-byte management file through but no
// 551-byte archive, or not even the import's mark: the first run, start and
// exit, must leave the next start knowing that "save.sav" still holds every
// archive (by the mark, or by no save file written at all), and the next
// start, without the limit, must get them all on disk.
TEST(StartUp, AnImportCutShortByTheFileSizeLimitIsFinishedByTheNextStart) {
  struct Case {
    rlim_t limit;
    const char* said;
    bool marked;
  };
  for (const Case& c : {Case{100, "save1.sav: File too large", true}, Case{60, "_import.txt: File too large", false}}) {
    SCOPED_TRACE(c.limit);
    test::GameProgram program;
    std::vector<uint8_t> saves(kLegacySaveFileSize, 0);
    for (const auto& [slot, name] : {std::pair{1, "OLD"}, std::pair{3, "OLDER"}}) {
      saves[kLegacySaveBlockSize * slot] = 1;
      std::memcpy(&saves[kLegacySaveBlockSize * slot + 481], name, std::strlen(name));
    }
    program.platform().writeFile("save.sav", saves);
    EXPECT_EXIT(
        {
          rlimit fileSize{};
          getrlimit(RLIMIT_FSIZE, &fileSize);
          fileSize.rlim_cur = c.limit;
          setrlimit(RLIMIT_FSIZE, &fileSize);
          if (!program.start()) _exit(2);
          platform::window::pushMessage({platform::window::Msg::Close, 0});
          _exit(program.runToQuitWithoutFrames() ? 0 : 3);
        },
        testing::ExitedWithCode(0), c.said);
    EXPECT_TRUE(platform::files::exists("save.sav"));
    EXPECT_EQ(platform::files::exists(kImportMarkFileName), c.marked);
    EXPECT_EQ(platform::files::exists(kSaveManagerFileName), c.marked) << "written only after the mark";

    ASSERT_TRUE(program.start());
    EXPECT_TRUE(recordedBoxes().empty());
    ExpectImported(0x01010000u, {{1, "OLD"}, {3, "OLDER"}});
  }
}

// The play time of the run and of the game are held at their top: wrapped,
// a forged file's count reads as one that lacks the legacy import's time,
// and a game's as a finish within the hour.
TEST(MainLoop, PlayTimesStopAtTheTopOfTheirRange) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame();
  program.stepFrames(3);
  SaveManager.totalFrames = UINT64_MAX - 2;
  SaveData.playFrames = UINT64_MAX - 2;
  program.stepFrames(10);
  EXPECT_EQ(SaveManager.totalFrames, UINT64_MAX);
  EXPECT_EQ(SaveData.playFrames, UINT64_MAX);
}

// A final write that fails or is refused is said, and the exit code tells
// it, whichever file it is; the old files stay as they were.
TEST(ShutDown, FailedWritesAreReportedAndTheExitCodeSaysSo) {
  struct Case {
    const char* what;
    const char* unopenable;  // at start-up
    bool configFolder;       // a folder in the settings file's place
    int renameError;
    std::vector<std::string> boxes;  // at the exit: caption, text
    int32_t exitCode;
  };
  const std::string kept = ": it could not be opened at start-up, so it is kept as it is";
  const Case cases[] = {
      {"nothing in the way", nullptr, false, 0, {}, 0},
      {"no new file can be put in place",
       nullptr,
       false,
       EIO,
       {"save0.sav:WriteError",
        "The save data could not be written.\nsave0.sav: Input/output error\n_saveb.sav: Input/output error",
        "_config.sav:WriteError", "The settings could not be written.\n_config.sav: Input/output error"},
       kExitNotSaved},
      {"only the settings file cannot be written",
       nullptr,
       true,
       0,
       {"_config.sav:WriteError", "The settings could not be written.\n_config.sav: Is a directory"},
       kExitNotSaved},
      {"only the settings file is kept",
       kConfigFileName,
       false,
       0,
       {"_config.sav:WriteError", "The settings could not be written.\n_config.sav" + kept},
       kExitNotSaved},
      {"only the management file is kept",
       kSaveManagerFileName,
       false,
       0,
       {"_saveb.sav:WriteError", "The save data could not be written.\n_saveb.sav" + kept},
       kExitNotSaved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::GameProgram program;
    {
      SAVE_MANAGER m;
      ClearSaveManager(m);
      ASSERT_TRUE(WriteAllSaves(m));
      CONFIG_DATA config;
      ResetConfig(config);
      config.version = kConfigVersion;
      ASSERT_TRUE(WriteConfig(config));
    }
    if (c.configFolder) {
      fs::remove(program.platform().dir() / kConfigFileName);
      program.platform().writeFile(std::string(kConfigFileName) + "/in the way", std::string_view("x"));
    }
    if (c.unopenable != nullptr) platform::files::failOpens({c.unopenable});
    ASSERT_TRUE(program.start());
    platform::files::failOpens({});
    program.enterNewGame();
    program.stepFrames(3);
    ASSERT_TRUE(WriteAllSaves(SaveManager) || c.unopenable != nullptr);
    std::map<std::string, std::vector<uint8_t>> before;
    for (const char* name : {"save0.sav", kSaveManagerFileName, kConfigFileName})
      if (fs::is_regular_file(program.platform().dir() / name)) before[name] = program.platform().readFile(name);
    SaveManager.slots[0].playFrames += 1000;
    SaveManager.totalFrames += 1000;
    ConfigData.bgmVolume = 7;

    platform::files::failRenames(c.renameError);
    platform::window::clearRecorded();
    platform::window::pushMessage({platform::window::Msg::Close, 0});
    testing::internal::CaptureStderr();
    const bool quit = program.runToQuitWithoutFrames();
    const std::string err = testing::internal::GetCapturedStderr();
    platform::files::failRenames(0);
    ASSERT_TRUE(quit);
    EXPECT_EQ(program.exitCode(), c.exitCode);
    std::vector<std::string> boxes;
    for (const auto& box : recordedBoxes()) {
      boxes.push_back(box.title);
      boxes.push_back(box.text);
      EXPECT_EQ(box.icon, Icon::Error);
      EXPECT_NE(err.find("box \"" + box.title + "\""), std::string::npos) << err;
    }
    EXPECT_EQ(boxes, c.boxes);
    // A file named in a box is as it was; the others hold the run's end.
    for (const auto& [name, bytes] : before) {
      const bool failed = c.renameError != 0 || std::ranges::find(c.boxes, name + ":WriteError") != c.boxes.end();
      EXPECT_EQ(program.platform().readFile(name) == bytes, failed) << name;
    }
  }
}

TEST(WindowModes, ClientAreaOfTheStoredMode) {
  struct Case {
    int32_t mode;
    int32_t width, height;
  };
  // 7 cannot come from the settings screen: it is treated as mode 1.
  const Case cases[] = {{0, 640, 480}, {1, 640, 480}, {2, 800, 600}, {3, 1024, 768}, {4, 1280, 960}, {7, 640, 480}};
  for (const Case& c : cases) {
    test::GameProgram program;
    CONFIG_DATA config;
    ResetConfig(config);
    config.version = kConfigVersion;
    config.windowMode = c.mode;
    ASSERT_TRUE(WriteConfig(config));
    ASSERT_TRUE(program.start());
    int w = 0, h = 0;
    platform::window::drawableSize(w, h);
    EXPECT_EQ(clientWidth, c.width) << "mode " << c.mode;
    EXPECT_EQ(clientHeight, c.height) << "mode " << c.mode;
    EXPECT_EQ(w, c.width) << "mode " << c.mode;
    EXPECT_EQ(h, c.height) << "mode " << c.mode;
    EXPECT_EQ(platform::window::iconWidths(), std::make_pair(32, 16)) << "the window has its large and small icons";
    EXPECT_EQ(WindowModeOf(c.mode).fullScreen, c.mode == 0);
  }
}

}  // namespace
