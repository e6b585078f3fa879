// The shield core and its plates: the unfolding along the ellipse, the
// plates circling the machinery at 80 and the caged player at 160, the
// plates' shots every 300 frames, hits that only deflect, the fall, and a
// plate that never got a slot.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bosses/machinery/machinery_parts.h"
#include "bosses/machinery/machinery_shield.h"
#include "bosses/machinery/machinery_shield_shots.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/bosses/machinery_arena.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

constexpr float kBearerX = 1100;
constexpr float kBearerY = 300;

class MachineryShieldTest : public MachineryTest {
 protected:
  // A core held by a stand-in bearer's picture at (1100, 300), appeared.
  BOSS_MACHINERY_GUARDMAN_SHILEDCORE* SpawnCore() {
    bearer_ = static_cast<uint32_t>(nobra::AllocSprite());
    nobra::InitSpriteAt(static_cast<int32_t>(bearer_), kDefShieldBearer, 0, 1);
    const RingPoint at = PlaceSpriteOnRing(bearer_, kBearerX, kBearerY, 0.6f, 0, 1.3f, 1.3f);
    (void)at;
    auto* core = SpawnObject<BOSS_MACHINERY_GUARDMAN_SHILEDCORE>();
    EXPECT_NE(core, nullptr);
    // The core's picture hangs on the bearer's sprite, so its place comes from the parent's
    // transform; without a parent the core would not stand at the bearer.
    nobra::SpritePool[core->mainSprite].parent = static_cast<int32_t>(bearer_);
    // State 0 starts the appearance, which has to reach state 1 within the 31 steps.
    core->state = 0;
    Step(31);
    EXPECT_EQ(core->state, 1);
    return core;
  }
  // Writes command and counter together, as an order from the guardian does. A negative counter
  // puts a lead before the command, as the cage test uses.
  void Command(BOSS_MACHINERY_GUARDMAN_SHILEDCORE* core, uint8_t command, int32_t counter = 0) {
    core->command = command;
    core->counter = counter;
  }
  // x is measured the short way round the ring, so two points on either side of the seam count as
  // close.
  static float Distance(float x0, float y0, float x1, float y1) { return std::hypot(WrapDeltaX(x0, x1), y1 - y0); }

  uint32_t bearer_ = 0;
};

TEST_F(MachineryShieldTest, ThreePlatesUnfoldAlongAWideningEllipseThenGuardTheirAnchor) {
  auto* core = SpawnCore();
  std::vector<BOSS_MACHINERY_GUARDMAN_SHILED*> guards;
  for (int i = 0; i < 6; ++i) guards.push_back(core->plate(i));
  for (auto* p : guards) ASSERT_NE(p, nullptr);
  Command(core, kCoreUnfoldGuards);
  // The frame at counter 0, where the ellipse still has radius 0: the plates sit at the core's own
  // position, held in the fourth row of its matrix.
  UpdateWorld();
  const nobra::Sprite& picture = nobra::SpritePool[core->mainSprite];
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(guards[k]->state, 1);
    EXPECT_EQ(guards[k]->command, kCoreUnfoldGuards);
    EXPECT_FLOAT_EQ(nobra::SpritePool[guards[k]->mainSprite].pos.x, picture.world.m[3][0]) << "out of the core";
    EXPECT_EQ(guards[k + 3]->state, 254) << "the other three stay dormant";
  }
  // Runs the frame by hand, sprites and transforms first and the world last, so that the core's
  // matrix read below is the one the plates were placed with.
  for (int c = 1; c <= kUnfoldFrames; ++c) {
    nobra::UpdateSprites();
    for (nobra::Sprite& s : nobra::SpritePool)
      if (s.active) nobra::ComputeSpriteTransform(s, true);
    UpdateWorld();
    // At 180 the plates are released and move on in the same frame.
    if (c % 60 != 0 || c == kUnfoldFrames) continue;
    // The points of the core's own frame on the ellipse, third of a turn apart.
    const auto& m = picture.world.m;
    for (int k = 0; k < 3; ++k) {
      // The radius grows by 1 every two frames: 30 at c = 60 and 60 at c = 120.
      const float r = static_cast<float>(c / 2);
      // 80 of 240 is a third of a turn between plates. For k = 0 at c = 60 the angle is a quarter
      // turn, which gives lx = 0.4 * 30 = 12 and ly = 0.
      const float t = static_cast<float>(80 * k + c) * kTwoPi / 240;
      const float lx = 0.4f * r * std::sin(t), ly = r * std::cos(t);
      const nobra::Sprite& s = nobra::SpritePool[guards[k]->mainSprite];
      EXPECT_NEAR(s.pos.x, lx * m[0][0] + ly * m[1][0] + m[3][0], 1e-3) << c << " " << k;
      EXPECT_NEAR(s.pos.y, lx * m[0][1] + ly * m[1][1] + m[3][1], 1e-3) << c << " " << k;
    }
  }
  EXPECT_EQ(core->command, kCoreIdle);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(guards[k]->command, kPlateGuard);

  // Released, they close in on their places 80 round the anchor.
  for (int k = 0; k < 3; ++k) guards[k]->anchorX = 900, guards[k]->anchorY = 300;
  Step(120);
  for (int k = 0; k < 3; ++k) {
    const auto* p = guards[k];
    // The plate moved its counter on after placing itself, so the angle belongs to the value
    // before. It gains one degree a frame, with the plates 120 degrees apart.
    const float phi = static_cast<float>(p->counter - 1 + 120 * k) * kPi / 180;
    // The tolerance is about one frame's movement, since a plate chases its place at 4 pixels a
    // frame.
    EXPECT_NEAR(Distance(900, 300, p->x, p->y), kGuardRadius, 4.1f) << k;
    EXPECT_NEAR(WrapDeltaX(900 + 80 * std::sin(phi), p->x), 0, 4.1f) << k;
  }
  // A jump of the anchor leaves them trailing at 4 pixels a frame.
  const float before = guards[0]->x;
  for (int k = 0; k < 3; ++k) guards[k]->anchorX = 400;
  Step();
  // The same y is passed twice, so only the movement in x counts. The new anchor lies 500 to the
  // side, which makes nearly all of the 4 pixels sideways.
  EXPECT_NEAR(Distance(before, guards[0]->y, guards[0]->x, guards[0]->y), 4, 1);
}

