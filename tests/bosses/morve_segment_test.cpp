// The ring segments of the black-hole fight, the falling stones and the
// capturing vortices.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/morve/morve_parts.h"
#include "bosses/morve/morve_segment.h"
#include "bosses/morve/morve_stones.h"
#include "core/map/map_data.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/morve_arena.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

nobra::Sprite& Pool(uint32_t index) { return nobra::SpritePool[index]; }

class MorveSegmentTest : public MorveTest {
 protected:
  void SetUp() override {
    MorveTest::SetUp();
    // Stage 7 is the one the segments and stones live in; stage 8 makes the stones burst and ends
    // the vortices.
    morve::SetFinalFightStage(7);
    PutPlayer(kMorvePlayerX, kMorveStandingY);
  }
  // A blow of the kind on the segment's hit circle for one frame.
  void Strike(BOSS_MORVE_SEGMENT& segment, int32_t kind, int32_t rehit = 12) {
    auto* blow = SpawnObject<enemytest::TestAttack>(kind, 10, rehit, segment.x, segment.y);
    Step();
    // Removed after one step, the blow meets the segment once, and the next strike is not mixed up
    // with it.
    if (blow) blow->alive = 0;
  }
  int ParticlesShown(const BOSS_MORVE_SEGMENT& segment) const {
    int n = 0;
    // An index can outlast its sprite, so a particle counts only while its pool slot is active
    // too.
    for (uint32_t p : segment.particleSprites) n += p != 0 && Pool(p).active;
    return n;
  }
};

TEST_F(MorveSegmentTest, GuardedItTurnsBlowsAsideOpenItStays180FramesAndBreaksAtOneBlowForGood) {
  auto* segment = SpawnObject<BOSS_MORVE_SEGMENT>(2);
  ASSERT_NE(segment, nullptr);
  // Each index is one sixth of the ring further round, so segment 2 stands a third of the way.
  EXPECT_FLOAT_EQ(segment->x, 2 * kMorveCircumference / 6);
  EXPECT_FLOAT_EQ(segment->y, 1400);
  Step();
  sounds.clear();
  Strike(*segment, kAttackSlash);
  EXPECT_EQ(segment->state, BOSS_MORVE_SEGMENT::kGuarded);
  // A negative flash marks a blow turned aside, against the positive one that a real hit sets on
  // other enemies.
  EXPECT_EQ(segment->flashFrames, -30);
  EXPECT_EQ(segment->hitCooldown, 12) << "tests nothing for the blow's re-hit interval";
  EXPECT_EQ(sounds.starts(26), 1);

  // The boss opens it; left alone it closes again after 180 frames.
  segment->hitCooldown = 0;
  segment->state = BOSS_MORVE_SEGMENT::kOpen;
  segment->counter = 0;
  // These steps handle counts 0 to 179 and leave it open; the one after them sees 180 and closes
  // it, taking the particles away.
  Step(180);
  EXPECT_EQ(segment->state, BOSS_MORVE_SEGMENT::kOpen);
  EXPECT_EQ(ParticlesShown(*segment), 60);
  Step();
  EXPECT_EQ(segment->state, BOSS_MORVE_SEGMENT::kGuarded);
  EXPECT_EQ(ParticlesShown(*segment), 0);

  // Opened again: stamps and the whole screen never break it, a slash does.
  segment->state = BOSS_MORVE_SEGMENT::kOpen;
  segment->counter = 0;
  Step(10);
  Strike(*segment, kAttackStamp);
  Strike(*segment, kAttackSunBlast);
  EXPECT_EQ(segment->state, BOSS_MORVE_SEGMENT::kOpen);
  sounds.clear();
  // This lands in the frame right after the two refused blows, so neither of them may leave a
  // re-hit wait on the segment.
  Strike(*segment, kAttackKnife);
  EXPECT_EQ(segment->state, BOSS_MORVE_SEGMENT::kBroken);
  // Breaking only sets the state. The sound and the loss of the collision word come with the
  // segment's next update.
  Step();
  EXPECT_EQ(sounds.starts(32), 1);
  EXPECT_EQ(Pool(segment->hitSprites[0]).collisionWord, 0u) << "nothing touches it any more";
  Step(60);
  EXPECT_GE(segment->lightSprite, 7001u) << "its light, from the light band";
  // Far longer than the 180 frames after which an open segment closes, so a broken one that closed
  // again would show here.
  Step(400);
  EXPECT_EQ(segment->state, BOSS_MORVE_SEGMENT::kBroken);
}

