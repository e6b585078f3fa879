// The shadow and its flame column in the walled test room.
#include <gtest/gtest.h>

#include "core/world/collision_category.h"
#include "enemies/enemy_frame.h"
#include "enemies/shadow.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// Standing on the floor at x 420, y 375.
constexpr float kTileX = 10;
constexpr float kTileY = 9;

TEST_F(EnemyTest, TheShadowSleepsUntouchableThenRisesAndCastsAColumnUnderThePlayer) {
  ENE_SHADOW* shadow = SpawnObject<ENE_SHADOW>(kTileX, kTileY);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->y, 375);
  PutPlayerBody(shadow->x + 330, kFloorTop - 20);
  // With a re-hit interval of 1 the beam could hurt the shadow nearly every frame, so an unchanged
  // 666 shows that it cannot be touched, not that the attack was waiting.
  TestAttack* plasma = SpawnObject<TestAttack>(kAttackPlasmaBeam, 50, 1, shadow->x, shadow->y, 30);
  Step(10);
  EXPECT_EQ(shadow->state, ENE_SHADOW::kDormant);
  EXPECT_EQ(shadow->life, 666);
  EXPECT_EQ(shadow->flashFrames, 0);
  EXPECT_FALSE(shadow->facingLeft);

  // Near enough to wake it; still untouchable while it rises.
  PutPlayerBody(shadow->x + 180, kFloorTop - 20);
  // Waking depends on distance: 330 pixels left it dormant, 180 wakes it within one frame.
  Step();
  EXPECT_EQ(shadow->state, ENE_SHADOW::kRising);
  Step(59);
  EXPECT_EQ(shadow->life, 666);
  // The beam has to go before the step that ends the rise, because an awake shadow takes damage
  // and the cast would no longer be observed undisturbed.
  plasma->alive = 0;
  Step();
  EXPECT_EQ(shadow->state, ENE_SHADOW::kCasting) << "the player is near";
  EXPECT_EQ(nobra::SpritePool[shadow->mainSprite].defIndex, 262);
  // The column appears on the 22nd frame after casting is first seen, so 21 frames must pass with
  // none.
  Step(21);
  EXPECT_EQ(test::CountObjects<ENE_SHADOW_SHOT>(), 0);
  Step();
  ASSERT_EQ(test::CountObjects<ENE_SHADOW_SHOT>(), 1);
  const ENE_SHADOW_SHOT* column = test::FindObjects<ENE_SHADOW_SHOT>()[0];
  EXPECT_EQ(column->x, shadow->x + 180);
  EXPECT_EQ(column->y, kFloorTop) << "on the floor under the player";
  EXPECT_EQ(shadow->x, 420) << "it does not move while casting";
}

TEST_F(EnemyTest, AShadowColumnRisesFromTheFirstFloorUnderThePointOrNotAtAll) {
  struct Case {
    float x, y;
    bool found;
  };
  // The search tries the given height first and then goes down 20 pixels at a time. From 580 above
  // the floor it needs 29 steps, so the 30th try reaches it; from 600 it would need a 31st. From 5
  // above, the second try lands 15 inside the tile, and the column is still set on the floor's
  // top.
  const Case cases[] = {
      {700, kFloorTop - 5, true},     // standing: the tile under his feet
      {700, kFloorTop - 300, true},   // jumping high: 15 steps down
      {700, kFloorTop - 580, true},   // the 30th try
      {700, kFloorTop - 600, false},  // beyond 30 tries
      {kPitColumn * 40 + 20.0f, 200, false},
  };
  for (const Case& c : cases) {
    ENE_SHADOW_SHOT* column = SpawnObject<ENE_SHADOW_SHOT>(c.x, c.y);
    // A column that finds no floor is still returned by the spawner, only with alive at 0, so the
    // pointer alone does not tell whether the search succeeded.
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->alive != 0, c.found) << c.y;
    if (c.found) {
      EXPECT_EQ(column->y, kFloorTop) << c.y;
    }
    ClearWorld();
  }
}

