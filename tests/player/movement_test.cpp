// Walking, the jump state machine, dashes, the slide, low ceilings, the
// scripted input and the ring's seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "engine/graphics.h"
#include "player/camera_view.h"
#include "player/dash_directions.h"
#include "player/player_sounds.h"
#include "tests/player/player_fixture.h"

namespace playertest {
namespace {

constexpr uint32_t kJump = kButtonJump;
constexpr uint32_t kDash = kButtonDash;

// Y grows downward, so rise stores y - f.y and an upward move is positive. Eleven frames at 11
// pixels give 121, then gravity takes one pixel off the speed each frame: 10, 9, 8. The jump state
// counts the full-speed frames and stays at 11 while the rise slows, although 14 frames were run.
TEST_F(PlayerTest, HeldJumpRisesElevenPixelsForElevenFramesThenSlows) {
  Place(400, kFloorStandY);
  Settle();
  ASSERT_FLOAT_EQ(p.y, kFloorStandY);

  float y = p.y;
  std::vector<float> rise;
  for (const Frame& f : Run(14, kJump)) {
    rise.push_back(y - f.y);
    y = f.y;
  }
  const std::vector<float> expected{11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 10, 9, 8};
  EXPECT_EQ(rise, expected);
  EXPECT_EQ(p.jumpState, 11);
}

// The same held jump would keep 11 pixels a frame up to its eleventh frame. Letting go after three
// must leave the counted rise in the very next frame, with no remaining full-speed frame.
TEST_F(PlayerTest, ReleasingJumpEndsTheRiseAtOnce) {
  Place(400, kFloorStandY);
  Settle();
  Run(3, kJump);
  const float y = p.y;
  const Frame f = Step();
  EXPECT_EQ(f.jumpState, kJumpAirborne);
  EXPECT_FLOAT_EQ(y - f.y, 10);  // the speed of -11 plus one frame of gravity
}

TEST_F(PlayerTest, LandingWithJumpHeldDoesNotJumpAgainUntilPressedAnew) {
  Place(400, kFloorStandY);
  Settle();
  // Sixty frames outlast the whole flight. He rises 121 pixels at full speed and 55 more while
  // slowing, and the fall back takes about twenty frames, so the last frames show him standing
  // with JUMP still down.
  std::vector<Frame> frames = Run(60, kJump);
  // Up and down again, with a single landing sound.
  EXPECT_FLOAT_EQ(frames.back().y, kFloorStandY);
  EXPECT_EQ(frames.back().jumpState, kJumpLandedHeld);
  EXPECT_EQ(Count(frames, kSePlayerLand), 1);

  // Ten more frames of the press fall out of the history: still held, nothing.
  for (const Frame& f : Run(10, kJump)) EXPECT_FLOAT_EQ(f.y, kFloorStandY);

  // A single frame without JUMP is enough to go from landed-held to ready. The press after it must
  // lift him in its own first frame.
  Step();  // released
  EXPECT_EQ(p.jumpState, kJumpReady);
  EXPECT_LT(Step(kJump).y, kFloorStandY);
}

// Released at y 85, he still rises 55 pixels to 30 and then falls 1, 2, 3 and so on, so the loop
// stops at y 150 with 56 pixels to go. The landing comes about four frames into the new press,
// while that press is still within the ten-frame history, which is why it counts as a fresh jump
// here and not in the test above.
TEST_F(PlayerTest, JumpPressedJustBeforeLandingJumpsAgainAtOnce) {
  Place(400, kFloorStandY);
  Settle();
  Run(11, kJump);
  // Fall with JUMP released, then press it again a few frames before landing.
  while (p.y < kFloorStandY - 60) Step();
  std::vector<int32_t> states;
  for (const Frame& f : Run(14, kJump)) states.push_back(f.jumpState);
  // -1 on landing, 0 the frame after, then the jump's rising frames.
  auto landed = std::find(states.begin(), states.end(), kJumpLandedHeld);
  ASSERT_NE(landed, states.end());
  // Guards the two reads after the landing, which would run past the end if he landed in the last
  // frames of the run.
  ASSERT_LT(landed + 2, states.end());
  EXPECT_EQ(*(landed + 1), kJumpReady);
  EXPECT_EQ(*(landed + 2), 1);
}

// The steps build on each other: 400 to 405, back to 400, then no move. With both keys down the
// walking flag must be off too, not just the distance zero.
TEST_F(PlayerTest, WalkingMovesFivePixelsAndOppositeKeysStand) {
  Place(400, kFloorStandY);
  Settle();
  EXPECT_FLOAT_EQ(Step(kButtonRight).x, 405);
  EXPECT_FLOAT_EQ(Step(kButtonLeft).x, 400);
  EXPECT_TRUE(p.moveFlags & kMoveFacingLeft);
  EXPECT_FLOAT_EQ(Step(kButtonLeft | kButtonRight).x, 400);
  EXPECT_FALSE(p.moveFlags & kMoveWalking);
}

// The ring is 20 columns of 40 pixels, 800 in all, and x stays in 0 to below 800. Six steps of 5
// from 790 make 820, which wraps to 20; from 10 leftward they make -20, which wraps to 780. On the
// crossing from 795 to 0 a plain difference would give -795, so lastMoveX has to hold the signed
// short step of 5.
TEST_F(PlayerTest, WalkingAcrossTheSeamTakesTheShortWayAndTheCameraFollows) {
  struct Case {
    float from;
    uint32_t button;
    float step;
    float to;
  };
  for (const Case& c : {Case{790, kButtonRight, 5, 20}, Case{10, kButtonLeft, -5, 780}}) {
    SCOPED_TRACE(c.from);
    Place(c.from, kFloorStandY);
    Settle();
    nobra::Matrix previous = nobra::Graphics.viewMatrix;
    for (int i = 0; i < 6; ++i) {
      const Frame f = Step(c.button);
      EXPECT_GE(f.x, 0);
      EXPECT_LT(f.x, 800);
      EXPECT_FLOAT_EQ(p.lastMoveX, c.step) << "frame " << i;
      // The view turns by one step's angle, never by a whole turn's worth.
      for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 2; ++col) EXPECT_NEAR(nobra::Graphics.viewMatrix.m[r][col], previous.m[r][col], 0.05f);
      previous = nobra::Graphics.viewMatrix;
    }
    EXPECT_FLOAT_EQ(p.x, c.to);
    EXPECT_FLOAT_EQ(CAMERA_VIEW.cameraX, c.to);
  }
}

// A word with kScriptedButtons set replaces the real buttons even when it names none, which is how
// input is locked. Only a word of 0 gives control back, so LEFT is ignored twice and moves him in
// the last step.
TEST_F(PlayerTest, ScriptedInputReplacesTheButtons) {
  Place(400, kFloorStandY);
  Settle();
  p.scriptedInput = kScriptedButtons | kButtonRight;
  EXPECT_FLOAT_EQ(Step(kButtonLeft).x, 405);
  // The whole word counts as newly pressed in every frame.
  EXPECT_EQ(p.pressedHistory[(p.historyIndex + 9) % 10], kScriptedButtons | kButtonRight);

  p.scriptedInput = kScriptedButtons;  // input locked
  EXPECT_FLOAT_EQ(Step(kButtonLeft | kJump).x, 405);
  EXPECT_FLOAT_EQ(p.y, kFloorStandY);

  p.scriptedInput = 0;
  EXPECT_FLOAT_EQ(Step(kButtonLeft).x, 400);
}

TEST_F(PlayerTest, ThreeDashesPerAirtimeEachNeedingDashHeldAnew) {
  SaveData.byte(kSaveByteEquipDash1) = 1;
  SaveData.byte(kSaveByteEquipDash2) = 1;
  SaveData.byte(kSaveByteEquipDash3) = 1;
  Place(200, kFloorStandY);
  Settle();
  // The full rise puts him 121 pixels up, high enough that the 16 frames of the four attempts
  // cannot end on the floor. A landing in between would reset dashesUsed and hide the limit.
  Run(11, kJump);
  int dashes = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const float x = p.x;
    const std::vector<Frame> frames = Run(3, kDash | kButtonRight);
    dashes += Count(frames, kSePlayerDash);
    // Three dash frames of 10 pixels make 30. The fourth attempt is left out because it must not
    // start a dash; the sound count below covers it.
    if (attempt < 3) {
      EXPECT_FLOAT_EQ(frames.back().x - x, 30) << "dash " << attempt;
    }
    Step();  // released
  }
  EXPECT_EQ(dashes, 3);
  EXPECT_EQ(p.dashesUsed, 3);
  EXPECT_EQ(p.dashFrame, 100);

