// Start-up: its failure, the damage warnings, the window modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "core/map/map_data.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "game/app/display.h"
#include "game/app/scenes.h"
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
  };
  const Case cases[] = {
      {"missing title picture", "Creation of texture failed."},
      {"no map vertex buffer", "Initialization of Direct3D failed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::GameProgram program;
    if (std::string_view(c.what) == "missing title picture")
      program.removeDataFile("pic/title.png");
    else
      platform::gfx::headless::failVertexBuffer(kMapVertexBufferBytes);
    EXPECT_FALSE(program.start());
    ASSERT_EQ(recordedBoxes().size(), 1u);
    EXPECT_EQ(recordedBoxes()[0].title, "ERROR");
    EXPECT_EQ(recordedBoxes()[0].text, c.box);
    EXPECT_EQ(recordedBoxes()[0].icon, Icon::Error);
    EXPECT_EQ(program.exitCode(), 0);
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
