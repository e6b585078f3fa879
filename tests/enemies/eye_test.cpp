// The eye, its shot and its frozen copy in the walled test room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "enemies/enemy_frame.h"
#include "enemies/eye.h"
#include "engine/sprite.h"
#include "platform/crt_random.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// An eye floating on row 8 in the middle of the walled stretch.
constexpr float kEyeTileX = 12;
// Tile 12, 8 has its centre at 500, 340. The eye is spawned with the tile numbers, while its
// position is checked in pixels.
constexpr float kEyeTileY = 8;
constexpr float kRowY = kEyeTileY * 40 + 20;

// A plain object that only takes a slot.
class Filler : public OBJ_STATUS {};

TEST_F(EnemyTest, EyePacesBetweenTheWallsAndFiresEvery120Frames) {
  ENE_EYE* eye = SpawnObject<ENE_EYE>(kEyeTileX, kEyeTileY, 0);
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->x, 500);
  EXPECT_EQ(eye->y, kRowY);
  float lowest = eye->x, highest = eye->x;
  int turns = 0;
  int32_t facing = eye->state & kStateFacingLeft;
  std::vector<float> shotSpeeds;
  // At 2 pixels a frame the eye needs 140 frames from 500 to 780 and turns in the 141st. Each full
  // crossing of 520 pixels then takes 260 frames and one more to turn, which gives 402 and 663.
  for (int frame = 1; frame <= 700; ++frame) {
    const int before = test::CountObjects<ENE_EYE_SHOT>();
    Step();
    lowest = std::min(lowest, eye->x);
    highest = std::max(highest, eye->x);
    if ((eye->state & kStateFacingLeft) != facing) ++turns;
    facing = eye->state & kStateFacingLeft;
    EXPECT_EQ(eye->y, kRowY) << "it floats along its row";
    // Shots fall in frames 120, 240, 360, 480 and 600. The turns at 141 and 402 lie between them,
    // so the second and third go left and the others right.
    if (test::CountObjects<ENE_EYE_SHOT>() > before) {
      EXPECT_EQ(frame % 120, 0) << frame;
      shotSpeeds.push_back(test::FindObjects<ENE_EYE_SHOT>().back()->velocityX);
    }
  }
  // Walls in columns 5 and 20 hold its 20-pixel half width at 260 and 780.
  EXPECT_FLOAT_EQ(lowest, 260);
  EXPECT_FLOAT_EQ(highest, 780);
  // Turned at frames 141, 402 and 663.
  EXPECT_EQ(turns, 3);
  // Each shot heads the way the eye faced when it fired.
  EXPECT_EQ(shotSpeeds, (std::vector<float>{1, -1, -1, 1, 1}));
  EXPECT_EQ(sounds.starts(kSeShotFired), 5);
}

TEST_F(EnemyTest, EyeFacingLeftWalksLeftAndIsMirroredFromItsFirstUpdate) {
  ENE_EYE* eye = SpawnObject<ENE_EYE>(kEyeTileX, kEyeTileY, 1);
  // Held as a reference, so the same name shows the sprite as constructed and again as changed by
  // the update.
  const nobra::Sprite& picture = nobra::SpritePool[eye->mainSprite];
  EXPECT_EQ(picture.defIndex, 201);
  EXPECT_EQ(picture.collisionWord, kWordEnemy);
  EXPECT_GT(picture.scale.y, 0) << "the constructor does not mirror it";
  Step();
  EXPECT_EQ(eye->x, 498);
  // The sign of scale.y carries the mirroring, and it is set by the update, not at spawn.
  EXPECT_LT(picture.scale.y, 0);
  EXPECT_NEAR(picture.pos.z, 0.6f, 1e-6);
}

TEST_F(EnemyTest, AnAttackThatStaysCostsHpOncePerRehitInterval) {
  ENE_EYE* eye = SpawnObject<ENE_EYE>(kEyeTileX, kEyeTileY, 0);
  SpawnObject<TestAttack>(kAttackSlash, 10, 10, eye->x, eye->y);
  // Hit in the contact pass of frame 1; the cooldown of 10 then skips ten
  // passes, so the next hit lands in frame 12, then 23, 34.
  Step(33);
  EXPECT_EQ(eye->life, 270);
  Step();
  EXPECT_EQ(eye->life, 260);
  // The eye updates before the contact pass, so it takes one step of 2 in frame 1 before the first
  // hit. The hits come every 11 frames and renew a hold of 30, so it does not get free again.
  EXPECT_EQ(eye->x, 502) << "each hit holds it for 30 frames: it walked only before the first";
  EXPECT_EQ(eye->counter, 1);
}

