// The eternal's summons in its arena, each held by a stand-in guardian whose
// state word the tests write: the swords' flight, sticking and ice, the
// rings' spiral and their turn into shots, the knights, and how all of them
// end on the clear signal or once the guardian is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/map/map_data.h"
#include "core/world/blockchip_obj.h"
#include "core/world/effect_slot.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eternal/eternal_effects.h"
#include "guardians/eternal/eternal_rings.h"
#include "guardians/eternal/eternal_swords.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/eternal_arena.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

constexpr float kPi = 3.14159265f;

// Stands in for the guardian: only its state word and its life matter.
class StandInGuardian : public OBJ_STATUS {
 public:
  StandInGuardian() : OBJ_STATUS(0) {}
};

class EternalSummonsTest : public EternalTest {
 protected:
  void SetUp() override {
    EternalTest::SetUp();
    guardian = SpawnObject<StandInGuardian>();
    ASSERT_NE(guardian, nullptr);
    owner = ObjRef::Of(guardian);
  }

  const nobra::Sprite& sprite(const OBJ_STATUS* o) const { return nobra::SpritePool[o->mainSprite]; }
  float ringAngle(float x, float y) const { return gameMap.ProjectToRing(x, y).angle; }

  StandInGuardian* guardian = nullptr;
  ObjRef owner;
};

TEST_F(EternalSummonsTest, ASwordSpinsAimsFliesAndSticksLeavingIceOffTheWallThenFades) {
  PutPlayer(600, kEternalStandingY);
  const int32_t life = gamePlayer.life;
  auto* sword = SpawnObject<ENE_ETERNAL_SWORD>(760.0f, 420.0f, owner, 0);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->hitCooldown, 1);
  const float start = sword->heading;
  EXPECT_FLOAT_EQ(start, ringAngle(760, 420));
  Step(40);
  EXPECT_NEAR(sword->heading, start + 40 * kPi / 10, 1e-3f) << "two turns in place";
  EXPECT_FLOAT_EQ(sword->speed, 0);
  Step();
  const nobra::Sprite& s = sprite(sword);
  const nobra::Sprite& target = nobra::SpritePool[kPlayerPicture];
  EXPECT_FLOAT_EQ(sword->heading, std::atan2(target.pos.x - s.pos.x, target.pos.y - s.pos.y)) << "aimed at frame 40";
  EXPECT_FLOAT_EQ(sword->speed, 10);
  int frames = 0;
  while (!(sword->state & EternalSword::kStateStuck) && frames < 200) {
    Step();
    ++frames;
  }
  ASSERT_TRUE(sword->state & EternalSword::kStateStuck) << "it met the floor";
  EXPECT_GE(sword->y, 400);
  EXPECT_LT(gamePlayer.life, life) << "flying through the player hurt him";
  Step();
  const auto shards = test::FindObjects<ENE_ETERNAL_SWORD_ICE>();
  ASSERT_EQ(shards.size(), 1u);
  EXPECT_FLOAT_EQ(shards[0]->x, sword->x);
  EXPECT_FLOAT_EQ(shards[0]->y, sword->y - 40) << "standing on the floor";
  EXPECT_NEAR(sprite(shards[0]).angle, ringAngle(shards[0]->x, shards[0]->y), 1e-4f);

  const float stuckAt = sword->x;
  Step(359);
  EXPECT_EQ(sword->x, stuckAt);
  EXPECT_EQ(sword->hitCooldown, -2) << "fading from its 360th stuck frame, never to test again";
  EXPECT_EQ(sprite(sword).targetColor.r, 0);
  EXPECT_EQ(test::CountObjects<ENE_ETERNAL_SWORD_ICE>(), 1);
  const int effectsBefore = UsedEffects();
  Step();
  EXPECT_EQ(test::CountObjects<ENE_ETERNAL_SWORD_ICE>(), 0) << "the shard shattered at its 360th frame";
  EXPECT_GE(UsedEffects() - effectsBefore, 30);
  Step(28);
  EXPECT_EQ(test::CountObjects<ENE_ETERNAL_SWORD>(), 1);
  Step();
  EXPECT_EQ(test::CountObjects<ENE_ETERNAL_SWORD>(), 0) << "removed at its 390th stuck frame";
}

