// Rooms 301-310 of stage 3 built with the recording factory: what each
// makes in each of its states and in which order, room 302's guardian with
// the candles, gates and door it is handed, room 303's board handed on by
// its slot. Where the doors lead: rooms_311_321_test.cpp, for the whole stage.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/obj_table.h"
#include "guardians/genntou/genntou.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::Made;
using roomtest::RoomBuild;

// Both are indexes into the save bytes, not values; a test lists them in the second argument of
// Build, next to sums such as kSaveBytePickupTaken + 40.
constexpr int kStopped = kSaveByteTimeStop;
constexpr int kBeaten = kSaveByteGenntouBeaten;

class Rooms301To310 : public RoomBuild {
 protected:
  // Keeps the first two recorded values, tile x and y, of each object of the class in the order
  // they were made. Use it just for classes whose maker takes at least two values, since the
  // indexes are not checked.
  std::vector<std::vector<double>> TilesOf(const std::string& cls) const {
    std::vector<std::vector<double>> tiles;
    for (const Made* m : MadeOf(cls)) tiles.push_back({m->values[0], m->values[1]});
    return tiles;
  }
};

TEST_F(Rooms301To310, EachRoomMakesItsObjectsInEachState) {
  // A row holds name, room, save bytes, total and counts per class. The total is the sum of the
  // counts: for 302 in the fight 2 + 2 + 1 + 2 + 12 + 3 + 1 = 23, so an object added to a room
  // changes both. The row with the segment taken lists no counts and relies on its total, 24 less
  // the segment. Stopped time outranks the fallen guardian: with both bytes set, room 302 has
  // neither switch, gates nor segment.
  const roomtest::RoomState states[] = {
      {"301",
       301,
       {},
       31,
       {{"OBJ_DOOR", 3},
        {"ENE_EYE", 1},
        {"ENE_EPITAPH", 3},
        {"ENE_PAK", 1},
        {"ENE_DOPPEL", 2},
        {"OBJ_FIREWALL", 11},
        {"OBJ_SWITCH", 2},
        {"OBJ_GATE", 5},
        {"ENE_ELELINER", 1},
        {"OBJ_SAVE", 1},
        {"ITEM_RECOVER", 1}}},
      {"302 in the fight",
       302,
       {},
       23,
       {{"OBJ_DOOR", 2},
        {"ENE_DOPPEL", 2},
        {"EYE_TANK", 1},
        {"ENE_EPITAPH", 2},
        {"ENE_GENNTOU_CANDLE", 12},
        {"OBJ_GATE", 3},
        {"ENE_GENNTOU", 1}}},
      {"302 after the fight",
       302,
       {kBeaten},
       24,
       {{"OBJ_DOOR", 2},
        {"ENE_DOPPEL", 2},
        {"EYE_TANK", 1},
        {"ENE_EPITAPH", 2},
        {"ENE_GENNTOU_CANDLE", 12},
        {"OBJ_SWITCH", 1},
        {"OBJ_GATE", 3},
        {"ITEM_SEGMENT", 1}}},
      {"302 after the fight, segment taken", 302, {kBeaten, kSaveBytePickupTaken + 40}, 23, {}},
      {"302 in stopped time",
       302,
       {kStopped, kBeaten},
       19,
       {{"OBJ_DOOR", 2},
        {"ENE_DOPPEL_STOP", 2},
        {"EYE_TANK_STOP", 1},
        {"ENE_EPITAPH_STOP", 2},
        {"ENE_GENNTOU_CANDLE", 12}}},
      {"303 with segment 45 waiting",
       303,
       {},
       10,
       {{"OBJ_DOOR", 3},
        {"OBJ_LIFEGAME", 1},
        {"ENE_LIFEGAME", 1},
        {"ITEM_SEGMENT", 1},
        {"OBJ_SAVE", 1},
        {"OBJ_ZONDECURSOR", 3}}},
      {"303 with it taken",
       303,
       {kSaveBytePickupTaken + 45},
       7,
       {{"OBJ_DOOR", 3}, {"OBJ_SAVE", 1}, {"OBJ_ZONDECURSOR", 3}}},
      {"303 stopped, pickup 43 taken",
       303,
       {kStopped, kSaveBytePickupTaken + 43},
       8,
       {{"OBJ_DOOR", 3}, {"OBJ_LIFEGAME", 1}, {"ENE_LIFEGAME2", 1}, {"OBJ_ZONDECURSOR", 3}}},
      {"303 stopped", 303, {kStopped, kSaveBytePickupTaken + 45}, 6, {{"OBJ_DOOR", 3}, {"OBJ_ZONDECURSOR", 3}}},
      {"304", 304, {}, 5, {{"OBJ_DOOR", 2}, {"OBJ_WARPSWITCH", 1}, {"OBJ_ZONDECURSOR", 2}}},
      {"305",
       305,
       {},
       17,
       {{"OBJ_DASHSEAL", 1}, {"OBJ_DOOR", 1}, {"OBJ_SWITCH", 12}, {"OBJ_CANDLE", 2}, {"ITEM_LIFE", 1}}},
      {"306",
       306,
       {},
       30,
       {{"OBJ_DOOR", 1}, {"OBJ_FIREWALL", 24}, {"OBJ_SWITCH", 3}, {"OBJ_CANDLE", 1}, {"ITEM_SEIN", 1}}},
      {"307",
       307,
       {},
       64,
       {{"OBJ_DARKZONE", 1},
        {"OBJ_DOOR", 5},
        {"ENE_SNOW", 2},
        {"OBJ_ELEWALL", 1},
        {"OBJ_CANDLE", 43},
        {"ITEM_SEIN", 1},
        {"OBJ_ZONDECURSOR", 11}}},
      {"308",
       308,
       {},
       40,
       {{"OBJ_DARKZONE", 1},
        {"OBJ_DOOR", 3},
        {"ENE_SNOW", 2},
        {"ENE_DARKEYE", 2},
        {"EYE_TANK", 2},
        {"ENE_SHADOW", 3},
        {"OBJ_SWITCH", 2},
        {"OBJ_GATE", 3},
        {"OBJ_CANDLE", 4},
        {"OBJ_SAVE", 1},
        {"OBJ_ZONDECURSOR", 17}}},
      {"309",
       309,
       {},
       77,
       {{"OBJ_DARKZONE", 1},
        {"OBJ_DASHSEAL", 1},
        {"OBJ_DOOR", 1},
        {"EYE_TANK", 6},
        {"ENE_LASERLINER", 2},
        {"OBJ_SWITCH", 37},
        {"OBJ_GATE", 15},
        {"OBJ_SWITCH2_CTR", 1},
        {"OBJ_SWITCH2", 6},
        {"OBJ_GATE2", 6},
        {"ITEM_HOVER", 1}}},
      {"310",
       310,
       {},
       54,
       {{"OBJ_DARKZONE", 1},
        {"OBJ_DOOR", 6},
        {"ENE_SNOW", 3},
        {"ENE_DARKEYE", 3},
        {"EYE_TANK", 1},
        {"ENE_SHADOW", 3},
        {"ENE_ELELINER", 1},
        {"OBJ_SAVE", 1},
        {"OBJ_ELEWALL", 1},
        {"OBJ_FLOORWALL", 4},
        {"OBJ_CANDLE", 18},
        {"OBJ_ZONDECURSOR", 12}}},
  };
  ExpectStates(states);
}

