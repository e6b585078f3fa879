// The snowball in the walled test room: how it breaks, wakes and rolls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/map/map_data.h"
#include "core/world/effect_slot.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "enemies/snow.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// Spawn position in map cells, not pixels: column 1 and row 8 come out at (60, 340) in the waking
// test below.
constexpr float kBallColumn = 12;
constexpr float kBallRow = 8;

// A plain object that only takes a slot.
class Filler : public OBJ_STATUS {};

// Adds one for a slot that is in use and whose sprite has the wanted definition. `used` is tested
// first, so the sprite index of a free slot is not followed.
int DebrisOf(int32_t def) {
  int n = 0;
  for (const EffectSlot& slot : EFFECT_SLOT) n += slot.used && nobra::SpritePool[slot.sprite].defIndex == def;
  return n;
}

TEST_F(EnemyTest, ASnowballBreaksInTwoTwiceAndThenBursts) {
  ENE_SNOW* ball = SpawnObject<ENE_SNOW>(kBallColumn, kBallRow, 0);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->halfWidth, 30);
  EXPECT_EQ(ball->state, 0) << "dormant while the player is far";
  // A slash that covers the whole stretch and strikes whatever it may.
  SpawnObject<TestAttack>(kAttackSlash, 100, 10, ball->x, ball->y, 400.0f);
  struct Generation {
    int frame;  // when the pieces are there
    int pieces;
    int32_t life;
    float halfSize;
  };
  // Each ball or piece ignores everything in its first 10 contact passes,
  // is struck in the 11th and breaks at its next update.
  int frame = 0;
  // The ball is struck in frame 11 and breaks in frame 12. Its pieces have their first contact
  // pass in that same frame, so the next breaks come 11 frames apart, at 23 and 34.
  for (const Generation g : {Generation{12, 2, 200, 20}, Generation{23, 4, 100, 10}}) {
    Step(g.frame - frame);
    frame = g.frame;
    const auto pieces = test::FindObjects<ENE_SNOW>();
    ASSERT_EQ(pieces.size(), static_cast<size_t>(g.pieces)) << "frame " << g.frame;
    for (const ENE_SNOW* piece : pieces) {
      EXPECT_EQ(piece->life, g.life);
      EXPECT_EQ(piece->halfWidth, g.halfSize) << "the box of its HP at birth";
      EXPECT_EQ(piece->state, 1) << "rolling from birth";
      // A life of 200 draws the picture at 2/3 of the ring scale for its height, 100 at 1/3.
      EXPECT_NEAR(nobra::SpritePool[piece->mainSprite].scale.x, g.life / 300.0f * RingScaleAt(piece->y), 1e-4)
          << "the picture by its HP";
    }
  }
  Step(34 - frame);
  EXPECT_EQ(test::CountObjects<ENE_SNOW>(), 0);
  // Counted in the frame of the last bursts: 120 pieces of debris, so the earlier splits add
  // nothing to the sum.
  EXPECT_EQ(DebrisOf(kDefSnowDebris), 4 * 30) << "four bursts, none more";
}

