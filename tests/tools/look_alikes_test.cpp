// The data check refuses a map where the player cannot tell from the picture
// which cells hold him: two cells drawn alike, one of which lets him fall.
#include "tools/roomcheck/look_alikes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/old_map.h"
#include "tools/makedata/inspect.h"
#include "tools/makedata/room_map_file.h"
#include "tools/makedata/room_text.h"

namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += "\n  " + l;
  return text;
}

// A strip of five cells over a floor, the first two in the look under test.
MapFileRecord Strip(const char* legend) {
  const std::string text = std::string("columns 5\nrows 2\nchipset 3\n") + legend + "map\nAB.=-\n=====\n";
  std::string why;
  const auto map = makedata::ParseRoomText(text, &why);
  EXPECT_TRUE(map) << why;
  return map ? makedata::ToMapFileRecord(*map) : MapFileRecord{};
}

TEST(LookAlikes, RefusesACellThatHoldsHimDrawnLikeOneThatDoesNot) {
  struct Case {
    const char* what;
    const char* legend;
    const char* fault;  // empty: none
  };
  const Case cases[] = {
      {"a walkway and a ledge of one back chip", "legend A back=13 type=14\nlegend B back=13\n",
       "cells drawn alike (back chip 13, no front chip): (0, 0) holds him (type 14), (1, 0) lets him fall (type 0)"},
      {"a floor's chip on a cell that stops nothing", "legend A front=12 type=1\nlegend B front=12\n",
       "(no back chip, front chip 12): (0, 0) and 6 more hold him (type 1), (1, 0) lets him fall (type 0)"},
      {"crumbling chips hold him until they break", "legend A front=23 type=11\nlegend B front=23 type=2\n",
       "(0, 0) holds him (type 11), (1, 0) lets him fall (type 2)"},
      {"a floor drawn as nothing, beside the open cell", "legend A type=14\nlegend B back=41\n",
       "(no back chip, no front chip): (0, 0) holds him (type 14), (2, 0) lets him fall (type 0)"},
      {"one chip in front and behind, shaded apart", "legend A front=13 type=14\nlegend B back=13\n", ""},
      {"one picture on cells that all hold him", "legend A front=12 type=1\nlegend B front=12 type=14\n", ""},
      {"one picture on cells that all let him fall", "legend A front=14 type=6\nlegend B front=14 type=25\n", ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = roomcheck::LookAlikeFaults(Strip(c.legend));
    if (*c.fault == '\0') {
      EXPECT_TRUE(faults.empty()) << c.what << ":" << Lines(faults);
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << c.what << ":" << Lines(faults);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
  }
}

// Room 313 as it stood: its walkway (row 11) and the ledge the swordsman's
// remains stand on (row 9) were one dim strip. The check names both.
TEST(LookAlikes, TheCheckRefusedRoom313sWalkwayDrawnLikeItsLedge) {
  const std::optional<MapFileRecord> map = roomtest::OldMap(313, "look_alike");
  ASSERT_TRUE(map);
  // Named for no room, the map meets this rule alone.
  std::string message;
  EXPECT_FALSE(makedata::CheckFile("old313.maq", makedata::CompileRoomMap(313, makedata::ToRoomMap(*map)), message));
  EXPECT_NE(message.find("; where he cannot tell a floor from a fall:\n  cells drawn alike (back chip 13, no front "
                         "chip): (2, 11) and 22 more hold him (type 14), (21, 9) and 3 more let him fall (type 0)"),
            std::string::npos)
      << message;
}

}  // namespace
