// LILIE KREUZ: the flight schedule, homing and catch, the hits it can take,
// the chips it marks, and the companion circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "player/player_selection.h"
#include "player/shotcross_obj.h"
#include "tests/player/attack_helpers.h"
#include "tests/player/player_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"
#include "tests/support/sound_log.h"
#include "tests/support/target_dummy.h"

namespace playertest {
namespace {

// 40 columns and 12 rows with the floor on rows 10 and 11: a ring wide
// enough for a whole flight, a player standing at y 366.
RoomRows CrossRoom() {
  RoomRows rows(12, std::string(40, '.'));
  rows[10] = rows[11] = std::string(40, '#');
  return rows;
}
constexpr float kStandY = 366;

class CrossTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    LoadRoom(CrossRoom());
    Place(800, kStandY);
    Settle();
  }
  SHOTCROSS_OBJ* Cross() {
    const auto found = test::FindObjects<SHOTCROSS_OBJ>();
    return found.empty() ? nullptr : found[0];
  }
  float DistanceFromBody(const OBJ_STATUS& obj) const {
    return std::hypot(WrapDeltaX(p.hurtProbe.x, obj.x), obj.y - p.hurtProbe.y);
  }
};

// The whole throw of ATTACK with the cross selected: eight frames on the
// player, out along the ring (kept out of the floor it drifts toward), a
// drift, homing from frame 68, the catch, sixteen frames of shrinking on the
// player. No second cross while one is out.
TEST_F(CrossTest, AThrowGoesOutComesBackAndIsCaught) {
  SaveData.pickupTaken[27] = 1;
  SaveData.selectedWeapon = kWeaponCross;
  StepGame(kButtonAttack);
  SHOTCROSS_OBJ* cross = Cross();
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(p.crossInFlight, 1);
  EXPECT_EQ(test::CountObjects<SHOTCROSSB_OBJ>(), 1);
  EXPECT_EQ(cross->attackKind(), kAttackCross);
  EXPECT_EQ(cross->power, 40);
  EXPECT_EQ(cross->life, 5);

  float farthest = 0;
  int farthestAt = 0;
  int caughtAt = -1;
  int frame = 1;
  for (; frame < 200 && Cross(); ++frame) {
    const int32_t t = cross->state == kCrossThrown ? cross->counter : -1;
    const float before = DistanceFromBody(*cross);
    // A second press while it is out throws nothing.
    StepGame(frame == 40 ? kButtonAttack : 0);
    if (!Cross()) break;
    ASSERT_EQ(test::CountObjects<SHOTCROSS_OBJ>(), 1);
    const float d = DistanceFromBody(*cross);
    EXPECT_LE(cross->y, 390.01f) << t;  // the floor starts at 400
    if (t >= 0 && t < 8) {
      EXPECT_EQ(d, 0) << t;
    } else if (t > 9 && t < 58) {
      EXPECT_GT(d, before) << t;
    } else if (t > 70) {
      EXPECT_LT(d, before) << t;
    }
    if (d > farthest) farthest = d, farthestAt = t;
    if (cross->state == kCrossCaught) {
      caughtAt = frame;
      EXPECT_LT(d, 12);
    }
    EXPECT_EQ(p.crossInFlight, 1);
  }
  EXPECT_NEAR(farthest, 200, 15);
  EXPECT_GE(farthestAt, 66);
  EXPECT_LE(farthestAt, 70);
  ASSERT_GT(caughtAt, 0);
  // The update after the catch starts the end, sixteen more delete it.
  EXPECT_EQ(frame, caughtAt + 17);
  EXPECT_EQ(p.crossInFlight, 0);

  for (int i = 0; i < 30; ++i) StepGame();  // the pose of the last press ends
  StepGame(kButtonAttack);
  EXPECT_NE(Cross(), nullptr);
}

// Eight hits end the flight where the cross is; it then shrinks for sixteen
// frames homing at what is left of its speed and is gone without a catch.
// Every contact holds its damage back for five frames and slows its spin.
TEST_F(CrossTest, EightHitsEndTheFlightWhereverItIs) {
  p.FireCross();
  SHOTCROSS_OBJ* cross = Cross();
  ASSERT_NE(cross, nullptr);
  for (int i = 0; i < 30; ++i) Step();
  const nobra::Sprite& hit = nobra::SpritePool[cross->mainSprite];
  const nobra::Sprite& anchor = nobra::SpritePool[cross->probe.mainSprite];
  const uint32_t enemy = SpriteWithWord(kWordEnemy);

  test::SoundLog sounds;
  cross->OnContact(nullptr, cross->mainSprite, enemy);
  EXPECT_EQ(sounds.starts(kSeAttackHit), 1);
  EXPECT_EQ(cross->hitsLeft, 7);
  for (int frame = 1; frame <= 6; ++frame) {
    Step();
    const bool held = frame <= 5;
    EXPECT_EQ(hit.collisionWord, held ? 0u : kWordThrownAttack) << frame;
    EXPECT_NEAR(std::fabs(anchor.spin), held ? kPi / 60 : kPi / 12, 1e-6) << frame;
  }

  for (int i = 0; i < 6; ++i) cross->OnContact(nullptr, cross->mainSprite, enemy);
  EXPECT_EQ(cross->state, kCrossThrown);
  cross->OnContact(nullptr, cross->mainSprite, enemy);
  EXPECT_EQ(cross->hitsLeft, 0);
  EXPECT_EQ(cross->state, kCrossEndRequested);
  for (int frame = 1; frame <= 16; ++frame) {
    Step();
    ASSERT_NE(Cross(), nullptr) << frame;
    EXPECT_EQ(cross->state, kCrossEndingOnWay);
    EXPECT_EQ(hit.collisionWord, 0u);
    EXPECT_GT(DistanceFromBody(*cross), 12);
  }
  EXPECT_EQ(p.crossInFlight, 1);
  Step();
  EXPECT_EQ(Cross(), nullptr);
  EXPECT_EQ(p.crossInFlight, 0);
}

