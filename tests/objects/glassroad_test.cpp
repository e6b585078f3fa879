// The glass road: the sun blast that breaks it, the deflection its bars give
// every other attack but three, and roads built without a controller.
#include <gtest/gtest.h>

#include "core/savedata/save_bytes.h"
#include "core/world/collision_category.h"
#include "core/world/screen_fade.h"
#include "engine/sprite.h"
#include "objects/obj_glassroad.h"
#include "objects/obj_switch.h"
#include "tests/objects/world_frame_fixture.h"
#include "tests/support/object_probe.h"

namespace objectstest {
namespace {

constexpr int32_t kColumn = 20;
constexpr int32_t kRow = 12;
constexpr int32_t kSeCrack = 26;
constexpr int32_t kSeShatter = 29;

class GlassRoadTest : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    // The controller has to exist before any panel, since panels are given its table slot when
    // they are built.
    ctrl = SpawnObject<OBJ_GLASSROAD_CTRL>();
    ASSERT_NE(ctrl, nullptr);
  }
  // A panel standing on tile (column, kRow) of the road.
  OBJ_GLASSROAD* Upright(int32_t column = kColumn, int32_t slot = -2) {
    // -2 stands for the current controller's slot. It is kept apart from -1, which a test passes
    // on purpose as a slot that holds no controller.
    return SpawnObject<OBJ_GLASSROAD>(static_cast<float>(column), static_cast<float>(kRow),
                                      slot == -2 ? ctrl->tableSlot : slot);
  }
  // Its top bar.
  static OBJ_GLASSROAD_FLOOR* TopBar(const OBJ_GLASSROAD& panel) {
    // A panel's two bars share its x, so the one with the smaller y is the upper. Null if the
    // panel has no such bar, which callers check.
    for (OBJ_GLASSROAD_FLOOR* bar : test::FindObjects<OBJ_GLASSROAD_FLOOR>())
      if (bar->x == panel.x && bar->y < panel.y) return bar;
    return nullptr;
  }
  // A sun blast on the player, as it covers the whole screen; ended after
  // one frame.
  void SunBlast() {
    StillAttack* blast = Attack(kAttackSunBlast, p.x, p.y, 60, 30);
    ASSERT_NE(blast, nullptr);
    Frame();
    blast->alive = 0;
  }
  static int Shards() {
    int n = 0;
    for (int32_t def = 372; def < 384; ++def) n += EffectsShowing(def);
    return n;
  }

  OBJ_GLASSROAD_CTRL* ctrl = nullptr;
};

TEST_F(GlassRoadTest, PanelsStandOnTwoBarsEach) {
  OBJ_GLASSROAD* upright = Upright();
  auto* lying = SpawnObject<OBJ_GLASSROAD_V>(30.0f, static_cast<float>(kRow), ctrl->tableSlot);
  ASSERT_TRUE(upright && lying);
  struct Bar {
    float x, y, halfWidth, halfHeight;
  };
  // The upright panel's centre is (820, 500) and the lying one's (1220, 500). Each bar lies 61
  // pixels from its panel's centre, above and below the first, left and right of the second, with
  // its half sizes swapped. The comparison goes by index, so it also relies on the bars being
  // listed in this order.
  const Bar expected[] = {{820, 439, 20, 1}, {820, 561, 20, 1}, {1159, 500, 1, 20}, {1281, 500, 1, 20}};
  const auto bars = test::FindObjects<OBJ_GLASSROAD_FLOOR>();
  ASSERT_EQ(bars.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(bars[i]->x, expected[i].x);
    EXPECT_FLOAT_EQ(bars[i]->y, expected[i].y);
    EXPECT_FLOAT_EQ(bars[i]->halfWidth, expected[i].halfWidth);
    EXPECT_FLOAT_EQ(bars[i]->halfHeight, expected[i].halfHeight);
    EXPECT_EQ(nobra::SpritePool[bars[i]->mainSprite].collisionWord, kWordStopFloor) << "standable, struck by attacks";
  }
  for (const uint32_t piece : lying->pieceSprites) EXPECT_EQ(nobra::SpritePool[piece].drawGroup, 1u);
  EXPECT_EQ(nobra::SpritePool[lying->mainSprite].drawGroup, 0u) << "the lying panel's anchor is not drawn";
}

