// The shield's shots: the homing shot's stop and its 2-degree turn, and the
// reflected shot's ricochets between plates 3-5, its last leg at the player,
// the blocks it breaks on the way and its end with its core.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "bosses/machinery/machinery_blocks.h"
#include "bosses/machinery/machinery_parts.h"
#include "bosses/machinery/machinery_shield_shots.h"
#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/my_status.h"
#include "tests/bosses/machinery_arena.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

// A core whose ricochet plates are plain sprites standing at world points.
class StandInCore : public OBJ_STATUS, public ReflectShotSource {
 public:
  explicit StandInCore(const std::array<PlanePoint, 3>& at) {
    for (size_t k = 0; k < at.size(); ++k) {
      plates[k] = static_cast<uint32_t>(nobra::AllocSprite());
      nobra::InitSpriteAt(static_cast<int32_t>(plates[k]), kDefPoint, 0, 0);
      const RingPoint p = ProjectToRing(at[k].x, at[k].y);
      nobra::SpritePool[plates[k]].pos = {p.screenX, p.screenY, 0.6f};
    }
  }
  // The three sprites belong to this object and go back to the pool with it.
  ~StandInCore() override {
    for (uint32_t p : plates) nobra::FreeSprite(static_cast<int32_t>(p));
  }
  // A test fells the core by setting its state to kSpent; higher states count as fallen too.
  bool ShieldFallen() const override { return state >= kSpent; }
  // k must be 0, 1 or 2.
  uint32_t RicochetPlateSprite(int32_t k) const override { return plates[static_cast<size_t>(k)]; }

  std::array<uint32_t, 3> plates{};
};

using MachineryShieldShotsTest = MachineryTest;

TEST_F(MachineryShieldShotsTest, AShieldShotFiredAwayStopsAtFortyAndTurnsRoundTwoDegreesAFrame) {
  PutPlayer(1000, kMachineryStandingY);
  const RingPoint at = ProjectToRing(1000, 300);
  const nobra::Sprite& body = nobra::SpritePool[kPlayerHitSprite];
  // x comes first in atan2, so angles are measured from the y axis. Adding kPi below fires the
  // shot straight away from the player, half a turn off its aim; at 2 degrees a frame it needs
  // about 90 frames to come round.
  const float toPlayer = std::atan2(body.pos.x - at.screenX, body.pos.y - at.screenY);
  auto* shot = SpawnObject<BOSS_MACHINERY_GUARDMAN_SHIELDSHOT>(at.screenX, at.screenY, toPlayer + kPi);
  ObjRef ref = ObjRef::Of(shot);
  const nobra::Sprite& s = nobra::SpritePool[shot->mainSprite];
  float last = s.angle;
  int frame = 0;
  for (; frame < 120; ++frame) {
    Step();
    // The size of the shortest turn since the last frame, whichever way round the shot goes.
    const float turn = std::fabs(AngleDelta(last, s.angle));
    last = s.angle;
    EXPECT_LE(turn, 0.0349067f);
    // Far off its aim, it turns at the full 2 degrees all the while.
    if (frame < 85) {
      EXPECT_NEAR(turn, 0.0349066f, 1e-4) << frame;
    }
    if (frame == 40) {
      EXPECT_EQ(s.speed, 0) << "at rest 40 frames after firing";
    }
    // The aim is worked out anew from where the shot stands now, since it has moved since firing.
    // The loop ends once the rest is less than one frame's turn.
    const float now = std::atan2(body.pos.x - s.pos.x, body.pos.y - s.pos.y);
    if (std::fabs(AngleDelta(now, s.angle)) < 0.0349f) break;
  }
  EXPECT_LT(frame, 120) << "it came round onto him";
  // It lives 220 frames unless spent first.
  for (int i = frame + 1; i < 219 && ref; ++i) Step();
  // The two loops have run 219 steps together, so this is the 220th, the one that ends the shot.
  // One that was spent earlier skips the check.
  if (ref) {
    Step();
    EXPECT_FALSE(ref);
  }
}

