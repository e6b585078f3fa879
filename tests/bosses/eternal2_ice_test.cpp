// The swordsman's ice: pieces that split by area or shatter, the momentum
// exchange between free pieces and the reflection off fixed ice, two
// centres on one point, the coffin's shatter into pieces of its whole area,
// the closing ring's sparkles, the rings' life, and a smash that finds no
// wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/eternal2/eternal2.h"
#include "bosses/eternal2/eternal2_coffin.h"
#include "bosses/eternal2/eternal2_ice.h"
#include "bosses/eternal2/eternal2_parts.h"
#include "bosses/eternal2/eternal2_swords.h"
#include "core/map/map_data.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/eternal2_arena.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using Ice = BOSS_ETERNAL2_ICE;

float TotalArea() {
  float area = 0;
  for (Ice* piece : test::FindObjects<Ice>()) area += piece->size * piece->size;
  return area;
}

class Eternal2IceTest : public Eternal2Test {
 protected:
  void SetUp() override {
    Eternal2Test::SetUp();
    boss = SpawnBoss();
    ASSERT_NE(boss, nullptr);
  }
  Ice* Piece(float x, float y, float vx, float vy, float size, int32_t flag = 0) {
    return SpawnObject<Ice>(x, y, ObjRef::Of(boss), vx, vy, size, flag);
  }
  // One piece's reaction to touching another, as the contact pass calls it.
  static void Touch(Ice* a, OBJ_STATUS* b) { a->OnContact(b, a->mainSprite, b->mainSprite); }

  BOSS_ETERNAL2* boss = nullptr;
};

TEST_F(Eternal2IceTest, AnExpiredPieceSplitsIntoTwoOfItsAreaOrShattersWhenSmall) {
  struct Case {
    float size;
    int pieces;
  };
  for (const Case c : {Case{20, 2}, Case{35, 2}, Case{19.5f, 0}}) {
    SCOPED_TRACE(c.size);
    Ice* piece = Piece(600, 300, 0.5f, 0, c.size);
    piece->counter = Ice::kLifeFrames;
    const int effectsBefore = UsedEffects();
    Step();
    std::vector<Ice*> made = test::FindObjects<Ice>();
    ASSERT_EQ(static_cast<int>(made.size()), c.pieces);
    if (c.pieces == 0) {
      EXPECT_GE(UsedEffects() - effectsBefore, 4) << "it shatters into effects";
      continue;
    }
    EXPECT_NEAR(TotalArea(), c.size * c.size, 0.01f * c.size * c.size);
    for (Ice* m : made) {
      EXPECT_EQ(m->state, kIceFree);
      EXPECT_GE(m->size * m->size, 0.4f * c.size * c.size - 0.5f);
      EXPECT_LE(m->size * m->size, 0.6f * c.size * c.size + 0.5f);
      m->alive = 0;
    }
    Step();
  }
  EXPECT_EQ(Piece(600, 300, 0, 0, 0)->alive, 0) << "a piece of no size is never alive";
}

TEST_F(Eternal2IceTest, FreePiecesExchangeMomentumOnceWithRestitution) {
  Ice* a = Piece(600, 300, 2, 0, 20);
  Ice* b = Piece(630, 300, -1, 0, 30);
  const float m1 = a->mass, m2 = b->mass;
  const float momentum = m1 * a->vx + m2 * b->vx;
  Touch(a, b);
  const float u2 = -1 + 1.8f * m1 * 3 / (m1 + m2);
  EXPECT_NEAR(b->vx, u2, 1e-4f);
  EXPECT_NEAR(a->vx, u2 - 0.8f * 3, 1e-4f);
  EXPECT_NEAR(m1 * a->vx + m2 * b->vx, momentum, 1e-2f);
  EXPECT_NEAR(b->vx - a->vx, 0.8f * 3, 1e-4f) << "they part at 0.8 of the closing speed";
  const float va = a->vx, vb = b->vx;
  Touch(b, a);
  EXPECT_EQ(a->vx, va) << "the other's own test finds them parting";
  EXPECT_EQ(b->vx, vb);
}

TEST_F(Eternal2IceTest, AFreePieceReflectsOffFixedIceWhichNeverMoves) {
  Ice* a = Piece(600, 300, 0, 3, 20);
  Ice* wall = Piece(600, 340, 0, 0, 20, 1);
  wall->mass = 1e9f;
  Touch(a, wall);
  EXPECT_NEAR(a->vy, -0.8f * 3, 1e-4f);
  EXPECT_EQ(wall->vy, 0);
  Touch(wall, a);
  EXPECT_EQ(wall->vy, 0) << "fixed ice takes no push";
}

