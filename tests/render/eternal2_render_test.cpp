// The ice swordsman in room 313's stand-in map, drawn by the in-game frame:
// its intro pose once it has drawn its sword, and its red afterglow; the
// figure whole at either end of its band, in front of the walkway the player
// stands on at its foot; a sword it threw stuck in the floor with the shard
// it left; its coffin of ice holding the player; its remains on their ledge
// as the tower collapses.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/eternal2/eternal2.h"
#include "bosses/eternal2/eternal2_coffin.h"
#include "bosses/eternal2/eternal2_remains.h"
#include "bosses/eternal2/eternal2_swords.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

class Eternal2Render : public test::GameFrameRender {
 protected:
  // The player enters room 313 at a tile: (31, 10) is the platform four
  // tiles left of its boss, in its reach; (20, 13) the floor far from it,
  // where it waits.
  BOSS_ETERNAL2* EnterAt(int32_t tileX, int32_t tileY) {
    SaveData.roomId = 313;
    SaveData.saveTileX = tileX;
    SaveData.saveTileY = tileY;
    play(1);
    drawThisFrame = 0;
    return RoomsBoss();
  }
  static BOSS_ETERNAL2* RoomsBoss() {
    const std::vector<BOSS_ETERNAL2*> bosses = test::FindObjects<BOSS_ETERNAL2>();
    return bosses.size() == 1 ? bosses[0] : nullptr;
  }

  // Frames until the intro counter reads `c`, the talks closed as they open.
  void RunIntroTo(BOSS_ETERNAL2* boss, int32_t c) {
    for (int i = 0; i < 400 && !(boss->fightPhase == BOSS_ETERNAL2::kIntro && boss->counter == c); ++i) {
      ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
      if (STORY_TEXT.talkState != kTalkIdle) {
        EndStoryTalk();
        worldFrozen = 0;
      }
    }
    ASSERT_EQ(boss->counter, c);
  }

  // The first frame of the fight with the boss's middle at height y above
  // the walkway of row 11, the player standing on it, drawn.
  void FightStartsAt(float y) {
    BOSS_ETERNAL2* boss = EnterAt(20, 10);
    ASSERT_NE(boss, nullptr);
    boss->x = 920;
    boss->y = y;
    RunIntroTo(boss, 151);
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
    ASSERT_EQ(boss->fightPhase, BOSS_ETERNAL2::kSwordCircle);
    drawThisFrame = 1;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  }
};

TEST_F(Eternal2Render, TheIntroPoseWithItsSwordDrawn) {
  BOSS_ETERNAL2* boss = EnterAt(31, 10);
  ASSERT_NE(boss, nullptr);
  RunIntroTo(boss, 100);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("eternal2_intro_pose");
}

// At the ends of the band his middle drifts in, nothing of the room is drawn
// over him: at its top the ceiling ends above his head; at its foot his gown
// hangs in front of the walkway, which is drawn behind the fight, and the
// player stands on its tread, his feet over it.
TEST_F(Eternal2Render, TheWholeFigureAtTheTopOfHisBand) {
  FightStartsAt(BOSS_ETERNAL2::kHighest);
  test::expectPicture("eternal2_at_the_top_of_his_band");
}

TEST_F(Eternal2Render, TheWholeFigureAtTheFootOfHisBandBeforeTheWalkway) {
  FightStartsAt(BOSS_ETERNAL2::kLowest);
  test::expectPicture("eternal2_at_the_foot_of_his_band");
}

// A sword thrown straight down beside him sticks in the floor and its
// shard grows.
TEST_F(Eternal2Render, ASwordStuckInTheFloorWithItsShard) {
  BOSS_ETERNAL2* boss = EnterAt(20, 13);
  ASSERT_NE(boss, nullptr);
  auto* sword = SpawnObject<BOSS_ETERNAL2_SWORD>(900.0f, 500.0f, ObjRef::Of(boss), uint8_t{1}, 0.0f);
  ASSERT_NE(sword, nullptr);
  for (int i = 0; i < 200 && !(sword->state == BOSS_ETERNAL2_SWORD::kStuck && sword->counter == 30); ++i)
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  ASSERT_EQ(sword->state, BOSS_ETERNAL2_SWORD::kStuck);
  ASSERT_EQ(boss->fightPhase, BOSS_ETERNAL2::kWaiting);
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("eternal2_sword_stuck_with_shard");
}

// The coffin cast on the player where he stands: the ring closes on him
// and the block of ice holds him, he in sight inside it.
TEST_F(Eternal2Render, TheCoffinHoldingThePlayer) {
  BOSS_ETERNAL2* boss = EnterAt(20, 13);
  ASSERT_NE(boss, nullptr);
  const ObjRef coffin = ObjRef::Of(SpawnObject<BOSS_ETERNAL2_KOLTSO>(ObjRef::Of(boss)));
  auto held = [&] {
    const auto* c = coffin.getAs<BOSS_ETERNAL2_KOLTSO>();
    return c != nullptr && c->holding() && c->counter == 30;
  };
  for (int i = 0; i < 200 && coffin && !held(); ++i) ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  ASSERT_TRUE(held());
  drawThisFrame = 1;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  test::expectPicture("eternal2_coffin_holding");
}

// The tower collapsing as the escape flies through room 313: the camera held
// on the middle of the room and sliding left, the swordsman's remains
// standing on the ledge drawn behind the platform, in the pose the fight's
// end leaves them in.
TEST_F(Eternal2Render, TheRemainsOnTheirLedgeInTheCollapse) {
  SaveData.byte(kSaveByteCollapseSealed) = 1;
  SaveData.byte(kSaveByteCollapseActive) = 1;
  playFrom(313, 2, 13, 100);
  const std::vector<BOSS_ETERNAL2_COLLAPSE*> remains = test::FindObjects<BOSS_ETERNAL2_COLLAPSE>();
  ASSERT_EQ(remains.size(), 1u);
  EXPECT_GT(remains[0]->counter, 80) << "the last pose taken";
  EXPECT_EQ(RoomsBoss(), nullptr);
  test::expectPicture("eternal2_remains_in_the_collapse");
}

}  // namespace