TEST_F(EnemyTest, WhileTheCooldownRunsTheEyeNeitherHurtsNorFlashes) {
  ENE_EYE* eye = SpawnObject<ENE_EYE>(kEyeTileX, kEyeTileY, 0);
  eye->hitCooldown = 5;
  // Only 12 pixels to the side, so the bodies overlap in every frame and the cooldown alone
  // decides whether contact counts.
  PutPlayerBody(eye->x + 12, eye->y);
  const int32_t life = gamePlayer.life;
  // A cooldown of 5 takes five contact passes to run out; the sixth is the first that reaches the
  // player.
  Step(5);
  EXPECT_EQ(gamePlayer.life, life);
  EXPECT_EQ(eye->flashFrames, 0);
  Step();
  EXPECT_EQ(gamePlayer.life, life - 20) << "its body's power";
  EXPECT_EQ(eye->life, 300) << "the player's body costs it nothing";
  EXPECT_EQ(eye->flashFrames, 30);
  EXPECT_EQ(nobra::SpritePool[kPlayerBody].collisionWord, kWordPlayerBlinking);
}

TEST_F(EnemyTest, AnEyeHitEvery29FramesNeverWalksNorFires) {
  ENE_EYE* eye = SpawnObject<ENE_EYE>(kEyeTileX, kEyeTileY, 0);
  TestAttack* far = SpawnObject<TestAttack>(kAttackSlash, 1, 10, 100.0f, 100.0f);
  for (int frame = 0; frame < 300; ++frame) {
    // The contact is called by hand and the attack stands far off, so hits land only in frames 0,
    // 29 up to 290. That makes 11, each costing 1. A gap of 29 renews the 30-frame hold just
    // before it ends.
    if (frame % 29 == 0) eye->OnContact(far, eye->mainSprite, far->mainSprite);
    Step();
  }
  EXPECT_EQ(eye->x, 500);
  EXPECT_EQ(eye->counter, 0);
  EXPECT_EQ(test::CountObjects<ENE_EYE_SHOT>(), 0);
  EXPECT_EQ(eye->life, 300 - 11);
}

TEST_F(EnemyTest, TwoKnivesKillAnEyeAndItLeavesNothingButItsBurst) {
  ENE_EYE* eye = SpawnObject<ENE_EYE>(kEyeTileX, kEyeTileY, 0);
  TestAttack* knife = SpawnObject<TestAttack>(kAttackKnife, 50, 10, eye->x, eye->y);
  Step();
  EXPECT_EQ(eye->life, 150);
  // Frame 12 brings the second hit of 150. The contact pass runs after the updates, so the eye
  // ends this frame at 0 life but still in the table.
  Step(11);
  EXPECT_EQ(eye->life, 0);
  EXPECT_EQ(test::CountObjects<ENE_EYE>(), 1) << "it bursts in its next update";
  // Ended so that the table can be expected empty after the next frame; otherwise the knife itself
  // would be counted.
  knife->alive = 0;
  Step();
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(UsedEffects(), 31) << "30 pieces of debris and a ring";
  int debris = 0, rings = 0;
  for (const EffectSlot& slot : EFFECT_SLOT) {
    if (!slot.used) continue;
    debris += nobra::SpritePool[slot.sprite].defIndex == kDefDebris;
    rings += nobra::SpritePool[slot.sprite].defIndex == kDefBurstRing;
  }
  EXPECT_EQ(debris, 30);
  EXPECT_EQ(rings, 1);
  Step(30);
  EXPECT_EQ(UsedEffects(), 0);
}