  // Landing re-arms the dashes.
  for (int i = 0; i < 100 && p.jumpState != kJumpReady; ++i) Step();
  EXPECT_EQ(p.dashesUsed, 0);
  EXPECT_EQ(p.dashFrame, 0);
  EXPECT_EQ(Count(Run(1, kDash | kButtonRight), kSePlayerDash), 1);
}

// The direction is taken in the first frame only; DASH alone keeps the dash going afterwards.
// Index 11 is the twelfth frame, at 200 + 120 = 320, and holding DASH past it neither moves him
// nor starts a second dash.
TEST_F(PlayerTest, DashLastsTwelveFramesWhileHeld) {
  SaveData.byte(kSaveByteEquipDash1) = 1;
  Place(200, kFloorStandY);
  Settle();
  std::vector<Frame> frames = Run(1, kDash | kButtonRight);
  for (const Frame& f : Run(15, kDash)) frames.push_back(f);
  EXPECT_FLOAT_EQ(frames[11].x, 200 + 12 * 10);
  EXPECT_FLOAT_EQ(frames[15].x, frames[14].x);  // held on: the dash is over
  EXPECT_FALSE(p.moveFlags & kMoveDashing);
  EXPECT_EQ(Count(frames, kSePlayerDash), 1);
}

TEST_F(PlayerTest, DashDirectionsOnTheGroundAndInTheAir) {
  SaveData.byte(kSaveByteEquipDash1) = 1;
  struct Case {
    uint32_t keys;
    bool airborne;
    int32_t dir;
  };
  // Direction 0 means that no dash starts. DOWN refuses the dash on the ground, with or without a
  // side key, but aims it downward in the air. LEFT and RIGHT together with UP resolve to the
  // right.
  const Case cases[] = {
      {kButtonRight, false, 2},
      {kButtonLeft | kButtonUp | kButtonRight, false, 2},
      {kButtonDown, false, 0},
      {kButtonDown | kButtonLeft, false, 0},
      {kButtonDown | kButtonRight, false, 0},
      {kButtonDown, true, 8},
      {kButtonDown | kButtonLeft, true, 7},
      {kButtonUp | kButtonLeft, true, 5},
  };
  for (const Case& c : cases) {
    Place(200, kFloorStandY);
    Settle();
    if (c.airborne) Run(4, kJump);
    Step(kDash | c.keys);
    EXPECT_EQ(p.dashDir, c.dir) << "keys " << c.keys << (c.airborne ? " in the air" : " on the ground");
    EXPECT_EQ((p.moveFlags & kMoveDashing) != 0, c.dir != 0);
  }
}

