// Room 313's second swordsman leaves segment 36 where he falls, anywhere in
// the band he drifts in. Where room 313 once had a ledge (row 9, x 840-1000,
// solid), a fall low in the band left the segment in its rock, and no move of
// the player's reached it. Here the fight is won and he falls at such a
// place, the foot of his band over those columns (the one liberty: where he
// falls; the player's way to the segment is his own, the runner's `take`
// planning his walks and jumps with keys).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bosses/eternal2/eternal2.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "tests/journey/journey_fixture.h"
#include "tests/journey/reward_fall.h"

namespace {

constexpr int kSegment = 36;

struct FallPlace {
  const char* name;
  float x;
  float y;
};

void PrintTo(const FallPlace& p, std::ostream* os) { *os << p.name; }

class SecondSwordsmanFallsAt : public ::testing::TestWithParam<FallPlace> {};

TEST_P(SecondSwordsmanFallsAt, HisSegmentIsTakenThere) {
  const FallPlace& p = GetParam();
  test::GameProgram program;
  test::RewardFall<BOSS_ETERNAL2> fall(kSegment, BOSS_ETERNAL2::kDying, p.x, p.y);
  const test::JourneyOutcome outcome =
      test::PlayJourney(program, "archive 0 313 26 10\nload\nwin BOSS_ETERNAL2\ntake 36\n", [&] { fall(); });
  ASSERT_TRUE(fall.seen) << outcome.error;
  EXPECT_FLOAT_EQ(fall.seenX, p.x);
  EXPECT_FLOAT_EQ(fall.seenY, p.y);
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_EQ(SaveData.byte(kSaveBytePickupTaken + kSegment), 1);
}

INSTANTIATE_TEST_SUITE_P(Room313, SecondSwordsmanFallsAt,
                         ::testing::Values(FallPlace{"LowestOverTheOldLedgesLeftEnd", 850, BOSS_ETERNAL2::kLowest},
                                           FallPlace{"LowestOverTheOldLedgesMiddle", 920, BOSS_ETERNAL2::kLowest},
                                           FallPlace{"LowestOverTheOldLedgesRightEnd", 990, BOSS_ETERNAL2::kLowest},
                                           // Where seeds 6, 8, 9 and 43 left it, 12 to 40 pixels
                                           // into the old ledge's top.
                                           FallPlace{"InTheOldLedgesRow", 920, BOSS_ETERNAL2::kDriftBottom}),
                         [](const ::testing::TestParamInfo<FallPlace>& info) { return std::string(info.param.name); });

}  // namespace
