// The final boss's opening and its first two bars through the whole
// program, on the battle map 713 loaded in place into room 712 as the final
// battle's director loads it, with the boss made there as the director
// makes it. The talks are answered as they come; the opening runs to its
// counter 560 and hands over to the first bar, whose emptying hit gives the
// refill, which breaks orb ring 2 at once; the second bar moves on to its
// last part only at its check frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_parts.h"
#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class MorveFight : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.start());
    program.enterNewGame(712, 20, 121);
    ASSERT_TRUE(program.stepThroughEntry());
    // The boss stands in for the battle: the room's floors and director go
    // (the next world update deletes them), and so does the lift they gave.
    for (OBJ_STATUS* obj : OBJ_TABLE)
      if (obj) obj->alive = 0;
    gamePlayer.pushY = 0;
    ASSERT_TRUE(gameMap.LoadRoom(713));
    gamePlayer.x = 1000;
    gamePlayer.y = 1646;
    gamePlayer.velocityX = gamePlayer.velocityY = 0;
    morve::SetFinalFightStage(3);
    // In the final battle the player flies: with no key held he stays.
    program.stepFrames(2);
    boss = SpawnObject<BOSS_MORVE>();
    ASSERT_NE(boss, nullptr);
    program.setAutoCloseTalks(true);
  }

  // Frames with the player kept alive, until done() holds after one (true)
  // or maxFrames have run.
  bool FightUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      gamePlayer.life = 1000;
      if (!program.stepFrame()) return false;
      if (done()) return true;
    }
    return false;
  }

  // A slash on the boss's hit circle for one frame.
  void Slash() {
    ATTACK_OBJ* blow = test::SpawnAttack({kAttackSlash, boss->x, boss->y, 20, 20, 2, 50});
    ASSERT_NE(blow, nullptr);
    nobra::Sprite& circle = nobra::SpritePool[blow->mainSprite];
    const nobra::Sprite& hit = nobra::SpritePool[boss->hitSprites[0]];
    circle.parent = 0;
    circle.pos = hit.pos;
    circle.scale = hit.scale;
  }

  test::GameProgram program;
  BOSS_MORVE* boss = nullptr;
};

TEST_F(MorveFight, TheOpeningTalksRunToItsEndAndTheBarsHandOverAtTheirFrames) {
  bool heldAt381 = false;
  int32_t lastOpeningCount = -1;
  ASSERT_TRUE(FightUntil(
      [&] {
        if (boss->talkStep > 2) heldAt381 |= boss->counter == 381;
        if (boss->phase() == 0) lastOpeningCount = boss->counter;
        return boss->phase() == 1;
      },
      3000));
  EXPECT_EQ(lastOpeningCount, 560);
  EXPECT_TRUE(heldAt381) << "the counter stands while the talk sequence runs";
  const char* scripts[] = {"/b73.sty",  "/b73b.sty", "/b74a.sty", "/b74b.sty", "/b74c.sty",
                           "/b74d.sty", "/b74e.sty", "/b74f.sty", "/b74g.sty"};
  ASSERT_EQ(program.talks().size(), std::size(scripts));
  for (size_t i = 0; i < std::size(scripts); ++i) EXPECT_TRUE(EndsWith(program.talks()[i].script, scripts[i])) << i;
  EXPECT_EQ(morve::FinalFightStage(), 4);
  EXPECT_EQ(boss->life, 1200);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), boss);
  EXPECT_EQ(gamePlayer.gaugeFullHp, 1200);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u) << "the player is free";
  EXPECT_TRUE(nobra::IsSoundPlaying(1)) << "the fight's music";
  EXPECT_EQ(SaveData.selectedWeapon, 0) << "the opening put the sword in his hand";

  // The first bar spent by one hit once the boss can be struck.
  ASSERT_TRUE(FightUntil([&] { return boss->hitCooldown == 0; }, 100));
  boss->life = 1;
  Slash();
  ASSERT_TRUE(FightUntil([&] { return boss->phase() == 2; }, 3));
  const int breaks = program.sounds().starts(33);
  ASSERT_TRUE(program.stepFrame());
  EXPECT_EQ(boss->counter, 1);
  EXPECT_EQ(program.sounds().starts(33), breaks + 1) << "ring 2 breaks at the refill's first frame";
  FightUntil([] { return false; }, 32);
  for (int32_t m = 0; m < BOSS_MORVE::kOrbsPerRing; ++m)
    EXPECT_EQ(nobra::SpritePool[boss->ringSprite(2, m)].color.a, 0) << m;

  ASSERT_TRUE(FightUntil([&] { return boss->phase() == 3; }, 200));
  EXPECT_EQ(boss->life, 1500);
  EXPECT_EQ(gamePlayer.gaugeFullHp, 1500);

  // Brought down to 900 just after a check frame, the second bar waits for
  // the next one.
  ASSERT_TRUE(FightUntil([&] { return boss->counter == 120; }, 200));
  boss->life = 900;
  int32_t switchedAt = -1;
  int32_t before = boss->counter;
  ASSERT_TRUE(FightUntil(
      [&] {
        if (boss->phase() == 4) switchedAt = before;
        before = boss->counter;
        return boss->phase() == 4;
      },
      200));
  EXPECT_EQ(switchedAt, 209);
}

}  // namespace
