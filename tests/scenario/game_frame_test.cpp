// A game from its entry through room changes, the error cases and the game
// over, on the whole program with the stand-in data set.
#include <gtest/gtest.h>

#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/effect_slot.h"
#include "core/world/room_change.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "game/app/game_frame.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "platform/gfx.h"
#include "platform/window.h"
#include "player/my_status.h"
#include "tests/scenario/boss_arena_room.h"
#include "tests/support/game_program.h"
#include "tests/support/sound_log.h"

namespace {

constexpr int kDikRight = 0xCD;
constexpr int kDikEsc = 0x01;
constexpr int kDikZ = 0x2C;  // ATTACK
constexpr int kEntryFrames = 46;

class GameFrame : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.start()); }

  // Scene 2: the next frame is the game's first.
  void enter(int32_t room = 100, int32_t tileX = 25, int32_t tileY = 36) {
    program.enterNewGame(room, tileX, tileY);
    program.stepFrames(1);
    ASSERT_EQ(sceneId, kSceneGameFrame);
  }
  // A game past its entry sequence.
  void enterAndSettle() {
    enter();
    program.stepFrames(kEntryFrames);
    ASSERT_EQ(sceneId, kSceneGameFrame);
  }
  test::InputScript holdFromNow(int frames, int dik) {
    test::InputScript script;
    script.hold(program.framesRun(), frames, dik);
    return script;
  }

  test::GameProgram program;
};

int CountEffects(int32_t def) {
  int n = 0;
  for (const EffectSlot& slot : EFFECT_SLOT)
    if (slot.used && nobra::SpritePool[slot.sprite].defIndex == def) ++n;
  return n;
}

bool ErrorBoxShown() {
  for (const auto& box : platform::window::recordedBoxes())
    if (box.text == "Error") return true;
  return false;
}

TEST_F(GameFrame, ANewGameFloatsInLockedThenArrivesAndObeysFromFrame45) {
  test::SoundLog sounds;
  enter();
  program.stepFrames(1, holdFromNow(1, kDikRight));
  EXPECT_EQ(SaveData.roomId, 100);
  EXPECT_GT(gameMap.columns, 0);
  EXPECT_EQ(SaveData.byte(RoomVisitedByte(100)), 1);
  EXPECT_FLOAT_EQ(gamePlayer.x, 25 * 40 + 20);

  // Game frames 2 to 29 (RIGHT held all along): invisible, locked, floating up.
  const test::InputScript right = holdFromNow(60, kDikRight);
  for (int frame = 2; frame < 30; ++frame) {
    program.stepFrames(1, right);
    ASSERT_EQ(nobra::SpritePool[kPlayerPicture].color.a, 0.0f) << frame;
    ASSERT_EQ(gamePlayer.scriptedInput, kScriptedButtons) << frame;
  }
  EXPECT_FLOAT_EQ(gamePlayer.x, 25 * 40 + 20);
  EXPECT_EQ(sounds.starts(12), 0);

  program.stepFrames(1, right);  // frame 30: the arrival
  EXPECT_EQ(sounds.starts(12), 1);
  EXPECT_EQ(nobra::SpritePool[kPlayerPicture].color.a, 1.0f);
  EXPECT_EQ(CountEffects(306), 17);  // the flash and sixteen sparks
  EXPECT_LT(gamePlayer.velocityY, -10.0f);
  EXPECT_EQ(gamePlayer.afterimageColor, kAfterimageBlue);

  program.stepFrames(14, right);  // frames 31-44: still locked
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  EXPECT_FLOAT_EQ(gamePlayer.x, 25 * 40 + 20);
  program.stepFrames(1, right);  // frame 45
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_GT(gamePlayer.x, 25 * 40 + 20);
  EXPECT_EQ(sceneId, kSceneGameFrame);
}

