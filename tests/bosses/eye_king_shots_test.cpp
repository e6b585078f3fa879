// The eye king's shots in the arena: the fan shot's flight, the bomb's
// bounces, sparks and ends, the spark's harmless tail, the homing shot's
// limit and the beam's single strike through walls.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/eye_king/eye_king.h"
#include "guardians/eye_king/eye_king_shots.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

constexpr int32_t kSeShotBurst = 21;
constexpr int32_t kSeBeamHit = 29;

// The ring-plane angle that moves a sprite at (x, y) toward smaller x.
float TowardSmallerX(float x, float y) { return gameMap.ProjectToRing(x, y).angle - kPi / 2; }

// Distinct sparks ever seen in the table.
int CountNewSparks(std::set<uint64_t>& seen) {
  // The key joins the table slot in the upper 32 bits with the slot's serial in the lower. The
  // slot alone would take two sparks that used it one after the other for the same one. Only a
  // first insert adds to the result, so a spark is counted once over all calls.
  int n = 0;
  for (EYE_KING_SHOT3* s : test::FindObjects<EYE_KING_SHOT3>())
    n += seen.insert((uint64_t{static_cast<uint32_t>(s->tableSlot)} << 32) | ObjectSlotSerial(s->tableSlot)).second;
  return n;
}

using EyeKingShotTest = BossTest;

TEST_F(EyeKingShotTest, AFanShotSlowsHoversTurnsByItsSideAndSpeedsOff) {
  for (uint8_t side : {0, 1}) {
    const float angle = TowardSmallerX(600, 300);
    EYE_KING_SHOT1* shot = SpawnObject<EYE_KING_SHOT1>(600.0f, 300.0f, angle, side);
    ASSERT_NE(shot, nullptr);
    const nobra::Sprite& s = nobra::SpritePool[shot->mainSprite];
    Step(40);
    EXPECT_EQ(s.speed, 0) << "hovering";
    EXPECT_LT(shot->x, 600 - 100) << "after a slowing dash";
    // 40 + 56 makes 96 frames with the heading untouched; the turn comes whole in the 97th.
    Step(56);
    EXPECT_FLOAT_EQ(s.angle, angle);
    Step();
    // Side 1 adds a quarter turn and side 0 takes one away.
    EXPECT_NEAR(s.angle, angle + (side ? kPi / 2 : -kPi / 2), 1e-5);
    Step(20);
    EXPECT_GT(s.speed, 0) << "speeding off";
    ClearWorld();
  }
}

TEST_F(EyeKingShotTest, AFanShotFiredIntoAWallBurstsOnItsFirstUpdate) {
  // Its box overlaps the pillar of column 5 (x 200-240).
  EYE_KING_SHOT1* shot = SpawnObject<EYE_KING_SHOT1>(245.0f, 300.0f, TowardSmallerX(245, 300), uint8_t{0});
  // The shot starts 5 units from the pillar's edge at 240, so it touches the wall before it has
  // flown anywhere.
  Step();
  EXPECT_TRUE(shot->state & kStateBursting);
  // The burst bit is set on the first update, but the sound and the stop belong to the first frame
  // of the burst itself, one Step later.
  EXPECT_EQ(sounds.starts(kSeShotBurst), 0);
  Step();
  EXPECT_EQ(sounds.starts(kSeShotBurst), 1);
  EXPECT_EQ(nobra::SpritePool[shot->mainSprite].speed, 0);
  Step(29);
  EXPECT_EQ(test::CountObjects<EYE_KING_SHOT1>(), 1);
  Step();
  EXPECT_EQ(test::CountObjects<EYE_KING_SHOT1>(), 0) << "30 frames after its burst began";
}

