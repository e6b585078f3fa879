// The peaceful characters drawn by the in-game frame in their stand-in
// rooms: the oracle in its three rings and the cat room 209 places, on its
// ledge.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "game/app/scenes.h"
#include "guardians/characters/cat.h"
#include "guardians/characters/oracle.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using StoryCharacterRender = test::GameFrameRender;

void Frames(int n) {
  for (int i = 0; i < n; ++i) {
    drawThisFrame = i + 1 == n;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
}

// Four tiles right of the player, bobbing in its rings, their strip
// scrolled 40 pixels along.
TEST_F(StoryCharacterRender, TheOracleInItsRings) {
  SaveData.roomId = 311;
  SaveData.saveTileX = 53;
  SaveData.saveTileY = 56;
  play(60);
  // The room's own.
  int oracles = 0;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (dynamic_cast<ENE_ORACLE*>(obj) != nullptr) ++oracles;
  ASSERT_EQ(oracles, 1);
  Frames(40);
  test::expectPicture("oracle_rings");
}

TEST_F(StoryCharacterRender, TheCatOnItsLedge) {
  SaveData.roomId = 209;
  SaveData.saveTileX = 22;
  SaveData.saveTileY = 6;
  play(60);
  int cats = 0;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (dynamic_cast<ENE_CAT*>(obj) != nullptr) ++cats;
  ASSERT_EQ(cats, 1);
  Frames(30);
  test::expectPicture("cat_on_its_ledge");
}

}  // namespace