TEST_F(GameFrame, ARoomChangeFreezesFifteenFramesThenArrivesAtTheTarget) {
  enterAndSettle();
  SCREEN_QUAKE.frames = -1;  // an endless quake
  const uint64_t played = SaveData.playFrames;
  const float x = gamePlayer.x, y = gamePlayer.y;
  ROOM_CHANGE = {kRoomChangeFrames, 101, 20 * 40 + 20, 10 * 40 + 6};

  for (int frame = 1; frame < kRoomChangeFrames; ++frame) {
    program.stepFrames(1, holdFromNow(1, kDikRight));
    ASSERT_EQ(worldFrozen, 1) << frame;
    ASSERT_EQ(SaveData.roomId, 100);
    ASSERT_EQ(gamePlayer.x, x);
    ASSERT_EQ(gamePlayer.y, y);
  }
  EXPECT_EQ(SCREEN_FADE.fadeTo, 0xFF000000u);
  EXPECT_EQ(SaveData.playFrames, played);

  program.stepFrames(1);
  EXPECT_EQ(ROOM_CHANGE.timer, 0);
  EXPECT_EQ(worldFrozen, 0);
  EXPECT_EQ(SaveData.roomId, 101);
  EXPECT_EQ(SaveData.byte(RoomVisitedByte(101)), 1);
  EXPECT_NEAR(gamePlayer.x, 20 * 40 + 20, 1.0f);
  EXPECT_NEAR(gamePlayer.y, 10 * 40 + 6, 2.0f);
  EXPECT_EQ(gamePlayer.hurtProbe.x, gamePlayer.x);
  EXPECT_EQ(gamePlayer.platformSlot, -1);
  EXPECT_EQ(SCREEN_QUAKE.frames, 0);
  EXPECT_EQ(SCREEN_FADE.fadeFrom, 0xFF000000u);  // fading in
  EXPECT_EQ(SaveData.playFrames, played + 1);
  EXPECT_EQ(sceneId, kSceneGameFrame);
}

// The frame that loads the room also runs it: a player put in the air (room
// 507's border warps name the half tile 41.5 of room 506, y 1666) has taken
// his first fall step, one pixel, when that frame ends.
TEST_F(GameFrame, TheLoadingFrameAlsoStepsThePlayerPutInTheAir) {
  enterAndSettle();
  ROOM_CHANGE = {kRoomChangeFrames, 506, 17 * 40 + 20, 41.5f * 40 + 6};
  program.stepFrames(kRoomChangeFrames);
  ASSERT_EQ(SaveData.roomId, 506);
  EXPECT_EQ(gamePlayer.y, 1667);
  EXPECT_EQ(gamePlayer.velocityY, 1);
}

// Room 706's tile (10, 11) lies under the warps of its top row: the arrival
// hop reaches them, and the warp takes him on to room 704 before the entry
// has given him his buttons. He still gets them there.
TEST_F(GameFrame, AWarpTouchedDuringTheEntryStillEndsWithThePlayersButtonsBack) {
  enter(706, 10, 11);
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 704; }, 120));
  EXPECT_NE(gamePlayer.scriptedInput, 0u) << "the entry was not over";
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.scriptedInput == 0; }, 60));
  const float x = gamePlayer.x;
  program.stepFrames(10, holdFromNow(10, kDikRight));
  EXPECT_GT(gamePlayer.x, x) << "he obeys the keys";
}

TEST_F(GameFrame, EscOnTheFrameOfARequestPausesFirstAndTheRequestWaits) {
  enterAndSettle();
  ROOM_CHANGE = {kRoomChangeFrames, 101, 820, 406};
  program.stepFrames(1, holdFromNow(1, kDikEsc));
  EXPECT_EQ(sceneId, kScenePauseMenu);
  EXPECT_EQ(ROOM_CHANGE.timer, kRoomChangeFrames);
  EXPECT_EQ(pauseCursor, 0);
}

TEST_F(GameFrame, EscDoesNothingDuringTheEscapeSequence) {
  enterAndSettle();
  escapeSequenceStep = 1000;
  program.stepFrames(1, holdFromNow(1, kDikEsc));
  EXPECT_EQ(sceneId, kSceneGameFrame);
}

TEST_F(GameFrame, AnEndingRequestLeavesForTheEnding) {
  enterAndSettle();
  endingRequest = 2;
  program.stepFrames(1);
  EXPECT_EQ(sceneId, kSceneEndingSetup);
}

TEST_F(GameFrame, AnObjectWithoutItsSpriteEndsTheFrameInTheErrorScene) {
  enterAndSettle();
  errorFlag = 1;
  program.stepFrames(1);
  EXPECT_EQ(sceneId, kSceneErrorBox);
  errorFlag = 0;
}

TEST_F(GameFrame, RoomsThatCannotBeEnteredEndInTheErrorScene) {
  struct Case {
    const char* name;
    bool atEntry;  // the archive's room, else a request
    int32_t room;
    const char* removedMap;
    const char* named;  // on standard error, since the box says only "Error"
  };
  const Case cases[] = {
      {"unknown room in the archive", true, 121, nullptr, "room 121 does not exist"},
      {"unknown room requested", false, 600, nullptr, "room 600 does not exist"},
      {"missing map requested", false, 101, "map/101.maq", "cannot load data/map/101.maq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameProgram game;
    if (c.removedMap) game.removeDataFile(c.removedMap);
    ASSERT_TRUE(game.start());
    testing::internal::CaptureStderr();
    game.enterNewGame(c.atEntry ? c.room : 100);
    game.stepFrames(2);
    if (!c.atEntry) {
      ASSERT_EQ(sceneId, kSceneGameFrame);
      ROOM_CHANGE = {kRoomChangeFrames, c.room, 820, 406};
      game.stepFrames(kRoomChangeFrames);
    }
    EXPECT_EQ(sceneId, kSceneErrorBox);
    game.stepFrames(5);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ErrorBoxShown());
    EXPECT_FALSE(game.running());
    EXPECT_EQ(game.exitCode(), kExitErrorScene);
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
  }
}

