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

}  // namespace
