// The final area played as one run from its one save point to ending 6
// (keys_final_area.journey), with keys alone and his LIFE his own from room
// to room. The run is longer than a case may take, so two cases play it,
// split where room 705's warp takes him into room 707: the first plays it
// to there and leaves in the build tree how a player goes on from there
// (an archive of his record on the tile he last stood still on in room 705,
// and the LIFE and SEIN he came into room 707 with); the second plays the
// rest of the run from that, into room 707 by the same warp. ctest runs the
// first before the second (tests/CMakeLists.txt: final_area_order.cmake).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "player/my_status.h"
#include "tests/journey/journey_fixture.h"
#include "tests/support/test_paths.h"

namespace {

constexpr int kSplitRoom = 707;
constexpr const char* kSplitStep = "walk warp 707\n";

std::filesystem::path HandOver() {
  return std::filesystem::path(MORVETALNA_BUILD_DIR) / "tests" / "final_area_into_707.journey";
}

// The run's script up to the step into room 707 (`first`) and from it on.
void Split(std::string& first, std::string& rest) {
  const std::string script = test::JourneyScript("keys_final_area.journey");
  const size_t at = script.find(std::string("\n") + kSplitStep);
  ASSERT_NE(at, std::string::npos) << "keys_final_area.journey has no step " << kSplitStep;
  first = script.substr(0, at + 1 + std::string(kSplitStep).size());
  rest = script.substr(at + 1);
}

// How a player goes on from the room change he came through last: an
// archive of the game's record on the tile he last stood still on in the
// room before, entered with the LIFE and SEIN he has now (his own maxima,
// which an extension raises before the record does).
std::string GoingOn(const sim::JourneyEnd& end) {
  const SAVE_DATA fresh = sim::JourneyArchive(end.fromRoom, end.tileX, end.tileY);
  std::ostringstream s;
  s << "archive 0 " << end.fromRoom << ' ' << end.tileX << ' ' << end.tileY << "\nset";
  for (int b = 0; b < kSaveDataByteCount; ++b)
    if (SaveData.byte(b) != fresh.byte(b)) s << ' ' << b << '=' << static_cast<int>(SaveData.byte(b));
  s << "\nset weapon=" << SaveData.selectedWeapon << " item=" << SaveData.selectedItem
    << " life-max=" << gamePlayer.lifeMax / 100 << " sein-max=" << gamePlayer.seinMax / 100
    << " observer-chapter=" << SaveData.observerChapter
    << " observer-stage=" << static_cast<int>(SaveData.observerStage) << "\nset life=" << gamePlayer.life
    << " sein=" << gamePlayer.sein << "\nload\n";
  return s.str();
}

TEST(FinalAreaRun, FromItsSaveThroughRooms701To705IntoRoom707) {
  std::filesystem::remove(HandOver());
  std::string first, rest;
  ASSERT_NO_FATAL_FAILURE(Split(first, rest));
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, first);
  ASSERT_TRUE(outcome.done) << outcome.error;
  ASSERT_EQ(SaveData.roomId, kSplitRoom);
  ASSERT_EQ(outcome.end.room, kSplitRoom);
  ASSERT_GE(outcome.end.fromRoom, 0) << "he stood still nowhere in the room before room " << kSplitRoom;
  std::ofstream out(HandOver(), std::ios::binary);
  out << GoingOn(outcome.end);
  ASSERT_TRUE(out.good()) << "cannot write " << HandOver();
}

TEST(FinalAreaRun, FromRoom705sWarpThroughRooms707To711ToTheFinalBattleAndEnding6) {
  std::ifstream in(HandOver(), std::ios::binary);
  ASSERT_TRUE(in.good()) << HandOver() << " is missing: FinalAreaRun.FromItsSaveThroughRooms701To705IntoRoom707 "
                         << "leaves it (ctest runs that one first)";
  const std::string goingOn{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string first, rest;
  ASSERT_NO_FATAL_FAILURE(Split(first, rest));
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, goingOn + rest);
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_EQ(SaveData.roomId, 712);
  ASSERT_EQ(outcome.fights.size(), 2u);
  for (const sim::FightReport& f : outcome.fights) EXPECT_GT(f.blows, 0) << f.className;
}

}  // namespace