TEST_F(EternalSummonsTest, ACeilingShardHangsUpsideDownAndASwordStuckAsItAimsNeverAims) {
  // Straight up from its spot (toward the ring's centre) into the ceiling.
  const float x = 600, y = 300;
  auto* sword2 = SpawnObject<ENE_ETERNAL_SWORD2>(x, y, owner, ringAngle(x, y) + kPi);
  for (int i = 0; i < 200 && !(sword2->state & EternalSword::kStateStuck); ++i) Step();
  ASSERT_TRUE(sword2->state & EternalSword::kStateStuck);
  EXPECT_NEAR(sword2->x, x, 1);
  EXPECT_LT(sword2->y, 400);
  Step();
  const auto shards = test::FindObjects<ENE_ETERNAL_SWORD_ICE>();
  ASSERT_EQ(shards.size(), 1u);
  EXPECT_FLOAT_EQ(shards[0]->y, sword2->y + 40);
  EXPECT_NEAR(sprite(shards[0]).angle, ringAngle(shards[0]->x, shards[0]->y) + kPi, 1e-4f) << "upside down";

  // Inside the right pillar at the frame it would aim.
  auto* late = SpawnObject<ENE_ETERNAL_SWORD>(36 * 40 + 20.0f, 300.0f, owner, 40);
  const float before = late->heading;
  Step();
  EXPECT_TRUE(late->state & EternalSword::kStateStuck);
  EXPECT_FLOAT_EQ(late->speed, 0);
  EXPECT_NEAR(late->heading, before + kPi / 10, 1e-5f) << "still turning, never aimed";
}

// Through the open shaft a sword meets no wall: it ends once it has flown
// off the map's rows, above or below, leaving no ice. So does a ring shot
// sent down the shaft, long before its own end.
TEST_F(EternalSummonsTest, ASwordOrRingShotThatMeetsNoWallEndsAtTheMapsEdge) {
  const float x = 29 * 40 + 20, y = 400;
  for (const float turn : {0.0f, kPi}) {
    auto* sword2 = SpawnObject<ENE_ETERNAL_SWORD2>(x, y, owner, ringAngle(x, y) + turn);
    const ObjRef ref = ObjRef::Of(sword2);
    float lastY = y;
    int frames = 0;
    while (ref && frames < 600) {
      lastY = sword2->y;
      Step();
      ++frames;
    }
    EXPECT_FALSE(ref) << turn;
    EXPECT_EQ(test::CountObjects<ENE_ETERNAL_SWORD_ICE>(), 0);
    if (turn == 0) {
      EXPECT_GT(lastY, kEternalRows * 40) << "out at the bottom";
      EXPECT_LT(lastY, kEternalRows * 40 + 80 + 200);
    } else {
      EXPECT_LT(lastY, 0) << "out at the top";
    }
  }
  PutPlayer(x, kEternalRows * 40 + 400);
  auto* ring = SpawnObject<ENE_ETERNAL_KOLTSO>(x, y, owner, 0.0f, 0);
  ring->state |= ENE_ETERNAL_KOLTSO::kStateShot;
  const ObjRef ref = ObjRef::Of(ring);
  int frames = 0;
  float lastY = y;
  while (ref && frames < 360) {
    lastY = ring->y;
    Step();
    ++frames;
  }
  EXPECT_FALSE(ref);
  EXPECT_LT(frames, 60);
  EXPECT_GT(lastY, kEternalRows * 40) << "out at the bottom, not on a wall";
}