TEST_F(PlayerTest, SlideNeedsTheBootsAndRunsTwentyFrames) {
  Place(100, kFloorStandY);
  Settle();
  Step(kButtonDown);
  ASSERT_EQ(p.animState, kAnimCrouch);
  // Without BOOST SLIPPERS JUMP in the crouch does nothing.
  const Frame none = Step(kButtonDown | kJump);
  EXPECT_FLOAT_EQ(none.x, 100);
  EXPECT_FLOAT_EQ(none.y, kFloorStandY);

  SaveData.byte(kSaveByteEquipSlide) = 1;
  // A frame without JUMP comes first, so that the run below begins with a new press and not with
  // the one the crouch ignored.
  Step(kButtonDown);
  const std::vector<Frame> frames = Run(24, kButtonDown | kJump);
  EXPECT_EQ(Count(frames, kSePlayerSlide), 1);
  // The first frame still shows the crouch, which holds the player; then
  // 12 a frame down to 1 as the slide runs out.
  EXPECT_FLOAT_EQ(frames[0].x, 100);
  EXPECT_FLOAT_EQ(frames[1].x, 112);
  // Nineteen moving frames: eight of 12 pixels make 96, then 11 down to 1 add 66, so the slide
  // ends at 262. Together with the still first frame that is twenty.
  EXPECT_FLOAT_EQ(frames[19].x, 100 + 12 * 8 + (11 * 12) / 2);
  EXPECT_FLOAT_EQ(frames[23].x, frames[19].x);
  EXPECT_FALSE(p.moveFlags & kMoveSliding);
  for (const Frame& f : frames) EXPECT_FLOAT_EQ(f.y, kFloorStandY);
}

