// Camera pans and holds, quake, look-down, the view matrix, poses and the
// picture on the ring.
#include <gtest/gtest.h>

#include <cmath>

#include "core/input/buttons.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "player/camera_view.h"
#include "player/player_effects.h"
#include "tests/player/player_fixture.h"

namespace playertest {
namespace {

// Covers the two uses of the target's third value: a positive count pans over that many frames and
// then lets go, a negative one holds the camera.
TEST_F(PlayerTest, PanAcrossTheSeamTakesTheShortWayAndEndsOnTheTarget) {
  Place(790, kFloorStandY);
  Settle();
  CAMERA_TARGET = {10, kFloorStandY, 4};
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    Step();
    xs.push_back(CAMERA_VIEW.cameraX);
  }
  // From 790 to 10 is 20 forward across the seam of the 800 wide ring or 780 back. The short way
  // over four frames makes 5 a frame: 795, 800, 805, 810. The camera's x is not wrapped during the
  // pan, so it may pass 800.
  EXPECT_NEAR(xs[0], 795, 1e-3);
  EXPECT_NEAR(xs[1], 800, 1e-3);
  EXPECT_NEAR(xs[3], 810, 1e-3);  // the target, once round the ring
  EXPECT_EQ(CAMERA_TARGET.panFrames, 0);
  Step();
  EXPECT_FLOAT_EQ(CAMERA_VIEW.cameraX, 790);  // following the player again

  // With -1 the camera must still be on the target after three frames, not back on the player at
  // 790.
  CAMERA_TARGET = {300, 100, -1};
  Run(3);
  EXPECT_FLOAT_EQ(CAMERA_VIEW.cameraX, 300);
  EXPECT_FLOAT_EQ(CAMERA_VIEW.cameraY, 100);
}

TEST_F(PlayerTest, QuakeAlternatesEveryTwoFramesAndCountsDown) {
  SCREEN_QUAKE = {4, 6};
  std::vector<float> q;
  for (int i = 0; i < 7; ++i) q.push_back(NextQuakeOffset());
  // The sign changes after each pair of calls, starting negative. The seventh call finds no frames
  // left and returns 0.
  EXPECT_EQ(q, (std::vector<float>{-4, -4, 4, 4, -4, -4, 0}));
  // The phase moves only while the screen shakes: six calls counted, the seventh did not.
  EXPECT_EQ(quakePhase, 6);

  SCREEN_QUAKE = {2, -1};  // endless
  for (int i = 0; i < 100; ++i) EXPECT_NE(NextQuakeOffset(), 0);
  // A negative count is never run down, so it stays -1 after a hundred calls.
  EXPECT_EQ(SCREEN_QUAKE.frames, -1);
}

TEST_F(PlayerTest, ViewMatrixShowsTheCameraPointAtTheShiftedScreenOffset) {
  Place(123, kFloorStandY);
  Settle();
  SCREEN_QUAKE = {3, 1};
  // Phase 2 begins the positive pair, so a strength of 3 shifts both axes by +3, from 320 and 260
  // to 323 and 263. The quake lasts one frame and is over before the zoom is measured.
  quakePhase = 2;
  Step();
  const RingPoint at = gameMap.ProjectToRing(p.x, p.y);
  const nobra::Vec3 screen = nobra::transformCoord({at.screenX, at.screenY, 0}, nobra::Graphics.viewMatrix);
  EXPECT_NEAR(screen.x, 323, 1e-2);
  EXPECT_NEAR(screen.y, 263, 1e-2);

  // Zoom 2 doubles sizes at the camera's height.
  CAMERA_VIEW.zoomX = CAMERA_VIEW.zoomY = 2;
  Step();
  const RingPoint side = gameMap.ProjectToRing(p.x + 10, p.y);
  const RingPoint centre = gameMap.ProjectToRing(p.x, p.y);
  const nobra::Vec3 a = nobra::transformCoord({centre.screenX, centre.screenY, 0}, nobra::Graphics.viewMatrix);
  const nobra::Vec3 b = nobra::transformCoord({side.screenX, side.screenY, 0}, nobra::Graphics.viewMatrix);
  // The distance between two transformed points drops the shift they share and leaves the scale:
  // 10 units apart become 20 pixels.
  EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 20, 0.1);
}

