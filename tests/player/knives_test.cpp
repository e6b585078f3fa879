// LYCORIS STABBER: the nine throws, the flight and its end on walls, chips
// and targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "player/player_selection.h"
#include "player/shotknife_obj.h"
#include "tests/player/attack_helpers.h"
#include "tests/player/player_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"
#include "tests/support/sound_log.h"
#include "tests/support/target_dummy.h"

namespace playertest {
namespace {

constexpr float kTurn = 6.2831855f;

class KnivesTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Place(400, kFloorStandY);
    Settle();
  }
  void Face(bool left) {
    Step(left ? kButtonLeft : kButtonRight);
    Step();
  }
  static std::vector<ATTACK_OBJ*> Knives() {
    std::vector<ATTACK_OBJ*> out;
    for (auto* k : test::FindObjects<SHOTKNIFE_OBJ>()) out.push_back(k);
    for (auto* k : test::FindObjects<SHOTKNIFE2_OBJ>()) out.push_back(k);
    return out;
  }
  static int UsedEffects() {
    return static_cast<int>(
        std::count_if(EFFECT_SLOT.begin(), EFFECT_SLOT.end(), [](const EffectSlot& e) { return e.used; }));
  }
};

// Each method's blades as turn fractions from straight up toward the facing
// side, read from their first frame: on the screen for the blades that fly
// straight there, in the world for those that follow the ring.
TEST_F(KnivesTest, EachThrowSendsItsBladesItsWays) {
  struct Case {
    const char* name;
    void (*fire)(MY_STATUS&);
    int32_t actionId;
    bool worldKnives;
    std::vector<float> fractions;
  };
  const Case cases[] = {
      {"plain", [](MY_STATUS& m) { m.FireKnife(); }, 1, true, {0.25f}},
      {"side", [](MY_STATUS& m) { m.FireKnifeSide(); }, 1, false, {0.25f}},
      {"up and side", [](MY_STATUS& m) { m.FireKnifeUpSide(); }, 2, false, {3 / 32.0f, 4 / 32.0f, 5 / 32.0f}},
      {"up", [](MY_STATUS& m) { m.FireKnifeUp(); }, 3, false, {-1 / 32.0f, 0, 1 / 32.0f}},
      {"down and side", [](MY_STATUS& m) { m.FireKnifeDownSide(); }, 4, false, {4 / 16.0f, 5 / 16.0f, 6 / 16.0f}},
      {"down", [](MY_STATUS& m) { m.FireKnifeDown(); }, 4, false, {6 / 16.0f, 7 / 16.0f, 8 / 16.0f}},
      // vy -2 and +2 against 16 along the ring.
      {"follow-up", [](MY_STATUS& m) { m.FireKnifeFollowUp(); }, 5, true, {0.2302f, 0.25f, 0.2698f}},
      {"follow-up and side",
       [](MY_STATUS& m) { m.FireKnifeFollowUpSide(); },
       5,
       false,
       {7 / 32.0f, 8 / 32.0f, 9 / 32.0f}},
      {"low", [](MY_STATUS& m) { m.FireKnifeLow(); }, 6, false, {5 / 16.0f, 6 / 16.0f, 7 / 16.0f}},
  };
  for (const Case& c : cases) {
    for (const bool left : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (left ? ", facing left" : ", facing right"));
      ClearWorld();
      Place(400, 100);  // in the air: the downward blades meet no floor at once
      Face(left);
      test::SoundLog sounds;
      p.actionId = 0;
      c.fire(p);
      EXPECT_EQ(p.actionId, c.actionId);
      EXPECT_EQ(sounds.starts(kSeSlash), 1);
      const auto knives = Knives();
      ASSERT_EQ(knives.size(), c.fractions.size());
      EXPECT_EQ(test::CountObjects<SHOTKNIFE_OBJ>(), c.worldKnives ? static_cast<int>(knives.size()) : 0);

      // Straight up is toward the ring centre; the facing side is the
      // direction of growing x, or of shrinking x facing left.
      const float up[2] = {-std::sin(p.ringAngle), -std::cos(p.ringAngle)};
      const float ahead[2] = {(left ? -1.0f : 1.0f) * std::cos(p.ringAngle),
                              (left ? 1.0f : -1.0f) * std::sin(p.ringAngle)};
      std::vector<nobra::Vec3> before;
      for (ATTACK_OBJ* k : knives) before.push_back(nobra::SpritePool[k->mainSprite].pos);
      UpdateWorld();
      std::vector<float> fractions;
      for (size_t i = 0; i < knives.size(); ++i) {
        if (c.worldKnives) {
          const float dx = WrapDeltaX(p.x, knives[i]->x) * (left ? -1.0f : 1.0f);
          fractions.push_back(std::atan2(dx, p.y - knives[i]->y) / kTurn);
        } else {
          const nobra::Vec3 after = nobra::SpritePool[knives[i]->mainSprite].pos;
          const float dx = after.x - before[i].x;
          const float dy = after.y - before[i].y;
          fractions.push_back(std::atan2(dx * ahead[0] + dy * ahead[1], dx * up[0] + dy * up[1]) / kTurn);
        }
        EXPECT_EQ(knives[i]->attackKind(), kAttackKnife);
        EXPECT_EQ(knives[i]->power, 50);
        EXPECT_EQ(knives[i]->life, 0);
        EXPECT_EQ(nobra::SpritePool[knives[i]->mainSprite].collisionWord, kWordThrownAttack);
      }
      // Straight down lies on the seam of atan2.
      for (float& f : fractions)
        if (f < -0.45f) f += 1;
      std::sort(fractions.begin(), fractions.end());
      for (size_t i = 0; i < fractions.size(); ++i) EXPECT_NEAR(fractions[i], c.fractions[i], 0.004f) << i;
    }
  }
}

