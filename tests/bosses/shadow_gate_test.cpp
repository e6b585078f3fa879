// The shadow gate in a room shaped like its own: the wake, the clones on
// their frame, the thrown scythe, the hit rule and the fall.
#include <gtest/gtest.h>

#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/screen_fade.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "guardians/shadow_gate/shadow_gate.h"
#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_save.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using enemytest::TestAttack;

// 50 columns, 16 rows, open above a floor on the last row: the gate's room
// without its platforms.
constexpr int32_t kColumns = 50;
constexpr int32_t kRows = 16;
constexpr float kGateX = 42 * 40 + 20;
constexpr float kGateY = 9 * 40 + 20;
constexpr float kCircumference = kColumns * 40;

class ShadowGateTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    MapFileRecord room = maptest::EmptyRoom(kColumns, kRows);
    for (int32_t c = 0; c < kColumns; ++c) maptest::CellAt(room, c, kRows - 1) = MapCell{0, 1, 1, 0};
    maptest::RecordedHooks noPictures;
    ASSERT_TRUE(maptest::LoadRecord(gameMap, room));
    PutPlayerBody(kGateX - 1000, kGateY);
  }

  SHADOW_GATE* MakeGate() {
    door_ = ObjRef::Of(SpawnObject<OBJ_DOOR>(45.0f, 14.0f, uint8_t{1}, 111, 2.0f, 10.0f, 30, uint8_t{0}));
    return SpawnObject<SHADOW_GATE>(42.0f, 9.0f, door_);
  }

  // Awake, with the player far off to its left (around the ring).
  SHADOW_GATE* AwakeGate() {
    SHADOW_GATE* gate = MakeGate();
    PutPlayerBody(kGateX - 300, kGateY);
    Step();
    PutPlayerBody(kGateX - 700, 560);
    return gate;
  }

  // Steps until the gate's cycle counter reads c.
  void StepTo(SHADOW_GATE* gate, int32_t c) {
    for (int i = 0; i < 400 && gate->counter != c; ++i) Step();
    ASSERT_EQ(gate->counter, c);
  }

  ObjRef door_;
};

TEST_F(ShadowGateTest, OnlyThePlayersDistanceAroundTheRingBelow320WakesIt) {
  struct Case {
    float playerX;
    bool wakes;
  } cases[] = {
      {kGateX - 320, false}, {kGateX - 319.9f, true},
      {kGateX + 320, false}, {kGateX + 300 - kCircumference, true},  // across the seam
      {kGateX, true},
  };
  for (const Case& c : cases) {
    SHADOW_GATE* gate = MakeGate();
    PutPlayerBody(c.playerX, 100);
    Step();
    EXPECT_EQ((gate->state & kShadowAwake) != 0, c.wakes) << c.playerX;
    // The wake frame runs the cycle at once.
    EXPECT_EQ(gate->counter, c.wakes ? 1 : 0) << c.playerX;
    ClearWorld();
  }
}

TEST_F(ShadowGateTest, AsleepItStillHurtsAndTakesHitsButShowsNoFlash) {
  SHADOW_GATE* gate = MakeGate();
  ASSERT_NE(gate, nullptr);
  SpawnObject<TestAttack>(kAttackSlash, 60, 20, kGateX, kGateY);
  Step();
  EXPECT_EQ(gate->life, kShadowGateLife - 60);
  EXPECT_EQ(gate->flashFrames, 30);
  Step(5);
  EXPECT_EQ(nobra::SpritePool[gate->mainSprite].color.g, 1) << "no flash shows while it sleeps";
  EXPECT_FALSE(gate->state & kShadowAwake);

  // The body costs 25; the scythe resting on it hurts as well.
  ClearWorld();
  gate = MakeGate();
  gamePlayer.life = 100;
  PutPlayerBody(kGateX + 400, kGateY);  // not near enough to wake it
  const RingPoint at = gameMap.ProjectToRing(kGateX, kGateY);
  nobra::Sprite& body = nobra::SpritePool[kPlayerHitSprite];
  body.pos = {at.screenX, at.screenY, 10};
  nobra::ComputeSpriteTransform(body, true);
  Step();
  EXPECT_LT(gamePlayer.life, 100);
  EXPECT_FALSE(gate->state & kShadowAwake);
}

