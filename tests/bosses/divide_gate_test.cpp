// The dividing gate's cannon and what it fires, on a bare cannon that the
// test places and runs as the gate would.
#include <gtest/gtest.h>

#include <memory>

#include "bosses/divide_gate/divide_gate_blasters.h"
#include "bosses/divide_gate/divide_gate_cannon.h"
#include "bosses/divide_gate/divide_gate_shots.h"
#include "core/world/bombl_obj.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "platform/gfx.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/support/object_probe.h"

using enemytest::TestAttack;

namespace bosstest {
namespace {

constexpr float kCannonX = 600;
constexpr float kCannonY = 40;

// The zero defaults let a table row name just the kinds it expects. The defaulted comparison
// covers each field, so a kind left out of a row is required to be absent.
struct ShotCounts {
  int normal = 0, aim = 0, aim2 = 0, aim3 = 0, breaker = 0, laser = 0, flame = 0;
  bool operator==(const ShotCounts&) const = default;
};

// The initializers are positional and must stay in the field order of ShotCounts; swapping two
// would still compile and count one kind as another.
ShotCounts CountShots() {
  return {test::CountObjects<BOSS_DIVIDEGATE_NORMALSHOT>(), test::CountObjects<BOSS_DIVIDEGATE_AIMSHOT>(),
          test::CountObjects<BOSS_DIVIDEGATE_AIMSHOT2>(),   test::CountObjects<BOSS_DIVIDEGATE_AIMSHOT3>(),
          test::CountObjects<BOSS_DIVIDEGATE_BREAKSHOT>(),  test::CountObjects<BOSS_DIVIDEGATE_LASER>(),
          test::CountObjects<BOSS_DIVIDEGATE_FIRESHOT>()};
}

class DivideGateTest : public BossTest {
 protected:
  // The player starts 200 pixels to the cannon's side, out of the line straight down from the
  // muzzle. A test that wants the beam to hit moves him there.
  void SetUp() override {
    BossTest::SetUp();
    cannon = std::make_unique<BOSS_DIVIDEGATE_CANNON>();
    PutPlayerBody(kCannonX + 200, kStandingY);
  }
  void TearDown() override {
    cannon.reset();
    BossTest::TearDown();
  }
  // One frame as the gate runs its cannons: placed, updated, tested.
  void Run(int frames = 1) {
    // The position is rewritten before each update, so the cannon stays at its place whatever a
    // frame did to it. Contacts are tested before Step moves the rest of the world on.
    for (int i = 0; i < frames; ++i) {
      cannon->x = kCannonX;
      cannon->y = kCannonY;
      cannon->Update();
      cannon->TestContacts();
      Step();
    }
  }