TEST_F(Eternal2IceTest, CentresOnOnePointPartAlongAFixedAxisWithoutNaN) {
  Ice* a = Piece(600, 300, 1, 0, 20);
  Ice* b = Piece(600, 300, -1, 0, 20);
  ASSERT_LT(a->tableSlot, b->tableSlot);
  Touch(a, b);
  Touch(b, a);
  for (Ice* p : {a, b}) {
    EXPECT_TRUE(std::isfinite(p->vx) && std::isfinite(p->vy));
  }
  EXPECT_LT(a->vx, b->vx) << "the lower slot goes toward smaller x";

  // The player's body and a slash on the same point push nothing to NaN.
  PutPlayer(600, 300);
  gamePlayer.x = 600;
  gamePlayer.y = 300;
  auto* slash = SpawnObject<enemytest::TestAttack>(kAttackSlash, 5, 10, 600.0f, 300.0f);
  a->OnContact(&gamePlayer, a->mainSprite, kPlayerBody);
  a->OnContact(slash, a->mainSprite, slash->mainSprite);
  EXPECT_TRUE(std::isfinite(a->vx) && std::isfinite(a->vy));
  EXPECT_EQ(a->counter, -10) << "the slash's re-hit interval holds it off";
}

// Each blow pushes a piece its own way, harder the smaller the piece (m =
// 1000 / mass): the player stands 80 pixels toward smaller x, a cross 60
// pixels toward larger y, a knife flies at a third of pi in world terms, and
// an ice sword (light) or smash (heavy) flies at two thirds of pi.
TEST_F(Eternal2IceTest, EachBlowAndBreakerPushesAPieceItsOwnWayAndSoHard) {
  constexpr float kFlight = kPi / 3, kBreakerFlight = 2 * kPi / 3;
  struct Case {
    const char* name;
    int32_t kind;         // an attack's kind, or 0 for a breaker
    int32_t breaker = 0;  // its state flag
    float vx, vy;         // the push in units of m
  };
  const Case cases[] = {
      {"slash", kAttackSlash, 0, 1, 0},
      {"stamp", kAttackStamp, 0, 0, 0.3f},
      {"knife", kAttackKnife, 0, 0.3f * std::sin(kFlight), 0.3f * std::cos(kFlight)},
      {"cross", kAttackCross, 0, 0, -0.5f},
      {"seal breaker", kAttackSealBreaker, 0, 0.5f, 0},
      {"force field", kAttackForceField, 0, 1, 0},
      {"plasma", kAttackPlasmaBeam, 0, 0, 0},
      {"ice sword", 0, kIceLightBreaker, 0.6f * std::sin(kBreakerFlight), 0.6f * std::cos(kBreakerFlight)},
      {"smash", 0, kIceHeavyBreaker, 1.2f * std::sin(kBreakerFlight), 1.2f * std::cos(kBreakerFlight)},
  };
  PutPlayer(520, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ice* piece = Piece(600, 300, 0, 0, 25);
    ASSERT_NE(piece, nullptr);
    const float m = 1000 / piece->mass;
    const int32_t life = piece->life;
    EXPECT_NEAR(m, 1000.0f / (25 * 25), 1e-4f);
    OBJ_STATUS* blow = nullptr;
    float flight = 0;
    if (c.kind != 0) {
      const bool isCross = c.kind == kAttackCross;
      blow = SpawnObject<enemytest::TestAttack>(c.kind, 7, 12, 600.0f, isCross ? 360.0f : 300.0f);
      flight = kFlight;
    } else {
      blow = SpawnObject<OBJ_STATUS>(1);
      blow->x = 640;
      blow->y = 300;
      blow->state = c.breaker;
      blow->mainSprite = enemytest::MakeHitSprite(blow->x, blow->y, kCatIce, 10);
      flight = kBreakerFlight;
    }
    ASSERT_NE(blow, nullptr);
    nobra::SpritePool[blow->mainSprite].angle = flight + RingAngleAt(blow->x);
    Touch(piece, blow);
    EXPECT_NEAR(piece->vx, c.vx * m, 1e-4f);
    EXPECT_NEAR(piece->vy, c.vy * m, 1e-4f);
    if (c.kind != 0) {
      EXPECT_EQ(piece->life, life - 7) << "it loses the blow's power";
      EXPECT_EQ(piece->counter, -12) << "and waits out its re-hit interval";
    } else {
      EXPECT_GE(piece->counter, Ice::kLifeFrames) << "it breaks on its next update";
    }
    piece->alive = 0;
    blow->alive = 0;
    Step();
  }
  // The smash breaks the coffin too, which flies on along its flight.
  PutPlayer(600, 300);
  auto* coffin = SpawnObject<BOSS_ETERNAL2_KOLTSO>(ObjRef::Of(boss));
  ASSERT_NE(coffin, nullptr);
  auto* smash = SpawnObject<OBJ_STATUS>(1);
  smash->x = 640;
  smash->state = kIceHeavyBreaker;
  smash->mainSprite = enemytest::MakeHitSprite(640, 300, kCatIce, 10);
  nobra::SpritePool[smash->mainSprite].angle = kBreakerFlight + RingAngleAt(smash->x);
  coffin->OnContact(smash, coffin->mainSprite, smash->mainSprite);
  const float v = 1.2f * 1000 / BOSS_ETERNAL2_KOLTSO::kMass;
  EXPECT_NEAR(coffin->vx, v * std::sin(kBreakerFlight), 1e-5f);
  EXPECT_NEAR(coffin->vy, v * std::cos(kBreakerFlight), 1e-5f);
  // An ice sword leaves it whole.
  const int32_t counter = coffin->counter;
  smash->state = kIceLightBreaker;
  coffin->vx = coffin->vy = 0;
  coffin->OnContact(smash, coffin->mainSprite, smash->mainSprite);
  EXPECT_EQ(coffin->vx, 0);
  EXPECT_EQ(coffin->counter, counter);
}