TEST_F(PlayerTest, LookDownLowersTheCameraLateAndAtMostNinetyPixels) {
  Place(400, kFloorStandY);
  Settle();
  std::vector<float> drop;
  for (int i = 0; i < 80; ++i) {
    const Frame f = Step(kButtonDown);
    drop.push_back(CAMERA_VIEW.cameraY - f.y);
  }
  // The counter starts at 3, then gains 1 a frame.
  EXPECT_FLOAT_EQ(drop[37], 0);  // counter 40
  // Past 40 the camera drops 3 pixels for each count: 41 gives 3, 69 gives 87, and 70 gives 90,
  // where the counter stops.
  EXPECT_FLOAT_EQ(drop[38], 3);
  EXPECT_FLOAT_EQ(drop[66], 87);
  EXPECT_FLOAT_EQ(drop[67], 90);
  EXPECT_FLOAT_EQ(drop[79], 90);
  EXPECT_EQ(p.lookDown, 70);
  // With the button released the counter falls by 2 a frame, so the camera eases back instead of
  // jumping: 68 leaves a drop of 3 * 28 = 84.
  Step();
  EXPECT_EQ(p.lookDown, 68);
  EXPECT_FLOAT_EQ(CAMERA_VIEW.cameraY - p.y, 84);
}

TEST_F(PlayerTest, TurningRoundMidWalkKeepsTheWalkingAnimation) {
  nobra::SpriteDefTable[102].frameTime = 7;
  Place(400, kFloorStandY);
  Settle();
  Step(kButtonRight);
  ASSERT_EQ(p.animState, kAnimWalk);
  nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  EXPECT_EQ(picture.defIndex, 102);
  picture.animTimer = 99;  // stands for an animation under way
  Step(kButtonLeft);
  // Turning may change only the mirroring; starting the walk again would lose the 99.
  EXPECT_EQ(picture.animTimer, 99);
  EXPECT_LT(picture.scale.x, 0);  // mirrored
  Step();
  EXPECT_EQ(picture.defIndex, 101);
}

TEST_F(PlayerTest, PoseTable) {
  struct Case {
    uint32_t flags;
    uint32_t previous;
    int32_t actionId;
    int32_t jumpState;
    int32_t animState;
    int32_t def;
  };
  // Most rows set two flags at once to fix which one wins, for example dashing over rising and
  // rising over falling. Action 6 has a pose of its own, while action 3 is packed into the upper
  // 16 bits. The last three rows have no flags: the state is standing in each, but the picture
  // depends on the previous flags and the jump state.
  const Case cases[] = {
      {kMoveHurtLanded | kMoveHurt, 0, 0, 0, kAnimHurtLanded, 123},
      {kMoveHurt | kMoveFalling, 0, 0, 0, kAnimHurt, 121},
      {kMoveAttacking | kMoveDashing, 0, 3, 0, kAnimAction + (3 << 16), 128},
      {kMoveAttacking, 0, 6, 0, kAnimLowSlash, 163},
      {kMoveDashing | kMoveRising, 0, 0, 0, kAnimDash, 161},
      {kMoveRising | kMoveFalling, 0, 0, 0, kAnimRise, 110},
      {kMoveFalling | kMoveSliding, 0, 0, 0, kAnimFall, 112},
      {kMoveSliding | kMoveCrouching, 0, 0, 0, kAnimSlide, 177},
      {kMoveCrouching | kMoveWalking, 0, 0, 0, kAnimCrouch, 118},
      {kMoveWalking, 0, 0, 0, kAnimWalk, 102},
      {0, kMoveCrouching, 0, -1, kAnimStand, 120},
      {0, kMoveWalking, 0, -1, kAnimStand, 115},
      {0, kMoveWalking, 0, 0, kAnimStand, 101},
  };
  Place(400, kFloorStandY);
  for (const Case& c : cases) {
    // No row expects definition 1 or state -1, so a row passes only if ChoosePose sets both
    // itself.
    nobra::SetSpriteDefAt(kPlayerPicture, 1);
    p.animState = -1;
    p.moveFlags = c.flags | kMoveNewPose;
    p.prevMoveFlags = c.previous;
    p.actionId = c.actionId;
    p.jumpState = c.jumpState;
    p.ChoosePose();
    EXPECT_EQ(p.animState, c.animState) << "flags " << c.flags;
    EXPECT_EQ(nobra::SpritePool[kPlayerPicture].defIndex, c.def) << "flags " << c.flags;
    // The request for a new pose is used up here, and the remaining flags become the history the
    // next call compares with.
    EXPECT_FALSE(p.moveFlags & kMoveNewPose);
    EXPECT_EQ(p.prevMoveFlags, p.moveFlags);
  }
}

