// The dark eye and its homing orb in the walled test room.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/contact_tests.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/dark_eye.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "objects/stage_sprites.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

constexpr float kRowY = 8 * 40 + 20;

// The player's picture, which the orb homes on, at a world point.
void PutPlayerPicture(float worldX, float worldY) {
  const RingPoint at = ProjectToRing(worldX, worldY);
  nobra::SpritePool[kPlayerPictureSprite].pos = {at.screenX, at.screenY, 0.5f};
}

TEST_F(EnemyTest, ADarkEyeFiresLevelTheWayItFacesEvery180Frames) {
  for (const uint8_t facingLeft : {0, 1}) {
    ENE_DARKEYE* eye = SpawnObject<ENE_DARKEYE>(12.0f, 8.0f, facingLeft);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(nobra::SpritePool[eye->mainSprite].defIndex, 255);
    Step(179);
    EXPECT_EQ(test::CountObjects<ENE_DARKEYE_SHOT>(), 0);
    Step();
    const auto shots = test::FindObjects<ENE_DARKEYE_SHOT>();
    ASSERT_EQ(shots.size(), 1u);
    // Along the ring the way the eye walks, give or take the orb's first
    // turn toward the player.
    // (It has turned at a wall on the way.)
    const bool left = eye->state & kStateFacingLeft;
    EXPECT_NE(left, facingLeft != 0);
    const float level = eye->x / RingRadius() + (left ? -kPi / 2 : kPi / 2);
    EXPECT_NEAR(AngleDelta(level, nobra::SpritePool[shots[0]->mainSprite].angle), 0, kPi / 60 + 1e-4)
        << "facing left: " << left;
    eye->alive = shots[0]->alive = 0;
    Step();
  }
}

TEST_F(EnemyTest, AnOrbTurnsByAFixedStepForItsFirst240FramesAndBurstsAt420) {
  // Fired level to the right with the player behind it.
  PutPlayerPicture(300, kRowY);
  ENE_DARKEYE_SHOT* orb = SpawnObject<ENE_DARKEYE_SHOT>(500.0f, kRowY, 500 / RingRadius() + kPi / 2);
  ASSERT_NE(orb, nullptr);
  EXPECT_NE(orb->haloSprite, 0u);
  EXPECT_NE(orb->lightSprite, 0u);
  // A second one inside the floor, with every light taken.
  for (int32_t i = kLightSpriteFirst; i < kLightSpriteEnd; ++i) nobra::SpritePool[i].active = 1;
  ENE_DARKEYE_SHOT* inFloor = SpawnObject<ENE_DARKEYE_SHOT>(500.0f, 10 * 40 + 20.0f, 0.0f);
  EXPECT_EQ(inFloor->lightSprite, 0u) << "no light, nothing else missing";
  EXPECT_NE(inFloor->haloSprite, 0u);
  for (int32_t i = kLightSpriteFirst; i < kLightSpriteEnd; ++i) nobra::SpritePool[i].active = 0;

  const nobra::Sprite& s = nobra::SpritePool[orb->mainSprite];
  float angle = s.angle;
  float turned = 0;
  int framesToFace = 0;
  for (int frame = 1; frame <= 420; ++frame) {
    Step();
    const float step = AngleDelta(angle, s.angle);
    angle = s.angle;
    if (frame <= 240) {
      EXPECT_NEAR(std::fabs(step), kPi / 60, 1e-4) << frame;
    } else {
      EXPECT_FLOAT_EQ(step, 0) << "straight on after 240 frames, frame " << frame;
    }
    turned += step;
    if (framesToFace == 0 && std::fabs(turned) >= kPi - 1e-3) framesToFace = frame;
    EXPECT_EQ(orb->state, 0) << frame;
    EXPECT_EQ(inFloor->state, 0) << "tiles never stop it, frame " << frame;
  }
  EXPECT_EQ(framesToFace, 60) << "a half turn takes 60 frames";
  Step();
  EXPECT_EQ(orb->state, kStateBursting) << "at its 420th count";
  Step(30);
  EXPECT_EQ(sounds.starts(kSeShotBurst), 2) << "an orb's burst sound is not guarded";
  EXPECT_EQ(test::CountObjects<ENE_DARKEYE_SHOT>(), 2);
  Step();
  EXPECT_EQ(test::CountObjects<ENE_DARKEYE_SHOT>(), 0) << "30 frames after the burst began";
}

}  // namespace
}  // namespace enemytest