// The table's stand-in breakers are the real blades' flags: an ice sword
// carries the light one once its spin is over, and breaks a piece it meets;
// the smash carries the heavy one once it leaves its aim.
TEST_F(Eternal2IceTest, TheRealBladesInFlightAreTheBreakers) {
  boss->state = kEternal2Fighting;
  PutPlayer(900, 300);
  gamePlayer.scriptedInput = kScriptedButtons;
  auto* sword =
      SpawnObject<BOSS_ETERNAL2_ICESWORD>(600.0f, 300.0f, ObjRef::Of(boss), BOSS_ETERNAL2_ICESWORD::kAimAtPlayer, 0.0f);
  ASSERT_NE(sword, nullptr);
  for (int frames = 0; frames < 200 && sword->counter <= BOSS_ETERNAL2_ICESWORD::kSpinFrames; ++frames) Step();
  EXPECT_EQ(sword->state, kIceLightBreaker);
  const ObjRef piece = ObjRef::Of(Piece(sword->x, sword->y, 0, 0, 25));
  ASSERT_TRUE(piece);
  Step(2);
  EXPECT_FALSE(piece) << "the piece it met broke";
  sword->alive = 0;

  auto* smash = SpawnObject<BOSS_ETERNAL2_ICESMASH>(600.0f, 300.0f, ObjRef::Of(boss));
  ASSERT_NE(smash, nullptr);
  for (int frames = 0; frames < 200 && smash->mode == BOSS_ETERNAL2_ICESMASH::kAiming; ++frames) Step();
  EXPECT_EQ(smash->mode, BOSS_ETERNAL2_ICESMASH::kFlying);
  EXPECT_EQ(smash->state, kIceHeavyBreaker);
}

TEST_F(Eternal2IceTest, AShatteredCoffinIsPiecesOfItsWholeArea) {
  BOSS_ETERNAL2_KOLTSO::ShatterInto(600, 300, 0, 0, BOSS_ETERNAL2_KOLTSO::kMass, ObjRef::Of(boss));
  const std::vector<Ice*> pieces = test::FindObjects<Ice>();
  EXPECT_GE(pieces.size(), 6u);
  EXPECT_LE(pieces.size(), 9u);
  EXPECT_NEAR(TotalArea(), 3600, 0.5f);
  for (Ice* p : pieces) {
    // Outward from the centre.
    const float outward = (p->x - 600) * p->vx + (p->y - 300) * p->vy;
    EXPECT_GT(outward, 0);
  }
}

