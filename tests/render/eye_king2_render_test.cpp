// The second eye king in the lower part of room 118, drawn by the in-game
// frame in the middle of its fight.
#include <gtest/gtest.h>

#include "bosses/eye_king2/eye_king2.h"
#include "bosses/eye_king2/eye_king2_shots.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using EyeKing2Render = test::GameFrameRender;

// Frames of the fight with the talks closed at once and the player kept alive.
void Fight(int frames) {
  for (int i = 0; i < frames; ++i) {
    StoryText& st = STORY_TEXT;
    if (st.talkState >= kTalkFirstBlock && st.talkState < kTalkClosing) st.talkState = kTalkClosing;
    gamePlayer.life = gamePlayer.lifeMax;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
}

// Its laser firing across the lower floor from the low point of the laser
// phase, at the floor's foot, with a ring of satellite eyes still orbiting
// it and their needles out.
TEST_F(EyeKing2Render, SweepingItsLaserAmongItsEyes) {
  SaveData.roomId = 118;
  SaveData.saveTileX = 24;
  SaveData.saveTileY = 21;
  play(60);
  // The room's own boss.
  ASSERT_EQ(test::CountObjects<BOSS_EYEKING2>(), 1);
  BOSS_EYEKING2* boss = test::FindObjects<BOSS_EYEKING2>()[0];
  drawThisFrame = 0;
  for (int i = 0; i < 400 && boss->state != kEyeStateFighting; ++i) Fight(1);
  ASSERT_EQ(boss->state, kEyeStateFighting);
  Fight(70);
  boss->fightPhase = 8;
  boss->counter = 0;
  Fight(135);
  ASSERT_EQ(test::CountObjects<BOSS_EYEKING2_LASER>(), 1);
  ASSERT_GT(test::CountObjects<BOSS_EYEKING2_BITEYE>(), 0);
  drawThisFrame = 1;
  Fight(1);
  test::expectPicture("eye_king2_laser");
}

}  // namespace