  std::unique_ptr<BOSS_DIVIDEGATE_CANNON> cannon;
};

// Paired rows pin the exact frame of a shot: the fan has fired nothing after 60 frames and four
// shots after 61, the star nothing after 59 and one after 60.
TEST_F(DivideGateTest, EachPatternFiresWhatItsTableSays) {
  struct Case {
    uint8_t pattern;
    int frames;
    ShotCounts fired;
    bool endsIdle;
  };
  const Case cases[] = {
      {kCannonFan, 60, {}, false},
      {kCannonFan, 61, {.normal = 4}, true},
      {kCannonAimed, 61, {.aim = 1}, true},
      {kCannonSpread, 61, {.normal = 3}, true},
      {kCannonAimed3, 61, {.aim2 = 1}, true},
      {kCannonStar, 59, {}, false},
      {kCannonStar, 60, {.aim3 = 1}, false},
      {kCannonWarnBeam, 1, {.laser = 12}, false},
      {kCannonBreakers, 91, {.breaker = 3}, false},
      {kCannonBreakers10, 91, {.breaker = 4}, false},
      {kCannonDrizzle, 10, {.flame = 5}, false},
      {kCannonTorrent, 10, {.flame = 5}, false},
      {kCannonIdle, 100, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << int{c.pattern} << " for " << c.frames);
    // Each row needs an empty world and a fresh cannon; shots or a counter left from the row
    // before would spoil the count.
    ClearWorld();
    cannon = std::make_unique<BOSS_DIVIDEGATE_CANNON>();
    cannon->Command(CannonCommand(c.pattern, 1));
    Run(c.frames);
    EXPECT_TRUE(CountShots() == c.fired);
    // The idle pattern is idle from the start, so its row passes through the second half of the
    // condition although its endsIdle is false.
    EXPECT_EQ(cannon->pattern() == kCannonIdle, c.endsIdle || c.pattern == kCannonIdle);
    EXPECT_EQ(cannon->variant(), 1);
    if (c.endsIdle) {
      EXPECT_EQ(cannon->counter, 0);
    }
  }
}

// One blow of 250 destroys the cannon. The test then checks both sides of the return: dark after
// 420 more frames, back with new life on the 421st.
TEST_F(DivideGateTest, DestroyedCannonComesBackAfter421FramesWith400) {
  TestAttack* slash = SpawnObject<TestAttack>(kAttackKnife, 250, 5, kCannonX, kCannonY, 10.0f);
  // The new cannon's one frame of cooldown, then the slash.
  Run(2);
  EXPECT_LE(cannon->life, 0);
  EXPECT_EQ(cannon->hitCooldown, 5);
  // The slash lies right on the cannon, so it is removed before it can strike again when the
  // cannon revives.
  slash->alive = 0;
  Run(420);
  EXPECT_EQ(cannon->state & 1, 1) << "still dark";
  EXPECT_GT(nobra::SpritePool[cannon->mainSprite].scale.y, 0) << "dark, not turned round";
  // Commands written while it is dark are wiped, and nothing fires.
  cannon->Command(CannonCommand(kCannonFan, 1));
  Run(1);
  EXPECT_EQ(cannon->life, BOSS_DIVIDEGATE_CANNON::kRevivedLife);
  EXPECT_EQ(cannon->state, 0);
  EXPECT_EQ(cannon->pattern(), kCannonIdle);
  // The wipe takes the pattern alone: variant 1 of the discarded command is still there.
  EXPECT_EQ(cannon->variant(), 1);
  EXPECT_TRUE(CountShots() == ShotCounts{});
}

TEST_F(DivideGateTest, WarningBeamNeverHurtsAndTheBeamThatReplacesItDoes) {
  // The player right under the muzzle, inside the beam's line.
  PutPlayerBody(kCannonX, kCannonY + 300);
  const int32_t life = gamePlayer.life;
  cannon->Command(CannonCommand(kCannonWarnBeam, 0));
  Run(5);
  EXPECT_EQ(CountShots().laser, 12);
  EXPECT_EQ(gamePlayer.life, life);
  // Both beams are made of the same class, and a piece's life tells them apart: 1 in the warning,
  // 0 in the beam that hurts.
  for (BOSS_DIVIDEGATE_LASER* piece : test::FindObjects<BOSS_DIVIDEGATE_LASER>()) EXPECT_EQ(piece->life, 1);
  cannon->Command(CannonCommand(kCannonBeam, 0));
  Run();
  const auto pieces = test::FindObjects<BOSS_DIVIDEGATE_LASER>();
  // Twelve and not 24: the old pieces must go in the same frame that brings the new ones. The
  // assertion guards the loop below, which would pass on an empty list.
  ASSERT_EQ(pieces.size(), 12u) << "the warning pieces are gone";
  for (BOSS_DIVIDEGATE_LASER* piece : pieces) EXPECT_EQ(piece->life, 0);
  // The loss is 10 in all for this frame, not 10 for each of the twelve pieces.
  EXPECT_EQ(gamePlayer.life, life - 10);
}

TEST_F(DivideGateTest, WithoutSpritesCannonAndShotsStayInert) {
  ClearWorld();
  cannon.reset();
  while (int32_t index = nobra::AllocSprite()) nobra::InitSpriteAt(index, 1, 0, 1);
  // AllocSprite answers 0 when the pool is drained, so index 0 stands for no sprite. This copy
  // shows later whether the cannon wrote to slot 0 through its missing sprite.
  const nobra::Sprite zero = nobra::SpritePool[0];
  cannon = std::make_unique<BOSS_DIVIDEGATE_CANNON>();
  EXPECT_EQ(cannon->mainSprite, 0u);
  cannon->Command(CannonCommand(kCannonFan, 0));
  // A working cannon would have fired its fan and gone idle by frame 61, so this is long enough to
  // show that nothing ran.
  Run(61);
  EXPECT_EQ(cannon->counter, 0) << "an inert cannon runs no pattern";
  EXPECT_EQ(nobra::SpritePool[0].pos.x, zero.pos.x);
  EXPECT_EQ(nobra::SpritePool[0].color.r, zero.color.r);
  BOSS_DIVIDEGATE_NORMALSHOT* shot = SpawnObject<BOSS_DIVIDEGATE_NORMALSHOT>(kCannonX, kCannonY, 0.0f, 4.0f, 1);
  // The spawn still returns an object, but one that is already dead; the next Step takes it out of
  // the table.
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->alive, 0);
  EXPECT_EQ(shot->mainSprite, 0u);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_DIVIDEGATE_NORMALSHOT>(), 0);
}

}  // namespace
}  // namespace bosstest

