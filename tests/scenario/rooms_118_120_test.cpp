// Rooms 118 and 119 in the running program: through room 106's door the
// eye king waits in room 118 with the way on to room 500 shut; landing on
// room 500's other door the second eye king waits, holding the room's floor
// wall; after its fall the segment's talk comes as soon as the player
// stands; a block of its lower floor closing over him holds him not; and room
// 119's warps carry him within the room unless the warp switch is on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "bosses/eye_king2/eye_king2.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/room_change.h"
#include "guardians/eye_king/eye_king.h"
#include "objects/obj_door.h"
#include "objects/obj_floor.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int kDikRight = 0xCD;
constexpr int kDikUp = 0xC8;

float TileCentre(float t) { return t * 40 + 20; }
float LandingY(float t) { return t * 40 + 6; }

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class Rooms118To120 : public ::testing::Test {
 protected:
  void enter(int32_t room, int32_t tileX, int32_t tileY, std::initializer_list<int> setBytes = {}) {
    ASSERT_TRUE(program.start());
    program.enterNewGame(room, tileX, tileY);
    for (int b : setBytes) SaveData.byte(b) = 1;
    ASSERT_TRUE(program.stepThroughEntry());
    ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == kJumpReady; }, 60));
  }
  test::InputScript holdFromNow(int frames, int dik) const {
    test::InputScript script;
    script.hold(program.framesRun(), frames, dik);
    return script;
  }
  // The doors at room 118's three door tiles, in door order, and their
  // open states.
  static std::array<OBJ_DOOR*, 3> Room118Doors() {
    std::array<OBJ_DOOR*, 3> doors{};
    const float tiles[3][2] = {{0, 11}, {28, 11}, {0, 23}};
    for (OBJ_DOOR* d : test::FindObjects<OBJ_DOOR>())
      for (size_t i = 0; i < 3; ++i)
        if (d->x == TileCentre(tiles[i][0]) && d->y == TileCentre(tiles[i][1])) doors[i] = d;
    return doors;
  }
  static void ExpectDoorFields(const FightFrame& fight, const std::array<OBJ_DOOR*, 3>& doors,
                               std::array<int32_t, 3> states) {
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      ASSERT_NE(doors[i], nullptr);
      EXPECT_EQ(fight.doorObjects[i].get(), doors[i]);
      EXPECT_EQ(doors[i]->state, states[i]);
    }
    EXPECT_FALSE(fight.doorObjects[3]);
  }

  test::GameProgram program;
};

TEST_F(Rooms118To120, ThroughRoom106sDoorTheEyeKingWaitsAndShutsTheWayBackWhenWoken) {
  enter(106, 39, 19);
  ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer > 0; }, 3, holdFromNow(3, kDikUp)));
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 118; }, kRoomChangeFrames + 1));
  EXPECT_FLOAT_EQ(gamePlayer.x, TileCentre(0));
  EXPECT_NEAR(gamePlayer.y, LandingY(11), 12);

  ASSERT_EQ(test::CountObjects<EYE_KING>(), 1);
  EXPECT_EQ(test::CountObjects<BOSS_EYEKING2>(), 0);
  EYE_KING* king = test::FindObjects<EYE_KING>()[0];
  const std::array<OBJ_DOOR*, 3> doors = Room118Doors();
  ExpectDoorFields(*king, doors, {1, 0, 1});

  // Around the ring to the left: to the right the floor has a gap.
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == kJumpReady; }, 60));
  ASSERT_TRUE(program.stepUntil([&] { return king->counter != 0; }, 400, holdFromNow(400, kDikLeft)));
  program.setAutoCloseTalks(true);
  ASSERT_TRUE(program.stepUntil([&] { return king->fightPhase == 1; }, 400));
  ExpectDoorFields(*king, doors, {0, 0, 0});
}

TEST_F(Rooms118To120, OnRoom500sUpperDoorTheSecondEyeKingWaitsEvenWithTheFirstNeverBeaten) {
  enter(118, 0, 23);
  ASSERT_EQ(test::CountObjects<BOSS_EYEKING2>(), 1);
  EXPECT_EQ(test::CountObjects<EYE_KING>(), 0);
  BOSS_EYEKING2* boss = test::FindObjects<BOSS_EYEKING2>()[0];
  const std::array<OBJ_DOOR*, 3> doors = Room118Doors();
  ExpectDoorFields(*boss, doors, {1, 0, 1});
  const std::vector<OBJ_FLOORWALL*> walls = test::FindObjects<OBJ_FLOORWALL>();
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(boss->floorWall.get(), walls[0]);
  EXPECT_EQ(walls[0]->velocityY, 0) << "standing still until the fall";

  ASSERT_TRUE(program.stepUntil([&] { return boss->counter != 0; }, 400, holdFromNow(400, kDikLeft)));
  program.setAutoCloseTalks(true);
  ASSERT_TRUE(program.stepUntil([&] { return boss->state == kEyeStateFighting; }, 400));
  ExpectDoorFields(*boss, doors, {0, 0, 0});
}

