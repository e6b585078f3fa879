// Doors and save points in a running game: the player walks to a door of
// the stand-in room 100 and enters the room behind it; a save made on a save
// point reads back and a game loaded from it resumes there. Room 100's own
// set-up places neither yet, so the tests put them down on the start floor
// (row 37 is floor from column 21 to 27).
#include <gtest/gtest.h>

#include <cmath>

#include "core/savedata/save_data.h"
#include "core/savedata/save_file.h"
#include "core/savedata/save_manager.h"
#include "core/savedata/save_slot_file.h"
#include "core/story/story_text.h"
#include "core/world/room_change.h"
#include "game/app/scenes.h"
#include "objects/obj_door.h"
#include "objects/obj_save.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikUp = 0xC8;
constexpr int kDikDown = 0xD0;
constexpr int32_t kDoorColumn = 22;
constexpr int32_t kStartRow = 36;
constexpr int kSeSave = 12;

class DoorsAndSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.start());
    program.enterNewGame();
    ASSERT_TRUE(program.stepThroughEntry());
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  }
  // Keys held from the next frame on, each for `frames` frames.
  test::InputScript holdFromNow(int frames, std::initializer_list<int> keys, int after = 0) {
    test::InputScript script;
    for (int dik : keys) script.hold(program.framesRun() + after, frames, dik);
    return script;
  }
  // Walks left (holding the other keys too) until at the column's centre.
  void walkLeftTo(int32_t column, std::initializer_list<int> alsoHeld) {
    const float x = static_cast<float>(column * 40 + 20);
    std::vector<int> keys{kDikLeft};
    keys.insert(keys.end(), alsoHeld);
    test::InputScript script;
    for (int dik : keys) script.hold(program.framesRun(), 300, dik);
    ASSERT_TRUE(program.stepUntil([x] { return gamePlayer.x <= x; }, 300, script));
  }

  test::GameProgram program;
};

TEST_F(DoorsAndSaves, WalkingToADoorAndPressingUpEntersTheRoomBehindIt) {
  const float doorX = kDoorColumn * 40 + 20;
  OBJ_DOOR* door =
      SpawnObject<OBJ_DOOR>(static_cast<float>(kDoorColumn), static_cast<float>(kStartRow), 1, 101, 20.0f, 10.0f, 7, 1);
  ASSERT_NE(door, nullptr);

  // UP newly pressed while walking through the door does nothing, nor does
  // standing in it with UP still held.
  walkLeftTo(kDoorColumn, {});
  program.stepFrames(1, holdFromNow(1, {kDikLeft, kDikUp}));
  EXPECT_EQ(gamePlayer.animState, kAnimWalk);
  program.stepFrames(20, holdFromNow(20, {kDikUp}));
  EXPECT_NEAR(gamePlayer.x, doorX, 20.0f);
  EXPECT_EQ(gamePlayer.animState, kAnimStand);
  EXPECT_LE(ROOM_CHANGE.timer, 0) << "no room change requested";
  EXPECT_EQ(SaveData.doorUsed[7], 0);

  // Released and pressed again: the fade, then room 101 on the destination row.
  ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer > 0; }, 3, holdFromNow(3, {kDikUp}, 1)));
  EXPECT_EQ(SaveData.doorUsed[7], 1);
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 101; }, kRoomChangeFrames + 1));
  EXPECT_EQ(sceneId, kSceneGameFrame);
  EXPECT_FLOAT_EQ(gamePlayer.x, 20 * 40 + 20);
  EXPECT_FLOAT_EQ(gamePlayer.y, 10 * 40 + 6);
  // The floor of the destination row holds him.
  program.stepFrames(30);
  EXPECT_EQ(gamePlayer.jumpState, 0);
  EXPECT_NEAR(gamePlayer.y, 10 * 40 + 6, 1.0f);
  EXPECT_EQ(SaveData.roomId, 101);
}

TEST_F(DoorsAndSaves, ASaveReadsBackAndALoadedGameResumesOnItsTile) {
  test::SoundLog sounds;
  SpawnObject<OBJ_SAVE>(kDoorColumn, kStartRow);
  gamePlayer.life = 20;
  walkLeftTo(kDoorColumn, {});
  program.stepFrames(10);
  program.stepFrames(1, holdFromNow(1, {kDikDown}));
  ASSERT_EQ(sounds.starts(kSeSave), 1);
  EXPECT_STREQ(STORY_TEXT.bannerText, kSaveCompleteText);
  EXPECT_EQ(gamePlayer.life, gamePlayer.lifeMax);

  SAVE_DATA back{};
  ASSERT_EQ(ReadSaveSlot(back, "save0.sav"), kReadOk);
  EXPECT_EQ(back, SaveManager.slots[0]);
  EXPECT_EQ(back.roomId, 100);
  EXPECT_EQ(back.saveTileX, kDoorColumn);
  EXPECT_EQ(back.saveTileY, kStartRow);

  // As the title loads an archive: the slot becomes the game and is entered.
  SaveData = back;
  sceneId = kSceneEnterGame;
  sceneFrame = 0;
  program.stepFrames(2);
  EXPECT_EQ(SaveData.roomId, 100);
  EXPECT_FLOAT_EQ(gamePlayer.x, kDoorColumn * 40 + 20);
  EXPECT_NEAR(gamePlayer.y, kStartRow * 40 + 6, 2.0f);
}

}  // namespace
