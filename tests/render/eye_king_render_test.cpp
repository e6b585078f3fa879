// The eye king of room 118 drawn by the in-game frame.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "guardians/eye_king/eye_king.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using EyeKingRender = test::GameFrameRender;

// At the end of its intro's pan, the frame before its talk: faded in from
// black, the camera between it and the player, who stands four tiles to its
// left.
TEST_F(EyeKingRender, AtTheEndOfItsIntro) {
  SaveData.roomId = 118;
  SaveData.saveTileX = 24;
  SaveData.saveTileY = 11;
  play(60);
  // The room's own king.
  ASSERT_EQ(test::CountObjects<EYE_KING>(), 1);
  EYE_KING* king = test::FindObjects<EYE_KING>()[0];
  drawThisFrame = 0;
  for (int i = 0; i < 120 && king->counter != 60; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  ASSERT_EQ(king->counter, 60);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle) << "the talk begins in the next frame";
  test::expectPicture("eye_king_intro");
}

}  // namespace
