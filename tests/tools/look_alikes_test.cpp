// The data check refuses a map where the player cannot tell from the picture
// which cells hold him: two cells drawn alike, one of which lets him fall;
// or a block a blow opens drawn without a front chip, whose fading is all
// that shows it stand open and close again.
#include "tools/roomcheck/look_alikes.h"

#include <gtest/gtest.h>

#include <span>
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

// A look under test and the one fault a rule finds in its strip.
struct Case {
  const char* what;
  const char* legend;
  const char* fault;  // empty: none
};

void ExpectFaults(std::vector<std::string> (*rule)(const MapFileRecord&), std::span<const Case> cases) {
  for (const Case& c : cases) {
    const std::vector<std::string> faults = rule(Strip(c.legend));
    if (*c.fault == '\0') {
      EXPECT_TRUE(faults.empty()) << c.what << ":" << Lines(faults);
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << c.what << ":" << Lines(faults);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
  }
}

TEST(LookAlikes, RefusesACellThatHoldsHimDrawnLikeOneThatDoesNot) {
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
  ExpectFaults(roomcheck::LookAlikeFaults, cases);
}

// A room's map as it stood before a rule, refused by the data check with
// the fault given. Named for no room, the map meets the look rules alone.
void ExpectRefused(int room, const char* folder, const std::string& fault) {
  const std::optional<MapFileRecord> map = roomtest::OldMap(room, folder);
  ASSERT_TRUE(map);
  std::string message;
  EXPECT_FALSE(makedata::CheckFile("old" + std::to_string(room) + ".maq",
                                   makedata::CompileRoomMap(room, makedata::ToRoomMap(*map)), message));
  EXPECT_NE(message.find(fault), std::string::npos) << message;
}

// Room 313 as it stood: its walkway (row 11) and the ledge the swordsman's
// remains stand on (row 9) were one dim strip. The check names both.
TEST(LookAlikes, TheCheckRefusedRoom313sWalkwayDrawnLikeItsLedge) {
  ExpectRefused(313, "look_alike",
                "; where he cannot tell a floor from a fall:\n  cells drawn alike (back chip 13, no front chip): (2, "
                "11) and 22 more hold him (type 14), (21, 9) and 3 more let him fall (type 0)");
}

// Every breakable type (3, 7, 22 and 23) must have a front chip; what lies
// behind it does not matter.
TEST(LookAlikes, RefusesABlockABlowOpensDrawnWithoutAFrontChip) {
  const Case cases[] = {
      {"behind the fight alone", "legend A back=41 type=23\nlegend B front=21 type=3\n",
       "blocks a blow opens drawn without a front chip (back chip 41, type 23): (0, 0)"},
      {"drawn by nothing", "legend A type=3\nlegend B front=21 type=22\n", "(no back chip, type 3): (0, 0)"},
      {"a damage block a blow opens", "legend A back=22 type=7\nlegend B back=22 type=7\n",
       "(back chip 22, type 7): (0, 0) and 1 more"},
      {"in front, over a back chip", "legend A back=41 front=21 type=23\nlegend B front=21 type=7\n", ""},
      {"a back chip on blocks that do not open", "legend A back=41 type=14\nlegend B back=42 type=1\n", ""},
  };
  ExpectFaults(roomcheck::UnseenOpeningFaults, cases);
}

// Room 118 as it stood: its ledges and steps, a block a blow opens drawn in
// the back layer behind the second eye king, looked closed while open.
TEST(LookAlikes, TheCheckRefusedRoom118sLedgesDrawnBehindTheFight) {
  ExpectRefused(
      118, "front_drawn",
      "; where he cannot see a block stand open:\n  blocks a blow opens drawn without a front chip (back chip "
      "68, type 23): (3, 20) and 14 more");
}

}  // namespace