TEST_F(EnemyTest, PushingBlastingAndShieldingAttacksWearASnowballDownWithoutBreakingIt) {
  struct Case {
    int32_t kind;
    int32_t power;
    int balls;  // after its next update
  };
  // At 100 power the knife splits the ball while the other four kinds leave it whole. The last
  // three cases find the limit: 229 leaves a life of 71 and the ball still splits, 230 leaves 70
  // and it is gone, whatever the kind.
  for (const Case c : {Case{kAttackStamp, 100, 1}, Case{kAttackSealBreaker, 100, 1}, Case{kAttackSunBlast, 100, 1},
                       Case{kAttackForceField, 100, 1}, Case{kAttackKnife, 100, 2}, Case{kAttackKnife, 229, 2},
                       Case{kAttackKnife, 230, 0}, Case{kAttackStamp, 230, 0}}) {
    ENE_SNOW* ball = SpawnObject<ENE_SNOW>(kBallColumn, kBallRow, 0);
    TestAttack* attack = SpawnObject<TestAttack>(c.kind, c.power, 10, 100.0f, 100.0f);
    // A new ball ignores contacts at first; clearing the cooldown lets this single direct call
    // count.
    ball->hitCooldown = 0;
    ball->OnContact(attack, ball->mainSprite, attack->mainSprite);
    EXPECT_EQ(ball->life, 300 - c.power);
    EXPECT_EQ(ball->flashFrames, 30);
    // Removed before the step so that it cannot strike a second time.
    attack->alive = 0;
    Step();
    EXPECT_EQ(test::CountObjects<ENE_SNOW>(), c.balls) << "kind " << c.kind << ", power " << c.power;
    for (ENE_SNOW* s : test::FindObjects<ENE_SNOW>()) s->alive = 0;
    Step();
  }
}

TEST_F(EnemyTest, ASnowballBrokenWithOneFreeSlotLeavesOnePiece) {
  ENE_SNOW* ball = SpawnObject<ENE_SNOW>(kBallColumn, kBallRow, 0);
  // Spawns until no slot is left, then gives the last one back, so the break finds room for one
  // new object.
  Filler* last = nullptr;
  while (Filler* f = SpawnObject<Filler>()) last = f;
  last->alive = 0;
  Step();
  // Forces the break without a hit, which is why the survivor still has the full 300.
  ball->state = 255;
  Step();
  EXPECT_EQ(test::CountObjects<ENE_SNOW>(), 1);
  EXPECT_EQ(test::FindObjects<ENE_SNOW>()[0]->life, 300);
}

TEST_F(EnemyTest, ADormantSnowballWakesForAPlayerWithin200PixelsTheShortWayRound) {
  struct Case {
    float playerX, playerY;
    int32_t state;
  };
  // The ball at (60, 340), one column from the seam of a 1200-pixel ring.
  for (const Case c : {Case{1160, 340, 1}, Case{259, 340, 1}, Case{260, 340, 0}, Case{60, 140, 0}}) {
    ENE_SNOW* ball = SpawnObject<ENE_SNOW>(1.0f, kBallRow, 0);
    PutPlayerBody(c.playerX, c.playerY);
    Step();
    EXPECT_EQ(ball->state, c.state) << c.playerX << ", " << c.playerY;
    ball->alive = 0;
    Step();
  }
}

TEST_F(EnemyTest, ASnowballRollsAfterThePlayerAndBackFromHisTouch) {
  PutPlayerBody(650, 340);
  ENE_SNOW* ball = SpawnObject<ENE_SNOW>(kBallColumn, kBallRow, 0);
  const int32_t life = gamePlayer.life;
  float before = ball->x;
  int frames = 0;
  // `before` is renewed ahead of each step, so after the loop it holds the position one frame
  // before the touch. The limit of 200 ends the loop if they do not meet.
  while (gamePlayer.life == life && frames < 200) {
    before = ball->x;
    Step();
    ++frames;
  }
  ASSERT_LT(gamePlayer.life, life);
  EXPECT_NEAR(ball->x - before, 2, 1e-4) << "at full speed after 60 frames";
  EXPECT_EQ(ball->life, 300) << "his touch costs it nothing";
  // The touch sets the counter to -15 and it climbs by one a frame, so the 15 steps below cover
  // the whole roll back.
  EXPECT_EQ(ball->counter, -15);
  const float distance = std::fabs(WrapDeltaX(ball->x, gamePlayer.x));
  Step(15);
  EXPECT_GT(std::fabs(WrapDeltaX(ball->x, gamePlayer.x)), distance) << "rolled back along its heading";
  EXPECT_EQ(ball->counter, 0);
}

}  // namespace
}  // namespace enemytest
