// The eternal in room 207, drawn by the in-game frame: its knights
// orbiting, a fan of swords flying out and its red afterimage.
#include <gtest/gtest.h>

#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "guardians/eternal/eternal.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

class EternalRender : public test::GameFrameRender {
 protected:
  // The player enters on the floor three tiles right of the guardian the
  // room placed, in its reach, and the entry's first frames run.
  ENE_ETERNAL* EnterBesideTheGuardian() {
    SaveData.roomId = 207;
    SaveData.saveTileX = 44;
    SaveData.saveTileY = 14;
    play(1);
    drawThisFrame = 0;
    for (OBJ_STATUS* obj : OBJ_TABLE)
      if (auto* e = dynamic_cast<ENE_ETERNAL*>(obj)) return e;
    return nullptr;
  }
};

// The intro talk is closed as it opens, the second phase called at once,
// then the sword fans begin.
TEST_F(EternalRender, KnightsAndASwordFan) {
  ENE_ETERNAL* eternal = EnterBesideTheGuardian();
  ASSERT_NE(eternal, nullptr);
  for (int i = 0; i < 300 && eternal->fightPhase == ENE_ETERNAL::kIntro; ++i) {
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
    if (STORY_TEXT.talkState != kTalkIdle) {
      EndStoryTalk();
      worldFrozen = 0;
    }
  }
  ASSERT_EQ(eternal->fightPhase, ENE_ETERNAL::kSwordCircle);
  eternal->life = 1400;
  eternal->fightPhase = ENE_ETERNAL::kChooser;
  eternal->counter = 0;
  for (int i = 0; i < 300 && eternal->fightPhase != ENE_ETERNAL::kChooser; ++i)
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  for (int i = 0; i < 300 && eternal->fightPhase != ENE_ETERNAL::kChooser; ++i)
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  eternal->fightPhase = ENE_ETERNAL::kSwordFans;
  eternal->counter = 0;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("eternal_knights_and_fan");
}

// Intro frame 40: the four rings spiral out around the player while the
// camera pans between them.
TEST_F(EternalRender, TheIntroRings) {
  ENE_ETERNAL* eternal = EnterBesideTheGuardian();
  ASSERT_NE(eternal, nullptr);
  for (int i = 0; i < 120 && eternal->counter != 40; ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  ASSERT_EQ(eternal->counter, 40);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("eternal_intro_rings");
}

}  // namespace