// An archive whose resume tile lies beyond its room's rows (room 105 has 32)
// resumes where a new game starts instead of falling through the map.
TEST_F(GameFrame, AResumeTileOffTheRoomsMapResumesAtTheStart) {
  enter(105, 5, 100);
  program.stepFrames(1);
  EXPECT_EQ(SaveData.roomId, 100);
  EXPECT_EQ(gamePlayer.x, 25 * 40 + 20);
  EXPECT_LT(std::fabs(gamePlayer.y - (36 * 40 + 6)), 40);
}

TEST_F(GameFrame, ADeathDuringTheCountdownStillLeadsToTheGameOver) {
  enterAndSettle();
  ROOM_CHANGE = {kRoomChangeFrames, 101, 820, 406};
  program.stepFrames(3);
  gamePlayer.life = 0;
  program.stepFrames(1);
  EXPECT_EQ(sceneId, kSceneGameOver);
}

TEST_F(GameFrame, RetryCountCountsGameOversUpTo65535) {
  enterAndSettle();
  const std::pair<uint16_t, uint16_t> cases[] = {{254, 255}, {255, 256}, {65534, 65535}, {65535, 65535}};
  for (const auto& [before, after] : cases) {
    SaveManager.retryCount = before;
    gamePlayer.life = -5;
    sceneId = kSceneGameFrame;
    program.stepFrames(1);
    EXPECT_EQ(sceneId, kSceneGameOver);
    EXPECT_EQ(gamePlayer.life, 0);
    EXPECT_EQ(sceneFrame, 0);
    EXPECT_EQ(SaveManager.retryCount, after) << before;
  }
}

