// The machinery's block attacks: sparks that arrive at their tile at frame
// 40 (the short way round the ring), blocks that snap to a tile centre,
// grow standable and burst into aimed shots when a breaker strikes them,
// and builders that drop blocks on their way down and take hits.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "bosses/machinery/machinery_blocks.h"
#include "bosses/machinery/machinery_parts.h"
#include "core/world/bombl_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/machinery_arena.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::MakeHitSprite;
using enemytest::TestAttack;

constexpr uint32_t kWordBreaker = (kCatShotBlock << 16) | kCatBossStrike;

// A block breaker standing at a world point (the guardian's reflected shot
// or a thrown sword, as a block sees them).
class TestBreaker : public ESHOT_OBJ {
 public:
  TestBreaker(float worldX, float worldY) : ESHOT_OBJ(1) {
    mainSprite = hitSprites[0] = MakeHitSprite(worldX, worldY, kWordBreaker, 10);
  }
};

using MachineryBlocksTest = MachineryTest;

TEST_F(MachineryBlocksTest, ABlockSnapsToTheCentreOfItsTileAndTwoMayShareOne) {
  struct Case {
    float x, y, tileX, tileY;
  };
  // Tiles are 40 pixels wide, so the centre is floor(v / 40) * 40 + 20: 57 gives 60, 101 gives
  // 100, and 79.5 still belongs to the tile centred on 60.
  for (const Case c : {Case{57, 101, 60, 100}, Case{40, 79.5f, 60, 60}, Case{1919, 559, 1900, 540}}) {
    auto* block = SpawnObject<BOSS_MACHINERY_BLOCK>(c.x, c.y);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->x, c.tileX);
    EXPECT_EQ(block->y, c.tileY);
  }
  // Lands on the tile of the first case, (60, 100). Nothing clears the world in between, so the
  // three blocks above are counted as well.
  SpawnObject<BOSS_MACHINERY_BLOCK>(50.0f, 90.0f);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_BLOCK>(), 4);
}

TEST_F(MachineryBlocksTest, ABlockGrowsStandableShowsAtThirtyAndVanishesAt930) {
  auto* block = SpawnObject<BOSS_MACHINERY_BLOCK>(500.0f, 300.0f);
  ObjRef ref = ObjRef::Of(block);
  const nobra::Sprite& s = nobra::SpritePool[block->mainSprite];
  EXPECT_EQ(s.color.a, 0);
  Step(30);
  // The first update runs with a count of 0, so 30 steps show size 29 of 30. The 31st gives the
  // full 20, and the picture appears in that same frame.
  EXPECT_NEAR(block->halfWidth, 20.0f * 29 / 30, 1e-4);
  EXPECT_EQ(s.color.a, 0);
  Step();
  EXPECT_EQ(block->halfWidth, 20);
  EXPECT_EQ(s.color.a, 1);
  EXPECT_TRUE(s.collisionWord & kCatFloor);

  // A player who drops onto it stands on its top.
  PlacePlayer(500, 200);
  StepWithPlayer(40);
  EXPECT_EQ(gamePlayer.jumpState, 0);
  // The block's top is at 300 - 20 = 280, and the player's centre stands 34 above what he is on:
  // 246.
  EXPECT_NEAR(gamePlayer.y, 300 - 20 - 34, 1);

  // 31 + 40 = 71 frames have run. This brings the total to kVanishFrame, with the block still
  // there, and one more step removes it.
  Step(BOSS_MACHINERY_BLOCK::kVanishFrame - 71);
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(MachineryBlocksTest, ASparkReachesItsTargetAtFortyTheShortWayRoundAndLeavesABlock) {
  // The ring is 48 * 40 = 1920 wide, so from 1900 to 60 is 80 pixels across the seam. Halfway is
  // 1940, the same place as 20; the long way round would pass 980.
  auto* spark = SpawnObject<BOSS_MACHINERY_BLOCKBUILD>(1900.0f, 300.0f, 60.0f, 340.0f);
  ObjRef ref = ObjRef::Of(spark);
  Step(20);
  EXPECT_LT(std::fabs(WrapDeltaX(1940, spark->x)), 30) << "across the seam, not back round";
  Step(20);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(WrapDeltaX(60, spark->x), 0, 3);
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_BLOCK>(), 0);
  Step();
  EXPECT_FALSE(ref);
  auto blocks = test::FindObjects<BOSS_MACHINERY_BLOCK>();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0]->x, 60);
  EXPECT_EQ(blocks[0]->y, 340);
}

