// The pak, its needles and its frozen copy in the walled test room.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_frame.h"
#include "enemies/pak.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// Standing on the floor of row 10.
constexpr float kPakRow = 9;

// Needles made in the last frame (older ones have counted at least 20).
int NewNeedles() {
  int n = 0;
  // A counter of 0 passes as well as 1, so a new needle is found whether or not it has already run
  // its first update in the frame that made it.
  for (ENE_PAK_SHOT* shot : test::FindObjects<ENE_PAK_SHOT>()) n += shot->counter <= 1;
  return n;
}

// The screen angle from one sprite to another.
float AngleBetween(uint32_t from, uint32_t to) {
  const nobra::Sprite& a = nobra::SpritePool[from];
  const nobra::Sprite& b = nobra::SpritePool[to];
  // With x as the first argument, angle 0 points along +y and grows toward +x: a target level with
  // the sprite on its +x side gives pi / 2.
  return std::atan2(b.pos.x - a.pos.x, b.pos.y - a.pos.y);
}

TEST_F(EnemyTest, PaksOfMapCellsAndOfRoomSetUpsFireThreeNeedlesEachCycle) {
  ReloadRoomWith({93, 8, 9});
  const auto fromCell = test::FindObjects<ENE_PAK>();
  ASSERT_EQ(fromCell.size(), 1u);
  EXPECT_EQ(fromCell[0]->x, 8 * 40 + 20);
  EXPECT_EQ(fromCell[0]->y, kPakRow * 40 + 20);
  // The second pak comes straight from the spawner, 8 columns beside the one the map cell made.
  // Both run the same cycle, so each firing frame must yield two needles, one from each.
  ASSERT_NE(SpawnObject<ENE_PAK>(16.0f, kPakRow), nullptr);
  std::vector<int> firingFrames;
  for (int frame = 1; frame <= 480; ++frame) {
    Step();
    const int made = NewNeedles();
    if (made == 0) continue;
    EXPECT_EQ(made, 2) << "both turrets fire together, frame " << frame;
    firingFrames.push_back(frame);
  }
  // 120 frames of waiting, then counts 0, 20 and 40 of each 240.
  EXPECT_EQ(firingFrames, (std::vector<int>{121, 141, 161, 361, 381, 401}));
  EXPECT_EQ(sounds.starts(kSeNeedleFired), 6) << "one needle sound a frame";
}

TEST_F(EnemyTest, APaksFlashHoldsItsCycleButNotItsBarrel) {
  ENE_PAK* pak = SpawnObject<ENE_PAK>(12.0f, kPakRow);
  PutPlayerBody(300, 300);
  Step(100);
  EXPECT_NEAR(nobra::SpritePool[pak->turretSprite].angle, AngleBetween(pak->mainSprite, kPlayerBody), 1e-5);
  TestAttack* far = SpawnObject<TestAttack>(kAttackSlash, 1, 10, 100.0f, 100.0f);
  // The attack stands at (100, 100), far from the pak, so only this direct call can count as a
  // hit. That puts the start of the flash exactly after frame 100.
  pak->OnContact(far, pak->mainSprite, far->mainSprite);
  Step(10);
  EXPECT_TRUE(pak->state & kStateFlashing);
  PutPlayerBody(700, 300);
  Step();
  EXPECT_NEAR(nobra::SpritePool[pak->turretSprite].angle, AngleBetween(pak->mainSprite, kPlayerBody), 1e-5)
      << "it turns while it flashes";
  // The count begins at 120 and had reached 220 after the first 100 frames. The 11 frames since
  // the hit have added nothing, while the barrel kept turning.
  EXPECT_EQ(pak->counter, 220);
  // 100 + 10 + 1 frames have run by now. An undisturbed pak first fires at frame 121, so the 30
  // flash frames move that to 151. The bound of 400 lets a pak that stays silent fail the test
  // instead of hanging it.
  int frame = 111;
  while (NewNeedles() == 0 && frame < 400) {
    Step();
    ++frame;
  }
  EXPECT_EQ(frame, 151) << "30 frames late";
  // The needle leaves along the barrel.
  EXPECT_NEAR(nobra::SpritePool[test::FindObjects<ENE_PAK_SHOT>()[0]->mainSprite].angle,
              nobra::SpritePool[pak->turretSprite].angle, 1e-5);
}

