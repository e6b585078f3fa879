// The rule every way into a room is held to, and the survey that finds the
// ways in: every door, warp and save point row of every built room is made in
// some state it tries. `morvetalna-data check` holds the data set's maps to
// the rule (tests/tools).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/headless_platform.h"
#include "tests/support/map_fixture.h"
#include "tests/support/survey_cache.h"
#include "tools/roomcheck/room_arrivals.h"

namespace {

using roomcheck::Arrival;
using roomcheck::ArrivalFault;

TEST(RoomArrivals, TellsWhereThePlayerCannotStand) {
  // Columns wrap: column -1 is column 5.
  const MapFileRecord map = maptest::RoomFromRows({
      "......",
      "#....#",
      "...#..",
      "#-..C#",
      "......",
      "###...",
  });
  const struct {
    Tile tile;
    const char* fault;  // a word of the fault; empty: he stands
  } cases[] = {
      {{0, 2}, ""},
      {{1, 2}, ""},  // a platform holds him
      {{4, 2}, ""},  // so does a crumbling floor, until it goes
      {{3, 1}, ""},
      {{2, 2}, "no floor"},
      {{2, 0}, "no floor"},
      {{3, 2}, "solid"},
      {{1.5, 2}, ""},  // one cell of ground under half of him is enough
      {{2.5, 2}, "solid"},
      {{-0.5, 2}, ""},  // between the last column and the first
      {{-0.5, 1}, "solid"},
      {{6, 2}, ""},  // the ring wraps: column 6 is column 0
      {{0, 5}, "outside"},
      {{0, -1}, "outside"},
      // On a half row his feet are inside a cell: he drops onto the next,
      // or falls on to the first floor further down; not out of the map.
      {{2, 3.5}, ""},
      {{2, 0.5}, ""},
      {{3, 3.5}, "no floor under him in row 5 or below"},
      {{0, 2.5}, "solid"},
  };
  for (const auto& c : cases) {
    const std::string fault = ArrivalFault(map, c.tile);
    SCOPED_TRACE(testing::Message() << "(" << c.tile.x << ", " << c.tile.y << "): " << fault);
    if (*c.fault == '\0') {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos);
    }
  }
  // A floor object one tile wide with its top on row 3, under (2, 2): it
  // holds him there and nowhere higher.
  const roomcheck::Ground floor{80, 120, 120};
  EXPECT_EQ(ArrivalFault(map, {2, 2}, {&floor, 1}), "");
  EXPECT_NE(ArrivalFault(map, {2, 1}, {&floor, 1}), "");

  // A warp that keeps his x puts him anywhere within half a tile of its
  // column: he stands on (4, 2), but half a tile left he is in the wall (3, 2).
  Arrival keepsX{"warp", 100, {4, 0}, 100, {4, 2}, true};
  EXPECT_NE(ArrivalFault(map, keepsX).find("at (3.5, 2): solid"), std::string::npos) << ArrivalFault(map, keepsX);
  keepsX.tile = {1, 2};
  EXPECT_EQ(ArrivalFault(map, keepsX), "");
}

TEST(RoomArrivals, TheSurveyMakesEveryDoorWarpAndSavePointRowOfEveryBuiltRoom) {
  test::HeadlessPlatform platform;
  const roomcheck::ArrivalSurvey survey = roomcheck::SurveyArrivals(maptest::BuiltMapFolder());
  for (const std::string& row : survey.rowsNeverMade) ADD_FAILURE() << row << ": made in none of the states tried";
  EXPECT_GT(survey.arrivals.size(), 100u) << "the survey found hardly any way into a room";

  // The reach-rule cases share this survey through a file: it must come back exactly, and a damaged one not at all.
  const std::string text = maptest::SurveyText(survey);
  const std::optional<roomcheck::ArrivalSurvey> back = maptest::SurveyFromText(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(maptest::SurveyText(*back), text);
  EXPECT_EQ(back->arrivals, survey.arrivals);
  EXPECT_EQ(back->floorsOnArrival, survey.floorsOnArrival);
  EXPECT_FALSE(maptest::SurveyFromText(text.substr(0, text.size() / 2)).has_value());
  EXPECT_FALSE(maptest::SurveyFromText(text.substr(0, text.size() - 4)).has_value());
}

}  // namespace