// The hexagon flashes of an open segment hold depth 0.6 and the segment's
// ring angle + pi/15 in their own fields, under the segment's picture.
TEST_F(MorveSegmentTest, AnOpenSegmentsHexagonFlashesHoldTheirDepthAndAngleAsChildren) {
  auto* segment = SpawnObject<BOSS_MORVE_SEGMENT>(1);
  ASSERT_NE(segment, nullptr);
  Step();
  segment->state = BOSS_MORVE_SEGMENT::kOpen;
  segment->counter = 0;
  Step();
  const float ringAngle = Pool(segment->mainSprite).angle;
  // With a ring angle of 0, flashes that ignored the segment's angle would pass the check below.
  ASSERT_NE(ringAngle, 0);
  int flashes = 0;
  for (const nobra::Sprite& s : nobra::SpritePool) {
    // The flashes are kept in no list here, so they are found as active children of the segment's
    // picture that use definition 304.
    if (!s.active || s.parent != static_cast<int32_t>(segment->mainSprite) || s.defIndex != 304) continue;
    ++flashes;
    EXPECT_FLOAT_EQ(s.pos.z, 0.6f);
    EXPECT_FLOAT_EQ(s.angle, ringAngle + kPi / 15);
  }
  EXPECT_EQ(flashes, 12);
}

TEST_F(MorveSegmentTest, ItHurtsThePlayerWhileItStandsAndKeepsItsSixthOfAShrinkingRing) {
  auto* segment = SpawnObject<BOSS_MORVE_SEGMENT>(3);
  ASSERT_NE(segment, nullptr);
  Step();
  // Six to the right of the segment, so the throw of speed 4 must go almost wholly along +x.
  PutPlayer(segment->x + 6, segment->y);
  gamePlayer.life = 100;
  Step();
  EXPECT_EQ(gamePlayer.life, 80);
  EXPECT_NEAR(std::hypot(gamePlayer.velocityX, gamePlayer.velocityY), 4, 1e-4f);
  EXPECT_GT(gamePlayer.velocityX, 3.9f) << "thrown away from it";

  // The ring shrinks by 400; the segments keep their sixths and creep back
  // together, 0.2 a frame.
  gameMap.circumference -= 400;
  // Map radius and circumference describe one ring and have to change together.
  gameMap.radius = static_cast<float>(gameMap.circumference) / kTwoPi;
  Step(10);
  // Shrinking by 400 moves segment 3 by 200, half the change. Twelve steps since its birth have
  // added eleven creeps of 0.2, which is 2.2.
  EXPECT_NEAR(segment->x, 3 * (kMorveCircumference - 400) / 6 - 0.2f * 11, 1e-3f);
}

TEST_F(MorveSegmentTest, OneWithoutSpritesIsMadeBroken) {
  // With no sprite left to allocate, the segment has to report itself broken at birth; one left
  // guarded could never be opened and struck.
  for (int32_t i = nobra::kSpriteAllocFirst; i < nobra::kSpriteAllocEnd; ++i) Pool(i).active = 1;
  auto* segment = SpawnObject<BOSS_MORVE_SEGMENT>(0);
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->state, BOSS_MORVE_SEGMENT::kBroken);
  EXPECT_EQ(segment->alive, 0) << "a handle to it reads gone, which the boss counts as broken";
}

TEST_F(MorveSegmentTest, StonesMoveInBurstNearTheCentreAndAllBurstFromStageEight) {
  auto* stone = SpawnObject<BOSS_MORVE_STONE>(800.0f, 2500.0f, 1);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(Pool(stone->mainSprite).defIndex, 518);
  // Ten steps take 10 off x and 40 off y: one along the ring and four inward a frame.
  Step(10);
  EXPECT_FLOAT_EQ(stone->x, 790);
  EXPECT_FLOAT_EQ(stone->y, 2460);
  int frames = 10;
  // Draw group 0 hides the picture while the object lives on, which makes it the sign of a burst.
  while (Pool(stone->mainSprite).drawGroup != 0 && frames < 800) {
    Step();
    ++frames;
  }
  const nobra::Sprite& s = Pool(stone->mainSprite);
  EXPECT_LT(std::hypot(s.pos.x, s.pos.y), 5000 * 1.1f) << "burst close to the centre";
  EXPECT_EQ(s.collisionWord, 0u);
  Step(29);
  EXPECT_TRUE(stone->alive) << "invisible for 30 frames, holding its burst";
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_STONE>(), 0);

  std::vector<BOSS_MORVE_STONE*> stones;
  // Set 600 apart, and one of each of three kinds, so that each must answer the stage for itself.
  for (int32_t k = 0; k < 3; ++k) stones.push_back(SpawnObject<BOSS_MORVE_STONE>(600.0f * k, 2500.0f, k));
  Step(5);
  sounds.clear();
  morve::SetFinalFightStage(8);
  Step();
  for (const auto* s8 : stones) EXPECT_EQ(Pool(s8->mainSprite).drawGroup, 0u);
  EXPECT_EQ(sounds.starts(29), 3) << "each bursts with its crash";
}