TEST_F(EnemyTest, AShadowColumnGrowsBurnsAndSinksInNinetyFrames) {
  ENE_SHADOW_SHOT* column = SpawnObject<ENE_SHADOW_SHOT>(700.0f, kFloorTop - 20);
  const float s = nobra::SpritePool[column->mainSprite].scale.x;
  Step(20);
  EXPECT_EQ(UsedEffects(), 5) << "five warning marks";
  Step(21);
  const nobra::Sprite& first = nobra::SpritePool[column->hitSprites[0]];
  const nobra::Sprite& last = nobra::SpritePool[column->hitSprites[15]];
  // Each part's width times its height gives the same product here: part 0 has 1 x 2.02, part 15
  // has 8/23 x 5.8075, both 2.02 in units of s squared. The narrower part is stretched to match.
  EXPECT_NEAR(first.scale.x, s, 1e-3f * s);
  EXPECT_NEAR(first.scale.y, 2.02f * s, 1e-3f * s);
  EXPECT_NEAR(last.scale.x, s * 8 / 23, 1e-3f * s);
  EXPECT_NEAR(last.scale.y, 1.01f * s * 23 / 4, 1e-3f * s);

  // Standing in it (his body 34 pixels over the floor) costs 4, with no push
  // sideways until frame 70.
  PutPlayerBody(700, kFloorTop - 34);
  const int32_t life = gamePlayer.life;
  Step();
  EXPECT_EQ(gamePlayer.life, life - 4);
  EXPECT_FLOAT_EQ(gamePlayer.velocityX, 0);
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, -5);
  // 20 + 21 + 1 frames have run, so these 48 end at frame 90 with the column still present. The
  // next step removes it.
  Step(48);
  EXPECT_EQ(test::CountObjects<ENE_SHADOW_SHOT>(), 1);
  Step();
  EXPECT_EQ(Objects(), 0);
}

TEST_F(EnemyTest, AnAwakeShadowTakesDoubleDamageFromPlasmaCrossAndBreaker) {
  struct Case {
    int32_t kind;
    int32_t loss;
  };
  const Case cases[] = {{kAttackSlash, 30},       {kAttackKnife, 30},         {kAttackPlasmaBeam, 60},
                        {kAttackPlasmaBurst, 60}, {kAttackCross, 60},         {kAttackSealBreaker, 60},
                        {kAttackStamp, 30},       {kAttackCrossCompanion, 30}};
  for (const Case& c : cases) {
    ENE_SHADOW* shadow = SpawnObject<ENE_SHADOW>(kTileX, kTileY);
    // Setting the state directly skips sleep and rise, during which hits do nothing.
    shadow->state = ENE_SHADOW::kWalking;
    TestAttack* attack = SpawnObject<TestAttack>(c.kind, 30, 10, 100.0f, 100.0f);
    shadow->OnContact(attack, shadow->mainSprite, attack->mainSprite);
    // No frame passes between the two calls, so the interval of 10 set by the first hit must
    // swallow the second. Otherwise a slash would cost 60 and look like a doubled hit.
    shadow->OnContact(attack, shadow->mainSprite, attack->mainSprite);
    EXPECT_EQ(666 - shadow->life, c.loss) << "kind " << c.kind << ", once per re-hit interval";
    EXPECT_EQ(shadow->state, ENE_SHADOW::kWalking) << "a hit leaves its state alone";
    ClearWorld();
  }
  // The player's touch costs it nothing and him its power.
  ENE_SHADOW* shadow = SpawnObject<ENE_SHADOW>(kTileX, kTileY);
  shadow->state = ENE_SHADOW::kWalking;
  PutPlayerBody(shadow->x + 10, shadow->y);
  const int32_t life = gamePlayer.life;
  Step();
  EXPECT_EQ(gamePlayer.life, life - 20);
  EXPECT_EQ(shadow->life, 666);
  // The touch starts the same flash as a hit, even though the shadow loses no life.
  EXPECT_EQ(shadow->flashFrames, 30);
}

}  // namespace
}  // namespace enemytest