// The controller sits on the player: a sun blast anywhere on him starts it.
// The panels crack 120 frames later and burst 60 frames after that, when the
// road's bytes are set.
TEST_F(GlassRoadTest, ASunBlastBreaksTheRoadAndSetsItsBytes180FramesLater) {
  struct Case {
    int32_t room;
    uint8_t finalAreaByte;
  };
  // Room 300 must leave the second byte at 0 and room 705 must set it, while the first byte is set
  // in both.
  for (const Case c : {Case{300, 0}, Case{705, 1}}) {
    SCOPED_TRACE(c.room);
    // This also removes the controller from SetUp, or from the round before, so a new one is
    // spawned before the panels that need its slot. The bytes are cleared because the first round
    // leaves the road marked as broken.
    ClearWorld();
    SaveData.roomId = c.room;
    SaveData.byte(kSaveByteGlassRoadBroken) = SaveData.byte(kSaveByteExGlassRoadDone) = 0;
    ctrl = SpawnObject<OBJ_GLASSROAD_CTRL>();
    OBJ_GLASSROAD* upright = Upright();
    auto* lying = SpawnObject<OBJ_GLASSROAD_V>(30.0f, static_cast<float>(kRow), ctrl->tableSlot);
    ASSERT_TRUE(upright && lying);
    // The sound counts run on from round to round, so each round compares against its own starting
    // values.
    const int crack = sounds.starts(kSeCrack);
    const int shatter = sounds.starts(kSeShatter);

    SunBlast();
    EXPECT_EQ(ctrl->state, kGlassStruck);
    // SunBlast has already run the frame in which the controller was struck. After 119 more it
    // still waits, and the 120th starts the breaking.
    Frames(kGlassStruckFrames - 1);
    EXPECT_EQ(ctrl->state, kGlassStruck);
    Frame();
    EXPECT_EQ(ctrl->state, kGlassBreaking);
    EXPECT_EQ(nobra::SpritePool[upright->mainSprite].defIndex, 371) << "cracked";
    EXPECT_EQ(nobra::SpritePool[lying->pieceSprites[1]].defIndex, 390);
    EXPECT_EQ(sounds.starts(kSeCrack), crack + 1);
    EXPECT_EQ(SCREEN_FADE.fadeFrom, 0x80ffffffu) << "a half-white flash";

    Frames(kGlassBreakFrames - 1);
    // One frame before the burst nothing is final yet: the byte is unset and the four bars can
    // still be stood on.
    EXPECT_EQ(SaveData.byte(kSaveByteGlassRoadBroken), 0);
    EXPECT_EQ(test::CountObjects<OBJ_GLASSROAD_FLOOR>(), 4);
    Frame();
    EXPECT_EQ(ctrl->state, kGlassBroken);
    EXPECT_EQ(SaveData.byte(kSaveByteGlassRoadBroken), 1);
    EXPECT_EQ(SaveData.byte(kSaveByteExGlassRoadDone), c.finalAreaByte);
    EXPECT_EQ(sounds.starts(kSeShatter), shatter + 1);
    EXPECT_EQ(test::CountObjects<OBJ_GLASSROAD>() + test::CountObjects<OBJ_GLASSROAD_V>(), 0);
    EXPECT_EQ(test::CountObjects<OBJ_GLASSROAD_FLOOR>(), 0) << "the bars vanish with their panels";
    EXPECT_EQ(Shards(), kUprightPanelShards + kLyingPanelShards);
  }
}

TEST_F(GlassRoadTest, OnlyASunBlastStartsTheController) {
  for (const ATTACK_KIND kind : {kAttackSlash, kAttackStamp, kAttackSealBreaker, kAttackForceField}) {
    // Placed on the player, where the controller sits, so each kind does reach it and is refused
    // for its kind and not for its distance.
    StillAttack* attack = Attack(kind, p.x, p.y, 10, 30);
    Frame();
    attack->alive = 0;
    EXPECT_EQ(ctrl->state, kGlassIntact) << kind;
  }
}

