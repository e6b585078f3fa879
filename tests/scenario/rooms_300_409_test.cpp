// The story rooms of stages 3 and 4 in the running program. Room 300: come
// in by room 214's door and walk away from the middle, and the controller
// holds the player, tells "w2.sty", makes him strike down once, tells
// "w3.sty" and lets him go. Room 409: once the observer has told its
// conversation 81, the controller holds the player wherever he comes in,
// lasers or not, until he stands, and then tells "w4.sty".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "player/my_status.h"
#include "tests/scenario/door_walk.h"

namespace {

using test::DoorEnd;

constexpr int kDikLeft = 0xCB;

constexpr int kConversation81Told = 136;

std::vector<std::string> Scripts(const test::GameProgram& p) {
  std::vector<std::string> s;
  for (const auto& t : p.talks()) s.push_back(t.script);
  return s;
}

class StoryRooms : public test::DoorWalk {};

TEST_F(StoryRooms, Room300TellsTwoTalksAroundOneDownStrikeOnceThePlayerWalksAway) {
  StartAt({300, 32, 33});
  test::GameProgram& p = *program;
  p.setAutoCloseTalks(true);
  ASSERT_TRUE(p.stepUntil([] { return gamePlayer.jumpState == kJumpReady; }, 120));
  test::InputScript left;
  left.hold(p.framesRun(), 400, kDikLeft);
  ASSERT_TRUE(p.stepUntil([] { return gamePlayer.scriptedInput != 0; }, 400, left)) << "never held";
  EXPECT_GT(std::fabs(WrapDeltaX(1280, gamePlayer.x)), 400);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);

  // Held until w3, with the one strike between the talks.
  std::vector<uint32_t> inputs;
  ASSERT_TRUE(p.stepUntil(
      [&] {
        inputs.push_back(gamePlayer.scriptedInput);
        return (SaveData.byte(kSaveByteStoryShownBits) & kStoryShownRoom300) != 0;
      },
      600, left));
  EXPECT_EQ(Scripts(p), (std::vector<std::string>{"data/story/w2.sty", "data/story/w3.sty"}));
  EXPECT_EQ(std::count(inputs.begin(), inputs.end(), kScriptedButtons | 0x18), 1);
  EXPECT_EQ(SaveData.selectedWeapon, 0);
  ASSERT_TRUE(p.stepUntil([] { return STORY_TEXT.talkState == kTalkIdle; }, 300));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  const float x = gamePlayer.x;
  p.stepFrames(10, left);
  EXPECT_LT(WrapDeltaX(x, gamePlayer.x), 0) << "his own again";
  EXPECT_EQ(p.talks().size(), 2u);
}

// The hall's bits sweep it with beams that catch even a dashing player; a
// held player they knock about still comes to stand.
TEST_F(StoryRooms, Room409TellsItsTalkOnceThePlayerStandsWhereverHeComesIn) {
  for (const DoorEnd& at : {DoorEnd{409, 6, 15}, DoorEnd{409, 45, 19}}) {
    SCOPED_TRACE(at.tileX);
    StartAt(at, {kConversation81Told});
    test::GameProgram& p = *program;
    p.setAutoCloseTalks(true);
    EXPECT_EQ(gamePlayer.scriptedInput & kScriptedButtons, kScriptedButtons) << "held from the first frame";
    ASSERT_TRUE(p.stepUntil([&] { return !p.talks().empty(); }, 600)) << "never stood";
    EXPECT_EQ(Scripts(p), std::vector<std::string>{"data/story/w4.sty"});
    EXPECT_NE(SaveData.byte(kSaveByteStoryShownBits) & kStoryShownRoom409, 0);
    ASSERT_TRUE(p.stepUntil([] { return STORY_TEXT.talkState == kTalkIdle; }, 300));
    EXPECT_EQ(gamePlayer.scriptedInput, 0u);
    EXPECT_GT(gamePlayer.life, 0);
    program.reset();
  }
}

}  // namespace