TEST_F(MorveSegmentTest, StonesTakeEveryBlowButAStampAndHurtThePlayerWhateverTheirCooldown) {
  struct Case {
    int32_t kind;
    int32_t lifeAfter;
  };
  for (const Case c : {Case{kAttackSlash, 90}, Case{kAttackStamp, 100}, Case{kAttackSunBlast, 90}}) {
    SCOPED_TRACE(c.kind);
    ClearWorld();
    auto* stone = SpawnObject<BOSS_MORVE_STONE>(800.0f, 2500.0f, 0);
    auto* blow = SpawnObject<enemytest::TestAttack>(c.kind, 10, 20, 800.0f, 2500.0f, 40.0f);
    Step();
    blow->alive = 0;
    EXPECT_EQ(stone->life, c.lifeAfter);
    EXPECT_EQ(stone->flashFrames, c.lifeAfter < 100 ? 60 : 0);
    if (c.lifeAfter < 100) {
      // The wait from the blow is still running when the player is put on the stone, which shows
      // that it holds off further blows but not the stone's own touch.
      EXPECT_EQ(stone->hitCooldown, 20);
      PutPlayer(stone->x, stone->y);
      gamePlayer.life = 100;
      Step();
      EXPECT_EQ(gamePlayer.life, 70) << "the player is tested every frame";
      EXPECT_NEAR(std::hypot(gamePlayer.velocityX, gamePlayer.velocityY), 4, 1e-4f);
      // The player outlives ClearWorld, so he is moved off before the next case makes a stone in
      // the same place.
      PutPlayer(kMorvePlayerX, kMorveStandingY);
    }
  }
}

TEST_F(MorveSegmentTest, AVortexHoldsThePlayer121FramesAndTakes80AtTheReleaseDestroyingStonesOnItsWay) {
  // A stone in its way outward is destroyed.
  auto* stone = SpawnObject<BOSS_MORVE_STONE>(0.25f * kMorveCircumference, 1015.0f, 0);
  // The first argument is a fraction of the ring, so this vortex starts in line with the stone and
  // 15 below it.
  auto* vortex = SpawnObject<BOSS_MORVE_BHSHOT2>(0.25f, 1000.0f);
  ASSERT_NE(vortex, nullptr);
  Step();
  EXPECT_LE(stone->life, 0);

  // Across the ring's seam from the player he is drawn in the short way.
  ClearWorld();
  vortex = SpawnObject<BOSS_MORVE_BHSHOT2>(0.01f, 1000.0f);
  // The vortex is a hundredth of the ring past the seam and the player 5 before it. Plain
  // subtraction would give nearly the whole ring and pull him the long way round.
  PutPlayer(kMorveCircumference - 5, 1000);
  gamePlayer.life = 300;
  StepWithPlayer();
  ASSERT_EQ(vortex->state, BOSS_MORVE_BHSHOT2::kCaptured);
  const float before = std::fabs(WrapDeltaX(vortex->x, gamePlayer.x));
  StepWithPlayer();
  // Each frame closes a twentieth of the gap that is left, so 100 becomes 95 and then about 90.
  EXPECT_NEAR(std::fabs(WrapDeltaX(vortex->x, gamePlayer.x)), 0.95f * before, 0.5f);
  EXPECT_EQ(gamePlayer.scriptedInput, 0x210000u);
  int held = 1;
  while (test::CountObjects<BOSS_MORVE_BHSHOT2>() == 1 && held < 200) {
    // Checked before each step, so the 80 taken by the step that releases him is not counted
    // against the hold.
    EXPECT_EQ(gamePlayer.life, 300) << "nothing hurts him while he is held";
    StepWithPlayer();
    ++held;
  }
  EXPECT_EQ(held, 121);
  EXPECT_EQ(gamePlayer.life, 220);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(sounds.starts(16), 1);

  // Ended by the stage mid-capture, it leaves his input as it was.
  vortex = SpawnObject<BOSS_MORVE_BHSHOT2>(0.5f, 1000.0f);
  PutPlayer(vortex->x, 1000);
  StepWithPlayer(5);
  ASSERT_EQ(gamePlayer.scriptedInput, 0x210000u);
  // Only the timed release gives the input back. An end brought by the stage leaves the word set,
  // and it is the same word the ending writes when the player stands aside.
  morve::SetFinalFightStage(8);
  StepWithPlayer();
  EXPECT_EQ(test::CountObjects<BOSS_MORVE_BHSHOT2>(), 0);
  EXPECT_EQ(gamePlayer.scriptedInput, 0x210000u);
}

}  // namespace
}  // namespace bosstest
