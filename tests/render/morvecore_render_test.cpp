// The core fight in room 504's stand-in arena, drawn by the in-game frame.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/morvecore/morvecore.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using MorvecoreRender = test::GameFrameRender;

// The room's director; made here as room 504's set-up makes it while that
// set-up is not built.
BOSS_MORVECORE* TheDirector() {
  const std::vector<BOSS_MORVECORE*> made = test::FindObjects<BOSS_MORVECORE>();
  if (!made.empty()) return made[0];
  auto* director = SpawnObject<BOSS_MORVECORE>();
  if (director) {
    director->entryDoor() =
        ObjRef::Of(SpawnObject<OBJ_DOOR>(0.0f, 16.0f, uint8_t{0}, 503, 15.0f, 4.0f, 80, uint8_t{1}));
    director->exitDoor() =
        ObjRef::Of(SpawnObject<OBJ_DOOR>(18.0f, 16.0f, uint8_t{0}, 518, 2.0f, 5.0f, 117, uint8_t{0}));
  }
  return director;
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

// The red round 90 frames after its lead lit up: the lead tints the screen
// and sparkles, the other coloured cores watch, the grey rows sway with
// their platforms out or in.
TEST_F(MorvecoreRender, TheRingOfCoresAsTheRedRoundBegins) {
  SaveData.roomId = 504;
  SaveData.saveTileX = 8;
  SaveData.saveTileY = 16;
  SaveData.byte(kSaveBytePowerOn) = 0;
  play(30);
  BOSS_MORVECORE* director = TheDirector();
  ASSERT_NE(director, nullptr);
  drawThisFrame = 0;
  Fight(20);
  Enter(*director, 10);
  Fight(270);
  ASSERT_EQ(director->fightState, 11);
  CAMERA_TARGET = {director->Core(0, 0)->x, 300, -1};
  Fight(30);
  drawThisFrame = 1;
  Fight(1);
  test::expectPicture("morvecore_ring");
}

}  // namespace
