// The laser box, its bolt and its frozen copy in the walled test room.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "enemies/enemy_frame.h"
#include "enemies/laser_box.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

constexpr int32_t kSeLaser = 25;
constexpr int32_t kBoltEnded = 0x100;

// Bolts made in the last frame.
std::vector<ENE_LASERBOX_SHOT*> NewBolts() {
  std::vector<ENE_LASERBOX_SHOT*> bolts;
  for (ENE_LASERBOX_SHOT* b : test::FindObjects<ENE_LASERBOX_SHOT>())
    if (b->counter <= 1) bolts.push_back(b);
  return bolts;
}

TEST_F(EnemyTest, ABoxRestsAtEachWallAndFiresOnItsCountAllTheWhile) {
  // On row 8 between the walls, firing down, sliding along the ring.
  ENE_LASERBOX* box = SpawnObject<ENE_LASERBOX>(12.0f, 8.0f, 0, 25, 2.0f);
  ASSERT_NE(box, nullptr);
  std::vector<int> rests;  // frames in a row without moving
  int still = 0;
  float lowest = box->x, highest = box->x;
  std::vector<int> fireFrames;
  for (int frame = 1; frame <= 700; ++frame) {
    const float before = box->x;
    Step();
    lowest = std::min(lowest, box->x);
    highest = std::max(highest, box->x);
    if (box->x == before) {
      ++still;
    } else if (still > 0) {
      rests.push_back(still);
      still = 0;
    }
    const auto bolts = NewBolts();
    if (bolts.empty()) continue;
    ASSERT_EQ(bolts.size(), 1u);
    fireFrames.push_back(frame);
    // Barrel B (x - 7) 25 frames in, then A (x + 5), alternating.
    const float barrel = fireFrames.size() % 2 == 1 ? -7.0f : 5.0f;
    EXPECT_NEAR(WrapDeltaX(box->x, bolts[0]->x), barrel, 0.05f) << frame;
  }
  EXPECT_EQ(rests, (std::vector<int>{60, 60, 60})) << "at the start and at each wall";
  EXPECT_FLOAT_EQ(lowest, 260);
  EXPECT_FLOAT_EQ(highest, 780);
  ASSERT_EQ(fireFrames.size(), 14u);
  for (size_t k = 0; k < fireFrames.size(); ++k) EXPECT_EQ(fireFrames[k], 25 + 50 * static_cast<int>(k));
  EXPECT_EQ(sounds.starts(kSeLaser), 14);
}

TEST_F(EnemyTest, ABoltEndsInATileThatStopsShotsOrAfter300FramesAndItsTrailShrinksAway) {
  struct Case {
    float x, y;
    int32_t orientation;
    int endFrame;
    int framesToGo;  // a tile starts the count to the end a frame later than the timeout
  };
  // Down into the floor of row 10 from 80 pixels above it at 8 a frame;
  // up into the ring's hollow, where it meets nothing.
  for (const Case c : {Case{500, 320, 0, 11, 25}, Case{500, 60, 2, 301, 24}}) {
    ENE_LASERBOX_SHOT* bolt = SpawnObject<ENE_LASERBOX_SHOT>(c.x, c.y, c.orientation);
    ASSERT_NE(bolt, nullptr);
    int frame = 0;
    while (!(bolt->state & kBoltEnded) && frame < 400) {
      Step();
      ++frame;
    }
    EXPECT_EQ(frame, c.endFrame) << c.y;
    if (c.orientation == 0) {
      EXPECT_GE(bolt->y, 400) << "stopped at the first point inside the floor";
      EXPECT_LT(bolt->y, 410);
    }
    // The beam runs from the oldest trail point to the head: it shrinks to
    // nothing over the trail's 24 frames, then the bolt ends.
    const nobra::Sprite& beam = nobra::SpritePool[bolt->hitSprites[1]];
    const float headY = bolt->y;
    float length = beam.scale.y;
    int frames = 0;
    while (test::CountObjects<ENE_LASERBOX_SHOT>() > 0 && frames < 40) {
      EXPECT_LE(beam.scale.y, length + 1e-4f) << frames;
      EXPECT_EQ(bolt->y, headY) << "the head stays where it ended";
      length = beam.scale.y;
      Step();
      ++frames;
    }
    EXPECT_FLOAT_EQ(length, beam.scale.x) << "no length left";
    EXPECT_EQ(frames, c.framesToGo);
    Step();
  }
}

TEST_F(EnemyTest, ABoltsBeamHurtsEvenADashingPlayer) {
  PutPlayerBody(500, 380);
  nobra::SpritePool[kPlayerBody].collisionWord = kWordPlayerDashing;
  const int32_t life = gamePlayer.life;
  SpawnObject<ENE_LASERBOX_SHOT>(500.0f, 300.0f, 0);
  for (int i = 0; i < 20 && gamePlayer.life == life; ++i) Step();
  EXPECT_EQ(gamePlayer.life, life - 20);
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, -8);
  EXPECT_EQ(gamePlayer.invulnFrames, 60);
}

TEST_F(EnemyTest, AttacksOnlyFlashABoxAndItsFrozenCopyWhoseBodiesStillHurt) {
  ENE_LASERBOX* box = SpawnObject<ENE_LASERBOX>(8.0f, 8.0f, 1, 0, 1.0f);
  ENE_LASERBOX_STOP* stop = SpawnObject<ENE_LASERBOX_STOP>(16.0f, 8.0f, 3);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(nobra::SpritePool[stop->mainSprite].collisionWord, kWordStopFloor);
  TestAttack* knife = SpawnObject<TestAttack>(kAttackKnife, 500, 20, box->x, box->y);
  TestAttack* stamp = SpawnObject<TestAttack>(kAttackStamp, 500, 20, stop->x, stop->y);
  Step();
  EXPECT_EQ(box->life, 1) << "its rest count runs on; nothing takes it away";
  EXPECT_EQ(box->flashFrames, 30);
  EXPECT_EQ(stop->flashFrames, 30) << "the stamp too";
  EXPECT_EQ(sounds.starts(kSeDeflect), 1) << "once a frame";
  Step();
  const nobra::ColorRGBA blue = nobra::SpritePool[box->mainSprite].color;
  EXPECT_EQ(blue.r, 0);
  EXPECT_EQ(blue.b, 1);
  knife->alive = stamp->alive = 0;

  // While attacks are held off, its body still hurts the player.
  EXPECT_GT(box->hitCooldown, 0);
  const int32_t life = gamePlayer.life;
  PutPlayerBody(box->x, box->y);
  Step();
  EXPECT_EQ(gamePlayer.life, life - 20);

  PlacePlayer(stop->x, stop->y - 100);
  for (int i = 0; i < 60 && gamePlayer.jumpState != kJumpReady; ++i) StepWithPlayer();
  EXPECT_EQ(gamePlayer.platformSlot, stop->tableSlot) << "the still box carries him";
}

}  // namespace
}  // namespace enemytest