// 17 frames of 16 pixels around the ring, then gone; a 12-pixel circle that
// grows with the ring like everything else.
TEST_F(KnivesTest, AWorldKnifeFliesItsRangeInItsLifetime) {
  Face(false);
  p.FireKnife();
  const auto knives = test::FindObjects<SHOTKNIFE_OBJ>();
  ASSERT_EQ(knives.size(), 1u);
  SHOTKNIFE_OBJ* knife = knives[0];
  const float startX = knife->x;
  for (int frame = 1; frame <= 16; ++frame) {
    UpdateWorld();
    ASSERT_EQ(test::CountObjects<SHOTKNIFE_OBJ>(), 1) << frame;
  }
  EXPECT_NEAR(WrapDeltaX(startX, knife->x), 16 * 16, 1e-3);
  EXPECT_NEAR(knife->y, p.y, 1e-3);
  test::RefreshSpriteTransforms();
  EXPECT_NEAR(nobra::SpritePool[knife->mainSprite].worldHitRadius, 12 * gameMap.ProjectToRing(knife->x, knife->y).scale,
              1e-3);
  UpdateWorld();
  EXPECT_EQ(test::CountObjects<SHOTKNIFE_OBJ>(), 0);
  // Its trail stays behind it for a while.
  EXPECT_GT(UsedEffects(), 0);
}