// The free row is 40 pixels high. The standing box of 68 does not fit, the crouched one of 2 x 19
// = 38 does. There is no Settle, so the very first step has to find the ceiling and turn down the
// dash pressed in that frame.
TEST_F(PlayerTest, LowCeilingForcesACrouchAndRefusesTheDash) {
  RoomRows rows = FlatRoom();
  rows[4] = std::string(20, '#');  // one free row above the floor
  LoadRoom(rows);
  SaveData.byte(kSaveByteEquipDash1) = 1;
  Place(400, kFloorStandY);
  const Frame f = Step(kDash | kButtonRight);
  EXPECT_EQ(p.lowCeiling, 1);
  EXPECT_TRUE(p.moveFlags & kMoveCrouching);
  EXPECT_EQ(p.animState, kAnimCrouch);
  EXPECT_FLOAT_EQ(p.moveBox.halfHeight, 19);
  EXPECT_EQ(p.dashDir, 0);
  EXPECT_TRUE(f.sounds.empty());
  EXPECT_FLOAT_EQ(f.y, kFloorStandY);
}

TEST_F(PlayerTest, WallsStopTheWalkFromEitherSide) {
  RoomRows rows = FlatRoom();
  // Column 12 spans x 480 to 520, and rows 4 and 5 cover the full height of the standing box. He
  // stops with his half width of 10 against either side; unhindered, ten steps would carry him 50
  // pixels, well into the wall.
  rows[5][12] = '#';
  rows[4][12] = '#';
  LoadRoom(rows);
  Place(460, kFloorStandY);
  Settle();
  Run(10, kButtonRight);
  EXPECT_FLOAT_EQ(p.x, 480 - 10);
  Place(540, kFloorStandY);
  Settle();
  Run(10, kButtonLeft);
  EXPECT_FLOAT_EQ(p.x, 520 + 10);
}

// A slow fall is capped at 3 pixels a frame. The hover equipment needs JUMP held and fails during
// the time stop, while Morvetalna works during the time stop without JUMP. An ordinary fall passes
// 3 pixels within the eight frames, and starting from y 0 he does not reach the floor in that
// time.
TEST_F(PlayerTest, SlowFallByEquipment) {
  struct Case {
    int equipment;
    bool timeStop;
    bool jumpHeld;
    bool slow;
  };
  const Case cases[] = {
      {kSaveByteEquipHover, false, true, true},
      {kSaveByteEquipHover, false, false, false},
      {kSaveByteEquipHover, true, true, false},
      {kSaveByteEquipMorvetalna, true, false, true},
      {0, false, true, false},
  };
  for (const Case& c : cases) {
    // Each case starts from new-game data, or the equipment of the case before would still be
    // worn.
    ClearSaveData(SaveData);
    InitNewGameData(SaveData);
    if (c.equipment) SaveData.byte(c.equipment) = 1;
    SaveData.byte(kSaveByteTimeStop) = c.timeStop ? 1 : 0;
    Place(400, 0);
    Step();  // falling, and shown falling
    float y = p.y;
    float fastest = 0;
    for (const Frame& f : Run(8, c.jumpHeld ? kJump : 0)) {
      fastest = std::max(fastest, f.y - y);
      y = f.y;
    }
    EXPECT_EQ(fastest == 3, c.slow) << "equipment " << c.equipment << " fastest " << fastest;
  }
}

