// The final boss's collapse on the battle map, drawn by the in-game frame:
// the crack web spreading over the background cut into its wedges (counter
// 1440; at 1100, where the cut is made, the sun's white flash still covers
// everything), the wedges tumbling into the black hole (1700), and the new
// background behind the ring segments (2100).
#include <gtest/gtest.h>

#include "bosses/morve/morve.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using MorveCollapseRender = test::GameFrameRender;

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

TEST_F(MorveCollapseRender, TheBackgroundBreaksAndFallsIntoTheBlackHole) {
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
  SaveData.byte(kSaveByteFinalFightStage) = 3;
  auto* boss = SpawnObject<BOSS_MORVE>();
  ASSERT_NE(boss, nullptr);
  boss->x = 1120;
  boss->y = 1560;
  // Straight into the collapse.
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
