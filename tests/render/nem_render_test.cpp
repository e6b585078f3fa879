// The tree boss on the battle map, through the real GL device: grown, in
// the frame before its first shots, and firing.
#include <gtest/gtest.h>

#include "bosses/nem/nem.h"
#include "bosses/nem/nem_child.h"
#include "bosses/nem/nem_shots.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

class NemRender : public test::GameFrameRender {
 protected:
  // Held, and out of the shots' reach.
  static constexpr uint32_t kHeld = kScriptedButtons | kScriptedUntouchable;

  // Room 712 in the fight against the tree boss: the battle map in place
  // (the room's own floors and director gone), the player held in his flight
  // at the platform row, and the tree boss made beside him.
  BOSS_NEM* EnterTheBattle() {
    SaveData.roomId = 712;
    SaveData.saveTileX = 20;
    SaveData.saveTileY = 123;
    SaveManager.slots[0] = SaveData;
    play(1);
    for (OBJ_STATUS* obj : OBJ_TABLE)
      if (obj) obj->alive = 0;
    EXPECT_TRUE(gameMap.LoadRoom(713));
    SaveData.byte(kSaveByteFinalFightStage) = 2;
    gamePlayer.x = gamePlayer.hurtProbe.x = 900;
    gamePlayer.y = gamePlayer.hurtProbe.y = 42 * 40 - 34;
    gamePlayer.moveFlags &= ~kMoveFacingLeft;
    gamePlayer.scriptedInput = kHeld;
    return SpawnObject<BOSS_NEM>();
  }

  // Frames, the last one drawn.
  static void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The entry hands the buttons back on its own frame.
      gamePlayer.scriptedInput = kHeld;
      drawThisFrame = i + 1 == frames;
      ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
    }
  }
};

TEST_F(NemRender, TheGrownTreeOnTheBattleMap) {
  BOSS_NEM* nem = EnterTheBattle();
  ASSERT_NE(nem, nullptr);
  CAMERA_TARGET = {nem->x, nem->y + 200, -1};
  RunFrames(240);
  EXPECT_EQ(nem->fightPhase, kNemFighting);
  EXPECT_EQ(test::CountObjects<BOSS_NEM_CHILD>(), 60);
  test::expectPicture("nem_grown_tree");
}

// Frame 300: the red beams fading in on the nodes, the blue beams laid out
// thin before they widen, and the ring of core shots with their trails
// curving out. Frame 900, the fight at its heaviest: the second volley's red
// beams at full strength, each trailing sixteen afterimages added over it,
// across the blue beams widened to hurt; the stack stays short of white over
// almost all of the view, so the darts and orbs can be seen among them.
TEST_F(NemRender, TheTreeFiringAndAtItsHeaviest) {
  BOSS_NEM* nem = EnterTheBattle();
  ASSERT_NE(nem, nullptr);
  CAMERA_TARGET = {nem->x, nem->y + 200, -1};
  RunFrames(300);
  EXPECT_EQ(test::CountObjects<BOSS_NEM_REDSHOT>(), 15);
  EXPECT_EQ(test::CountObjects<BOSS_NEM_BLUESHOT>(), 15);
  EXPECT_EQ(test::CountObjects<BOSS_NEM_CORESHOT>(), 8);
  test::expectPicture("nem_tree_firing");

  RunFrames(600);
  EXPECT_EQ(test::CountObjects<BOSS_NEM_REDSHOT>(), 15);
  EXPECT_EQ(test::CountObjects<BOSS_NEM_BLUESHOT>(), 15);
  EXPECT_LT(test::measureWash().nearWhite, 0.15);
  test::expectPicture("nem_tree_heaviest");
}

}  // namespace