TEST_F(ShadowGateTest, TheClonesComeAtFrame121InStepAndComeBackOnlyOnceTheyAreGone) {
  SHADOW_GATE* gate = AwakeGate();
  StepTo(gate, 121);
  for (const SHADOW_GATE_S& clone : gate->clones) EXPECT_FALSE(clone.alive);
  const int called = sounds.starts(27);
  Step();
  EXPECT_EQ(sounds.starts(27) - called, 2);
  for (const SHADOW_GATE_S& clone : gate->clones) {
    EXPECT_TRUE(clone.alive);
    EXPECT_EQ(clone.life, kShadowCloneLife);
    EXPECT_EQ(clone.counter, gate->counter) << "they run in step with the gate";
    EXPECT_EQ(nobra::SpritePool[clone.mainSprite].color.a, 1);
    EXPECT_TRUE(clone.scythe.alive);
  }
  Step(100);
  for (const SHADOW_GATE_S& clone : gate->clones) EXPECT_EQ(clone.counter, gate->counter);

  // Clone 0 falls late in the cycle: out of play 120 frames later, back at
  // the next frame 121. Clone 1 falls at frame 60 and is still dying at 121,
  // so it is not replaced there.
  StepTo(gate, 230);
  gate->clones[0].life = 0;
  StepTo(gate, 60);
  gate->clones[1].life = 0;
  Step();
  EXPECT_TRUE(gate->clones[1].state & kShadowDying);
  EXPECT_EQ(nobra::SpritePool[gate->clones[1].mainSprite].color.a, 0) << "gone from sight at once";
  EXPECT_FALSE(gate->clones[1].scythe.alive);
  EXPECT_FALSE(gate->clones[0].alive);
  StepTo(gate, 122);
  EXPECT_TRUE(gate->clones[0].alive);
  EXPECT_EQ(gate->clones[0].life, kShadowCloneLife);
  EXPECT_TRUE(gate->clones[1].alive);
  EXPECT_TRUE(gate->clones[1].state & kShadowDying) << "still dying, not replaced";
  StepTo(gate, 200);
  EXPECT_FALSE(gate->clones[1].alive);
  StepTo(gate, 122);
  EXPECT_TRUE(gate->clones[1].alive);
  EXPECT_FALSE(gate->clones[1].state & kShadowDying);
}

TEST_F(ShadowGateTest, TheScytheOrbitsSpinsAndIsThrownAtThePlayerAndBack) {
  SHADOW_GATE* gate = AwakeGate();
  const nobra::Sprite& body = nobra::SpritePool[gate->mainSprite];
  const nobra::Sprite& scythe = nobra::SpritePool[gate->scythe.mainSprite];
  auto apart = [&] { return std::hypot(scythe.pos.x - body.pos.x, scythe.pos.y - body.pos.y); };
  // A quarter of the orbit: 50 pixels along the ring's tangent.
  StepTo(gate, 15);
  Step();
  EXPECT_NEAR(apart(), 50, 1);
  StepTo(gate, 150);
  EXPECT_NEAR(apart(), 0, 0.01f) << "held on the body while it spins";

  // The player's picture off to one side of the gate.
  const RingPoint target = gameMap.ProjectToRing(kGateX - 200, kGateY + 80);
  nobra::SpritePool[kPlayerPictureSprite].pos = {target.screenX, target.screenY, 10};
  const int thrown = sounds.starts(14);
  StepTo(gate, 181);
  const float toward = std::atan2(target.screenX - scythe.pos.x, target.screenY - scythe.pos.y);
  EXPECT_NEAR(gate->aimAngle, toward, 0.05f);
  StepTo(gate, 240);
  const float farthest = apart();
  EXPECT_GT(farthest, 200);
  StepTo(gate, 299);
  Step();
  EXPECT_LT(apart(), farthest / 4) << "back near the body";
  EXPECT_EQ(sounds.starts(14) - thrown, 3 * 8) << "every 15th frame, by the gate and both clones";
  EXPECT_EQ(gate->scythe.counter, 0);
}

