// The program from its first frame through the title into the game: a new
// game made in an empty archive, and a game loaded from an archive file.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/savedata/save_slot_file.h"
#include "frontend/title/title_objects.h"
#include "frontend/title/title_state.h"
#include "game/app/scenes.h"
#include "platform/window.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"
#include "tests/support/object_probe.h"

namespace {

using namespace test;

constexpr int kOpeningFrames = 181;
constexpr int kEntryFrames = 46;

// Keys pressed one every second frame from the next frame on, each
// released for a frame after.
void Press(GameProgram& program, const std::vector<int>& diks) {
  InputScript script;
  const int end = script.pressInTurn(program.framesRun(), diks);
  program.stepFrames(end + 1 - program.framesRun(), script);
}

// The frame a key is pressed in, and nothing after.
void PressOnce(GameProgram& program, int dik) {
  InputScript script;
  script.hold(program.framesRun(), 1, dik);
  program.stepFrames(1, script);
}

TEST(Scenario, OpeningReachesTheTitleAndANewGameStartsInAnEmptyArchive) {
  GameProgram program;
  ASSERT_TRUE(program.start());
  EXPECT_EQ(program.stepFrames(kOpeningFrames), kOpeningFrames);
  EXPECT_EQ(sceneId, kSceneTitleSetup);
  program.stepFrames(30);
  EXPECT_EQ(sceneId, kSceneTitleMenu);
  EXPECT_EQ(CountObjects<TITLEOBJ_CLOUD>(), 2 * 29);
  EXPECT_TRUE(platform::window::recordedBoxes().empty());
  EXPECT_EQ(program.sounds().starts(13), 1) << "the sky loops under the title";

  // Archive 0 is empty: naming it (END on the empty name) makes a new game;
  // choosing it again opens its menu, whose first entry loads it.
  Press(program, {kDikAttack, kDikLeft, kDikAttack, kDikAttack});
  EXPECT_EQ(SaveManager.slots[0].inUse, 1);
  EXPECT_EQ(titleMenuState, kTitleArchiveMenu);
  PressOnce(program, kDikAttack);
  EXPECT_EQ(sceneId, kSceneEnterGame);
  EXPECT_EQ(currentArchive, 0);
  EXPECT_EQ(SaveData.roomId, 100);

  program.stepFrames(1 + kEntryFrames);
  EXPECT_EQ(sceneId, kSceneGameFrame);
  EXPECT_EQ(SaveData.roomId, 100);
  EXPECT_EQ(CountObjects<TITLEOBJ_CLOUD>(), 0) << "the title's objects went with the world";
  EXPECT_EQ(gameMap.columns, 75) << "room 100's ring replaced the title ring";
  EXPECT_TRUE(platform::window::recordedBoxes().empty());
}

TEST(Scenario, AnArchiveFileIsLoadedFromTheTitle) {
  GameProgram program;
  SAVE_DATA stored;
  ClearSaveData(stored);
  std::memcpy(stored.archiveName, "SAVED", 6);
  InitNewGameData(stored);
  stored.roomId = 101;
  stored.saveTileX = 10;
  stored.saveTileY = 20;
  stored.lifeMaxHundreds = 4;
  program.platform().writeFile("save2.sav", EncodeSaveSlotFile(stored, 99));
  ASSERT_TRUE(program.start());
  program.stepFrames(kOpeningFrames + 2);
  ASSERT_EQ(sceneId, kSceneTitleMenu);

  Press(program, {kDikDown, kDikDown, kDikAttack});
  PressOnce(program, kDikAttack);
  EXPECT_EQ(sceneId, kSceneEnterGame);
  EXPECT_EQ(currentArchive, 2);
  EXPECT_EQ(SaveManager.lastArchive, 2);
  program.stepFrames(1 + kEntryFrames);
  EXPECT_EQ(sceneId, kSceneGameFrame);
  EXPECT_EQ(SaveData.roomId, 101);
  EXPECT_EQ(SaveData.lifeMaxHundreds, 4);
  EXPECT_NEAR(gamePlayer.x, 10 * 40 + 20, 40);
  EXPECT_TRUE(platform::window::recordedBoxes().empty());
}

}  // namespace