TEST_F(MachineryShieldShotsTest, AReflectedShotRicochetsThreeTimesThenFliesAtThePlayerThroughBlocks) {
  PutPlayer(700, kMachineryStandingY);
  // Fixes the random numbers so that the run is repeatable.
  platform::crtSrand(5);
  auto* core = SpawnObject<StandInCore>(std::array<PlanePoint, 3>{{{900, 200}, {1100, 300}, {900, 400}}});
  // A built block on the last leg, between the first plate and the player.
  SpawnObject<BOSS_MACHINERY_BLOCK>(800.0f, 460.0f);
  // Gives the block time to be built before the shot is fired.
  Step(31);
  const RingPoint from = ProjectToRing(1000, 300);
  auto* shot = SpawnObject<BOSS_MACHINERY_GUARDMAN_REFLECTSHOT>(from.screenX, from.screenY, ObjRef::Of(core));
  ObjRef ref = ObjRef::Of(shot);
  const int32_t first = shot->plateIndex;
  std::vector<int32_t> visited;
  int32_t leg = 0;
  for (int frame = 0; frame < 600 && shot->counter < BOSS_MACHINERY_GUARDMAN_REFLECTSHOT::kLastLeg; ++frame) {
    // Read before the Step, because a ricochet moves plateIndex on to the next plate.
    const int32_t target = shot->plateIndex;
    Step();
    // The thousands of the shot's counter hold its leg, so a change here marks a ricochet.
    if (shot->counter / 1000 != leg) {
      leg = shot->counter / 1000;
      visited.push_back(target);
      const nobra::Sprite& p = nobra::SpritePool[core->plates[static_cast<size_t>(target)]];
      const nobra::Sprite& s = nobra::SpritePool[shot->mainSprite];
      EXPECT_LT(std::hypot(p.pos.x - s.pos.x, p.pos.y - s.pos.y), 80) << "it turned at its plate";
    }
  }
  // The plates follow in a ring from wherever the shot began: starting at 2 it would visit 2, 0,
  // 1.
  EXPECT_EQ(visited, (std::vector<int32_t>{first, (first + 1) % 3, (first + 2) % 3}));
  EXPECT_EQ(sounds.starts(kSeReflect), 3);
  const nobra::Sprite& s = nobra::SpritePool[shot->mainSprite];
  const nobra::Sprite& body = nobra::SpritePool[kPlayerHitSprite];
  EXPECT_NEAR(AngleDelta(s.angle, std::atan2(body.pos.x - s.pos.x, body.pos.y - s.pos.y)), 0, 0.05f);
  // The direction is fixed at the third ricochet. Exact equality below shows that the shot no
  // longer steers.
  const float aimed = s.angle;
  for (int i = 0; i < 240 && ref; ++i) {
    Step();
    // Once the shot is gone its fields must not be read, so the angle is checked only while the
    // reference holds.
    if (ref) {
      EXPECT_EQ(nobra::SpritePool[shot->mainSprite].angle, aimed) << "straight on";
    }
  }
  EXPECT_FALSE(ref) << "gone 240 frames after the third ricochet";
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_BLOCK>(), 0) << "the block on its way burst";
}

TEST_F(MachineryShieldShotsTest, AReflectedShotVanishesWhenItsCoreFallsOrIsGone) {
  auto* core = SpawnObject<StandInCore>(std::array<PlanePoint, 3>{{{900, 200}, {1100, 300}, {900, 400}}});
  const RingPoint from = ProjectToRing(1000, 300);
  std::vector<ObjRef> shots;
  for (int i = 0; i < 3; ++i)
    shots.push_back(
        ObjRef::Of(SpawnObject<BOSS_MACHINERY_GUARDMAN_REFLECTSHOT>(from.screenX, from.screenY, ObjRef::Of(core))));
  Step(20);
  // The core still exists here, so the shots can learn of its fall only by asking ShieldFallen.
  core->state = kSpent;
  Step();
  for (const ObjRef& shot : shots) EXPECT_FALSE(shot);

  auto* other = SpawnObject<StandInCore>(std::array<PlanePoint, 3>{{{900, 200}, {1100, 300}, {900, 400}}});
  ObjRef orphan =
      ObjRef::Of(SpawnObject<BOSS_MACHINERY_GUARDMAN_REFLECTSHOT>(from.screenX, from.screenY, ObjRef::Of(other)));
  Step(5);
  // This time the object itself goes and cannot be asked; the shot has to end because its
  // reference to the core is empty.
  other->alive = 0;
  Step(2);
  EXPECT_FALSE(orphan);
}

}  // namespace
}  // namespace bosstest
