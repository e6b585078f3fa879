// The timed gates that keep a room's far side, passed with keys alone: the
// switch struck from the side he stands on, the gates reached while they
// stand open, and (where the kept side has no door of its own) the way back
// the same way from the other side of the switch's wall.
#include <gtest/gtest.h>

#include <ostream>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "tests/journey/journey_fixture.h"

namespace {

struct GateJourney {
  const char* name;
  const char* script;
  int room;         // where it ends
  int pickup = -1;  // a pickup it takes on the far side
};

void PrintTo(const GateJourney& g, std::ostream* os) { *os << g.name; }

class PastTimedGates : public ::testing::TestWithParam<GateJourney> {};

TEST_P(PastTimedGates, TheSwitchIsStruckAndTheGatesPassedInTime) {
  const GateJourney& g = GetParam();
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, g.script);
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_EQ(SaveData.roomId, g.room);
  if (g.pickup >= 0) {
    EXPECT_EQ(SaveData.byte(kSaveBytePickupTaken + g.pickup), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Journeys, PastTimedGates,
    ::testing::Values(
        // Room 309: from the door, through the row of gates, down the shaft to
        // the VOID WING, and back by the switch's other side.
        GateJourney{"Room309TheVoidWingAndBack",
                    "archive 0 309 43 43\nload\nstrike 3 33\ntake 24\nstrike 3 33\nwalk door 308\n", 308, 24},
        // Room 308: from the door from room 310 in the upper ring down to the
        // door to room 307.
        GateJourney{"Room308FromTheUpperRingToRoom307", "archive 0 308 0 11\nload\nstrike 28 9\nwalk door 307\n", 307},
        // Room 401: from the cellar of the door from room 408 up its shaft to
        // the switch and through the trapdoor into the hub.
        GateJourney{"Room401FromTheCellarIntoTheHub", "archive 0 401 48 43\nload\nstrike 53 20\nwalk door 404\n", 404}),
    [](const ::testing::TestParamInfo<GateJourney>& info) { return std::string(info.param.name); });

}  // namespace