// Standing, the top of his box is at 172, which leaves 52 pixels below the ceiling. Four frames of
// 11 use 44 and a fifth would go through it. From then on the state grows by two, 4 to 6 to 8, so
// a blocked rise runs out sooner.
TEST_F(PlayerTest, CeilingBumpUsesUpRisingFrames) {
  RoomRows rows = FlatRoom();
  rows[2] = std::string(20, '#');  // ceiling bottom at y 120
  LoadRoom(rows);
  Place(400, kFloorStandY);
  Settle();
  std::vector<int32_t> states;
  for (const Frame& f : Run(12, kJump)) {
    EXPECT_GE(f.y - 34, 120);
    states.push_back(f.jumpState);
  }
  // 4 free rising frames, then each frame under the ceiling counts twice.
  EXPECT_EQ(states[3], 4);
  EXPECT_EQ(states[4], 6);
  EXPECT_EQ(states[5], 8);
}

// A fall speeds up by a pixel a frame to 17 and keeps that speed.
TEST_F(PlayerTest, AFallSpeedsUpToSeventeenPixelsAFrame) {
  // Sixty open rows are 2400 pixels deep, so in 25 frames at no more than 17 he meets neither a
  // floor nor the bottom of the map.
  LoadRoom(RoomRows(60, std::string(20, '.')));
  Place(400, 100);
  Step();
  float y = p.y;
  std::vector<float> drops;
  for (const Frame& f : Run(24)) {
    drops.push_back(f.y - y);
    y = f.y;
  }
  for (size_t i = 1; i < drops.size(); ++i) EXPECT_EQ(drops[i], std::min(drops[i - 1] + 1, 17.0f)) << i;
  EXPECT_EQ(drops.back(), 17);
}

TEST_F(PlayerTest, FallingIsCappedAtTheLowestY) {
  LoadRoom(RoomRows(8, std::string(20, '.')));
  Place(400, 9990);
  Run(5);
  EXPECT_FLOAT_EQ(p.y, 10000);
}

// A hole through the floor down to the last row: he is lost the frame his box
// leaves the map below, not before.
TEST_F(PlayerTest, FallingOutBelowTheLastRowLosesAllLife) {
  RoomRows rows = FlatRoom();
  // The hole covers columns 9 to 11, x 360 to 480, so the box around x 420 falls through without
  // touching an edge.
  rows[6].replace(9, 3, "...");
  rows[7].replace(9, 3, "...");
  LoadRoom(rows);
  Place(420, kFloorStandY);
  ASSERT_GT(p.life, 0);
  const float bottom = 8 * 40;
  bool lost = false;
  for (int frame = 0; frame < 40 && !lost; ++frame) {
    const Frame f = Step();
    // Comparing the two conditions in every frame catches a loss that comes too early as well as
    // one that comes too late. The map ends at 320, so life must go in the first frame with y at
    // 354 or more.
    EXPECT_EQ(p.life == 0, f.y - 34 >= bottom) << "frame " << frame << ", y " << f.y;
    lost = p.life == 0;
  }
  EXPECT_TRUE(lost);
}

TEST_F(PlayerTest, OnlyABoxWhollyBelowTheLastRowIsLost) {
  struct Case {
    const char* name;
    float x, y;
    uint32_t held;
    bool finalFlight;
  };
  // The last row is the only floor.
  RoomRows lastRowFloor(8, std::string(20, '.'));
  lastRowFloor[7] = std::string(20, '#');
  const float onLastRow = 7 * 40 - 34;
  // Each case comes close to the rule without meeting it: far outside the map but above it,
  // crossing from x 0 to the other end while standing on the last row, and truly below the map but
  // with the final fight at stage 2, which lifts the rule.
  const Case cases[] = {
      {"falling from high above row 0", 400, -3000, 0, false},
      {"walking along the last row across the ring's seam", 30, onLastRow, kButtonLeft, false},
      {"flying below the map in the final battle", 400, 8 * 40 + 200, kButtonDown, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRoom(lastRowFloor);
    Place(c.x, c.y);
    SaveData.byte(kSaveByteFinalFightStage) = c.finalFlight ? 2 : 0;
    const int32_t life = p.life;
    for (int frame = 0; frame < 30; ++frame) {
      const Frame f = Step(c.held);
      ASSERT_EQ(p.life, life) << "frame " << frame << ", y " << f.y;
    }
  }
}

}  // namespace
}  // namespace playertest
