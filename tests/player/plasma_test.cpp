// HELIANTHUS: the charge and its emitter, the beam by charge and pose, the
// chips along it, the burst, and how a charge ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "player/player_selection.h"
#include "player/shotplasma_obj.h"
#include "tests/player/player_fixture.h"
#include "tests/support/map_fixture.h"
#include "tests/support/object_probe.h"
#include "tests/support/sound_log.h"
#include "tests/support/target_dummy.h"

namespace playertest {
namespace {

constexpr int32_t kSeSpark = 41;
constexpr int32_t kSeThunder = 36;

class PlasmaTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    SaveData.pickupTaken[28] = 1;
    SaveData.selectedWeapon = kWeaponPlasma;
    Place(400, kFloorStandY);
    Settle();
  }
  SHOTPLASMA_OBJ* Emitter() {
    const auto found = test::FindObjects<SHOTPLASMA_OBJ>();
    return found.empty() ? nullptr : found[0];
  }
  // ATTACK (and `chargeKeys`) held for `frames` whole frames, then the
  // release with `releaseKeys` held: the player and the world only, so that
  // the release's marks on the chips and its circles are there to be read.
  void ChargeAndRelease(int frames, uint32_t chargeKeys = 0, uint32_t releaseKeys = 0) {
    for (int i = 0; i < frames; ++i) StepGame(kButtonAttack | chargeKeys);
    Step(releaseKeys);
  }
  // World offsets from the body of the beam's live circles, nearest first.
  std::vector<PlanePoint> BeamCircles(const SHOTPLASMA_OBJ& emitter) {
    test::RefreshSpriteTransforms();
    std::vector<PlanePoint> out;
    for (uint32_t i = 0; i < emitter.hitSpriteCount; ++i) {
      const nobra::Sprite& s = nobra::SpritePool[emitter.hitSprites[i]];
      if (s.collisionWord != kWordAttack) continue;
      const PlanePoint w = gameMap.ScreenToWorld(s.world.m[3][0], s.world.m[3][1]);
      out.push_back({WrapDeltaX(p.hurtProbe.x, w.x), w.y - p.hurtProbe.y});
      EXPECT_NEAR(s.worldHitRadius, 10 * gameMap.ProjectToRing(w.x, w.y).scale, 0.05f);
    }
    return out;
  }
};

// The shortest and the longest beam: length, circles and power by charge.
TEST_F(PlasmaTest, BeamLengthAndPowerByCharge) {
  struct Case {
    int heldFrames;
    float length;
    int circles;
    int32_t power;
  };
  const Case cases[] = {{1, 41.6f, 4, 151}, {75, 160, 12, 225}, {200, 280, 20, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldFrames);
    ClearWorld();
    Place(400, kFloorStandY);
    Settle();
    test::SoundLog sounds;
    ChargeAndRelease(c.heldFrames);
    SHOTPLASMA_OBJ* emitter = Emitter();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->state, 1);
    EXPECT_EQ(emitter->power, c.power);
    EXPECT_EQ(p.plasmaCharge, 0);
    EXPECT_EQ(sounds.starts(kSeThunder), 1);
    const auto circles = BeamCircles(*emitter);
    ASSERT_EQ(static_cast<int>(circles.size()), c.circles);
    EXPECT_NEAR(circles.front().x, 10, 0.05f);
    EXPECT_NEAR(circles.back().x, c.length + 10, 0.2f);
    const auto bursts = test::FindObjects<SHOTPLASMAB_OBJ>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->power, c.power);
    EXPECT_EQ(bursts[0]->attackKind(), kAttackPlasmaBurst);
  }
}