// The lantern gets its twelve candles (ring order from the top, each beam
// aimed pi + k pi / 6 as the lantern itself computes it), then the three
// gates of column 36, then its shut door; a gate's field stays empty when
// that gate was not made.
TEST_F(Rooms301To310, Room302HandsTheLanternItsCandlesGatesAndDoor) {
  Build(302);
  const std::vector<const Made*> candles = MadeOf("ENE_GENNTOU_CANDLE");
  // Stops the test on a wrong count, because the loop below uses k to index kGenntouCandleTiles as
  // well.
  ASSERT_EQ(candles.size(), 12u);
  for (size_t k = 0; k < candles.size(); ++k) {
    const GenntouCandleTile t = kGenntouCandleTiles[k];
    // The angle is compared exactly, as a double, so the room has to arrive at the very value
    // GenntouBeamAngle returns; for k = 3 that is pi + 3 pi / 6, or 1.5 pi.
    EXPECT_EQ(candles[k]->values, (std::vector<double>{t.tileX, t.tileY, GenntouBeamAngle(static_cast<int32_t>(k))}))
        << k;
  }
  // A link names the class that holds it, the tile x of the object handed over and the number of
  // the field it went into. Fields 0-11 are the candles, 12-14 the gates and 15 the door.
  roomtest::LinkList expected;
  // The 0 is a placeholder; the next loop overwrites it with the candle's own field number.
  for (const GenntouCandleTile& t : kGenntouCandleTiles) expected.emplace_back("ENE_GENNTOU", t.tileX, 0);
  for (int k = 0; k < 12; ++k) std::get<2>(expected[static_cast<size_t>(k)]) = k;
  for (int g = 0; g < 3; ++g) expected.emplace_back("ENE_GENNTOU", 36, 12 + g);
  expected.emplace_back("ENE_GENNTOU", 18, 15);
  EXPECT_EQ(Links(), expected);
  for (const Made* gate : MadeOf("OBJ_GATE")) EXPECT_TRUE(gate->switchList.empty()) << "no switch until the fall";
  EXPECT_EQ(DoorsOpen(), (std::vector<double>{1, 0}));
  // The guardian comes last because the candles, gates and door it is handed must exist before it.
  EXPECT_EQ(factory.made.back().cls, "ENE_GENNTOU");

  // Calls 18-20 are the gates.
  factory.refuse = {19};
  // Calls count from 0, so the refused 19 is the middle gate, whose field would be 13.
  Build(302);
  std::vector<int32_t> fields;
  for (const auto& l : Links()) fields.push_back(std::get<2>(l));
  // 13 is missing while 14 and 15 stay put: the later gate and the door do not move up to fill the
  // gap.
  EXPECT_EQ(fields, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15}));
}