TEST_F(EternalSummonsTest, AnyAttackCostsASwordItsPowerAndItsCooldownHoldsBackTheBladeToo) {
  for (const int32_t kind : {kAttackSlash, kAttackKnife, kAttackCross}) {
    auto* sword = SpawnObject<ENE_ETERNAL_SWORD>(600.0f, 500.0f, owner, -1000);
    auto* attack = SpawnObject<TestAttack>(kind, 7, 20, 600.0f, 500.0f);
    Step(2);
    EXPECT_EQ(sword->life, 23) << kind;
    EXPECT_EQ(sword->flashFrames, 30) << kind;
    EXPECT_EQ(sword->hitCooldown, 20) << kind;
    attack->alive = 0;
    // The player walks into it while the cooldown runs: neither body nor
    // blade is tested.
    PutPlayer(600, 500);
    const int32_t life = gamePlayer.life;
    Step(5);
    EXPECT_EQ(gamePlayer.life, life) << kind;
    sword->alive = 0;
    Step();
    PutPlayer(kEternalColumns * 20, -400);
  }
  // Out of cooldown the player's body costs it his power (0) and him 10;
  // he blinks, so the blade tested right after no longer reaches him.
  auto* sword = SpawnObject<ENE_ETERNAL_SWORD>(600.0f, 500.0f, owner, -1000);
  PutPlayer(600, 500);
  const int32_t life = gamePlayer.life;
  Step(2);
  EXPECT_EQ(gamePlayer.life, life - 10);
  EXPECT_EQ(sword->life, 30);
  EXPECT_EQ(sounds.starts(16), 1) << "the sparks of the touch";
}

TEST_F(EternalSummonsTest, ASpiralingRingIsHarmlessUntilAnIceShardTurnsItIntoAShotAtThePlayer) {
  // Left alone it spirals out, a pixel of radius and 3 degrees a frame,
  // and nothing the player does touches it.
  PutPlayer(900, 400);
  auto* lone = SpawnObject<ENE_ETERNAL_KOLTSO>(900.0f, 400.0f, owner, 0.0f, 0);
  SpawnObject<TestAttack>(kAttackSlash, 50, 5, 900.0f, 400.0f, 40.0f);
  const int32_t life = gamePlayer.life;
  Step(100);
  EXPECT_EQ(gamePlayer.life, life);
  EXPECT_FALSE(lone->state & ENE_ETERNAL_KOLTSO::kStateShot);
  EXPECT_NEAR(lone->heading, -100 * kPi / 60, 1e-3f);
  EXPECT_NEAR(std::hypot(WrapDeltaX(900, lone->x), lone->y - 400), 99, 1e-2f);
  Step(260);
  EXPECT_EQ(test::CountObjects<ENE_ETERNAL_KOLTSO>(), 1);
  Step();
  EXPECT_EQ(test::CountObjects<ENE_ETERNAL_KOLTSO>(), 0) << "gone at radius 360";

  // A shard where a ring passes turns it, once.
  PutPlayer(800, kEternalStandingY);
  auto* ring = SpawnObject<ENE_ETERNAL_KOLTSO>(600.0f, 400.0f, owner, 0.0f, 1);
  SpawnObject<ENE_ETERNAL_SWORD_ICE>(600.0f, 440.0f, owner);
  int frames = 0;
  while (!(ring->state & ENE_ETERNAL_KOLTSO::kStateShot) && frames < 30) {
    Step();
    ++frames;
  }
  ASSERT_TRUE(ring->state & ENE_ETERNAL_KOLTSO::kStateShot);
  EXPECT_EQ(sprite(ring).collisionWord, 0x8430008u);
  EXPECT_EQ(sounds.starts(32), 1);
  Step();
  EXPECT_EQ(sprite(ring).defIndex, 302);
  const float aimed = ring->heading;
  Step(2);
  EXPECT_EQ(ring->counter, 3) << "the shard under it does not turn it again";
  EXPECT_EQ(sounds.starts(32), 1);
  EXPECT_FLOAT_EQ(ring->heading, aimed) << "it aims once";
  const int32_t before = gamePlayer.life;
  for (int i = 0; i < 60 && gamePlayer.life == before; ++i) Step();
  EXPECT_EQ(gamePlayer.life, before - 20) << "the shot reached him";
}