TEST_F(MachineryShieldTest, GuardingPlatesFireTogetherAtTheirCounter260AndEvery300After) {
  auto* core = SpawnCore();
  for (int i = 0; i < 3; ++i) {
    auto* p = core->plate(i);
    // Puts the plates straight into guarding, without the unfolding, so that their counters start
    // together at 0.
    p->state = 1;
    p->command = kPlateGuard;
    p->counter = 0;
    p->anchorX = 900;
    p->anchorY = 300;
  }
  PutPlayer(300, kMachineryStandingY);
  // Kept across the frames, so a shot that lives on is counted only in the frame it appears.
  std::set<uint64_t> seen;
  std::vector<int> fired;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    const int n = CountNew<BOSS_MACHINERY_GUARDMAN_SHIELDSHOT>(seen);
    if (n) fired.push_back(frame);
    if (n) {
      EXPECT_EQ(n, 3) << frame;
    }
  }
  // The counters start at 0, so the frame number equals the counter the plates act on. 600 frames
  // cover two volleys; a third would come at 860.
  EXPECT_EQ(fired, (std::vector<int>{260, 560}));
}

TEST_F(MachineryShieldTest, CagingPlatesCircleThePlayerAt160FacingInward) {
  auto* core = SpawnCore();
  PutPlayer(1000, kMachineryStandingY);
  // The facing expected below is relative to this angle, so it is set to match where the player
  // stands.
  gamePlayer.ringAngle = ProjectToRing(1000, kMachineryStandingY).angle;
  Command(core, kCoreUnfoldCage, -60);
  const int ringsBefore = sounds.starts(kSeCharge);
  Step();
  EXPECT_EQ(sounds.starts(kSeCharge), ringsBefore + 1);
  // With the Step above this makes 241 frames, the counters from -60 to 180, the last of which
  // releases the plates.
  Step(60 + kUnfoldFrames);
  for (int k = 3; k < 6; ++k) EXPECT_EQ(core->plate(k)->command, kPlateCage);
  Step(200);
  for (int k = 3; k < 6; ++k) {
    const auto* p = core->plate(k);
    // The narrow tolerance is meant: unlike the guarding plates, which trail their places, these
    // sit exactly on the circle by now.
    EXPECT_NEAR(Distance(1000, kMachineryStandingY, p->x, p->y), kCageRadius, 0.01f) << k;
    const float phi = static_cast<float>(p->counter - 1 + 120 * k) * kPi / 180;
    const float facing = nobra::SpritePool[p->mainSprite].angle;
    // Half a turn is added to the outward direction, so the plate faces the player.
    EXPECT_NEAR(AngleDelta(gamePlayer.ringAngle + phi + kPi, facing), 0, 1e-3) << k;
  }
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_GUARDMAN_SHIELDSHOT>(), 0) << "the cage fires nothing";
}