// After the fight the room builds what the fall left: the open door, the
// timed switch as the single switch of each gate, and the segment.
TEST_F(Rooms301To310, Room302AfterTheFightAndInStoppedTime) {
  Build(302, {kBeaten});
  EXPECT_TRUE(Links().empty());
  EXPECT_EQ(DoorsOpen(), (std::vector<double>{1, 1}));
  const std::vector<const Made*> switches = MadeOf("OBJ_SWITCH");
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0]->values, (std::vector<double>{18, 20, 720, 6}));
  // The switch's position in factory.made serves as its call number, which is how a gate's
  // switchList refers to it; -1 closes the list.
  const int switchCall = static_cast<int>(switches[0] - factory.made.data());
  for (const Made* gate : MadeOf("OBJ_GATE")) EXPECT_EQ(gate->switchList, (std::vector<int>{switchCall, -1}));
  // The third value, 40, is the pickup number, the same one that the "segment taken" state adds to
  // kSaveBytePickupTaken.
  EXPECT_EQ(MadeOf("ITEM_SEGMENT")[0]->values, (std::vector<double>{18, 11, 40, 1}));

  // The beaten byte is left unset here, yet no guardian is linked and the second door stands open:
  // stopped time alone decides it.
  Build(302, {kStopped});
  EXPECT_TRUE(Links().empty());
  EXPECT_EQ(DoorsOpen(), (std::vector<double>{0, 1})) << "the way back to room 301 shut";
  EXPECT_EQ(TilesOf("ENE_DOPPEL_STOP"), (std::vector<std::vector<double>>{{41, 7}, {41, 23}}));
  EXPECT_EQ(TilesOf("EYE_TANK_STOP"), (std::vector<std::vector<double>>{{41, 15}}));
  EXPECT_EQ(TilesOf("ENE_EPITAPH_STOP"), (std::vector<std::vector<double>>{{41, 11}, {41, 19}}));
}