TEST_F(EternalSummonsTest, AKnightRisesFromRubbleOrbitsTowardTheGuardiansFacingAndNoAttackHurtsIt) {
  const float c = kEternalColumns * 40;
  auto* knight = SpawnObject<ENE_ETERNAL_KNIGHT>(owner, kPi / 2);
  ASSERT_NE(knight, nullptr);
  EXPECT_FLOAT_EQ(knight->x, c / 4);
  EXPECT_EQ(sprite(knight).color.a, 0);
  PutPlayer(c / 4, 560);
  const int32_t life = gamePlayer.life;
  std::set<uint64_t> rubble;
  auto countRubble = [&] {
    for (BLOCKCHIP_OBJ* chip : test::FindObjects<BLOCKCHIP_OBJ>())
      rubble.insert((uint64_t{static_cast<uint32_t>(chip->tableSlot)} << 32) | ObjectSlotSerial(chip->tableSlot));
  };
  // Its test runs from the pass of the frame that counts it to 60, the
  // frame before it shows.
  for (int i = 0; i < 59; ++i) {
    Step();
    countRubble();
  }
  EXPECT_EQ(gamePlayer.life, life) << "nothing is tested while it is hidden";
  Step();
  countRubble();
  EXPECT_EQ(sprite(knight).color.a, 0);
  const float heights[] = {680, 665, 650, 635, 620, 605, 590, 575, 560};
  for (const float h : heights) {
    Step();
    countRubble();
    EXPECT_FLOAT_EQ(knight->y, h);
  }
  EXPECT_EQ(sprite(knight).color.a, 1);
  EXPECT_EQ(rubble.size(), 24u) << "six pieces at 0, 20, 40 and 60";
  EXPECT_EQ(gamePlayer.life, life - 15) << "its body, then the blade finds him blinking";

  SpawnObject<TestAttack>(kAttackPlasmaBeam, 500, 1, knight->x, knight->y, 40.0f);
  PutPlayer(kEternalColumns * 20, -400);
  Step(51);
  EXPECT_EQ(knight->life, 1);
  EXPECT_FLOAT_EQ(knight->orbitSpeed, 0) << "standing until 120";
  Step(60);
  EXPECT_NEAR(knight->orbitSpeed, kPi / 720, 1e-7f) << "full speed after 60 frames, the guardian facing right";
  guardian->state |= 0x1;
  Step(120);
  EXPECT_NEAR(knight->orbitSpeed, -kPi / 720, 1e-7f) << "and back the other way";
}

// Rings and shards end at once, swords and knights burst over 30 frames;
// the same when the guardian is gone without a signal.
TEST_F(EternalSummonsTest, EverySummonEndsOnTheClearSignalOrOnceTheGuardianIsGone) {
  for (const bool signal : {true, false}) {
    auto* stuck = SpawnObject<ENE_ETERNAL_SWORD>(600.0f, 621.0f, owner, 0);
    SpawnObject<ENE_ETERNAL_SWORD>(600.0f, 300.0f, owner, 0);
    SpawnObject<ENE_ETERNAL_SWORD2>(700.0f, 300.0f, owner, 0.0f);
    SpawnObject<ENE_ETERNAL_KOLTSO>(500.0f, 400.0f, owner, 0.0f, 0);
    auto* shot = SpawnObject<ENE_ETERNAL_KOLTSO>(900.0f, 300.0f, owner, 0.0f, 0);
    shot->state |= ENE_ETERNAL_KOLTSO::kStateShot;
    SpawnObject<ENE_ETERNAL_KNIGHT>(owner, 1.0f);
    Step(3);
    ASSERT_TRUE(stuck->state & EternalSword::kStateStuck);
    ASSERT_EQ(test::CountObjects<ENE_ETERNAL_SWORD_ICE>(), 1);
    if (signal)
      guardian->state |= kEternalClearSignal;
    else
      guardian->alive = 0;
    Step();
    EXPECT_EQ(test::CountObjects<ENE_ETERNAL_KOLTSO>(), 0) << signal;
    EXPECT_EQ(test::CountObjects<ENE_ETERNAL_SWORD_ICE>(), 0) << signal;
    EXPECT_EQ(test::CountObjects<EternalSword>(), 3) << signal;
    EXPECT_EQ(test::CountObjects<ENE_ETERNAL_KNIGHT>(), 1) << signal;
    Step(28);
    EXPECT_EQ(test::CountObjects<EternalSword>() + test::CountObjects<ENE_ETERNAL_KNIGHT>(), 4) << signal;
    Step();
    EXPECT_EQ(test::CountObjects<EternalSword>() + test::CountObjects<ENE_ETERNAL_KNIGHT>(), 0) << signal;
    guardian = SpawnObject<StandInGuardian>();
    owner = ObjRef::Of(guardian);
  }
}

}  // namespace
}  // namespace bosstest
