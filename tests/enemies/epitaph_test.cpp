// The epitaph, its spirits and its frozen copy in the walled test room.
#include <gtest/gtest.h>

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "enemies/enemy_frame.h"
#include "enemies/epitaph.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int32_t kSeWarn = 27;

// A spirit released straight outward (down in the world) from (500, 330),
// as the middle one of a fan.
ENE_EPITAPH_SHOT* ReleaseSpirit() {
  // The ring angle at the release point is the outward direction there, so it serves as the
  // heading unchanged.
  return SpawnObject<ENE_EPITAPH_SHOT>(500.0f, 330.0f, gameMap.ProjectToRing(500, 330).angle);
}

// The warning sounds by frame 121 and the five spirits leave from frame 161 on, one every 10
// frames. The cross strikes at frame 150 with a re-hit delay of 100, so it cannot strike again
// before the loop ends at 201: one hit of twice 10 leaves 980.
TEST_F(EnemyTest, EpitaphReleasesItsFanOnTimeEvenWhileFlashing) {
  ENE_EPITAPH* stone = SpawnObject<ENE_EPITAPH>(12.0f, 9.0f);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->y, 370);
  const float outward = nobra::SpritePool[stone->mainSprite].angle;
  std::vector<int> shotFrames;
  std::vector<float> headings;
  for (int frame = 1; frame <= 201; ++frame) {
    // A slash at frame 150 keeps it flashing through the first shot.
    if (frame == 150) SpawnObject<TestAttack>(kAttackCross, 10, 100, stone->x, stone->y);
    // Comparing the count before and after the Step finds the frame of a release; the last spirit
    // found is then taken as the new one.
    const int before = test::CountObjects<ENE_EPITAPH_SHOT>();
    Step();
    if (frame == 121) {
      EXPECT_EQ(sounds.starts(kSeWarn), 1);
    }
    if (test::CountObjects<ENE_EPITAPH_SHOT>() > before) {
      shotFrames.push_back(frame);
      headings.push_back(test::FindObjects<ENE_EPITAPH_SHOT>().back()->heading - outward);
    }
    if (frame == 161) {
      EXPECT_NE(stone->flashFrames, 0) << "still flashing";
    }
  }
  EXPECT_EQ(shotFrames, (std::vector<int>{161, 171, 181, 191, 201}));
  // The fan opens from the middle: straight out, then 30 degrees to either side, then 60.
  const float expected[] = {0, -kPi / 6, kPi / 6, -kPi / 3, kPi / 3};
  for (size_t i = 0; i < headings.size(); ++i) EXPECT_NEAR(headings[i], expected[i], 1e-5f) << i;
  EXPECT_EQ(stone->life, 1000 - 20) << "the cross costs twice its power";
  EXPECT_EQ(stone->counter, 0) << "the cycle starts again";
  EXPECT_EQ(sounds.starts(kSeWarn), 1);
}

TEST_F(EnemyTest, ADestroyedEpitaphBurstsNineTimesAndFoldsAway) {
  ENE_EPITAPH* stone = SpawnObject<ENE_EPITAPH>(12.0f, 9.0f);
  const float width = nobra::SpritePool[stone->mainSprite].scale.x;
  // Life is emptied by hand, so the dying starts without a hit or a flash. Player and attack are
  // laid right on the stone to show that neither contact counts any more.
  stone->life = 0;
  PutPlayerBody(stone->x, stone->y);
  SpawnObject<TestAttack>(kAttackSlash, 50, 10, stone->x, stone->y);
  const int32_t life = gamePlayer.life;
  Step(95);
  EXPECT_EQ(test::CountObjects<ENE_EPITAPH>(), 1);
  EXPECT_EQ(sounds.starts(kSeWreckBurst), 9);
  EXPECT_EQ(gamePlayer.life, life) << "no contact is tested while it dies";
  EXPECT_EQ(stone->flashFrames, 0);
  EXPECT_EQ(test::CountObjects<ENE_EPITAPH_SHOT>(), 0);
  const nobra::Sprite& s = nobra::SpritePool[stone->mainSprite];
  // Both sizes are measured against the width at the start: the width falls below an eighth of it,
  // and the height ends at twice it.
  EXPECT_LT(s.scale.x, width / 8) << "folded into a line";
  EXPECT_NEAR(s.scale.y, 2 * width, 1e-4f);
  EXPECT_LT(s.color.r, 0.01f);
  Step();
  EXPECT_EQ(test::CountObjects<ENE_EPITAPH>(), 0) << "gone after 96 frames";
}