namespace bosstest {
namespace {

// The gate as a blaster sees it.
class FakeGate : public OBJ_STATUS, public DivideGateTetherEnd {};

TEST_F(BossTest, DivideGateFlashPullsThePlayerInWithoutCost) {
  for (const float side : {-60.0f, 60.0f}) {
    SCOPED_TRACE(side);
    ClearWorld();
    PutPlayerBody(600 + side, kStandingY);
    // The first side leaves 120 frames of invulnerability behind. Cleared here, the 120 read below
    // must come from this side's own flash.
    gamePlayer.invulnFrames = 0;
    const int32_t life = gamePlayer.life;
    SpawnObject<BOSS_DIVIDEGATE_FLASH>(600.0f, kStandingY);
    Step();
    EXPECT_EQ(gamePlayer.life, life);
    EXPECT_EQ(gamePlayer.invulnFrames, 120);
    EXPECT_EQ(gamePlayer.velocityX, side > 0 ? -12 : 12) << "toward the flash";
  }
  // The flash of the last side has already had one frame in the loop, so 59 more make 60.
  Step(59);
  EXPECT_EQ(test::CountObjects<BOSS_DIVIDEGATE_FLASH>(), 0) << "60 frames";
}

TEST_F(BossTest, DivideGateBlasterShotHurtsOnlyFromCounter40) {
  PutPlayerBody(600, kStandingY);
  const int32_t life = gamePlayer.life;
  BOSS_DIVIDEGATE_BLASTERSHOT* flame = SpawnObject<BOSS_DIVIDEGATE_BLASTERSHOT>(600.0f, kStandingY + 20, 0.0f, 0);
  // 50 frames of warning bring the count from 90 to 40, where it bites.
  for (int frame = 1; frame < 50; ++frame) {
    Step();
    ASSERT_EQ(gamePlayer.life, life) << frame;
  }
  // The 49 steps of the loop leave the count at 41; this one brings it to 40.
  Step();
  EXPECT_EQ(flame->counter, 40);
  EXPECT_EQ(gamePlayer.life, life - 2);
}

// A flame comes every second frame, below zero as well: 60 frames from 0 give 30. From -60 the
// blaster lasts 120 frames, but just the first 70 are counted, which gives 35.
TEST_F(BossTest, DivideGateBlasterRunsItsCountAndEndsWithTheGate) {
  struct Case {
    int32_t startCounter;
    int frames;
    int flames;
  };
  // Declared outside the loop because the gate of the last case, which no ClearWorld follows,
  // serves the two endings below.
  FakeGate* gate = nullptr;
  for (const Case c : {Case{0, 60, 30}, Case{-60, 120, 35}}) {
    ClearWorld();
    gate = SpawnObject<FakeGate>();
    BOSS_DIVIDEGATE_BLASTER* blaster = SpawnObject<BOSS_DIVIDEGATE_BLASTER>(400.0f, kStandingY, 2.0f, 1, gate);
    blaster->counter = c.startCounter;
    int flames = 0;
    for (int frame = 0; frame < c.frames; ++frame) {
      const int before = test::CountObjects<BOSS_DIVIDEGATE_BLASTERSHOT>();
      Step();
      // Flames live 80 frames: before the first ends, every new one shows.
      if (frame < 70) flames += test::CountObjects<BOSS_DIVIDEGATE_BLASTERSHOT>() > before ? 1 : 0;
      ASSERT_EQ(test::CountObjects<BOSS_DIVIDEGATE_BLASTER>(), 1) << frame;
    }
    Step();
    EXPECT_EQ(test::CountObjects<BOSS_DIVIDEGATE_BLASTER>(), 0);
    EXPECT_EQ(flames, c.flames);
  }
  // Whatever its count, a blaster ends on the gate's first dying frame, or
  // as soon as the gate is gone.
  SpawnObject<BOSS_DIVIDEGATE_BLASTER>(400.0f, kStandingY, 2.0f, 0, gate);
  Step(5);
  gate->fightState = DivideGateTetherEnd::kFightStateDying;
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_DIVIDEGATE_BLASTER>(), 0);
  // The dying state is taken back first, or it would end the new blaster before the loss of the
  // gate could.
  gate->fightState = 0;
  SpawnObject<BOSS_DIVIDEGATE_BLASTER>(400.0f, kStandingY, 2.0f, 0, gate);
  Step(5);
  gate->alive = 0;
  Step(2);
  EXPECT_EQ(test::CountObjects<BOSS_DIVIDEGATE_BLASTER>(), 0);
}

TEST_F(BossTest, DivideGateRainFlameShrugsOffASlashAndDrifts) {
  BOSS_DIVIDEGATE_FIRESHOT2* flame =
      SpawnObject<BOSS_DIVIDEGATE_FIRESHOT2>(600.0f, 200.0f, 0.0f, 3.0f, 4.0f, 1, 600 / RingRadius());
  SpawnObject<TestAttack>(kAttackKnife, 50, 1, 600.0f, 200.0f, 30.0f);
  const float startY = flame->y;
  Step();
  // Sampled after one step, to be compared with the speed after ten.
  const float firstSpeed = nobra::SpritePool[flame->mainSprite].vel.x;
  Step(9);
  EXPECT_GT(nobra::SpritePool[flame->mainSprite].vel.x, firstSpeed) << "faster further out";
  EXPECT_EQ(flame->alive, 1);
  EXPECT_EQ(flame->state, 0);
  EXPECT_GT(flame->y, startY) << "drifting outward, down in the world";
  Step(10);
  EXPECT_EQ(test::CountObjects<BOSS_DIVIDEGATE_FIRESHOT2>(), 0) << "20 frames";
}

}  // namespace
}  // namespace bosstest

