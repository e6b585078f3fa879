// The final boss on the battle map, drawn by the in-game frame.
#include <gtest/gtest.h>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_black_hole.h"
#include "bosses/morve/morve_parts.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

class MorveRender : public test::GameFrameRender {
 protected:
  // Room 712 with the battle map loaded in place, as the final battle's
  // director loads it, and the player standing on its platform.
  void EnterBattleMap() {
    SaveData.roomId = 712;
    SaveData.saveTileX = 20;
    SaveData.saveTileY = 121;
    play(2);
    // The boss stands in for the battle: the room's floors and director go.
    for (OBJ_STATUS* obj : OBJ_TABLE)
      if (obj) obj->alive = 0;
    ASSERT_TRUE(gameMap.LoadRoom(713));
    gamePlayer.x = 1000;
    gamePlayer.y = 1646;
    gamePlayer.scriptedInput = kScriptedButtons;
    morve::SetFinalFightStage(3);
    test::RunGameFrames(30);
  }
};

// Frames of the fight with its interactive talks read at once and the
// player kept alive, the last one drawn.
void Fight(int frames) {
  for (int i = 0; i < frames; ++i) {
    StoryText& st = STORY_TEXT;
    if (st.talkMode == kTalkInteractive && st.talkState >= kTalkFirstBlock && st.talkState < kTalkClosing)
      st.talkState = kTalkClosing;
    gamePlayer.life = gamePlayer.lifeMax;
    drawThisFrame = i + 1 == frames;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
}

// The boss in its opening, its three orb rings lit as it winds up: the orbs
// pass in front of and behind the figure.
TEST_F(MorveRender, TheBossWithItsOrbRings) {
  EnterBattleMap();
  auto* boss = SpawnObject<BOSS_MORVE>();
  ASSERT_NE(boss, nullptr);
  for (int i = 0; i < 3000 && !(boss->talkStep == 0 && boss->counter >= 505); ++i) Fight(1);
  ASSERT_EQ(boss->phase(), 0);
  Fight(1);
  test::expectPicture("morve_orb_rings");
}

// The black hole after three counted slashes: all four streams flow in,
// the disc and ring flicker, the shadow waves spread; the player hangs just
// out of its grip.
TEST_F(MorveRender, TheBlackHolesStreams) {
  EnterBattleMap();
  gamePlayer.x = 1000;
  gamePlayer.y = 1000;
  morve::SetFinalFightStage(7);
  SaveData.byte(kSaveByteBlackHoleHits) = 4;
  ASSERT_NE(SpawnObject<BOSS_MORVE_BLACKHOLE>(nullptr), nullptr);
  CAMERA_TARGET = {1000, 880, -1};
  Fight(90);
  test::expectPicture("morve_black_hole");
}

// Game frames up to the boss's counter in its phase, the interactive talks
// read at once and the player kept alive; the last one drawn.
void RunTo(const BOSS_MORVE& boss, int32_t counter) {
  while (boss.counter != counter) {
    StoryText& st = STORY_TEXT;
    if (st.talkMode == kTalkInteractive && st.talkState >= kTalkFirstBlock && st.talkState < kTalkClosing)
      st.talkState = kTalkClosing;
    gamePlayer.life = gamePlayer.lifeMax;
    drawThisFrame = boss.counter + 1 == counter;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  }
}

// The collapse (phase 5) from its start: the crack web spreading over the
// background cut into its wedges (counter 1440; at 1100, where the cut is
// made, the sun's white flash still covers everything), the wedges tumbling
// into the black hole (1700), and the new background behind the ring
// segments (2100).
TEST_F(MorveRender, TheBackgroundBreaksAndFallsIntoTheBlackHole) {
  EnterBattleMap();
  auto* boss = SpawnObject<BOSS_MORVE>();
  ASSERT_NE(boss, nullptr);
  boss->x = 1120;
  boss->y = 1560;
  boss->fightPhase = 5;
  boss->counter = 0;
  RunTo(*boss, 1441);
  test::expectPicture("morve_collapse_1440");
  RunTo(*boss, 1701);
  test::expectPicture("morve_collapse_1700");
  RunTo(*boss, 2101);
  test::expectPicture("morve_collapse_2100");
}

}  // namespace