TEST_F(EyeKingShotTest, ASettledBombSpraysSparksOnlyWhileThePlayerIsNearAndBurstsAtItsFrame300) {
  constexpr float kDropX = 30 * 40 + 20;
  struct Case {
    // 100 is inside the limit of 400. 600 is outside it, and the other way round the ring would be
    // longer still.
    float playerX;
    int sparks;
  } cases[] = {{kDropX - 100, 60}, {kDropX - 600, 0}};  // a quarter of the ring is 400
  for (const Case& c : cases) {
    PutPlayerBody(c.playerX, kStandingY);
    EYE_KING_SHOT2* bomb = SpawnObject<EYE_KING_SHOT2>(kDropX, kStandingY);
    ASSERT_NE(bomb, nullptr);
    // The launch speed is the square root of the height below 160; a drop from y 260 would start
    // at -10.
    EXPECT_FLOAT_EQ(bomb->velocityY, -std::sqrt(kStandingY - 160));
    const nobra::Sprite& s = nobra::SpritePool[bomb->mainSprite];
    int frames = 0;
    // The low two bits of state tell the bounces apart: 0 in flight, 1 after the first, 2 once
    // settled.
    while ((bomb->state & 0x3) == 0 && frames < 200) {
      Step();
      ++frames;
    }
    EXPECT_EQ(bomb->state & 0x3, 1) << "the first bounce";
    EXPECT_EQ(s.defIndex, kDefEyeKingBomb);
    EXPECT_FLOAT_EQ(bomb->velocityY, -14.5f);
    // frames runs on from the loop before, so 200, 400 and 800 are limits on the total and not on
    // each stage.
    while ((bomb->state & 0x3) == 1 && frames < 400) {
      Step();
      ++frames;
    }
    ASSERT_EQ(bomb->state & 0x3, 2) << "the second";
    // The counter starts over as the bomb settles, which makes the 301 below mean that frame 300
    // has been handled.
    EXPECT_EQ(bomb->counter, 1);
    std::set<uint64_t> seen;
    int sparks = 0;
    while (!(bomb->state & kStateBursting) && frames < 800) {
      Step();
      ++frames;
      // Counted on each frame, since sparks end after 60 frames and most would be gone by the time
      // the bomb bursts.
      sparks += CountNewSparks(seen);
    }
    EXPECT_EQ(bomb->counter, 301);
    EXPECT_FLOAT_EQ(bomb->y + bomb->halfHeight, kArenaFloorTop - 14) << "risen a little off the floor, and stays";
    EXPECT_EQ(sparks, c.sparks);
    Step(31);
    EXPECT_EQ(test::CountObjects<EYE_KING_SHOT2>(), 0);
    ClearWorld();
  }
}

TEST_F(EyeKingShotTest, ABombDroppedOverAGapFallsOutOfTheMapAndEnds) {
  // Column 11 has its centre at x 460. There is no floor below it, so the bomb never gets a
  // bounce.
  EYE_KING_SHOT2* bomb = SpawnObject<EYE_KING_SHOT2>(11 * 40 + 20.0f, 300.0f);
  int frames = 0;
  while (test::CountObjects<EYE_KING_SHOT2>() > 0 && frames < 300) {
    Step();
    ++frames;
  }
  EXPECT_EQ(test::CountObjects<EYE_KING_SHOT2>(), 0);
  EXPECT_LT(frames, 100);
  EXPECT_EQ(sounds.starts(kSeShotBurst), 0) << "gone without a burst";
  (void)bomb;
}

TEST_F(EyeKingShotTest, ABombDroppedAboveHeight160OnlyFalls) {
  EYE_KING_SHOT2* bomb = SpawnObject<EYE_KING_SHOT2>(30 * 40 + 20.0f, 100.0f);
  // 100 - 160 is negative and has no real root, so the launch speed must be 0 here. A NaN would
  // spread into the position, which the last check of this test would catch.
  EXPECT_EQ(bomb->velocityY, 0);
  for (int i = 0; i < 100 && (bomb->state & 0x3) == 0; ++i) Step();
  EXPECT_EQ(bomb->state & 0x3, 1) << "it reached the floor";
  EXPECT_TRUE(std::isfinite(nobra::SpritePool[bomb->mainSprite].pos.y));
}

TEST_F(EyeKingShotTest, ASparkHurtsUntilItsFrame45AndEndsAt60) {
  struct Case {
    int framesBefore;
    bool hurts;
  } cases[] = {{10, true}, {46, false}};
  for (const Case& c : cases) {
    EYE_KING_SHOT3* spark = SpawnObject<EYE_KING_SHOT3>(30 * 40 + 20.0f, 460.0f, 3.0f);
    const float startX = spark->x;
    Step(c.framesBefore);
    // Until now the player was elsewhere, so the next Step is the first in which the spark can
    // touch him.
    PutPlayerBody(spark->x, spark->y);
    const int32_t life = gamePlayer.life;
    Step();
    EXPECT_EQ(gamePlayer.life, c.hurts ? life - 5 : life) << c.framesBefore;
    EXPECT_EQ((spark->state & kStateBursting) != 0, c.hurts);
    if (!c.hurts) {
      EXPECT_EQ(nobra::SpritePool[spark->mainSprite].collisionWord, 0u);
      // 46 steps and the one above make 47; 13 more bring the counter to 60.
      Step(60 - c.framesBefore - 1);
      EXPECT_EQ(spark->counter, 60);
      // A speed of 3 that falls by 0.05 a frame covers 3 + 2.95 + ... + 0.05 = 91.5 in 60 frames.
      EXPECT_NEAR(spark->x - startX, 91.5f, 0.01f) << "slowing to a stop";
      Step();
      EXPECT_EQ(test::CountObjects<EYE_KING_SHOT3>(), 0);
    }
    ClearWorld();
    // He is moved far above the arena and made vulnerable again. Otherwise the harmless case could
    // pass merely because he was still protected from the first hit.
    PutPlayerBody(kArenaColumns * 20, -400);
    gamePlayer.invulnFrames = 0;
  }
}