namespace bosstest {
namespace {

TEST_F(DivideGateTest, DyingCannonBurstsAt256AndNeverComesBack) {
  // Life 0 would otherwise count as destroyed and lead to a revival; under the dying pattern the
  // state has to stay 0.
  cannon->life = 0;
  cannon->Command(CannonCommand(kCannonDying, 0));
  Run(256);
  EXPECT_EQ(test::CountObjects<BOMBL_OBJ>(), 0);
  EXPECT_EQ(cannon->state, 0) << "not treated as destroyed";
  Run();
  EXPECT_EQ(test::CountObjects<BOMBL_OBJ>(), 1);
  // Twenty of these at once must brighten the screen, not darken it.
  int flashes = 0;
  for (const EffectSlot& e : EFFECT_SLOT) {
    const nobra::Sprite& flash = nobra::SpritePool[e.sprite];
    // Picks out the burst's flash by three marks: a slot in use, a sprite hung on the cannon's
    // own, and definition 335.
    if (!e.used || flash.parent != static_cast<int32_t>(cannon->mainSprite) || flash.defIndex != 335) continue;
    ++flashes;
    // With additive blending these factors give screen * (source colour + source alpha). A full
    // white at alpha 1 doubles what is there, and the result darkens just where the sum falls
    // below 1.
    EXPECT_EQ(flash.srcBlend, platform::gfx::kBlendDestColor);
    EXPECT_EQ(flash.dstBlend, platform::gfx::kBlendSrcAlpha);
  }
  // Without this count the blend checks would pass unseen if no flash matched.
  EXPECT_EQ(flashes, 1);
  // Longer than the 421 frames after which a destroyed cannon returns.
  Run(500);
  EXPECT_EQ(cannon->life, 0);
  EXPECT_EQ(cannon->pattern(), kCannonDying);
}

TEST_F(BossTest, DivideGatePlainShotBreaksOnlyUnderWhatReachesIt) {
  struct Case {
    uint8_t variant;
    ATTACK_KIND kind;
    int32_t power;
    bool broken;
  };
  const Case cases[] = {
      {0, kAttackSlash, 20, true},
      {0, kAttackSlash, 10, false},  // 20 life
      {1, kAttackSlash, 20, false},  // attacks pass through the blue shot
      {1, kAttackStamp, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << int{c.variant} << " kind " << c.kind);
    ClearWorld();
    // The player is kept 500 pixels away, since his touch breaks a shot too.
    PutPlayerBody(100, kStandingY);
    BOSS_DIVIDEGATE_NORMALSHOT* shot = SpawnObject<BOSS_DIVIDEGATE_NORMALSHOT>(600.0f, 200.0f, 0.0f, 0.0f, c.variant);
    SpawnObject<TestAttack>(c.kind, c.power, 1, 600.0f, 200.0f, 20.0f);
    Step();
    // Bit 0 of the state marks a broken shot, so the other bits are masked off.
    EXPECT_EQ((shot->state & 1) != 0, c.broken);
  }
}

// Breaking on the player must not cancel the blow: both the broken mark and the loss of 10 life
// are due in the same frame.
TEST_F(BossTest, DivideGateShotTouchingThePlayerBreaksAndStillHurts) {
  PutPlayerBody(600, kStandingY);
  gamePlayer.invulnFrames = 0;
  const int32_t life = gamePlayer.life;
  BOSS_DIVIDEGATE_NORMALSHOT* shot = SpawnObject<BOSS_DIVIDEGATE_NORMALSHOT>(600.0f, kStandingY, 0.0f, 0.0f, 0);
  Step();
  EXPECT_EQ(shot->state & 1, 1);
  EXPECT_EQ(gamePlayer.life, life - 10);
}

}  // namespace
}  // namespace bosstest
