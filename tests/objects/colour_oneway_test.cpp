// Colour switches and gates on one controller, and the one-way gate.
#include <gtest/gtest.h>

#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "objects/obj_colorswitch.h"
#include "objects/obj_deamongate.h"
#include "objects/obj_switch.h"
#include "tests/objects/world_frame_fixture.h"

namespace objectstest {
namespace {

using ColourTest = ObjectsTest;
using OneWayTest = ObjectsTest;

constexpr int32_t kRow = 8;
constexpr int32_t kColours[] = {0, 2, 4};

// Live sprites hanging on a sprite: its decorations.
int ChildrenOf(uint32_t sprite) {
  int n = 0;
  for (const nobra::Sprite& s : nobra::SpritePool) n += s.active && s.parent == static_cast<int32_t>(sprite);
  return n;
}

// Hits on two switches in one frame count twice; a hit held inside its
// attacker's re-hit interval counts once.
TEST_F(ColourTest, TheCycleOpensTheGateOfItsState) {
  auto* ctr = SpawnObject<OBJ_SWITCH2_CTR>(kColours);
  ASSERT_NE(ctr, nullptr);
  auto* a = SpawnObject<OBJ_SWITCH2>(20.0f, static_cast<float>(kRow), ctr->tableSlot);
  auto* b = SpawnObject<OBJ_SWITCH2>(24.0f, static_cast<float>(kRow), ctr->tableSlot);
  auto* gate = SpawnObject<OBJ_GATE2>(28.0f, static_cast<float>(kRow), ctr->tableSlot, 2);
  ASSERT_TRUE(a && b && gate);
  EXPECT_FALSE(gate->open());

  StillAttack* onA = Attack(kAttackSlash, a->x, a->y, 10);
  StillAttack* onB = Attack(kAttackKnife, b->x, b->y, 10);
  Frame();
  EXPECT_EQ(ctr->state, 2);
  EXPECT_EQ(ctr->shiftFrames(), kColourShiftFrames);
  EXPECT_TRUE(gate->open());
  onB->alive = 0;
  Frames(10);
  EXPECT_EQ(ctr->state, 2) << "still inside the re-hit interval";
  EXPECT_EQ(ctr->shiftFrames(), kColourShiftFrames - 10);
  Frame();
  EXPECT_EQ(onA->answered, 2);
  EXPECT_EQ(ctr->state, 0) << "wrapped round";
  EXPECT_FALSE(gate->open());

  // The closed gate blocks the player; the open one does not.
  onA->alive = 0;
  PlacePlayer(gate->x, gate->y);
  const int32_t life = p.life;
  Frame();
  EXPECT_EQ(p.life, life - 1);
  ctr->state = 2;
  PlacePlayer(gate->x, gate->y);
  Frame();
  EXPECT_EQ(p.life, life);
}

// A slot that does not hold a controller with colours leaves the switch and
// the gate inert; an open state that is none of the controller's leaves the
// gate inert.
TEST_F(ColourTest, AWrongControllerLeavesSwitchAndGateInert) {
  struct Case {
    const char* what;
    int32_t slot;  // -2: the controller's own slot
    int32_t colourCount;
    int32_t openState;
    bool switchWorks;
  };
  const Case cases[] = {{"no slot", -1, 3, 0, false},
                        {"past the table", kObjectSlotCount, 3, 0, false},
                        {"not a controller", -3, 3, 0, false},
                        {"no colours", -2, 0, 0, false},
                        {"open state past the colours", -2, 3, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    auto* ctr = SpawnObject<OBJ_SWITCH2_CTR>(std::span(kColours, static_cast<size_t>(c.colourCount)));
    auto* other = SpawnObject<OBJ_SWITCH>(10.0f, static_cast<float>(kRow), 60, 1);
    const int32_t slot = c.slot == -2 ? ctr->tableSlot : c.slot == -3 ? other->tableSlot : c.slot;
    auto* s = SpawnObject<OBJ_SWITCH2>(20.0f, static_cast<float>(kRow), slot);
    auto* gate = SpawnObject<OBJ_GATE2>(28.0f, static_cast<float>(kRow), slot, c.openState);
    StillAttack* attack = Attack(kAttackSlash, s->x, s->y);
    PlacePlayer(gate->x, gate->y);
    const int32_t life = p.life;
    Frames(4);
    EXPECT_EQ(p.life, life) << "the gate blocks nothing";
    EXPECT_EQ(ChildrenOf(gate->mainSprite), 0) << "and shows nothing";
    EXPECT_EQ(attack->answered, c.switchWorks ? 1 : 0);
    EXPECT_EQ(ctr->state, c.switchWorks ? 1 : 0);
    if (!c.switchWorks) {
      EXPECT_EQ(ChildrenOf(s->mainSprite), 2) << "its halo and light, nothing more";
    }
  }
}

// Facing its way the player walks through; facing the other way he is hurt
// and thrown toward the side he may pass from.
TEST_F(OneWayTest, LetsThroughOnlyThePlayerFacingItsWay) {
  struct Case {
    uint8_t passFacing;
    bool facingLeft;
    bool hit;
    float velocityX;
  };
  const Case cases[] = {{1, true, false, 0}, {1, false, true, -4}, {0, false, false, 0}, {0, true, true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pass facing " << int{c.passFacing} << ", facing left " << c.facingLeft);
    ClearWorld();
    auto* gate = SpawnObject<OBJ_DEAMONGATE>(20.0f, static_cast<float>(kRow), c.passFacing);
    PlacePlayer(gate->x, gate->y);
    if (c.facingLeft) p.moveFlags |= kMoveFacingLeft;
    const int32_t life = p.life;
    Frame();
    EXPECT_EQ(p.life, c.hit ? life - 1 : life);
    EXPECT_FLOAT_EQ(p.velocityX, c.velocityX);
  }
}

}  // namespace
}  // namespace objectstest