TEST_F(Rooms118To120, AfterTheSecondFallTheSegmentsTalkBeginsAsSoonAsThePlayerStandsOnlyOnce) {
  enter(118, 20, 11, {kSaveByteEyeKing2Beaten, kSaveBytePickupTaken + 35});
  EXPECT_EQ(test::CountObjects<EYE_KING>() + test::CountObjects<BOSS_EYEKING2>(), 0);
  const std::vector<OBJ_FLOORWALL*> walls = test::FindObjects<OBJ_FLOORWALL>();
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0]->velocityY, -2) << "the wall moves from the start";
  const float wallY = walls[0]->y;

  // No wait once he stands.
  ASSERT_TRUE(program.stepUntil([&] { return !program.talks().empty(); }, 1));
  EXPECT_TRUE(EndsWith(program.talks()[0].script, "/w5.sty")) << program.talks()[0].script;
  EXPECT_NE(SaveData.byte(kSaveByteStoryShownBits) & kStoryShownRoom118, 0);

  program.setAutoCloseTalks(true);
  ASSERT_TRUE(
      program.stepUntil([] { return gamePlayer.scriptedInput == 0 && STORY_TEXT.talkState == kTalkIdle; }, 300));
  const float x = gamePlayer.x;
  program.stepFrames(20, holdFromNow(20, kDikRight));
  EXPECT_GT(gamePlayer.x, x + 20) << "he walks again";
  EXPECT_EQ(program.talks().size(), 1u);
  EXPECT_LT(walls[0]->y, wallY) << "the wall rose";
}

// Room 118's lower floor is blocks a blow opens over a hall as tall as he
// stands. Standing on any of them, a crouched slash opens the block under
// him and he drops through it into the hall; crouched there until it closes
// over him, he is not held: he stands up and walks on either way. Over the
// floor's ends by its gaps and in its middle.
class Room118LowerFloor : public Rooms118To120, public ::testing::WithParamInterface<int> {
 protected:
  static MAP_CHIP& Chip(int column, int row) {
    return gameMap.frontChips[static_cast<size_t>(gameMap.grid[static_cast<size_t>(column * kMapMaxRows + row)])];
  }
  // Keys from now: DOWN held for `frames`, ATTACK pressed once he crouches.
  test::InputScript crouchedSlash(int frames) const {
    test::InputScript script;
    script.hold(program.framesRun(), frames, test::kDikDown);
    script.hold(program.framesRun() + 6, 1, test::kDikAttack);
    return script;
  }
};

TEST_P(Room118LowerFloor, ABlockBrokenUnderHimClosesOverTheHallWithoutHoldingHim) {
  const int column = GetParam();
  enter(118, column, 20, {kSaveByteEyeKing2Beaten});
  const MAP_CHIP& block = Chip(column, 21);
  ASSERT_EQ(gamePlayer.y, 21 * 40 - 34) << "not on the floor";
  // His middle, his feet on the hall's floor.
  constexpr float kInTheHall = 24 * 40 - 34;
  ASSERT_TRUE(
      program.stepUntil([] { return gamePlayer.y == kInTheHall && gamePlayer.jumpState <= 0; }, 60, crouchedSlash(60)))
      << "fell to y " << gamePlayer.y;
  EXPECT_GT(block.timer, 0) << "the block he fell through stands open";
  ASSERT_TRUE(program.stepUntil([&] { return block.timer == 0; }, 240, holdFromNow(240, test::kDikDown)));
  EXPECT_EQ(block.flags & CHIP_PLAYER, CHIP_PLAYER) << "closed";
  program.stepFrames(2);
  EXPECT_EQ(gamePlayer.lowCeiling, 0);
  EXPECT_NE(gamePlayer.animState, kAnimCrouch) << "he does not stand up";
  for (const int side : {kDikRight, kDikLeft}) {
    const float from = gamePlayer.x;
    program.stepFrames(20, holdFromNow(20, side));
    EXPECT_GE(std::fabs(gameMap.WrapDeltaX(from, gamePlayer.x)), 60) << "held";
    EXPECT_EQ(gamePlayer.y, kInTheHall);
  }
}

INSTANTIATE_TEST_SUITE_P(Room118, Room118LowerFloor, ::testing::Values(3, 18, 22, 30));

class Room119Warps : public Rooms118To120, public ::testing::WithParamInterface<bool> {};

TEST_P(Room119Warps, TheLowerWarpReentersTheRoomAt16_15UnlessTheWarpSwitchIsOn) {
  const bool switchOn = GetParam();
  enter(119, 22, 32, switchOn ? std::initializer_list<int>{kSaveByteWarpSwitchOn} : std::initializer_list<int>{});
  const bool warped = program.stepUntil([] { return ROOM_CHANGE.timer > 0; }, 120, holdFromNow(120, kDikRight));
  EXPECT_EQ(warped, !switchOn);
  if (switchOn) {
    EXPECT_GT(gamePlayer.x, TileCentre(26)) << "walked through it";
    return;
  }
  EXPECT_EQ(ROOM_CHANGE.room, 119);
  ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer <= 0; }, kRoomChangeFrames + 1));
  EXPECT_EQ(SaveData.roomId, 119);
  EXPECT_NEAR(gamePlayer.x, TileCentre(16), 12);
  EXPECT_NEAR(gamePlayer.y, LandingY(15), 12);
  EXPECT_EQ(test::CountObjectsByClass()["OBJ_WARP"], 2);
}

INSTANTIATE_TEST_SUITE_P(WarpSwitchOffOrOn, Room119Warps, ::testing::Bool());

}  // namespace