TEST_F(Rooms301To310, Room303HandsEachFigureTheSlotOfItsBoard) {
  const struct {
    std::vector<int> setBytes;
    const char* figure;
    std::vector<double> at;
    // One entry per door in the order made, 1 for open and 0 for shut.
    std::vector<double> doorsOpen;
  } cases[] = {
      {{}, "ENE_LIFEGAME", {56, 14}, {1, 1, 1}},
      {{kStopped, kSaveBytePickupTaken + 43}, "ENE_LIFEGAME2", {25, 12}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figure);
    Build(303, c.setBytes);
    const std::vector<const Made*> boards = MadeOf("OBJ_LIFEGAME");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0]->values, (std::vector<double>{0, 7}));
    std::vector<double> at = c.at;
    // The board's slot is known only once the room is built, so it is added here as the third
    // value the figure should have received.
    at.push_back(boards[0]->slot);
    EXPECT_EQ(MadeOf(c.figure).at(0)->values, at);
    EXPECT_EQ(DoorsOpen(), c.doorsOpen);
  }
}

// The figures' maker looks their board up by slot: nothing that is not a
// board there, -1 or out of range, makes a figure.
TEST_F(Rooms301To310, AFigureWithoutItsBoardIsNotMade) {
  // Slot 5 gets an object that exists but is no board, so the maker must check what kind of object
  // it finds and not just that the slot is filled.
  OBJ_TABLE[5] = new OBJ_STATUS(0);
  for (double slot : {-1.0, 5.0, 7.0, 2000.0}) {
    SCOPED_TRACE(slot);
    MakeCall call;
    call.values = {56, 14, slot};
    call.count = 3;
    // The makers are called directly, without the recording factory, so their own check of the
    // slot is what runs.
    EXPECT_EQ(place::ENE_LIFEGAME.make(call), nullptr);
    EXPECT_EQ(place::ENE_LIFEGAME2.make(call), nullptr);
  }
}

TEST_F(Rooms301To310, TheDashSealsCoverTheirRectanglesAndTheGatesTakeTheirSwitches) {
  Build(305);
  EXPECT_EQ(factory.made.front().cls, "OBJ_DASHSEAL");
  EXPECT_EQ(factory.made.front().values, (std::vector<double>{0, 3, 30, 26}));
  // Room 302's timed switch has 720 in this place.
  for (const Made* s : MadeOf("OBJ_SWITCH")) EXPECT_EQ(s->values[2], 0) << "a strike lights nothing";

  Build(309);
  EXPECT_EQ(MadeOf("OBJ_DASHSEAL").at(0)->values, (std::vector<double>{1, 8, 18, 9}));
  const std::vector<const Made*> gates = MadeOf("OBJ_GATE");
  ASSERT_EQ(gates.size(), 15u);
  // Of the room's 37 switches the first one made works the whole barrier: 15 gates side by side on
  // row 22, from column 21 to 21 + 14 = 35.
  const int barrierSwitch = static_cast<int>(MadeOf("OBJ_SWITCH")[0] - factory.made.data());
  for (size_t k = 0; k < gates.size(); ++k) {
    EXPECT_EQ(gates[k]->values, (std::vector<double>{21.0 + static_cast<double>(k), 22}));
    EXPECT_EQ(gates[k]->switchList, (std::vector<int>{barrierSwitch, -1}));
  }
  // These switches and gates are tied together differently from the barrier: each receives the
  // table slot of their shared controller as its third value, not a list of call numbers.
  const double ctr = MadeOf("OBJ_SWITCH2_CTR").at(0)->slot;
  for (const Made* s : MadeOf("OBJ_SWITCH2")) EXPECT_EQ(s->values[2], ctr);
  std::vector<double> openStates;
  for (const Made* g : MadeOf("OBJ_GATE2")) {
    EXPECT_EQ(g->values[2], ctr);
    openStates.push_back(g->values[3]);
  }
  // The fourth value alternates in the order the gates are made, so reordering them in the room
  // fails here.
  EXPECT_EQ(openStates, (std::vector<double>{0, 1, 0, 1, 0, 1}));

  Build(301);
  const std::vector<const Made*> switches = MadeOf("OBJ_SWITCH");
  // Each gate of room 301 lists both switches, in the order they were made, before the closing -1.
  // The pointers are fetched after Build(301), since those taken above belong to room 309's
  // record.
  const std::vector<int> both{static_cast<int>(switches[0] - factory.made.data()),
                              static_cast<int>(switches[1] - factory.made.data()), -1};
  for (const Made* g : MadeOf("OBJ_GATE")) EXPECT_EQ(g->switchList, both);
}

}  // namespace