// A knife thrown from inside a chip dies in its first update. Breakable
// chips burst by kind 4, fresh seals take kind 4, breaking seals keep theirs;
// chips that do not stop thrown weapons let it through.
TEST_F(KnivesTest, AWallEndsTheKnifeAndMarksChipsByKind) {
  struct Case {
    const char* name;
    char cell;
    uint32_t sealKindBefore;
    bool stops;
    int32_t timer;
    uint32_t sealKindAfter;
  };
  const Case cases[] = {
      {"wall", '#', 0, true, 0, 0},
      {"breakable", 'B', 0, true, (4 << 16) + 0xffff, 0},
      {"fresh seal", 'S', 0, true, 0, 4},
      {"seal struck by the breaker", 'S', 3, true, 0, 3},
      {"seal struck by the sun blast", 'S', 7, true, 0, 7},
      {"open", '.', 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomRows rows = FlatRoom();
    rows[3][12] = c.cell;  // x 480..520, y 120..160
    LoadRoom(rows);
    ClearWorld();
    MAP_CHIP* chip = maptest::FrontChipAt(gameMap, 12, 3);
    if (chip) chip->flags |= c.sealKindBefore << 16;
    auto* knife = SpawnObject<SHOTKNIFE2_OBJ>(500.0f, 140.0f, 16.0f, 0.0f);
    ASSERT_NE(knife, nullptr);
    UpdateWorld();
    EXPECT_EQ(test::CountObjects<SHOTKNIFE2_OBJ>(), c.stops ? 0 : 1);
    if (!chip) continue;
    EXPECT_EQ(chip->timer, c.timer);
    EXPECT_EQ(chip->flags >> 16, c.sealKindAfter);
  }
}

// The burst follows what the other sprite is: one for a body, one for a
// shot or a shot barrier, two for both. The knife ends in every case.
TEST_F(KnivesTest, ContactBurstsOncePerKindTouchedAndEndsTheKnife) {
  struct Case {
    const char* name;
    uint32_t word;
    int explosions;
  };
  const Case cases[] = {
      {"enemy body", kWordEnemy, 1}, {"enemy shot", kWordEnemyShot, 1}, {"shot barrier", 0x80800, 1},
      {"body and shot", 0x4300c, 2}, {"anything else", kWordFloor, 0},
  };
  constexpr int kPiecesPerExplosion = 31;  // a flash and 30 pieces
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    p.FireKnife();
    auto* knife = test::FindObjects<SHOTKNIFE_OBJ>().at(0);
    const uint32_t target = SpriteWithWord(c.word);
    test::SoundLog sounds;
    const int effects = UsedEffects();
    knife->OnContact(nullptr, knife->mainSprite, target);
    EXPECT_EQ(UsedEffects() - effects, c.explosions * kPiecesPerExplosion);
    EXPECT_EQ(sounds.starts(kSeAttackHit), c.explosions);
    EXPECT_EQ(knife->alive, 0);
    EXPECT_EQ(nobra::SpritePool[knife->mainSprite].collisionWord, 0u);
    nobra::FreeSprite(static_cast<int32_t>(target));
  }
}

// Thrown in the game: the blade reaches a target ahead through the contact
// pass and is gone; the target took power 50 of kind 4.
TEST_F(KnivesTest, AThrownKnifeHitsATargetAheadOnce) {
  SaveData.pickupTaken[26] = 1;
  SaveData.selectedWeapon = kWeaponKnives;
  Face(false);
  auto* target = SpawnObject<test::TargetDummy>(p.x + 100, p.y, 10.0f);
  ASSERT_NE(target, nullptr);
  StepGame(kButtonAttack);
  ASSERT_EQ(test::CountObjects<SHOTKNIFE_OBJ>(), 1);
  for (int frame = 0; frame < 17; ++frame) StepGame();
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits[0].kind, kAttackKnife);
  EXPECT_EQ(target->hits[0].power, 50);
  EXPECT_EQ(test::CountObjects<SHOTKNIFE_OBJ>(), 0);
}

TEST_F(KnivesTest, AFullObjectTableStillSoundsAndPoses) {
  while (SpawnObject<OBJ_STATUS>() != nullptr) {
  }
  test::SoundLog sounds;
  p.FireKnifeDown();
  EXPECT_EQ(p.actionId, 4);
  EXPECT_EQ(sounds.starts(kSeSlash), 1);
  EXPECT_EQ(Knives().size(), 0u);
}

}  // namespace
}  // namespace playertest
