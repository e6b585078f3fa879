// Room 118's second eye king leaves segment 35 where it dies, anywhere
// between its resting height and the player's in the hall under the lower
// floor, round the whole ring, so in its sinking toward its laser's height
// (the floor's foot) it may die in a block of the floor and leave the
// segment in its rock, or just under it, where his head stops him short of
// its touch from the hall. Here the fight is won and it dies at such places
// (the one liberty: where it dies; the way to the segment is the player's
// own, the runner's `take` planning his walks, jumps and blows with keys).
// Over the edge of a column, the jump that takes it rises from under it, his
// box within the column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "bosses/eye_king2/eye_king2.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "player/my_status.h"
#include "tests/journey/journey_fixture.h"
#include "tests/journey/reward_fall.h"
#include "tools/roomcheck/reach.h"

namespace {

constexpr int kSegment = 35;

struct FallPlace {
  const char* name;
  float x;
  float y;
  bool jumpFromUnder = false;  // taken rising from under it, his box within its column
};

void PrintTo(const FallPlace& p, std::ostream* os) { *os << p.name; }

class SecondEyeKingDiesAt : public ::testing::TestWithParam<FallPlace> {};

TEST_P(SecondEyeKingDiesAt, ItsSegmentIsTakenThere) {
  const FallPlace& p = GetParam();
  test::GameProgram program;
  test::RewardFall<BOSS_EYEKING2> fall(kSegment, kEyeKing2Dying, p.x, p.y);
  float takenFromX = -1;
  const auto dieThere = [&] {
    if (takenFromX < 0 && SaveData.byte(kSaveBytePickupTaken + kSegment) == 1) takenFromX = gamePlayer.x;
    fall();
  };
  const test::JourneyOutcome outcome =
      test::PlayJourney(program, "archive 0 118 20 23\nload\nwin BOSS_EYEKING2\ntake 35\n", dieThere);
  ASSERT_TRUE(fall.seen) << outcome.error;
  EXPECT_FLOAT_EQ(fall.seenX, p.x);
  EXPECT_FLOAT_EQ(fall.seenY, p.y);
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_EQ(SaveData.byte(kSaveBytePickupTaken + kSegment), 1);
  if (p.jumpFromUnder) {
    const float column = std::floor(p.x / 40) * 40;
    const float under = std::clamp(p.x, column + roomcheck::kReachHalfWidth, column + 40 - roomcheck::kReachHalfWidth);
    EXPECT_NEAR(takenFromX, under, roomcheck::kReachWalkSpeed / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Room118, SecondEyeKingDiesAt,
                         ::testing::Values(
                             // At its laser's height, 38 pixels into the block (27, 21): broken
                             // from on top, and he drops through it.
                             FallPlace{"InAFloorBlocksRock", 1107, 878},
                             // 4 pixels under the foot of the block (9, 21), over the hall.
                             FallPlace{"JustUnderTheFloor", 372, 883.97f},
                             // Sunk toward him in the hall, at the middle of a column.
                             FallPlace{"InTheHall", 820, 905},
                             // In the floor's gap of columns 19-21, at the height of its blocks:
                             // from the hall under it.
                             FallPlace{"InAGapOfTheFloor", 780, 860},
                             // 4 pixels into the top of the block (16, 21): touched crouching on it.
                             FallPlace{"SunkInABlocksTop", 660, 844},
                             // At its resting height, a jump over the floor.
                             FallPlace{"AtItsRestingHeight", 1300, 640},
                             // Half a pixel into column 14, 24 pixels over his middle at the top
                             // of a jump from the floor of row 21.
                             FallPlace{"OverAColumnsEdge", 560.5f, 606, true}),
                         [](const ::testing::TestParamInfo<FallPlace>& info) { return std::string(info.param.name); });

}  // namespace