TEST_F(PlayerTest, RunningActionAndCrouchAreNotRestarted) {
  Place(400, kFloorStandY);
  const int32_t slash = kAnimAction + (1 << 16);
  struct Case {
    int32_t animState;
    bool newPose;
    uint32_t flags;
    bool restarted;
  };
  // An attack already showing its own action is left running unless a new pose is asked for; from
  // another state it has to start. Walking is set in each row and must not disturb the attack or
  // the crouch.
  const Case cases[] = {
      {slash, false, kMoveAttacking | kMoveWalking, false},
      {slash, true, kMoveAttacking | kMoveWalking, true},
      {kAnimStand, false, kMoveAttacking | kMoveWalking, true},
      {kAnimCrouch, false, kMoveCrouching | kMoveWalking, false},
  };
  for (const Case& c : cases) {
    nobra::SetSpriteDefAt(kPlayerPicture, 1);
    p.animState = c.animState;
    p.actionId = 1;
    p.prevMoveFlags = kMoveAttacking;
    p.moveFlags = c.flags | (c.newPose ? kMoveNewPose : 0);
    // The crouch counts as carried on only with crouching in the history too, so this row replaces
    // the attack set above.
    if (c.flags == (kMoveCrouching | kMoveWalking)) p.prevMoveFlags = kMoveCrouching;
    p.ChoosePose();
    // Definition 1 serves as a marker: if it is still there, ChoosePose left the picture alone.
    EXPECT_EQ(nobra::SpritePool[kPlayerPicture].defIndex != 1, c.restarted) << "state " << c.animState;
  }
}

TEST_F(PlayerTest, KeptPictureFollowsThePlayerButKeepsItsAngleAndMirror) {
  Place(400, kFloorStandY);
  Settle();
  Step(kButtonLeft);
  nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  const float angle = picture.angle;
  const nobra::Vec2 scale = picture.scale;
  // The picture faces left at this point, so holding right would normally turn it round. Only its
  // position may change now.
  p.scriptedInput = kScriptedKeepPicture;
  Run(5, kButtonRight);
  EXPECT_FLOAT_EQ(picture.angle, angle);
  EXPECT_FLOAT_EQ(picture.scale.x, scale.x);
  const RingPoint at = gameMap.ProjectToRing(p.x, p.y);
  EXPECT_FLOAT_EQ(picture.pos.x, at.screenX);
  EXPECT_FLOAT_EQ(picture.pos.y, at.screenY);
}

// The wing turned by +pi/4 is the mirrored one; both turn back toward
// upright, so the angle and the spin have opposite signs.
TEST_F(PlayerTest, WingsMirrorTheRightTurnedOneAndTurnTowardUpright) {
  SpawnWings();
  int found = 0;
  for (int32_t i = 100; i < nobra::kSpriteCount; ++i) {
    const nobra::Sprite& s = nobra::SpritePool[static_cast<size_t>(i)];
    if (!s.active || s.defIndex != 185) continue;
    ++found;
    const bool mirrored = s.scale.x < 0;
    EXPECT_NEAR(std::fabs(s.angle), kPi / 4, 1e-6f);
    EXPECT_EQ(mirrored, s.angle > 0) << "angle " << s.angle;
    // A wing at +pi/4 needs a negative spin and one at -pi/4 a positive one, so the product is
    // below zero for both.
    EXPECT_LT(s.angle * s.spin, 0) << "turns toward upright";
    // The growth must have the sign of the scale; otherwise a mirrored wing would shrink through
    // zero and flip over.
    EXPECT_EQ(s.scaleDelta.x < 0, mirrored) << "grows without flipping";
  }
  // Without this count the test would also pass if the loop found no wings at all.
  EXPECT_EQ(found, 2);
}

}  // namespace
}  // namespace playertest