TEST_F(EnemyTest, AFullEffectTableStillLetsTheEyeDie) {
  ENE_EYE* eye = SpawnObject<ENE_EYE>(kEyeTileX, kEyeTileY, 0);
  eye->life = 0;
  // The slots are only marked as taken, with no effect behind them. That is why the eye is updated
  // directly instead of through Step, and why the marks are removed before the world runs.
  for (EffectSlot& slot : EFFECT_SLOT) slot.used = 1;
  const uint32_t randomState = platform::crtRandState();
  eye->Update();
  EXPECT_EQ(eye->alive, 0);
  // The random sequence feeds everything drawn later, so an effect that finds no slot must leave
  // it where it was.
  EXPECT_EQ(platform::crtRandState(), randomState) << "skipped pieces draw no random values";
  for (EffectSlot& slot : EFFECT_SLOT) slot.used = 0;
  UpdateWorld();
  EXPECT_EQ(Objects(), 0);
}

TEST_F(EnemyTest, AFullTableSkipsAShotAndTheCycleGoesOn) {
  ENE_EYE* eye = SpawnObject<ENE_EYE>(kEyeTileX, kEyeTileY, 0);
  Filler* last = nullptr;
  while (Filler* f = SpawnObject<Filler>()) last = f;
  // The shot due in frame 120 finds no slot. The eye does not try again in the following frames
  // but waits for the next turn of its cycle.
  Step(120);
  EXPECT_EQ(test::CountObjects<ENE_EYE_SHOT>(), 0);
  EXPECT_EQ(objectSlotHint, 0u);
  // Frees a single slot, which the shot of frame 240 can then take.
  last->alive = 0;
  Step(120);
  EXPECT_EQ(test::CountObjects<ENE_EYE_SHOT>(), 1);
  EXPECT_EQ(eye->counter, 240);
}

TEST_F(EnemyTest, AShotBouncesOffTheFloorForEverAndBurstsOnAWall) {
  // Dropped 10 pixels above the floor, drifting right toward the wall of
  // column 20.
  ENE_EYE_SHOT* shot = SpawnObject<ENE_EYE_SHOT>(600.0f, kFloorTop - 20, 1.0f);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(sounds.starts(kSeShotFired), 1);
  int bounces = 0;
  float previous = shot->velocityY;
  // The bounce limit ends the loop for a shot that does not reach the wall; the check for bursting
  // after the loop then fails.
  while (!(shot->state & kStateBursting) && bounces < 100) {
    Step();
    // Falling in one frame and rising in the next is what counts as a bounce, so the speed of the
    // frame before is kept.
    if (previous > 0 && shot->velocityY < 0) {
      ++bounces;
      EXPECT_FLOAT_EQ(shot->velocityY, -5.5f) << "thrown up at 6, then a frame of gravity";
    }
    EXPECT_LE(shot->y, kFloorTop - 10);
    // Gravity adds 0.5 a frame, so a throw at 6 rises 6 * 6 / (2 * 0.5) = 36 pixels and is back
    // after 24 frames. The 190 pixels to the wall leave time for seven full bounces, and six are
    // asked for.
    EXPECT_GT(shot->y, kFloorTop - 10 - 40) << "a bounce at 6 rises 36 pixels";
    previous = shot->velocityY;
  }
  // 190 pixels to the wall at 1 a frame, a bounce every 24 frames or so.
  EXPECT_GE(bounces, 6);
  ASSERT_TRUE(shot->state & kStateBursting);
  EXPECT_NEAR(shot->x, 790, 1) << "pushed out of the wall";
  EXPECT_EQ(sounds.starts(kSeShotBurst), 0) << "it sounds on its first bursting update";
  Step();
  EXPECT_EQ(sounds.starts(kSeShotBurst), 1);
  // With the Step before it this is the 30th bursting update, and the shot is still in the table.
  Step(29);
  EXPECT_EQ(test::CountObjects<ENE_EYE_SHOT>(), 1);
  Step();
  EXPECT_EQ(Objects(), 0) << "removed 30 frames after its burst began";
}