TEST_F(ShadowGateTest, TheSunBlastNeverHurtsAndTheCooldownSparesThePlayerTheBody) {
  SHADOW_GATE* gate = AwakeGate();
  StepTo(gate, 130);
  for (SHADOW_GATE_S& clone : gate->clones) {
    clone.x = gate->x;
    clone.y = gate->y;
  }
  TestAttack* blast = SpawnObject<TestAttack>(kAttackSunBlast, 100, 5, gate->x, gate->y, 60);
  Step(3);
  EXPECT_EQ(gate->life, kShadowGateLife);
  for (const SHADOW_GATE_S& clone : gate->clones) EXPECT_EQ(clone.life, kShadowCloneLife);
  blast->alive = 0;
  ClearWorld();

  // Before the clones come: a slash, then the player on the body while the
  // cooldown runs costs him nothing.
  gate = AwakeGate();
  StepTo(gate, 30);
  TestAttack* slash = SpawnObject<TestAttack>(kAttackSlash, 40, 50, gate->x, gate->y, 60);
  Step();
  EXPECT_EQ(gate->life, kShadowGateLife - 40);
  EXPECT_EQ(gate->hitCooldown, 50);
  slash->alive = 0;
  gate->scythe.alive = 0;  // its orbit would reach him too
  gamePlayer.life = 100;
  for (int i = 0; i < 5; ++i) {
    PutPlayerBody(gate->x, gate->y);
    Step();
  }
  EXPECT_EQ(gamePlayer.life, 100);
  EXPECT_EQ(gate->hitCooldown, 45);
}

TEST_F(ShadowGateTest, FallingItOpensTheDoorSetsByte56AndLeavesTheSavePointAndSegment) {
  SHADOW_GATE* gate = AwakeGate();
  StepTo(gate, 200);  // clones in play, scythe in flight
  const nobra::Vec3 flying = nobra::SpritePool[gate->scythe.mainSprite].vel;
  ASSERT_GT(std::hypot(flying.x, flying.y), 1);
  gate->life = 0;
  const int bursts = sounds.starts(15);
  Step(2);
  EXPECT_TRUE(gate->state & kShadowDying);
  EXPECT_FALSE(gate->scythe.alive);
  for (const SHADOW_GATE_S& clone : gate->clones) {
    EXPECT_FALSE(clone.alive);
    EXPECT_FALSE(clone.scythe.alive);
  }
  const nobra::Vec3 still = nobra::SpritePool[gate->scythe.mainSprite].vel;
  EXPECT_NEAR(still.x, flying.x, 1e-4f) << "the scythe keeps its speed while it fades";
  EXPECT_NE(nobra::SpritePool[gate->scythe.mainSprite].spin, 0);
  Step(117);
  ASSERT_EQ(test::CountObjects<SHADOW_GATE>(), 1);
  EXPECT_EQ(SaveData.byte(kSaveByteShadowGateBeaten), 0);
  Step();
  EXPECT_EQ(test::CountObjects<SHADOW_GATE>(), 0);
  EXPECT_EQ(sounds.starts(15) - bursts, 30);
  EXPECT_EQ(SaveData.byte(kSaveByteShadowGateBeaten), 1);
  EXPECT_EQ(door_.getAs<OBJ_DOOR>()->state, 1) << "open";
  EXPECT_EQ(SCREEN_FADE.fadeFrom, 0x80FFFFFFu);
  const auto saves = test::FindObjects<OBJ_SAVE>();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]->x, 7 * 40 + 20);
  const auto segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->x, 41 * 40 + 20);
  EXPECT_EQ(segments[0]->y, 4 * 40 + 20);
}

TEST_F(ShadowGateTest, WithoutRoomForAllSixSpritesItEndsAndGivesThemBack) {
  // Leave four sprites free: the gate's body, its scythe, a clone's body and
  // the clone's scythe; the second clone finds none.
  std::vector<int32_t> taken;
  for (int32_t i = nobra::AllocSprite(); i != 0; i = nobra::AllocSprite()) {
    nobra::InitSpriteAt(i, 300, 0, 0);
    taken.push_back(i);
  }
  for (int k = 0; k < 4; ++k) {
    nobra::FreeSprite(taken.back());
    taken.pop_back();
  }
  nobra::AllocSpriteCursor = nobra::kSpriteAllocFirst;
  SHADOW_GATE* gate = SpawnObject<SHADOW_GATE>(42.0f, 9.0f, ObjRef());
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->alive);
  Step();
  EXPECT_EQ(test::CountObjects<SHADOW_GATE>(), 0);
  int freed = 0;
  for (int32_t i = nobra::AllocSprite(); i != 0; i = nobra::AllocSprite()) {
    nobra::InitSpriteAt(i, 300, 0, 0);
    ++freed;
  }
  EXPECT_EQ(freed, 4);
  for (int32_t i : taken) nobra::FreeSprite(i);
}

}  // namespace