TEST_F(MachineryShieldTest, HitsOnlyDeflectWithOneSoundAFrame) {
  auto* core = SpawnCore();
  Command(core, kCoreIdle);
  auto* p = core->plate(0);
  p->state = 1;
  p->command = kPlateGuard;
  p->anchorX = kBearerX;
  p->anchorY = kBearerY - 60;
  // Time for the plate to reach its place round the anchor before it is struck.
  Step(60);
  const int before = sounds.starts(kSeShieldGuard);
  // Core and plate are struck in the same frame, which is what puts the single sound to the test.
  SpawnObject<TestAttack>(kAttackSlash, 500, 12, core->x, core->y, 20.0f);
  SpawnObject<TestAttack>(kAttackSlash, 500, 12, p->x, p->y, 20.0f);
  Step();
  EXPECT_EQ(core->flashFrames, 20);
  EXPECT_EQ(p->flashFrames, 20);
  EXPECT_EQ(core->hitCooldown, 12);
  // Life is 0 from the start and says nothing about these two: they stay alive with it, and a hit
  // that was taken off would show as a negative value.
  EXPECT_EQ(core->life, 0);
  EXPECT_EQ(p->life, 0);
  EXPECT_EQ(core->alive, 1);
  EXPECT_EQ(sounds.starts(kSeShieldGuard), before + 1);
}

TEST_F(MachineryShieldTest, TheCoreFellsEveryPlateAndTheyFadeWhereTheyStand) {
  auto* core = SpawnCore();
  Command(core, kCoreUnfoldGuards);
  // Finishes the unfolding, so plate 0 is on guard while plate 4 has not been shown yet; the fall
  // must reach both kinds.
  Step(kUnfoldFrames + 1);
  auto* guard = core->plate(0);
  auto* dormant = core->plate(4);
  core->state = kSpent;
  Step();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(core->plate(i)->state, kSpent) << i;
  EXPECT_EQ(guard->command, kPlateFallen);
  const float x = guard->x;
  Step(60);
  // Exact equality: a fallen plate no longer moves towards its anchor or round it.
  EXPECT_EQ(guard->x, x);
  EXPECT_EQ(nobra::SpritePool[guard->pictureA].color.a, 0);
  EXPECT_EQ(nobra::SpritePool[dormant->pictureA].color.a, 0) << "a plate never shown stays unseen";
  // 1 + 60 + 120 = 181 frames since the core was felled, enough for it to end its own fall after
  // the plates have faded.
  Step(120);
  EXPECT_EQ(core->command, kCoreFallen);
  EXPECT_EQ(nobra::SpritePool[core->mainSprite].color.a, 0);
}

TEST_F(MachineryShieldTest, APlateThatFoundNoSlotIsSkipped) {
  // Only the core and its first two plates find slots.
  std::vector<OBJ_STATUS*> fillers;
  for (int i = 0; i < kObjectSlotCount - 3; ++i) fillers.push_back(SpawnObject<OBJ_STATUS>());
  auto* core = SpawnCore();
  ASSERT_NE(core, nullptr);
  EXPECT_NE(core->plate(1), nullptr);
  EXPECT_EQ(core->plate(2), nullptr);
  // Ricochet index 1 means plate 4, which got no slot, so the answer is 0, the index that stands
  // for no sprite.
  EXPECT_EQ(core->RicochetPlateSprite(1), 0u);
  Command(core, kCoreUnfoldGuards);
  // Runs the whole unfolding with plate 2 missing: the core must pass over the null plate and
  // still release the other two.
  Step(kUnfoldFrames + 2);
  EXPECT_EQ(core->plate(0)->command, kPlateGuard);
  // Marks the fillers as dead so that their slots can be used again.
  for (OBJ_STATUS* f : fillers) f->alive = 0;
}

}  // namespace
}  // namespace bosstest