// Attacks reach a spirit only from its 50th frame on.
TEST_F(EnemyTest, AYoungSpiritPassesThroughAttacks) {
  ENE_EPITAPH_SHOT* spirit = ReleaseSpirit();
  ASSERT_NE(spirit, nullptr);
  EXPECT_EQ(sounds.starts(kSeShotFired), 1);
  EXPECT_NE(spirit->lightSprite, 0u);
  // A radius of 150 around y = 280 covers the spirit from its release at 330 onward, so the attack
  // overlaps it from the first frame and only its age holds the burst back.
  SpawnObject<TestAttack>(kAttackSlash, 10, 10, 500.0f, 280.0f, 150.0f);
  Step(50);
  EXPECT_FALSE(spirit->state & kStateBursting);
  EXPECT_LT(spirit->y, 300) << "it drifted back out of the stone";
  Step();
  EXPECT_TRUE(spirit->state & kStateBursting);
  // Noted now, because the spirit is gone after the next 31 frames and must not be read then. The
  // light's sprite takes one more Step to be freed.
  const uint32_t light = spirit->lightSprite;
  Step(31);
  EXPECT_EQ(test::CountObjects<ENE_EPITAPH_SHOT>(), 0) << "ended 30 frames after its burst began";
  Step();
  EXPECT_FALSE(nobra::SpritePool[light].active) << "its light went with it";
}

TEST_F(EnemyTest, ASpiritBurstsOnThePlayerAndHurtsHimUnlessHisDashGuards) {
  for (int32_t guard : {0, 5}) {
    SCOPED_TRACE(guard);
    ClearWorld();
    ENE_EPITAPH_SHOT* spirit = ReleaseSpirit();
    PutPlayerBody(500, 338);
    // The unguarded pass leaves 20 invulnerable frames behind; without this reset they, and not
    // the guard, could be what spares him in the second pass.
    gamePlayer.invulnFrames = 0;
    gamePlayer.shotGuardFrames = guard;
    const int32_t life = gamePlayer.life;
    Step();
    EXPECT_TRUE(spirit->state & kStateBursting);
    EXPECT_EQ(gamePlayer.life, guard ? life : life - 15);
    if (!guard) {
      EXPECT_FLOAT_EQ(gamePlayer.velocityY, -6);
      EXPECT_EQ(gamePlayer.invulnFrames, 20);
    }
    // gamePlayer is a global, so the guard must not leak into later tests.
    gamePlayer.shotGuardFrames = 0;
  }
}

TEST_F(EnemyTest, ASpiritTurnsTowardThePlayerAfterItsPause) {
  ENE_EPITAPH_SHOT* spirit = ReleaseSpirit();
  PutPlayerBody(400, 300);
  const nobra::Sprite& s = nobra::SpritePool[spirit->mainSprite];
  const nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
  // The x difference goes first into atan2, so angle 0 points along +y, as the sprites' angles do.
  // AngleDelta compares the two as directions, and the result has no sign.
  auto offAim = [&] { return std::fabs(AngleDelta(s.angle, std::atan2(body.pos.x - s.pos.x, body.pos.y - s.pos.y))); };
  Step(41);
  EXPECT_FLOAT_EQ(spirit->speedFactor, 0) << "still at frame 40";
  const float before = offAim();
  // Ten frames at 0.2 each bring the factor from 0 to 2, and meanwhile the aim must close by more
  // than a tenth.
  Step(10);
  EXPECT_NEAR(spirit->speedFactor, 2, 1e-4f) << "speeding up by 0.2 a frame";
  EXPECT_LT(offAim(), before * 0.9f);
}

TEST_F(EnemyTest, TheFrozenEpitaphIgnoresTheStampAndStopsCarryingWhenItDies) {
  ENE_EPITAPH_STOP* stone = SpawnObject<ENE_EPITAPH_STOP>(12.0f, 9.0f);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(nobra::SpritePool[stone->mainSprite].collisionWord, kWordStopFloor);
  TestAttack* stamp = SpawnObject<TestAttack>(kAttackStamp, 50, 10, stone->x, stone->y);
  Step(3);
  EXPECT_EQ(stone->life, 1000);
  stamp->alive = 0;
  // Twice 500 takes the whole 1000 in one contact pass. The dying begins with the next update, so
  // the floor word is cleared one Step later, and that Step plus 95 more make the same 96 frames
  // the living stone takes.
  SpawnObject<TestAttack>(kAttackSealBreaker, 500, 10, stone->x, stone->y);
  Step();
  EXPECT_EQ(stone->life, 0) << "the breaker costs twice";
  EXPECT_EQ(stone->flashFrames, 20);
  Step();
  EXPECT_EQ(nobra::SpritePool[stone->mainSprite].collisionWord, 0u);
  Step(95);
  EXPECT_EQ(test::CountObjects<ENE_EPITAPH_STOP>(), 0);
}

}  // namespace
}  // namespace enemytest
