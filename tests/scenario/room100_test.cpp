// Room 100 in a running game: a new game's opening talk, the room's objects
// as its set-up makes them, and the walk through its door to room 101.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikRight = 0xCD;
constexpr int kDikDown = 0xD0;

class Room100 : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.start()); }
  test::InputScript holdFromNow(int frames, int dik) const {
    test::InputScript script;
    script.hold(program.framesRun(), frames, dik);
    return script;
  }

  test::GameProgram program;
};

bool Standing() { return gamePlayer.jumpState == kJumpReady && gamePlayer.animState == kAnimStand; }

TEST_F(Room100, ANewGameOpensTheTalkExactly59UpdatesAfterThePlayerStands) {
  program.enterNewGame(100, 25, 36, true);
  // The entering frame and the room's load; then the player floats in, leaps
  // and lands, held all along.
  program.stepFrames(2);
  ASSERT_FALSE(Standing());
  ASSERT_TRUE(program.stepUntil(Standing, 120));
  const int stood = program.framesRun();
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  ASSERT_TRUE(program.stepUntil([] { return STORY_TEXT.talkState != kTalkIdle; }, 100));
  EXPECT_EQ(program.framesRun() - stood, 59);
  EXPECT_EQ(worldFrozen, 1);
  ASSERT_EQ(program.talks().size(), 1u);
  EXPECT_EQ(program.talks()[0].script, "data/story/w1.sty");
  EXPECT_EQ(SaveData.byte(kSaveByteStoryShownBits) & kStoryShownRoom100, kStoryShownRoom100);

  // Answered to its end, the talk lets the world run and the player go.
  program.setAutoCloseTalks(true);
  ASSERT_TRUE(program.stepUntil([] { return STORY_TEXT.talkState == kTalkIdle; }, 300));
  EXPECT_EQ(program.talks()[0].blocks.size(), 2u);
  EXPECT_EQ(worldFrozen, 0);
  const float x = gamePlayer.x;
  program.stepFrames(5, holdFromNow(5, kDikLeft));
  EXPECT_LT(gamePlayer.x, x);
}

// A new game's room holds the objects of the rows for running time, as often
// as the rows say.
TEST_F(Room100, TheRoomHoldsTheObjectsOfItsRows) {
  program.enterNewGame();
  program.stepFrames(2);
  const std::map<std::string, int> built = {{"CTLSTAGE_100", 1},    {"OBJ_DOOR", 5},       {"OBJ_SAVE", 2},
                                            {"OBJ_CANDLE", 22},     {"OBJ_SWITCH", 2},     {"OBJ_GATE", 5},
                                            {"OBJ_FIREWALL", 5},    {"ITEM_SEGMENT", 1},   {"OBJ_ZONDECURSOR", 1},
                                            {"ENE_LIVINGSWORD", 4}, {"ENE_SHADOWSWORD", 1}};
  EXPECT_EQ(test::CountObjectsByClass(), built);
  EXPECT_EQ(SaveData.byte(RoomVisitedByte(100)), 1);
  EXPECT_EQ(currentStageMusic, 1);
}

// Off the start floor to the left onto the ledge below it, then right, down
// onto the chamber's roof, to the door of room 101 and in with DOWN.
TEST_F(Room100, ThePlayerWalksThroughTheDoorToRoom101) {
  program.enterNewGame();
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_TRUE(program.stepUntil(Standing, 60));
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.x < 20 * 40; }, 120, holdFromNow(120, kDikLeft)));
  ASSERT_TRUE(program.stepUntil(Standing, 60));
  EXPECT_NEAR(gamePlayer.y, 38 * 40 + 6, 1.0f) << "on the ledge of row 39";
  const float doorX = 34 * 40 + 20;
  ASSERT_TRUE(program.stepUntil([&] { return gamePlayer.x >= doorX; }, 200, holdFromNow(200, kDikRight)));
  ASSERT_TRUE(program.stepUntil(Standing, 10));
  EXPECT_NEAR(gamePlayer.y, 41 * 40 + 6, 1.0f) << "on the roof of row 42";
  ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer > 0; }, 2, holdFromNow(2, kDikDown)));
  EXPECT_EQ(SaveData.doorUsed[0], 1);
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 101; }, kRoomChangeFrames + 1));
  EXPECT_FLOAT_EQ(gamePlayer.x, 76 * 40 + 20);
  EXPECT_FLOAT_EQ(gamePlayer.y, 11 * 40 + 6);
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == kJumpReady; }, 60));
  EXPECT_EQ(sceneId, kSceneGameFrame);
  EXPECT_EQ(currentStageMusic, 1);
}

}  // namespace