TEST_F(EyeKingShotTest, AHomingShotTurnsForSixtyFramesThenFliesStraight) {
  PutPlayerBody(900, kStandingY);
  // Picture and body are separate sprites, so the picture is brought to the body's place by hand.
  nobra::SpritePool[kPlayerPicture].pos = nobra::SpritePool[kPlayerBody].pos;
  EYE_KING_SHOT4* shot = SpawnObject<EYE_KING_SHOT4>(600.0f, 200.0f, TowardSmallerX(600, 200));
  const nobra::Sprite& s = nobra::SpritePool[shot->mainSprite];
  const float start = s.angle;
  Step(60);
  const float turned = s.angle;
  EXPECT_GT(std::fabs(turned - start), 0.5f);
  Step(10);
  // Compared exactly: after frame 60 the heading may not drift even slightly.
  EXPECT_EQ(s.angle, turned);
}

TEST_F(EyeKingShotTest, TheBeamWaitsUnseenThenPassesWallsAndStrikesThePlayerOnce) {
  PutPlayerBody(100, kStandingY - 40);
  nobra::SpritePool[kPlayerPicture].pos = nobra::SpritePool[kPlayerBody].pos;
  // Aimed straight at him in the ring plane, as the king aims: the line
  // bends up through the pillar between them.
  const float y = kStandingY - 40;
  const RingPoint from = gameMap.ProjectToRing(700, y);
  const nobra::Vec3 to = nobra::SpritePool[kPlayerBody].pos;
  // The same order of x before y as elsewhere in the ring plane, so 0 points along growing
  // screenY.
  EYE_KING_SHOT5* beam = SpawnObject<EYE_KING_SHOT5>(700.0f, y, std::atan2(to.x - from.screenX, to.y - from.screenY));
  ASSERT_NE(beam, nullptr);
  const nobra::Sprite& s = nobra::SpritePool[beam->mainSprite];
  Step(30);
  EXPECT_EQ(s.color.a, 0);
  EXPECT_EQ(s.collisionWord, 0u);
  EXPECT_FLOAT_EQ(beam->x, 700) << "standing where it was fired";
  Step();
  EXPECT_FLOAT_EQ(s.color.a, 0.3f);
  EXPECT_EQ(s.collisionWord, 0x410008u);
  const int32_t life = gamePlayer.life;
  int hits = 0;
  // 31 steps are done, and these 29 make 60; the single Step after the loop then ends the beam.
  for (int frame = 31; frame < 60; ++frame) {
    Step();
    // Runs for the first strike only. A second one would not enter here but would show in the life
    // checked after the loop.
    if (gamePlayer.life < life && hits == 0) {
      hits = 1;
      EXPECT_EQ(gamePlayer.life, life - 70);
      EXPECT_EQ(SCREEN_QUAKE.frames, 32);
      EXPECT_EQ(SCREEN_FADE.fadeFrom, 0x40FFFFFFu);
      // Back to a body it could hit: the burst bit keeps it from a second.
      nobra::SpritePool[kPlayerBody].collisionWord = kWordPlayerBody;
    }
  }
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(gamePlayer.life, life - 70);
  EXPECT_EQ(sounds.starts(kSeBeamHit), 1);
  // From 700 the beam has passed the pillar at 200 to 240 and the player at 100, so neither of
  // them stopped it.
  EXPECT_LT(beam->x, 100) << "through the pillar and past him";
  Step();
  EXPECT_EQ(test::CountObjects<EYE_KING_SHOT5>(), 0) << "ended at its frame 60";
}

}  // namespace
}  // namespace bosstest
