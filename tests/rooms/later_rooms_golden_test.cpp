// Every row of the rooms of stages 3 and 4 and of the final area, in each
// state of the game record a row's condition or value depends on, held to
// its golden list (tests/rooms/golden/): class, constructor values, order
// and links. The counts and links of the rooms' own tests say what a room
// makes; these say it was made with the right tile, value and destination.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/world/obj_table.h"
#include "platform/crt_random.h"
#include "tests/rooms/golden_list.h"
#include "tests/rooms/room_fixture.h"

namespace {

using roomtest::RoomBuild;

struct GoldenCase {
  const char* name;  // the golden list's file
  int room;
  std::vector<int> setBytes;
};

constexpr int kStopped = kSaveByteTimeStop;
constexpr int kCollapse = kSaveByteCollapseActive;
constexpr int kCollapseSealed = kSaveByteCollapseSealed;
constexpr int kConversation81Told = 136;
int Taken(int pickup) { return kSaveBytePickupTaken + pickup; }

class LaterRoomsGolden : public RoomBuild {
 protected:
  void ExpectGolden(const std::vector<GoldenCase>& cases) {
    for (const GoldenCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Rooms 705 and 711 draw their tiles from the random stream; the
      // slots handed on start from the table's first.
      platform::crtSrand(1);
      objectSlotHint = 0;
      Build(c.room, c.setBytes);
      roomtest::ExpectGoldenList(c.name, roomtest::GoldenList(factory));
    }
  }
};

TEST_F(LaterRoomsGolden, Stage3RoomsMakeTheirGoldenListsInEachState) {
  ExpectGolden({
      {"300", 300, {}},
      {"300_road_broken", 300, {kSaveByteGlassRoadBroken}},
      {"301", 301, {}},
      {"302_in_the_fight", 302, {}},
      {"302_after_it", 302, {kSaveByteGenntouBeaten}},
      {"302_segment_taken", 302, {kSaveByteGenntouBeaten, Taken(40)}},
      {"302_stopped", 302, {kStopped}},
      {"303", 303, {}},
      {"303_segment_taken", 303, {Taken(45)}},
      {"303_stopped", 303, {kStopped}},
      {"303_stopped_pickup_43_taken", 303, {kStopped, Taken(43)}},
      {"304", 304, {}},
      {"305", 305, {}},
      {"306", 306, {}},
      {"307", 307, {}},
      {"308", 308, {}},
      {"309", 309, {}},
      {"310", 310, {}},
      {"311_with_the_oracle", 311, {}},
      {"311_after_it", 311, {kSaveByteOracleTouched}},
      {"312", 312, {}},
      {"313_in_the_fight", 313, {}},
      {"313_after_it", 313, {kSaveByteEternal2Beaten}},
      {"313_in_the_collapse", 313, {kCollapseSealed, kCollapse}},
      {"314_in_the_fight", 314, {}},
      {"314_after_it", 314, {kSaveByteTzsBeaten}},
      {"314_segment_taken", 314, {kSaveByteTzsBeaten, Taken(41)}},
      {"315", 315, {}},
      {"315_stopped", 315, {kStopped}},
      {"316", 316, {}},
      {"317", 317, {}},
      {"318", 318, {}},
      {"319", 319, {}},
      {"320", 320, {}},
      {"320_warp_switch_on", 320, {kSaveByteWarpSwitchOn}},
      {"321", 321, {}},
  });
}

TEST_F(LaterRoomsGolden, Stage4RoomsMakeTheirGoldenListsInEachState) {
  ExpectGolden({
      {"400", 400, {}},
      {"401", 401, {}},
      {"402_in_the_fight", 402, {}},
      {"402_after_it", 402, {kSaveByteFlowerBeaten}},
      {"403", 403, {}},
      {"404_in_the_fight", 404, {}},
      {"404_after_it", 404, {kSaveByteSnakeBeaten}},
      {"405_in_the_fight", 405, {}},
      {"405_after_it", 405, {kSaveByteEaterBeaten}},
      {"406", 406, {}},
      {"407_in_the_fight", 407, {}},
      {"407_with_the_wreck", 407, {kSaveByteMachineryBeaten}},
      {"407_searched", 407, {kSaveByteMachineryBeaten, kSaveByteMachineryRemainsSearched}},
      {"407_segment_taken", 407, {kSaveByteMachineryBeaten, kSaveByteMachineryRemainsSearched, Taken(38)}},
      {"408", 408, {}},
      {"409", 409, {}},
      {"409_after_the_observers_word", 409, {kConversation81Told}},
      {"409_in_the_collapse", 409, {kCollapseSealed, kCollapse, kConversation81Told}},
      {"410", 410, {}},
      {"411", 411, {}},
      {"412", 412, {}},
      {"413_before_the_touch", 413, {}},
      {"413_after_it", 413, {kSaveByteDeamonTouched}},
      {"413_segment_taken", 413, {kSaveByteDeamonTouched, Taken(47)}},
  });
}

TEST_F(LaterRoomsGolden, FinalRoomsMakeTheirGoldenListsInEachState) {
  ExpectGolden({
      {"700", 700, {}},
      {"701", 701, {}},
      {"702", 702, {}},
      {"703", 703, {}},
      {"704", 704, {}},
      {"704_road_done", 704, {kSaveByteExGlassRoadDone}},
      {"705", 705, {}},
      {"705_road_done", 705, {kSaveByteExGlassRoadDone}},
      {"706", 706, {}},
      {"706_road_done", 706, {kSaveByteExGlassRoadDone}},
      {"707", 707, {}},
      {"708", 708, {}},
      {"709", 709, {}},
      {"710", 710, {}},
      {"711", 711, {}},
      {"712", 712, {}},
  });
}

}  // namespace
