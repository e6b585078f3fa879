// The shadow sword and its images in the walled test room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/map/map_data.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "enemies/enemy_frame.h"
#include "enemies/shadow_sword.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

constexpr int32_t kSeStrike = 27;

class ShadowSwordTest : public EnemyTest {
 protected:
  int Sink(ENE_SHADOWSWORD& sword) {
    int frames = 0;
    while (sword.phase != ENE_SHADOWSWORD::kLurk && frames < 200) {
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(ShadowSwordTest, DivesIntoTheFloorAndLurksUntouchableUntilThePlayerStandsAbove) {
  ENE_SHADOWSWORD* sword = SpawnObject<ENE_SHADOWSWORD>(12.0f, 8.0f);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->y, 330);
  const int frames = Sink(*sword);
  EXPECT_GE(frames, 27);
  EXPECT_LT(frames, 60);
  EXPECT_GE(sword->y, kFloorTop) << "inside the floor";
  EXPECT_EQ(nobra::SpritePool[sword->mainSprite].color.a, 0) << "invisible";

  // Attacks and the player beside it do nothing while it lurks.
  SpawnObject<TestAttack>(kAttackPlasmaBeam, 50, 10, sword->x, sword->y, 60);
  PutPlayerBody(sword->x + 130, kFloorTop - 40);
  const int32_t life = gamePlayer.life;
  Step(60);
  EXPECT_EQ(sword->phase, ENE_SHADOWSWORD::kLurk);
  EXPECT_EQ(sword->life, 300);
  EXPECT_EQ(gamePlayer.life, life);
  EXPECT_EQ(sounds.starts(kSeStrike), 0);
  EXPECT_GT(UsedEffects(), 0) << "its ripples";
}

// Standing above it: it takes one of five points of a half circle of radius
// 160 over the player, the four images the others.
TEST_F(ShadowSwordTest, StrikesFromFivePointsAtOnceAndOnlyTheSwordCanBeHit) {
  ENE_SHADOWSWORD* sword = SpawnObject<ENE_SHADOWSWORD>(12.0f, 8.0f);
  Sink(*sword);
  const float px = sword->x + 60, py = kFloorTop - 40;
  PutPlayerBody(px, py);
  Step(2);
  ASSERT_EQ(sword->phase, ENE_SHADOWSWORD::kStrike);
  EXPECT_EQ(sounds.starts(kSeStrike), 1);
  std::vector<std::pair<float, float>> taken{{sword->x, sword->y}};
  for (const ENE_SHADOWSWORD_SHADOW& image : sword->images) {
    EXPECT_EQ(image.state, ENE_SHADOWSWORD_SHADOW::kStriking);
    taken.emplace_back(image.x, image.y);
  }
  for (int k = 0; k < 5; ++k) {
    const float x = px + 160 * std::cos(k * kPi / 4), y = py - 160 * std::sin(k * kPi / 4);
    const auto found = std::find_if(taken.begin(), taken.end(), [&](const std::pair<float, float>& t) {
      return std::fabs(WrapDeltaX(t.first, x)) < 0.5f && std::fabs(t.second - y) < 0.5f;
    });
    EXPECT_NE(found, taken.end()) << "point " << k;
    if (found != taken.end()) taken.erase(found);
  }
  const float chosenAngle = sword->chosenPoint * kPi / 4;
  EXPECT_NEAR(WrapDeltaX(px + 160 * std::cos(chosenAngle), sword->x), 0, 0.5f);

  // The sword can be hit now, and plasma counts twice; attacks pass
  // through the images.
  std::vector<TestAttack*> attacks;
  for (const ENE_SHADOWSWORD_SHADOW& image : sword->images)
    attacks.push_back(SpawnObject<TestAttack>(kAttackPlasmaBeam, 20, 100, image.x, image.y, 5));
  Step();
  EXPECT_EQ(sword->life, 300);
  attacks.push_back(SpawnObject<TestAttack>(kAttackPlasmaBeam, 20, 100, sword->x, sword->y, 5));
  Step();
  EXPECT_EQ(sword->life, 260);
  for (TestAttack* a : attacks) a->alive = 0;

  // The hit cancels the images and, after its flash, the strike.
  EXPECT_EQ(sword->flashFrames, 30);
  Step();
  for (const ENE_SHADOWSWORD_SHADOW& image : sword->images) EXPECT_EQ(image.state, ENE_SHADOWSWORD_SHADOW::kVanishing);
  Step(30);
  EXPECT_EQ(sword->phase, ENE_SHADOWSWORD::kSink);
  Step(20);
  for (const ENE_SHADOWSWORD_SHADOW& image : sword->images) EXPECT_EQ(image.state, ENE_SHADOWSWORD_SHADOW::kHidden);
}

TEST_F(ShadowSwordTest, AnImageHurtsThePlayerLikeTheSword) {
  ENE_SHADOWSWORD* sword = SpawnObject<ENE_SHADOWSWORD>(12.0f, 8.0f);
  Sink(*sword);
  PutPlayerBody(sword->x, kFloorTop - 40);
  Step(2);
  ASSERT_EQ(sword->phase, ENE_SHADOWSWORD::kStrike);
  // Let the lunge run into the player; the first one to reach him hurts.
  const int32_t life = gamePlayer.life;
  for (int i = 0; i < 70 && gamePlayer.life == life; ++i) Step();
  EXPECT_EQ(gamePlayer.life, life - 5);
  EXPECT_EQ(sword->life, 300);
}

// A player standing over the pit would wake a lurking sword: this one never
// lurks, it falls out of the map and ends there.
TEST_F(ShadowSwordTest, ADiveThatMeetsNoTileNeverLurksAndEndsBeyondTheMap) {
  ENE_SHADOWSWORD* sword = SpawnObject<ENE_SHADOWSWORD>(static_cast<float>(kPitColumn), 8.0f);
  const ObjRef handle = ObjRef::Of(sword);
  PutPlayerBody(sword->x, kRows * 40 - 30);
  int frames = 0;
  for (; handle && frames < 600; ++frames) {
    EXPECT_EQ(sword->phase, ENE_SHADOWSWORD::kSink) << frames;
    const float y = sword->y;
    Step();
    if (!handle) {
      EXPECT_GT(y, kRows * 40 + 40) << "ends only beyond the map";
    }
  }
  EXPECT_FALSE(handle);
  EXPECT_LT(frames, 100);
}

}  // namespace
}  // namespace enemytest
