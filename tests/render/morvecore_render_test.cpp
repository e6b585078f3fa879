// The core fight in room 504's stand-in arena, drawn by the in-game frame.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_green.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

// The director room 504's set-up made.
BOSS_MORVECORE* TheDirector() {
  const std::vector<BOSS_MORVECORE*> made = test::FindObjects<BOSS_MORVECORE>();
  return made.size() == 1 ? made[0] : nullptr;
}

// Frames of the fight with the talks closed at once and the player kept alive.
void Fight(int frames) {
  for (int i = 0; i < frames; ++i) {
    StoryText& st = STORY_TEXT;
    if (st.talkState >= kTalkFirstBlock && st.talkState < kTalkClosing) st.talkState = kTalkClosing;
    gamePlayer.life = gamePlayer.lifeMax;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
}

void Enter(BOSS_MORVECORE& director, uint8_t state) {
  director.fightState = state;
  director.counter = 0;
}

class MorvecoreRender : public test::GameFrameRender {
 protected:
  // A game entered on the floor of room 504 with the fight's director, run
  // undrawn for a few frames.
  BOSS_MORVECORE* Arena(bool variant) {
    SaveData.roomId = 504;
    SaveData.saveTileX = 8;
    SaveData.saveTileY = 16;
    SaveData.byte(kSaveBytePowerOn) = variant ? 1 : 0;
    play(30);
    BOSS_MORVECORE* director = TheDirector();
    drawThisFrame = 0;
    Fight(20);
    return director;
  }
};

// The red round's intro: the lead gathering its charge of sparks among the
// other coloured cores, the grey rows turning with their platforms round
// them or out on the ring.
TEST_F(MorvecoreRender, TheRingOfCoresAsTheRedRoundBegins) {
  BOSS_MORVECORE* director = Arena(false);
  ASSERT_NE(director, nullptr);
  Enter(*director, 10);
  Fight(60);
  CAMERA_TARGET = {director->Core(0, 0)->x, 300, -1};
  Fight(55);
  ASSERT_EQ(director->fightState, 10);
  drawThisFrame = 1;
  Fight(1);
  test::expectPicture("morvecore_ring");
}

// The green round at its busiest: each grey core of the middle row has let
// out its two free wheels, which bounce about the room firing their curving
// shots at the player, whose markers show where they will land.
TEST_F(MorvecoreRender, TheGreenRoundsWheels) {
  BOSS_MORVECORE* director = Arena(false);
  ASSERT_NE(director, nullptr);
  Enter(*director, 30);
  Fight(181 + 150);
  ASSERT_EQ(director->fightState, 31);
  drawThisFrame = 1;
  Fight(1);
  test::expectPicture("morvecore_green_round");
}

// The magenta round: the slash swooping round the player along its arcs,
// its afterimages behind it and its trail of blood turning into splashes.
TEST_F(MorvecoreRender, TheMagentaRoundsSlash) {
  BOSS_MORVECORE* director = Arena(false);
  ASSERT_NE(director, nullptr);
  Enter(*director, 60);
  Fight(181 + 75);
  ASSERT_EQ(director->fightState, 61);
  drawThisFrame = 1;
  Fight(1);
  test::expectPicture("morvecore_magenta_round");
}

}  // namespace