TEST_F(EnemyTest, PlasmaAndTheSealBreakerCostATurretTwice) {
  struct Case {
    int32_t kind;
    int32_t lost;
  };
  for (const Case c : {Case{kAttackSlash, 20}, Case{kAttackKnife, 20}, Case{kAttackSealBreaker, 40},
                       Case{kAttackPlasmaBeam, 40}, Case{kAttackPlasmaBurst, 40}}) {
    ENE_PAK* pak = SpawnObject<ENE_PAK>(12.0f, kPakRow);
    TestAttack* attack = SpawnObject<TestAttack>(c.kind, 20, 10, 100.0f, 100.0f);
    // Contact is reported by hand because the attack does not overlap the pak. Its 20 points of
    // damage cost 20 or 40 of the 300 life, and its third argument, 10, comes back as hitCooldown.
    pak->OnContact(attack, pak->mainSprite, attack->mainSprite);
    EXPECT_EQ(pak->life, 300 - c.lost) << "kind " << c.kind;
    EXPECT_EQ(pak->flashFrames, 30);
    EXPECT_EQ(pak->hitCooldown, 10);
    // Both are marked dead and the table runs one frame, so the next kind meets a fresh pak with
    // no flash or cooldown left over.
    pak->alive = attack->alive = 0;
    Step();
  }
}

TEST_F(EnemyTest, ANeedleBurstsOnAWallAndVanishesWhenItMeetsNothing) {
  // Level on the screen toward the wall of column 20, 55 pixels off (a
  // level needle drifts outward on the ring); up into the ring's hollow
  // from row 1, where it slows and meets nothing.
  const float atWall = 740 / RingRadius() + kPi / 2;
  ENE_PAK_SHOT* toWall = SpawnObject<ENE_PAK_SHOT>(740.0f, 8 * 40 + 20.0f, atWall);
  ENE_PAK_SHOT* inward = SpawnObject<ENE_PAK_SHOT>(300.0f, 60.0f, 300 / RingRadius() + kPi);
  EXPECT_EQ(sounds.starts(kSeNeedleFired), 1) << "guarded once a frame";
  int frames = 0;
  while (!(toWall->state & kStateBursting) && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 8) << "seven moves of 8 world pixels bring its box into the wall";
  EXPECT_GE(toWall->x, 790);
  Step(31);
  EXPECT_EQ(test::CountObjects<ENE_PAK_SHOT>(), 1) << "the burst ends 30 frames on";
  // 8 frames to the wall and 31 for the burst are already spent, so this runs the remaining 261
  // and ends at frame 300. The inward needle is still there then and goes in the next step.
  Step(300 - frames - 31);
  EXPECT_EQ(test::CountObjects<ENE_PAK_SHOT>(), 1);
  EXPECT_EQ(inward->state, 0);
  Step();
  EXPECT_EQ(test::CountObjects<ENE_PAK_SHOT>(), 0) << "gone at its 300th frame, without a burst";
  // Only the needle at the wall made the burst sound; the one that ran out of time ended silently.
  EXPECT_EQ(sounds.starts(kSeShotBurst), 1);
}

TEST_F(EnemyTest, ANeedleCostsThePlayer10AndAShortKnockBack) {
  PutPlayerBody(700, 8 * 40 + 20);
  const int32_t life = gamePlayer.life;
  ENE_PAK_SHOT* shot = SpawnObject<ENE_PAK_SHOT>(700.0f, 8 * 40 + 20.0f, 0.0f);
  Step();
  EXPECT_TRUE(shot->state & kStateBursting);
  EXPECT_EQ(gamePlayer.life, life - 10);
  // Needle and player start at the same point, so only the size of the sideways push is checked,
  // not its direction.
  EXPECT_FLOAT_EQ(std::fabs(gamePlayer.velocityX), 4);
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, -4);
  EXPECT_EQ(gamePlayer.invulnFrames, 20);
}

TEST_F(EnemyTest, TheFrozenPakKeepsItsAimAndTakesOnlyAttacksButTheStamp) {
  ENE_PAK_STOP* stop = SpawnObject<ENE_PAK_STOP>(12.0f, 7.0f);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(nobra::SpritePool[stop->mainSprite].collisionWord, kWordStopFloor);
  // The aim is read before the player's body is placed, so the comparison after three frames shows
  // whether the barrel followed him.
  const float aim = nobra::SpritePool[stop->turretSprite].angle;
  EXPECT_FLOAT_EQ(aim, nobra::SpritePool[stop->mainSprite].angle);
  PutPlayerBody(stop->x, stop->y);
  // The stamp overlaps the frozen pak for three frames, yet neither life nor flash may change. It
  // is removed before the plasma beam arrives, so the later loss belongs to the beam alone: 50
  // doubled, from 300 to 200.
  TestAttack* stamp = SpawnObject<TestAttack>(kAttackStamp, 50, 10, stop->x, stop->y);
  const int32_t life = gamePlayer.life;
  Step(3);
  EXPECT_EQ(stop->life, 300);
  EXPECT_EQ(stop->flashFrames, 0);
  EXPECT_EQ(gamePlayer.life, life);
  EXPECT_FLOAT_EQ(nobra::SpritePool[stop->turretSprite].angle, aim);
  stamp->alive = 0;
  SpawnObject<TestAttack>(kAttackPlasmaBeam, 50, 10, stop->x, stop->y);
  Step();
  EXPECT_EQ(stop->life, 200);
  EXPECT_EQ(test::CountObjects<ENE_PAK_SHOT>(), 0);
}

}  // namespace
}  // namespace enemytest