// The level beam lies on the player's row toward his facing, bending with
// the ring; the vertical ones go straight at and away from the ring centre.
// Beam and burst follow the player.
TEST_F(PlasmaTest, TheBeamPointsByThePoseAndFollowsThePlayer) {
  struct Case {
    const char* name;
    bool left;
    float startY;
    uint32_t chargeKeys, releaseKeys;
    int32_t actionId;
    float dx, dy;  // direction of the circles from the body
  };
  const Case cases[] = {
      {"level facing right", false, kFloorStandY, 0, 0, 1, 1, 0},
      {"level facing left", true, kFloorStandY, 0, 0, 1, -1, 0},
      {"crouching", false, kFloorStandY, kButtonDown, kButtonDown, 6, 1, 0},
      {"up", false, kFloorStandY, 0, kButtonUp, 3, 0, -1},
      {"down in the air", false, 60, 0, kButtonDown, 4, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    Place(400, c.startY);
    if (c.startY == kFloorStandY) Settle();
    Step(c.left ? kButtonLeft : kButtonRight);
    ChargeAndRelease(4, c.chargeKeys, c.releaseKeys);
    EXPECT_EQ(p.actionId, c.actionId);
    SHOTPLASMA_OBJ* emitter = Emitter();
    ASSERT_NE(emitter, nullptr);
    const auto circles = BeamCircles(*emitter);
    ASSERT_FALSE(circles.empty());
    for (const PlanePoint& o : circles) {
      const float along = o.x * c.dx + o.y * c.dy;
      const float across = o.x * c.dy - o.y * c.dx;
      EXPECT_GT(along, 9);
      EXPECT_NEAR(across, 0, 0.05f);
    }
  }
  const PlanePoint before = BeamCircles(*Emitter()).back();
  const auto* burst = test::FindObjects<SHOTPLASMAB_OBJ>().at(0);
  p.hurtProbe.x += 30;
  UpdateWorld();
  EXPECT_NEAR(burst->x, p.hurtProbe.x, 1e-3);
  const auto after = BeamCircles(*Emitter());
  EXPECT_NEAR(after.back().y, before.y, 0.05f);  // offsets from the moved body
}

// Charging shows the orbiters pair by pair, switches each pair to the bright
// picture one step later, and sparks every eight frames; the charge stops at
// 150.
TEST_F(PlasmaTest, TheChargeShowsItsOrbitersByThreshold) {
  struct Case {
    int frames;
    int32_t charge;
    std::array<float, 8> alpha;
    std::array<int32_t, 8> def;
  };
  const Case cases[] = {
      {30, 30, {0.6f, 0.6f, 0, 0, 0, 0, 0, 0}, {306, 306, 306, 306, 306, 306, 306, 306}},
      {75, 75, {1, 1, 0.5f, 0.5f, 0, 0, 0, 0}, {331, 331, 306, 306, 306, 306, 306, 306}},
      {120, 120, {1, 1, 1, 1, 0.4f, 0.4f, 0, 0}, {331, 331, 331, 331, 306, 306, 306, 306}},
      {200, 150, {1, 1, 1, 1, 1, 1, 0, 0}, {331, 331, 331, 331, 331, 331, 306, 306}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    ClearWorld();
    test::SoundLog sounds;
    for (int i = 0; i < c.frames; ++i) Step(kButtonAttack);
    EXPECT_EQ(p.plasmaCharge, c.charge);
    SHOTPLASMA_OBJ* emitter = Emitter();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->power, 0);
    for (size_t i = 0; i < 8; ++i) {
      const nobra::Sprite& orbiter = nobra::SpritePool[emitter->orbitSprites[i]];
      EXPECT_NEAR(orbiter.color.a, c.alpha[i], 1e-4) << i;
      EXPECT_EQ(orbiter.defIndex, c.def[i]) << i;
    }
    EXPECT_EQ(sounds.starts(kSeSpark), (c.frames - 1) / 8 + 1);
    // Nothing hurts before the release.
    for (uint32_t i = 0; i < emitter->hitSpriteCount; ++i) {
      EXPECT_EQ(nobra::SpritePool[emitter->hitSprites[i]].collisionWord, 0u);
    }
  }
}

// Breakable chips along the level beam burst as far as it reaches (the
// shortest beam reaches 61.6 pixels, the longest 300); seals are left alone.
TEST_F(PlasmaTest, TheBeamBurstsBreakableChipsAsFarAsItReaches) {
  RoomRows rows = FlatRoom();
  rows[5][11] = 'B';  // 20-60 pixels ahead of a player at x 420
  rows[5][12] = 'S';
  rows[5][15] = 'B';  // 180-220 pixels ahead
  const int32_t struck = (kAttackPlasmaBeam << 16) + 0xffff;
  for (const int frames : {1, 200}) {
    SCOPED_TRACE(frames);
    LoadRoom(rows);
    ClearWorld();
    Place(420, kFloorStandY);
    Settle();
    Step(kButtonRight);
    ChargeAndRelease(frames);
    EXPECT_EQ(maptest::FrontChipAt(gameMap, 11, 5)->timer, struck);
    EXPECT_EQ(maptest::FrontChipAt(gameMap, 15, 5)->timer, frames == 1 ? 0 : struck);
    EXPECT_EQ(maptest::FrontChipAt(gameMap, 12, 5)->flags >> 16, 0u);
  }
}

// Through the contact pass: the beam hurts in the frame of the release and
// the next four, the burst around the player in its first two; the emitter
// is gone with the seventeenth update after the release, the burst with its
// eighth.
TEST_F(PlasmaTest, BeamAndBurstHitTargetsOnlyInTheirFrames) {
  Step(kButtonRight);
  for (int i = 0; i < 200; ++i) StepGame(kButtonAttack);
  auto* ahead = SpawnObject<test::TargetDummy>(p.hurtProbe.x + 150, p.hurtProbe.y, 5.0f);
  auto* behind = SpawnObject<test::TargetDummy>(p.hurtProbe.x - 40, p.hurtProbe.y, 5.0f);
  ASSERT_TRUE(ahead && behind);
  StepGame();  // the release
  test::TargetDummy* late = nullptr;
  test::TargetDummy* tooLate = nullptr;
  for (int frame = 1; frame <= 17; ++frame) {
    if (frame == 4) late = SpawnObject<test::TargetDummy>(p.hurtProbe.x + 100, p.hurtProbe.y, 5.0f);
    if (frame == 5) tooLate = SpawnObject<test::TargetDummy>(p.hurtProbe.x + 120, p.hurtProbe.y, 5.0f);
    StepGame();
    // Seven or eight updates after the release frame, as its slot falls
    // before or after the emitter's.
    if (frame != 7) {
      EXPECT_EQ(test::CountObjects<SHOTPLASMAB_OBJ>(), frame < 7 ? 1 : 0) << frame;
    }
    EXPECT_EQ(test::CountObjects<SHOTPLASMA_OBJ>(), frame < 17 ? 1 : 0) << frame;
  }
  ASSERT_TRUE(late && tooLate);
  ASSERT_EQ(ahead->hits.size(), 1u);
  EXPECT_EQ(ahead->hits[0].kind, kAttackPlasmaBeam);
  EXPECT_EQ(ahead->hits[0].power, 300);
  ASSERT_EQ(behind->hits.size(), 1u);
  EXPECT_EQ(behind->hits[0].kind, kAttackPlasmaBurst);
  EXPECT_EQ(late->hitsBy(kAttackPlasmaBeam), 1);
  EXPECT_EQ(tooLate->hits.size(), 0u);
}

// A charge set to 0 from outside ends the emitter without a beam, and an
// emitter deleted while charging takes its charge with it.
TEST_F(PlasmaTest, AChargeEndsWithoutFiring) {
  SaveData.pickupTaken[26] = 1;
  for (const bool roomChange : {false, true}) {
    SCOPED_TRACE(roomChange ? "room change" : "weapon change");
    ClearWorld();
    SaveData.selectedWeapon = kWeaponPlasma;
    test::SoundLog sounds;
    for (int i = 0; i < 40; ++i) StepGame(kButtonAttack);
    ASSERT_NE(Emitter(), nullptr);
    if (roomChange) {
      ClearWorld();
    } else {
      SaveData.selectedWeapon = kWeaponKnives;
      StepGame(kButtonAttack);
    }
    EXPECT_EQ(p.plasmaCharge, 0);
    EXPECT_EQ(Emitter(), nullptr);
    StepGame();
    EXPECT_EQ(sounds.starts(kSeThunder), 0);
    EXPECT_EQ(test::CountObjects<SHOTPLASMAB_OBJ>(), 0);
  }
}

}  // namespace
}  // namespace playertest