TEST_F(GameFrame, GameOverReloadsTheArchiveOrEndsTheGame) {
  struct Case {
    const char* name;
    uint8_t byte81;
    uint8_t byte86;
    bool attackHeld;
    int framesToDecision;  // game-over frames that return 7 before the decision
    int32_t scene;
  };
  const Case cases[] = {
      {"plain death reloads", 0, 0, false, 152, kSceneEnterGame},
      {"ATTACK runs the first 120 frames twice as fast", 0, 0, true, 92, kSceneEnterGame},
      {"saved in the one-way area reloads", 0, 3, false, 152, kSceneEnterGame},
      {"one-way area unsaved ends the game", 0, 1, false, 152, kSceneEndingSetup},
      {"death in the collapse ends the game", 1, 3, false, 152, kSceneEndingSetup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameProgram game;
    ASSERT_TRUE(game.start());
    game.enterNewGame();
    game.stepFrames(kEntryFrames);
    SaveData.byte(80) = c.byte81;
    SaveData.byte(81) = c.byte81;
    SaveData.byte(86) = c.byte86;
    SaveData.byte(60) = 7;  // progress since the last save
    gamePlayer.life = 0;
    game.stepFrames(1);
    ASSERT_EQ(sceneId, kSceneGameOver);

    test::InputScript script;
    if (c.attackHeld) script.hold(game.framesRun(), 200, kDikZ);
    game.stepFrames(c.framesToDecision, script);
    ASSERT_EQ(sceneId, kSceneGameOver);
    game.stepFrames(1, script);
    EXPECT_EQ(sceneId, c.scene);
    if (c.scene == kSceneEnterGame) {
      EXPECT_EQ(SaveData.byte(60), 0);  // the archive as saved
      game.stepFrames(2);
      EXPECT_EQ(sceneId, kSceneGameFrame);
      EXPECT_EQ(SaveData.roomId, 100);
    } else {
      EXPECT_EQ(endingRequest, 1);
      EXPECT_EQ(SaveData.byte(80), 0);
      EXPECT_EQ(SaveData.byte(81), 0);
    }
  }
}

// A player who walks into a hole through the last row falls out of the map:
// the game over follows the frame his box leaves it, and not before.
TEST(GameFrameBelowTheMap, AWalkIntoAHoleThroughTheLastRowEndsInTheGameOver) {
  const std::vector<std::string> room = {
      "....................", "....................", "....................", "....................",
      "....................", "....................", "....................", "....................",
      "##########...#######", "##########...#######",
  };
  const float bottom = 10 * 40;
  test::GameProgram game;
  ASSERT_TRUE(test::EnterArena(game, 101, room, 5, 7));
  ASSERT_EQ(sceneId, kSceneGameFrame);
  test::InputScript script;
  script.hold(game.framesRun(), 120, kDikRight);
  float lastTop = 0;
  int32_t lastLife = 0;
  ASSERT_TRUE(game.stepUntil(
      [&] {
        if (sceneId != kSceneGameFrame) return true;
        lastTop = gamePlayer.moveBox.y - gamePlayer.moveBox.halfHeight;
        lastLife = gamePlayer.life;
        return false;
      },
      120, script));
  EXPECT_EQ(sceneId, kSceneGameOver);
  EXPECT_LT(lastTop, bottom);  // still in the map in the frame before
  EXPECT_GT(lastLife, 0);
  EXPECT_GE(gamePlayer.moveBox.y - gamePlayer.moveBox.halfHeight, bottom);
  EXPECT_EQ(gamePlayer.life, 0);
}

TEST_F(GameFrame, EscHeldDuringTheGameOverQuits) {
  enterAndSettle();
  gamePlayer.life = 0;
  program.stepFrames(3);
  ASSERT_EQ(sceneId, kSceneGameOver);
  program.stepFrames(1, holdFromNow(1, kDikEsc));
  EXPECT_EQ(sceneId, kSceneQuit);
}

TEST(GameOverCaption, ByTheOneWayAreaThenTheCollapse) {
  struct Case {
    uint8_t byte81, byte86;
    const char* caption;
  };
  const Case cases[] = {
      {0, 3, "REACT"}, {1, 3, "REACT"}, {1, 1, "ARCHIVE ERROR"}, {1, 2, "SYSTEM COLLAPSED"}, {0, 0, "SYSTEM FAILURE"},
  };
  SAVE_DATA data{};
  for (const Case& c : cases) {
    data.byte(81) = c.byte81;
    data.byte(86) = c.byte86;
    EXPECT_STREQ(GameOverCaption(data), c.caption) << int(c.byte81) << " " << int(c.byte86);
  }
}

TEST_F(GameFrame, RingLinesAreDrawnAnewAtEveryEntry) {
  enterAndSettle();
  SaveData.byte(kSaveByteRingBackground) = 1;
  ROOM_CHANGE = {kRoomChangeFrames, 100, 1020, 1446};
  program.stepFrames(kRoomChangeFrames);
  const auto first = ringLines;
  const RingPoint start = gameMap.ProjectToRing(0, -100);
  EXPECT_FLOAT_EQ(first[0].from.x, start.screenX);
  EXPECT_FLOAT_EQ(first[0].from.y, start.screenY);
  ROOM_CHANGE = {kRoomChangeFrames, 100, 1020, 1446};
  program.stepFrames(kRoomChangeFrames);
  EXPECT_EQ(SaveData.roomId, 100);
  bool differ = false;
  for (size_t i = 0; i < ringLines.size(); ++i) differ |= ringLines[i].to.x != first[i].to.x;
  EXPECT_TRUE(differ);
}

// A frame the frame-skip rule leaves undrawn is never shown: it hands the
// device nothing to draw, yet the fade and the sprites run on, and the
// contact pass sees the sprites where they are now.
TEST_F(GameFrame, ASkippedFrameDrawsNothingButItsTimersAndSpritesRunOn) {
  namespace gfx = platform::gfx;
  enterAndSettle();
  SCREEN_FADE = {20, 20, 0xFF000000, 0, 0};
  nobra::CurrentPos = {300, 200, 0.5f};
  const int32_t index = nobra::AllocSprite();
  nobra::InitSpriteAt(index, 300, 0, 1);
  nobra::SpritePool[static_cast<size_t>(index)].vel = {2, 0, 0};
  gfx::headless::setRecording(true);
  gfx::headless::clearRecord();

  drawThisFrame = 0;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  EXPECT_TRUE(gfx::headless::drawCalls().empty());
  EXPECT_EQ(gfx::headless::batchCount(), 0);
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 19);
  EXPECT_EQ(nobra::SpritePool[static_cast<size_t>(index)].world.m[3][0], 302) << "moved and transformed";

  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  EXPECT_FALSE(gfx::headless::drawCalls().empty());
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 18);
  gfx::headless::setRecording(false);
}

TEST_F(GameFrame, ChipSet10ScrollsItsTileEvenWhileFrozen) {
  enter(700, 8, 4);
  program.stepFrames(1);
  ASSERT_EQ(gameMap.loadedChipSet, kAdditiveChipSet);
  const float u = nobra::SpriteDefTable[506].vertices[0].u;
  worldFrozen = 1;
  program.stepFrames(10);
  EXPECT_NEAR(nobra::SpriteDefTable[506].vertices[0].u, u + 0.1f, 1e-4f);
  EXPECT_NEAR(nobra::SpriteDefTable[506].vertices[3].v - nobra::SpriteDefTable[506].vertices[0].v, 64, 1e-3f);
}

}  // namespace