TEST_F(EnemyTest, AShotBurstsOnACeilingAndOnThePlayer) {
  // Rising under the lone block; falling onto a floor would only bounce.
  ENE_EYE_SHOT* up = SpawnObject<ENE_EYE_SHOT>(kBlockColumn * 40 + 20.0f, kBlockRow * 40 + 60.0f, 0.0f);
  // The shot starts 20 pixels below the block, and with its half height of 10 that leaves a gap of
  // 10. One frame at 8 does not close it, so it bursts in the second frame and not the first.
  up->velocityY = -8;
  ENE_EYE_SHOT* atPlayer = SpawnObject<ENE_EYE_SHOT>(400.0f, kRowY, 0.0f);
  PutPlayerBody(400, kRowY);
  const int32_t life = gamePlayer.life;
  Step();
  EXPECT_TRUE(atPlayer->state & kStateBursting);
  EXPECT_EQ(gamePlayer.life, life - 20);
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, -8) << "the shot's knock-back";
  EXPECT_EQ(gamePlayer.invulnFrames, 60);
  EXPECT_FALSE(up->state & kStateBursting);
  Step();
  EXPECT_TRUE(up->state & kStateBursting);
}

TEST_F(EnemyTest, AShotFallingThroughAnOpenBottomEnds) {
  ENE_EYE_SHOT* shot = SpawnObject<ENE_EYE_SHOT>(kPitColumn * 40 + 20.0f, kRowY, 0.0f);
  ASSERT_NE(shot, nullptr);
  int frames = 0;
  // Ends when the table is empty, which here means when the shot has gone. The limit of 200 keeps
  // a shot that stays from hanging the test.
  while (Objects() > 0 && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_EQ(Objects(), 0);
  EXPECT_LT(frames, 60);
  EXPECT_EQ(sounds.starts(kSeShotBurst), 0) << "it leaves without a burst";
}

TEST_F(EnemyTest, TheFrozenEyeTakesOnlyAttacksAndNeverTheStamp) {
  ENE_EYE_STOP* stop = SpawnObject<ENE_EYE_STOP>(kEyeTileX, kEyeTileY, 1);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(nobra::SpritePool[stop->mainSprite].collisionWord, kWordStopFloor);
  EXPECT_EQ(nobra::SpritePool[stop->mainSprite].animTimer, 0);
  // Player and stamp both stand right on the frozen eye, so the three frames without effect come
  // from its choice of what to accept and not from distance.
  PutPlayerBody(stop->x, stop->y);
  TestAttack* stamp = SpawnObject<TestAttack>(kAttackStamp, 50, 10, stop->x, stop->y);
  const int32_t life = gamePlayer.life;
  Step(3);
  EXPECT_EQ(stop->life, 300);
  EXPECT_EQ(stop->flashFrames, 0);
  EXPECT_EQ(gamePlayer.life, life) << "it never hurts the player";
  EXPECT_EQ(stop->x, 500) << "nor moves";
  stamp->alive = 0;
  SpawnObject<TestAttack>(kAttackKnife, 50, 10, stop->x, stop->y);
  Step();
  // The knife counts threefold here as well: 50 takes 150 of the 300 life.
  EXPECT_EQ(stop->life, 150);
  EXPECT_EQ(stop->flashFrames, 30);
  EXPECT_TRUE(stop->state & kStateFlashing);
  EXPECT_LT(nobra::SpritePool[stop->mainSprite].scale.y, 0) << "mirrored as it faces left";
}

TEST_F(EnemyTest, ThePlayerStandsOnTheFrozenEye) {
  ENE_EYE_STOP* stop = SpawnObject<ENE_EYE_STOP>(kEyeTileX, kEyeTileY, 0);
  PlacePlayer(stop->x, stop->y - 80);
  // Runs the player's own update too, until his jump is ready again after the fall of less than 80
  // pixels. The frame limit ends the wait if he misses the eye.
  for (int i = 0; i < 60 && gamePlayer.jumpState != kJumpReady; ++i) StepWithPlayer();
  EXPECT_EQ(gamePlayer.jumpState, kJumpReady);
  EXPECT_EQ(gamePlayer.platformSlot, stop->tableSlot);
  // His feet must rest on the top of the eye's box, within a pixel. The platform slot checked
  // before it shows that the eye is what carries him.
  EXPECT_NEAR(gamePlayer.moveBox.y + gamePlayer.moveBox.halfHeight, stop->y - stop->halfHeight, 1);
  EXPECT_EQ(stop->life, 300);
}

}  // namespace
}  // namespace enemytest
