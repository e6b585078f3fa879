// Timed switches and the gates that add up their timers.
#include <gtest/gtest.h>

#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "objects/obj_gate.h"
#include "objects/obj_switch.h"
#include "tests/objects/world_frame_fixture.h"

namespace objectstest {
namespace {

using SwitchTest = ObjectsTest;

constexpr int32_t kColumn = 20;
constexpr int32_t kRow = 8;

// The column and row are cast because SpawnObject hands its arguments on to a constructor that
// takes tile positions as floats. All switches share one row, so tests keep them apart by column.
OBJ_SWITCH* Switch(int32_t onTime, int32_t colour = 2, int32_t column = kColumn) {
  return SpawnObject<OBJ_SWITCH>(static_cast<float>(column), static_cast<float>(kRow), onTime, colour);
}

TEST_F(SwitchTest, OnlySomeAttackKindsTurnASwitchOn) {
  struct Case {
    ATTACK_KIND kind;
    bool turns;
  };
  const Case cases[] = {
      {kAttackSlash, true},          {kAttackStamp, true},       {kAttackSealBreaker, false}, {kAttackKnife, true},
      {kAttackCross, false},         {kAttackPlasmaBeam, false}, {kAttackSunBlast, false},    {kAttackForceField, true},
      {kAttackCrossCompanion, true}, {kAttackPlasmaBurst, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearWorld();
    OBJ_SWITCH* s = Switch(120);
    StillAttack* attack = Attack(c.kind, TileCentre(kColumn), TileCentre(kRow), 7);
    ASSERT_TRUE(s && attack);
    // The contact pass comes after the update in a frame, so the hit lands last and the timer
    // still shows its full 120 and the cooldown its full 7, the attack's re-hit interval.
    Frame();
    EXPECT_EQ(s->timer(), c.turns ? 120 : 0);
    EXPECT_EQ(s->cooldown, c.turns ? 7 : 0);
    EXPECT_EQ(attack->answered, c.turns ? 1 : 0);
  }
}

// The attacker's re-hit interval holds the switch's contact test back
// altogether; the hit after it restarts the on-time.
TEST_F(SwitchTest, AHitInsideTheRehitIntervalIsIgnored) {
  OBJ_SWITCH* s = Switch(300);
  StillAttack* attack = Attack(kAttackSlash, TileCentre(kColumn), TileCentre(kRow), 10);
  Frame();
  ASSERT_EQ(attack->answered, 1);
  Frames(10);
  EXPECT_EQ(attack->answered, 1);
  EXPECT_EQ(s->cooldown, 0);
  EXPECT_EQ(s->timer(), 290);
  // The hit set the cooldown to 10 and the timer to 300, and ten frames brought them to 0 and 290.
  // The tenth frame still takes no hit although the cooldown has reached 0; the eleventh does, and
  // the timer starts again from 300.
  Frame();
  EXPECT_EQ(attack->answered, 2);
  EXPECT_EQ(s->timer(), 300);
}

TEST_F(SwitchTest, OnForItsOnTimeThenRestingThirtyFramesThenIdle) {
  OBJ_SWITCH* s = Switch(60);
  StillAttack* attack = Attack(kAttackKnife, TileCentre(kColumn), TileCentre(kRow));
  Frame();
  // The attack has to go after its one hit, or it would strike again once the cooldown ran out and
  // restart the on-time.
  attack->alive = 0;
  ASSERT_EQ(s->timer(), 60);
  Frames(59);
  EXPECT_EQ(s->timer(), 1);
  Frame();
  // The timer goes from 1 straight to the negative rest count and never shows 0 in between. Above
  // zero thus means on, below zero resting, and zero idle.
  EXPECT_EQ(s->timer(), -kSwitchRestFrames);
  Frames(kSwitchRestFrames);
  EXPECT_EQ(s->timer(), 0);
  Frames(5);
  EXPECT_EQ(s->timer(), 0);
}

// The switch a map cell places: struck, it answers and cools down, but its
// timer never leaves 0.
TEST_F(SwitchTest, ASwitchWithNoOnTimeAnswersButNeverTurnsOn) {
  OBJ_SWITCH* s = Switch(0, 7);
  StillAttack* attack = Attack(kAttackSlash, TileCentre(kColumn), TileCentre(kRow), 10);
  Frame();
  EXPECT_EQ(attack->answered, 1);
  EXPECT_EQ(s->cooldown, 10);
  // Forty frames outlast both the cooldown of 10 and the rest of 30, so neither a repeated hit nor
  // a late rest may move the timer.
  for (int i = 0; i < 40; ++i) {
    Frame();
    ASSERT_EQ(s->timer(), 0);
  }
}

TEST_F(SwitchTest, AGateIsOpenWhileItsSwitchesAddUpAboveZero) {
  struct Case {
    int32_t first, second;
    bool open;
  };
  // The sum decides, not any single switch: 20 - 30 = -10 stays closed although one switch is on,
  // 30 - 30 = 0 is closed too, and 31 - 30 = 1 opens.
  const Case cases[] = {{0, 0, false},   {1, 0, true},   {20, -30, false}, {30, -30, false},
                        {31, -30, true}, {0, 200, true}, {-1, 0, false}};
  OBJ_SWITCH* a = Switch(300, 3, kColumn);
  OBJ_SWITCH* b = Switch(300, 5, kColumn + 2);
  // The list carries no count; a null pointer ends it.
  OBJ_SWITCH* list[] = {a, b, nullptr};
  OBJ_GATE* gate = SpawnObject<OBJ_GATE>(kColumn + 4, kRow, list);
  ASSERT_TRUE(a && b && gate);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " + " << c.second);
    a->timer() = c.first;
    b->timer() = c.second;
    // Only the gate is updated, so the timers written above are not counted down before it adds
    // them up.
    gate->Update();
    EXPECT_EQ(gate->life, c.first + c.second);
    EXPECT_EQ(gate->open(), c.open);
    EXPECT_EQ(gate->state, 3) << "the first switch's colour";
  }
}

// A switch that could not get its sprite dies at once and is deleted by the
// same world update that runs the gate built on it.
TEST_F(SwitchTest, AGateReadsSwitchesThatAreGoneAsIdle) {
  OBJ_SWITCH* a = Switch(300, 3, kColumn);
  OBJ_SWITCH* b = Switch(300, 5, kColumn + 2);
  OBJ_SWITCH* list[] = {a, b, nullptr};
  OBJ_GATE* gate = SpawnObject<OBJ_GATE>(kColumn + 4, kRow, list);
  a->timer() = 100;
  b->alive = 0;
  Frame();
  EXPECT_TRUE(gate->open());
  EXPECT_EQ(gate->life, 99) << "the first switch counted down before the gate";

  // With both switches gone the sum is 0 and the gate closes. Its colour changes as well, so it is
  // read from the switches still there and not kept from the spawn.
  a->alive = 0;
  Frame();
  EXPECT_FALSE(gate->open());
  EXPECT_EQ(gate->state, kGateLoneColour);

  // A list holding just the terminator is allowed: such a gate has nothing to open it and keeps
  // the lone colour.
  OBJ_SWITCH* none[] = {nullptr};
  OBJ_GATE* lone = SpawnObject<OBJ_GATE>(kColumn + 6, kRow, none);
  Frames(3);
  EXPECT_FALSE(lone->open());
  EXPECT_EQ(lone->state, kGateLoneColour);
}

// A closed gate knocks the player up hard when his box centre is above its
// own and softly from level or below, away from its centre, and hurts him;
// an open one lets him be.
TEST_F(SwitchTest, AClosedGateKnocksThePlayerBackByWhereHeStands) {
  struct Case {
    const char* where;
    float boxDy;  // player's box centre below the gate's
    bool open;
    bool hit;
    float velocityY;
  };
  const Case cases[] = {{"above", -30, false, true, -8},
                        {"level", 0, false, true, -2},
                        {"below", 30, false, true, -2},
                        {"beside an open gate", 0, true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ClearWorld();
    OBJ_SWITCH* s = Switch(300, 1, kColumn);
    OBJ_SWITCH* list[] = {s, nullptr};
    OBJ_GATE* gate = SpawnObject<OBJ_GATE>(kColumn + 4, kRow, list);
    // An open gate needs a timer that survives the switch's own update in the coming frame: 100
    // becomes 99 before the gate reads it.
    s->timer() = c.open ? 100 : 0;
    // Standing 25 to the left makes "away from the gate" a negative x speed. World y grows
    // downwards, so a boxDy of -30 is above the gate and a speed of -8 throws him up.
    PlacePlayer(gate->x - 25, gate->y + c.boxDy);
    // Read after PlacePlayer, which resets the player and with him his life.
    const int32_t life = p.life;
    Frame();
    EXPECT_EQ(p.life, c.hit ? life - 1 : life);
    EXPECT_FLOAT_EQ(p.velocityY, c.velocityY);
    EXPECT_FLOAT_EQ(p.velocityX, c.hit ? -1.0f : 0.0f) << "away from the gate";
    if (c.hit) {
      EXPECT_EQ(p.invulnFrames, 30);
      EXPECT_EQ(nobra::SpritePool[kPlayerBody].collisionWord, kWordPlayerShocked);
    }
  }
}

TEST_F(SwitchTest, PlayerAttacksMeetOnlyAClosedGate) {
  OBJ_SWITCH* s = Switch(300, 1, kColumn);
  OBJ_SWITCH* list[] = {s, nullptr};
  OBJ_GATE* gate = SpawnObject<OBJ_GATE>(kColumn + 4, kRow, list);
  StillAttack* attack = Attack(kAttackSlash, gate->x, gate->y);
  Frame();
  EXPECT_EQ(attack->answered, 1);
  s->timer() = 100;
  Frame();
  EXPECT_EQ(attack->answered, 1);
}

TEST_F(SwitchTest, NoSpriteForASwitchOrAGateIsAnError) {
  // Takes sprites until AllocSprite returns 0, its answer when none is left, setting up each one
  // on the way.
  for (int32_t i = nobra::AllocSprite(); i != 0; i = nobra::AllocSprite()) nobra::InitSpriteAt(i, 300, 0, 0);
  OBJ_SWITCH* s = Switch(60);
  // The object is still created when it gets no sprite; the failure shows in alive and errorFlag,
  // not as a null pointer.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->alive, 0);
  EXPECT_EQ(errorFlag, 1);
  // Cleared so that the second check can only be met by the gate's own failure.
  errorFlag = 0;
  OBJ_SWITCH* list[] = {s, nullptr};
  OBJ_GATE* gate = SpawnObject<OBJ_GATE>(kColumn + 4, kRow, list);
  EXPECT_EQ(gate->alive, 0);
  EXPECT_EQ(errorFlag, 1);
}

}  // namespace
}  // namespace objectstest
