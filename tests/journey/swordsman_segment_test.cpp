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
#include <vector>

#include "bosses/eternal2/eternal2.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "objects/item_pickups.h"
#include "tests/journey/journey_fixture.h"
#include "tests/support/object_probe.h"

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
  bool segmentSeen = false;
  float segmentX = 0, segmentY = 0;
  const auto fallThere = [&] {
    for (BOSS_ETERNAL2* boss : test::FindObjects<BOSS_ETERNAL2>())
      if (boss->fightPhase == BOSS_ETERNAL2::kDying) {
        boss->x = p.x;
        boss->y = p.y;
      }
    if (!segmentSeen)
      for (ITEM_SEGMENT* segment : test::FindObjects<ITEM_SEGMENT>())
        if (segment->pickupIndex == kSegment) {
          segmentSeen = true;
          segmentX = segment->x;
          segmentY = segment->y;
        }
  };
  const test::JourneyOutcome outcome =
      test::PlayJourney(program, "archive 0 313 26 10\nload\nwin BOSS_ETERNAL2\ntake 36\n", fallThere);
  ASSERT_TRUE(segmentSeen) << outcome.error;
  EXPECT_FLOAT_EQ(segmentX, p.x);
  EXPECT_FLOAT_EQ(segmentY, p.y);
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