TEST_F(MachineryBlocksTest, ABreakerBurstsABlockIntoFourShotsThatAimAtThePlayerWithinTenDegrees) {
  // A fixed seed gives the same random numbers on each run.
  platform::crtSrand(7);
  PutPlayer(900, kMachineryStandingY);
  auto* block = SpawnObject<BOSS_MACHINERY_BLOCK>(500.0f, 300.0f);
  Step(31);
  // Block shots passing through leave it standing.
  auto* passing = SpawnObject<BOSS_MACHINERY_BLOCK_SHOT>(nobra::SpritePool[block->mainSprite].pos.x,
                                                         nobra::SpritePool[block->mainSprite].pos.y);
  Step();
  EXPECT_EQ(block->state, 0);
  passing->alive = 0;
  // The passing shot must be gone before the burst, or it would be counted among the four.
  Step();

  SpawnObject<TestBreaker>(500.0f, 300.0f);
  Step(2);
  std::vector<ObjRef> shots;
  for (auto* shot : test::FindObjects<BOSS_MACHINERY_BLOCK_SHOT>()) shots.push_back(ObjRef::Of(shot));
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_BLOCK>(), 0);
  // Each aims on its own frame, at the player as he is then.
  std::vector<int> aimFrames;
  int aimed = 0;
  for (int frame = 0; frame < 45 && aimed < 4; ++frame) {
    std::vector<std::pair<OBJ_STATUS*, float>> aiming;
    const nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
    for (const ObjRef& ref : shots) {
      OBJ_STATUS* shot = ref.get();
      // A count of 0 marks a shot that aims in the coming Step. The angle to the player is taken
      // before that Step, while shot and player are still where the aim finds them.
      if (!shot || shot->counter != 0) continue;
      const nobra::Sprite& s = nobra::SpritePool[shot->mainSprite];
      aiming.emplace_back(shot, std::atan2(picture.pos.x - s.pos.x, picture.pos.y - s.pos.y));
    }
    Step();
    for (auto [shot, toPlayer] : aiming) {
      // 0.1746 radians is just over 10 degrees. AngleDelta compares across the full turn, so
      // angles on either side of it do not look far apart.
      EXPECT_LE(std::fabs(AngleDelta(toPlayer, nobra::SpritePool[shot->mainSprite].angle)), 0.1746f);
      aimFrames.push_back(frame);
      ++aimed;
    }
  }
  EXPECT_NE(aimFrames.front(), aimFrames.back()) << "they set off apart";
  EXPECT_EQ(aimed, 4);
}

TEST_F(MachineryBlocksTest, ABlockShotIsSpentByThePlayerOrAWall) {
  PutPlayer(900, kMachineryStandingY);
  // A body wide enough that the aim's spread cannot miss it.
  nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
  body.scale = {8 * body.scale.x, 8 * body.scale.y};
  const float gameLife = gamePlayer.life = 100;
  // Shots are spawned at screen coordinates, so the world point (900, 300) is projected first.
  const RingPoint at = ProjectToRing(900, 300);
  auto* shot = SpawnObject<BOSS_MACHINERY_BLOCK_SHOT>(at.screenX, at.screenY);
  ObjRef ref = ObjRef::Of(shot);
  for (int i = 0; i < 200 && ref; ++i) Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(gamePlayer.life, gameLife - 20) << "it hurts once, then bursts";

  // At y 620 the player is below the floor's top at 560, so a shot aimed at him from 300 meets the
  // floor on its way.
  PutPlayer(900, 620);
  shot = SpawnObject<BOSS_MACHINERY_BLOCK_SHOT>(at.screenX, at.screenY);
  ref = ObjRef::Of(shot);
  for (int i = 0; i < 200 && ref; ++i) Step();
  EXPECT_FALSE(ref) << "the floor stops it";
}

TEST_F(MachineryBlocksTest, ABuilderDropsBlocksEveryFortyFramesAndBurstsOnTheFloor) {
  auto* builder = SpawnObject<BOSS_MACHINERY_BUILDER>(700.0f, 140.0f, 0.0f, 2.0f);
  ObjRef ref = ObjRef::Of(builder);
  Step(20);
  EXPECT_EQ(builder->y, 140) << "it waits 20 frames";
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_BLOCK>(), 0);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_BLOCK>(), 1) << "the first where it starts";
  for (int i = 0; i < 400 && ref; ++i) Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(test::CountObjects<BOMBL_OBJ>(), 1);
  // From y 140 it falls 2 a frame until its box meets the floor at 560.
  std::vector<float> heights;
  for (auto* b : test::FindObjects<BOSS_MACHINERY_BLOCK>()) heights.push_back(b->y);
  // 40 frames at 2 pixels make 80 between drops. The next would be at 620, below the floor's top.
  EXPECT_EQ(heights, (std::vector<float>{140, 220, 300, 380, 460, 540}));
}

TEST_F(MachineryBlocksTest, ABuilderAtExactlyNoLifeKeepsGoingAndTheNextHitEndsIt) {
  auto* builder = SpawnObject<BOSS_MACHINERY_BUILDER>(700.0f, 140.0f, 0.0f, 2.0f);
  ObjRef ref = ObjRef::Of(builder);
  // Equal to the first blow's damage, so life lands on exactly 0. The builder goes on until life
  // is below 0, which the later blow of 1 brings about.
  builder->life = 20;
  auto* hit = SpawnObject<TestAttack>(kAttackSlash, 20, 8, builder->x, builder->y, 20.0f);
  Step();
  hit->alive = 0;
  EXPECT_EQ(builder->life, 0);
  EXPECT_EQ(builder->flashFrames, 20);
  // Ten frames outlast the blow's re-hit interval of 8, so the next blow can land.
  Step(10);
  EXPECT_TRUE(ref);
  SpawnObject<TestAttack>(kAttackSlash, 1, 8, builder->x, builder->y, 20.0f);
  Step(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(test::CountObjects<BOMBL_OBJ>(), 1);
}

}  // namespace
}  // namespace bosstest