TEST_F(GlassRoadTest, BarsTurnAsideEveryAttackButStampsFieldsAndBlasts) {
  struct Case {
    ATTACK_KIND kind;
    bool deflected;
  };
  const Case cases[] = {
      {kAttackSlash, true},          {kAttackStamp, false},      {kAttackSealBreaker, true}, {kAttackKnife, true},
      {kAttackCross, true},          {kAttackPlasmaBeam, true},  {kAttackSunBlast, false},   {kAttackForceField, false},
      {kAttackCrossCompanion, true}, {kAttackPlasmaBurst, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh controller for each kind, so that no cooldown left by the previous attack can hide a
    // deflection.
    ClearWorld();
    ctrl = SpawnObject<OBJ_GLASSROAD_CTRL>();
    OBJ_GLASSROAD* panel = Upright();
    const OBJ_GLASSROAD_FLOOR* bar = TopBar(*panel);
    ASSERT_NE(bar, nullptr);
    // The last argument is the attack's own re-hit interval. A deflection hands it to the
    // controller, which is why the cooldown below is expected to be 7.
    StillAttack* attack = Attack(c.kind, bar->x, bar->y, 7);
    const int crack = sounds.starts(kSeCrack);
    Frame();
    EXPECT_EQ(attack->answered, c.deflected ? 1 : 0);
    EXPECT_EQ(ctrl->cooldown(), c.deflected ? 7 : 0);
    EXPECT_EQ(sounds.starts(kSeCrack), crack + (c.deflected ? 1 : 0));
    EXPECT_EQ(ctrl->state, kGlassIntact) << "a blast on the glass is not one on the player";
  }
}

// One attack over the bars of two panels is turned aside once; the next
// deflection waits for its re-hit interval, whichever bar it meets.
TEST_F(GlassRoadTest, TheRoadSharesOneDeflectionCooldown) {
  OBJ_GLASSROAD* left = Upright(kColumn);
  OBJ_GLASSROAD* right = Upright(kColumn + 1);
  ASSERT_TRUE(left && right);
  // The panels' centres are at x 820 and 860, so the attack sits at 840, where the two top bars
  // meet, and overlaps both.
  StillAttack* attack = Attack(kAttackKnife, (left->x + right->x) / 2, TopBar(*left)->y, 10, 30);
  Frame();
  EXPECT_EQ(attack->answered, 1);
  // The first hit sets the cooldown to 10. Nine frames pass without an answer, and the tenth
  // deflects again and sets it back to 10. Separate cooldowns for the bars would have given two
  // answers in the first frame.
  Frames(9);
  EXPECT_EQ(attack->answered, 1);
  Frame();
  EXPECT_EQ(attack->answered, 2);
  EXPECT_EQ(ctrl->cooldown(), 10);
}

// Slot -1, a slot holding another class and a slot outside the table: the
// road stands and can be stood on, deflects nothing and never breaks.
TEST_F(GlassRoadTest, ARoadWithoutItsControllerIsInert) {
  auto* other = SpawnObject<OBJ_SWITCH>(2.0f, 20.0f, 60, 1);
  // The list is built once, before the first round, so the switch's slot number is read while that
  // switch still exists. ClearWorld then removes it, and the pointer is renewed inside the loop.
  for (const int32_t slot : {-1, other->tableSlot, 5000}) {
    SCOPED_TRACE(slot);
    ClearWorld();
    ctrl = SpawnObject<OBJ_GLASSROAD_CTRL>();
    other = SpawnObject<OBJ_SWITCH>(2.0f, 20.0f, 60, 1);
    OBJ_GLASSROAD* panel = Upright(kColumn, slot);
    ASSERT_NE(panel, nullptr);
    OBJ_GLASSROAD_FLOOR* bar = TopBar(*panel);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(nobra::SpritePool[bar->mainSprite].collisionWord & kCatFloor);
    StillAttack* slash = Attack(kAttackSlash, bar->x, bar->y);
    Frame();
    EXPECT_EQ(slash->answered, 0);
    slash->alive = 0;
    // The controller itself still reacts to the blast. 200 frames outlast the 180 it needs, so it
    // ends up broken while the panel and its two bars, not tied to it, stay standing.
    SunBlast();
    ASSERT_EQ(ctrl->state, kGlassStruck);
    Frames(200);
    EXPECT_EQ(ctrl->state, kGlassBroken);
    EXPECT_EQ(test::CountObjects<OBJ_GLASSROAD>(), 1);
    EXPECT_EQ(test::CountObjects<OBJ_GLASSROAD_FLOOR>(), 2);
  }
}

TEST_F(GlassRoadTest, ALyingPanelWithoutAllItsSpritesIsDeadAndBuildsNoBars) {
  FillSpritePool();
  // Frees the last three sprites that can be allocated. That is enough for the panel to get some
  // of its sprites but not the full set, the case where construction fails halfway.
  for (int32_t i = 0; i < 3; ++i) nobra::SpritePool[nobra::kSpriteAllocEnd - 1 - i].active = 0;
  auto* lying = SpawnObject<OBJ_GLASSROAD_V>(30.0f, static_cast<float>(kRow), ctrl->tableSlot);
  ASSERT_NE(lying, nullptr);
  // SpawnObject still returns the object, so success has to be read from alive and not from the
  // pointer.
  EXPECT_EQ(lying->alive, 0);
  int bars = 0;
  // Goes through the raw table. The cast turns an empty slot's null into null, so empty slots add
  // nothing to the count.
  for (OBJ_STATUS* obj : OBJ_TABLE) bars += dynamic_cast<OBJ_GLASSROAD_FLOOR*>(obj) != nullptr;
  EXPECT_EQ(bars, 0);
}

}  // namespace
}  // namespace objectstest