TEST_F(Eternal2IceTest, EverythingOfTheIceEndsWhenTheBossFalls) {
  Piece(600, 300, 0, 0, 30);
  Piece(700, 300, 0, 0, 10, 1);
  SpawnObject<BOSS_ETERNAL2_ICERING>(100.0f, 100.0f, 0.0f, 60.0f, 15.0f);
  SpawnObject<BOSS_ETERNAL2_KOLTSO>(ObjRef::Of(boss));
  Step(20);
  boss->state = kEternal2Dead;
  Step(60);
  EXPECT_EQ(test::CountObjects<Ice>(), 0) << "pieces split down to shattering";
  EXPECT_EQ(test::CountObjects<BOSS_ETERNAL2_KOLTSO>(), 0);
}

// At its widest (radius 380) the closing ring's sparkles span rows whose
// ring scales differ more than fourfold: each is sized by its own point's.
TEST_F(Eternal2IceTest, AClosingRingsSparklesAreSizedByTheirOwnPoints) {
  PutPlayer(600, kE2StandingY);
  std::vector<bool> before(nobra::SpritePool.size());
  for (size_t i = 0; i < before.size(); ++i) before[i] = nobra::SpritePool[i].active;
  SpawnObject<BOSS_ETERNAL2_KOLTSO>(ObjRef::Of(boss));
  Step();
  float smallest = 1e9f, largest = 0;
  int sparkles = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const nobra::Sprite& p = nobra::SpritePool[i];
    if (before[i] || !p.active || (p.defIndex != kDefSparkle && p.defIndex != kDefSparkle2)) continue;
    ++sparkles;
    const float own = RingScaleAt(ScreenToWorld(p.pos.x, p.pos.y).y);
    EXPECT_GE(p.scale.x, 0.5f * own * 0.99f);
    EXPECT_LE(p.scale.x, own * 1.01f);
    smallest = std::min(smallest, own);
    largest = std::max(largest, own);
  }
  EXPECT_EQ(sparkles, 6);
  EXPECT_GT(largest, 4 * smallest);
}

TEST_F(Eternal2IceTest, ARingContractsFadesInAndWidensAwayOnceEnded) {
  auto* ring = SpawnObject<BOSS_ETERNAL2_ICERING>(100.0f, 100.0f, 0.0f, 60.0f, 15.0f);
  ObjRef handle = ObjRef::Of(ring);
  Step(40);
  EXPECT_EQ(ring->life, 10);
  const nobra::Sprite& sparkle = nobra::SpritePool[ring->sparkles[0]];
  EXPECT_NEAR(sparkle.color.a, 20.0f / 30, 1e-5f);
  Step(5);
  EndIceRing(handle);
  EXPECT_FALSE(handle);
  Step(29);
  EXPECT_EQ(test::CountObjects<BOSS_ETERNAL2_ICERING>(), 1);
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_ETERNAL2_ICERING>(), 0) << "from 10 back to 40 in 30 frames";
}

// A room with no ceiling: thrown toward the ring's centre, the smash meets
// no wall and strikes where it leaves the rows, and the player gets his
// buttons back.
TEST_F(Eternal2IceTest, ASmashThatFindsNoWallStrikesWhereItLeavesTheMap) {
  std::vector<std::string> rows(kE2Rows, std::string(kE2Columns, '.'));
  maptest::RecordedHooks noPictures;
  ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows(rows)));
  boss = SpawnBoss();
  boss->state = kEternal2Fighting;
  // The player straight above it, so it flies inward.
  PutPlayer(600, 40);
  auto* smash = SpawnObject<BOSS_ETERNAL2_ICESMASH>(600.0f, 300.0f, ObjRef::Of(boss));
  ASSERT_NE(smash, nullptr);
  gamePlayer.scriptedInput = kScriptedButtons;
  int frames = 0;
  while (smash->mode != BOSS_ETERNAL2_ICESMASH::kStruck && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_EQ(smash->mode, BOSS_ETERNAL2_ICESMASH::kStruck);
  EXPECT_EQ(smash->power, 50);
  for (int i = 0; i < 80 && test::CountObjects<BOSS_ETERNAL2_ICESMASH>() > 0; ++i) Step();
  EXPECT_EQ(test::CountObjects<BOSS_ETERNAL2_ICESMASH>(), 0);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

}  // namespace
}  // namespace bosstest
