// Talks started in a running game: the harness records each talk's script
// and blocks and, when asked, answers an interactive one like a player.
#include <gtest/gtest.h>

#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"

namespace {

class Talks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.start());
    program.enterNewGame();
    ASSERT_TRUE(program.stepThroughEntry());
  }
  void begin(const char* script, uint8_t mode) {
    STORY_TEXT.LoadStoryScript(script);
    STORY_TEXT.BeginTalk(nullptr, 1, gamePlayer.x, gamePlayer.y - 60, gamePlayer.x + 80, gamePlayer.y - 60, mode);
  }

  test::GameProgram program;
};

TEST_F(Talks, AnInteractiveTalkIsAnsweredBlockByBlockAndRecorded) {
  program.setAutoCloseTalks(true);
  begin("b1.sty", kTalkInteractive);
  program.stepFrames(1);
  EXPECT_EQ(worldFrozen, 1);
  ASSERT_TRUE(program.stepUntil([] { return STORY_TEXT.talkState == kTalkIdle; }, 200));
  EXPECT_EQ(worldFrozen, 0);

  ASSERT_EQ(program.talks().size(), 1u);
  const test::ShownTalk& talk = program.talks()[0];
  EXPECT_EQ(talk.script, "data/story/b1.sty");
  EXPECT_EQ(talk.mode, kTalkInteractive);
  ASSERT_EQ(talk.blocks.size(), 4u);
  const int32_t lines[] = {1, 0, 1, 0};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(talk.blocks[i].line, lines[i]) << i;
    EXPECT_FALSE(talk.blocks[i].text.empty()) << i;
  }
  // The script's own last line, the player's answer to the eye king.
  EXPECT_EQ(talk.blocks[3].text, u"なら、よく見ていて。");

  // The world runs on, and the player obeys again.
  const float x = gamePlayer.x;
  test::InputScript right;
  right.hold(program.framesRun(), 5, 0xCD);
  program.stepFrames(5, right);
  EXPECT_GT(gamePlayer.x, x);
}

TEST_F(Talks, WithoutAnswersAnInteractiveTalkWaitsOnItsFirstBlock) {
  begin("b1.sty", kTalkInteractive);
  program.stepFrames(120);
  EXPECT_EQ(worldFrozen, 1);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkFirstBlock);
  ASSERT_EQ(program.talks().size(), 1u);
  EXPECT_EQ(program.talks()[0].blocks.size(), 1u);
  STORY_TEXT.talkState = kTalkIdle;
  worldFrozen = 0;
}

TEST_F(Talks, AnAutomaticTalkIsRecordedAsItReadsWhileTheWorldRuns) {
  begin("b2.sty", kTalkAutomatic);
  program.stepFrames(3);  // the first block at state 2
  EXPECT_EQ(worldFrozen, 0);
  ASSERT_EQ(program.talks().size(), 1u);
  EXPECT_EQ(program.talks()[0].blocks.size(), 1u);
  program.stepFrames(kAutoTalkBlockFrames);
  EXPECT_EQ(program.talks()[0].blocks.size(), 2u);
}

}  // namespace