// Chips under the probe's 60-pixel box: each breakable one bursts and costs
// a hit; a seal only sparks, costs nothing and stops nothing.
TEST_F(CrossTest, BreakableChipsCostHitsAndSealsNothing) {
  RoomRows rows = CrossRoom();
  rows[7][21] = 'B';  // beside the way up of a cross thrown from x 820
  rows[5][21] = 'S';
  rows[3][21] = 'B';
  LoadRoom(rows);
  Place(820, kStandY);
  Settle();
  maptest::RecordedHooks hooks;
  p.FireCrossUp();
  SHOTCROSS_OBJ* cross = Cross();
  ASSERT_NE(cross, nullptr);
  int hitsLeft = cross->hitsLeft;
  while (Cross()) {
    hitsLeft = cross->hitsLeft;
    StepGame();
  }
  EXPECT_EQ(hitsLeft, 6);
  EXPECT_EQ(hooks.log().blockChips.size(), 16u);  // two bursts of eight
  const MAP_CHIP* seal = maptest::FrontChipAt(gameMap, 21, 5);
  ASSERT_NE(seal, nullptr);
  EXPECT_TRUE(seal->flags & CHIP_SEAL);
  EXPECT_GE(hooks.log().explosions.size(), 1u);
  EXPECT_TRUE(hooks.log().sealDebris.empty());
}

// At flight frame 8 the forward and downward throws lift a player in the
// air who is not already rising fast.
TEST_F(CrossTest, TheHopAtFrameEight) {
  struct Case {
    const char* name;
    void (*fire)(MY_STATUS&);
    int32_t jumpState;
    float velocityY;
    bool hops;
  };
  const Case cases[] = {
      {"forward in the air", [](MY_STATUS& m) { m.FireCross(); }, kJumpAirborne, 3, true},
      {"down in the air", [](MY_STATUS& m) { m.FireCrossDown(); }, kJumpAirborne, -3, true},
      {"up in the air", [](MY_STATUS& m) { m.FireCrossUp(); }, kJumpAirborne, 3, false},
      {"low", [](MY_STATUS& m) { m.FireCrossLow(); }, kJumpAirborne, 3, false},
      {"forward standing", [](MY_STATUS& m) { m.FireCross(); }, kJumpReady, 3, false},
      {"forward rising fast", [](MY_STATUS& m) { m.FireCross(); }, kJumpAirborne, -5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    c.fire(p);
    p.jumpState = c.jumpState;
    p.velocityY = c.velocityY;
    for (int t = 0; t < 8; ++t) UpdateWorld();
    EXPECT_EQ(p.velocityY, c.velocityY);
    UpdateWorld();
    EXPECT_EQ(p.velocityY, c.hops ? -8 : c.velocityY);
  }
}

// The companion's 60-pixel circle hurts with kind 9 for the first eight
// frames; it marks the chip at the body point for all sixteen.
TEST_F(CrossTest, TheCompanionHurtsForEightFramesAndMarksChipsForSixteen) {
  p.FireCross();
  ASSERT_EQ(test::CountObjects<SHOTCROSSB_OBJ>(), 1);
  // Out of the cross's own reach (42), inside the companion's (60).
  auto* first = SpawnObject<test::TargetDummy>(p.hurtProbe.x - 50, p.hurtProbe.y, 5.0f);
  test::TargetDummy* late = nullptr;
  test::TargetDummy* tooLate = nullptr;
  for (int frame = 1; frame <= 12; ++frame) {
    if (frame == 6) late = SpawnObject<test::TargetDummy>(p.hurtProbe.x + 50, p.hurtProbe.y, 5.0f);
    if (frame == 10) tooLate = SpawnObject<test::TargetDummy>(p.hurtProbe.x + 50, p.hurtProbe.y, 5.0f);
    StepGame();
  }
  ASSERT_TRUE(first && late && tooLate);
  EXPECT_EQ(first->hitsBy(kAttackCrossCompanion), 1);
  EXPECT_EQ(first->hits.front().power, 50);
  EXPECT_EQ(late->hitsBy(kAttackCrossCompanion), 1);
  EXPECT_EQ(tooLate->hitsBy(kAttackCrossCompanion), 0);

  RoomRows rows = CrossRoom();
  rows[5][5] = 'B';
  LoadRoom(rows);
  ClearWorld();
  auto* companion = SpawnObject<SHOTCROSSB_OBJ>();
  MAP_CHIP* chip = maptest::FrontChipAt(gameMap, 5, 5);
  ASSERT_TRUE(companion && chip);
  p.hurtProbe.x = 220;
  p.hurtProbe.y = 220;
  for (int update = 1; update <= 17; ++update) {
    chip->timer = 0;
    UpdateWorld();
    EXPECT_EQ(chip->timer, (kAttackCrossCompanion << 16) + 0xffff) << update;
  }
  EXPECT_EQ(test::CountObjects<SHOTCROSSB_OBJ>(), 0);
}

// A room change takes the cross with it and allows the next throw.
TEST_F(CrossTest, ClearingTheWorldEndsTheCross) {
  p.FireCross();
  ASSERT_EQ(p.crossInFlight, 1);
  ClearWorld();
  EXPECT_EQ(p.crossInFlight, 0);
}

}  // namespace
}  // namespace playertest
