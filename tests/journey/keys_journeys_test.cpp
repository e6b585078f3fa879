// Journeys with keys alone: every way between rooms walked on foot, every
// switch struck and pickup taken where he stands, every fight fought with
// keys (his LIFE held from each fight's waking to its defeat); no step that
// puts him anywhere or forces a fight. Each starts as a player goes on from
// where the one before it left him, so that none runs long: from its save,
// or through the door or warp it came in by last (an archive on the tile he
// stood on before it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "player/my_status.h"
#include "tests/journey/journey_fixture.h"
#include "tests/support/room_map_edit.h"

namespace {

struct KeysJourney {
  const char* journey;
  const char* name;
  int room;                    // where it ends
  int defeatByte;              // a fight it wins, or -1
  const char* next = nullptr;  // the journey that goes on from its end
  // Save bytes set on its own archive (a route journey played again in
  // another state of the world) and on next's archive, where they hold on.
  const char* bytes = nullptr;
  const char* nextBytes = nullptr;
  const char* branch = nullptr;  // a second journey that goes on from its end
  // Journeys off the route (space-separated) that turn off from its end
  // through rooms no journey walks yet: each starts from what this one
  // leaves him, wherever those rooms bring him.
  const char* turns = nullptr;
};

// The power on: the switch of room 316 sets both its byte and the byte that
// tells it was used.
constexpr const char* kPowerOn = "72 92";

// The journey's script with `bytes` set on its archive before it loads.
std::string ScriptWith(const char* journey, const char* bytes) {
  std::string script = test::JourneyScript(journey);
  if (bytes == nullptr) return script;
  const size_t load = script.find("\nload\n");
  if (load == std::string::npos) return script;
  return script.insert(load + 1, std::string("set ") + bytes + "\n");
}

void PrintTo(const KeysJourney& k, std::ostream* os) { *os << k.journey; }

// The first step a journey takes in the game it starts.
const sim::JourneyStep* FirstPlayingStep(const sim::Journey& journey) {
  for (size_t i = 0; i + 1 < journey.steps.size(); ++i)
    if (journey.steps[i].verb == "load" || journey.steps[i].verb == "new-game") return &journey.steps[i + 1];
  return nullptr;
}

// The journey `next` starts where this one left him, as a player goes on:
// where this one saved last, from that save (the same room and tile, and
// what the save holds); else from the room this one came into last, as he
// came into it: an archive on the tile he last stood on in the room before,
// and a first step through the same door or warp. Either way with the same
// pickups, events, equipment, weapon and item chosen, the same LIFE and SEIN
// maxima (his own: an extension raises them at once, the record only at a
// save) and no more LIFE or SEIN than he has left (an archive loads him full
// unless it says otherwise; in the game only a save point, a pickup or an
// orb fills him). So the two played one after the other leave no gap. A
// turn off the route is held to all of that but where it starts.
void ExpectGoesOnInto(const char* next, const sim::JourneyEnd& end, const char* bytes = nullptr, bool turn = false) {
  sim::Journey journey;
  std::string error;
  ASSERT_TRUE(sim::ParseJourney(ScriptWith(next, bytes), journey, error)) << error;
  int slot = 0;
  std::map<int, sim::Entering> entering;
  const std::map<int, SAVE_DATA> archives = sim::JourneyArchives(journey, &slot, &entering);
  ASSERT_EQ(archives.count(slot), 1u) << next << " loads no archive of its own";
  const SAVE_DATA& start = archives.at(slot);
  // What he goes on with: his save, once he has saved since his last room
  // change (a player who goes on from a save point loads it).
  const SAVE_DATA& held = end.saved ? SaveManager.slots[currentArchive] : SaveData;
  const auto startsAt = [&](int room, int x, int y) {
    return start.roomId == room && start.saveTileX == x && start.saveTileY == y;
  };
  const auto tile = [](int room, int x, int y) {
    return "room " + std::to_string(room) + " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  };
  if (!turn && end.saved) {
    EXPECT_TRUE(startsAt(held.roomId, held.saveTileX, held.saveTileY))
        << next << " starts in " << tile(start.roomId, start.saveTileX, start.saveTileY) << ", not at his save in "
        << tile(held.roomId, held.saveTileX, held.saveTileY);
  } else if (!turn) {
    ASSERT_GE(end.fromRoom, 0) << "the journey before " << next
                               << " ends neither at a save point nor by a door or warp";
    EXPECT_EQ(SaveData.roomId, end.room) << "the journey before " << next << " leaves the room it came into";
    EXPECT_TRUE(startsAt(end.fromRoom, end.tileX, end.tileY))
        << next << " starts in " << tile(start.roomId, start.saveTileX, start.saveTileY)
        << ", not where he last stood before the way into room " << end.room << ": "
        << tile(end.fromRoom, end.tileX, end.tileY);
    const sim::JourneyStep* first = FirstPlayingStep(journey);
    ASSERT_NE(first, nullptr) << next;
    EXPECT_TRUE(first->verb == "walk" && first->args.size() >= 2 &&
                (first->args[0] == "door" || first->args[0] == "warp") && std::stoi(first->args[1]) == end.room)
        << next << " begins with " << first->text() << ", not on into room " << end.room
        << " by the way the journey before came in";
  }
  for (int b = kSaveBytePickupTaken; b < kSaveByteRoomVisited; ++b) {
    EXPECT_EQ(held.byte(b), start.byte(b)) << next << ": byte " << b;
  }
  for (int b = kSaveByteEquipped; b < kSaveByteArchiveName; ++b) {
    EXPECT_EQ(held.byte(b), start.byte(b)) << next << ": byte " << b;
  }
  EXPECT_EQ(held.selectedWeapon, start.selectedWeapon) << next << ": the weapon chosen";
  EXPECT_EQ(held.selectedItem, start.selectedItem) << next << ": the item chosen";
  EXPECT_EQ(end.saved ? held.lifeMaxHundreds : gamePlayer.lifeMax / 100, start.lifeMaxHundreds) << next;
  EXPECT_EQ(end.saved ? held.seinMaxHundreds : gamePlayer.seinMax / 100, start.seinMaxHundreds) << next;
  EXPECT_EQ(held.observerChapter, start.observerChapter) << next;
  EXPECT_EQ(held.observerStage, start.observerStage) << next;
  if (end.saved && !turn) return;
  const sim::Entering enters = entering.count(slot) != 0 ? entering.at(slot) : sim::Entering{};
  const int startLife = enters.life >= 0 ? enters.life : start.lifeMaxHundreds * 100;
  const int startSein = enters.sein >= 0 ? enters.sein : start.seinMaxHundreds * 100;
  EXPECT_LE(startLife, gamePlayer.life) << next << " starts him with more LIFE than he has left";
  EXPECT_LE(startSein, gamePlayer.sein) << next << " starts him with more SEIN than he has left";
}

class KeysOnly : public ::testing::TestWithParam<KeysJourney> {};

TEST_P(KeysOnly, WalksAndFightsToItsEnd) {
  const KeysJourney& k = GetParam();
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, ScriptWith(k.journey, k.bytes));
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_EQ(SaveData.roomId, k.room);
  if (k.defeatByte >= 0) {
    EXPECT_EQ(SaveData.byte(k.defeatByte), 1);
  }
  for (const sim::FightReport& f : outcome.fights) EXPECT_GT(f.blows, 0) << f.className;
  if (k.next != nullptr) ExpectGoesOnInto(k.next, outcome.end, k.nextBytes);
  if (k.branch != nullptr) ExpectGoesOnInto(k.branch, outcome.end);
  if (k.turns == nullptr) return;
  std::istringstream turns(k.turns);
  for (std::string turn; turns >> turn;) ExpectGoesOnInto(turn.c_str(), outcome.end, nullptr, true);
}

INSTANTIATE_TEST_SUITE_P(
    Journeys, KeysOnly,
    ::testing::Values(
        KeysJourney{"keys_new_game.journey", "NewGameToRoom104", 104, -1, "keys_stage1.journey"},
        KeysJourney{"keys_stage1.journey", "Stage1FromRoom104ToRoom105", 105, kSaveByteShadowGateBeaten,
                    "keys_room105.journey"},
        KeysJourney{"keys_room105.journey", "Room105ToTheHub", 106, -1, "keys_hub_eye_king.journey"},
        KeysJourney{"keys_hub_eye_king.journey", "HubToTheEyeKingAndBack", 106, kSaveByteEyeKingBeaten,
                    "keys_hub_eye_king2.journey"},
        KeysJourney{"keys_hub_eye_king2.journey", "HubToTheSecondEyeKingByRoom500AndBack", 106, kSaveByteEyeKing2Beaten,
                    "keys_hub_swordsman.journey"},
        KeysJourney{"keys_hub_swordsman.journey", "HubToTheIceSwordsmanAndBack", 106, kSaveByteEternalBeaten,
                    "keys_hub_swordsman2.journey"},
        KeysJourney{"keys_hub_swordsman2.journey", "HubToTheSecondSwordsmanAndBack", 106, kSaveByteEternal2Beaten,
                    "keys_hub_to_120.journey"},
        KeysJourney{"keys_hub_to_120.journey", "HubBackThroughStage1ToRoom120", 120, -1, "keys_to_302.journey"},
        KeysJourney{"keys_to_302.journey", "Room120ToTheLantern", 302, kSaveByteGenntouBeaten, "keys_stage3.journey"},
        KeysJourney{"keys_door_to_500.journey", "HubToStage5", 500, -1, "keys_stage5_hub.journey"},
        KeysJourney{"keys_stage5_hub.journey", "Stage5sHubItsPickupsAndUpRoom501ToRoom522", 522, -1,
                    "keys_stage5_522.journey", nullptr, nullptr, nullptr,
                    "keys_stage5_506.journey keys_stage5_506_maze.journey"},
        KeysJourney{"keys_stage5_522.journey", "Room522OverItsMovingBlocksToRoom502", 502, -1,
                    "keys_stage5_502.journey", nullptr, nullptr, nullptr, "keys_stage5_512.journey"},
        KeysJourney{"keys_stage5_502.journey", "Room502sSwitchAndBandWalkwayToRoom503", 503, -1,
                    "keys_stage5_core_save.journey"},
        KeysJourney{"keys_stage5_core_save.journey", "Room503FromTheDoorFrom502ToItsSavePoint", 503, -1,
                    "keys_escape.journey", nullptr, nullptr, "keys_observer_farewell.journey"},
        KeysJourney{"keys_stage3.journey", "Stage3FromRoom302PastTheThreeBitBossToRoom308", 308, kSaveByteTzsBeaten,
                    "keys_stage3_308.journey", nullptr, nullptr, "keys_stage3_power.journey"},
        KeysJourney{"keys_stage3_power.journey", "Room308BackToRoom316sPowerSwitchAndBack", 308, kSaveBytePowerOn,
                    "keys_stage3_308.journey", nullptr, kPowerOn},
        KeysJourney{"keys_stage3_308.journey", "Room308ThroughItsTunnelAndGatesToRoom310", 310, -1,
                    "keys_oracle.journey"},
        KeysJourney{"keys_oracle.journey", "Room310ToTheOracleAndBack", 310, kSaveByteOracleTouched,
                    "keys_stage3_back.journey", nullptr, nullptr, nullptr, "keys_stage3_320.journey"},
        KeysJourney{"keys_stage3_back.journey", "Room310BackThroughRoom308ToRoom302", 302, -1,
                    "keys_stage2_way.journey"},
        KeysJourney{"keys_stage2_way.journey", "Room302BackThroughRoom300ToRoom208", 208, -1,
                    "keys_stage2_to_204.journey"},
        KeysJourney{"keys_stage2_to_204.journey", "Room208ToTheDivideGate", 204, -1, "keys_divide_gate.journey"},
        KeysJourney{"keys_divide_gate.journey", "TheDivideGateAndOnToRoom400", 400, kSaveByteDivideGateBeaten,
                    "keys_observer_trip.journey"},
        KeysJourney{"keys_observer_trip.journey", "Room400BackToRoom103ForTheObserversFirstTalk", 102,
                    kSaveBytePickupTaken + 22, "keys_segment46.journey"},
        KeysJourney{"keys_segment46.journey", "Room102ToRoom103sSegmentOverItsTopWithADashAndBack", 102,
                    kSaveBytePickupTaken + 46, "keys_observer_way_back.journey"},
        KeysJourney{"keys_observer_way_back.journey",
                    "TheObserversConversation79AndBackByRoom106sSaveAndRoom400ToRoom412", 412, -1,
                    "keys_stage4_rooms412_413.journey"},
        KeysJourney{"keys_stage4_rooms412_413.journey", "Room400ToRoom413sDemonAndBackOnToRoom401", 401,
                    kSaveBytePickupTaken + 47, "keys_stage4_flower.journey"},
        KeysJourney{"keys_stage4_flower.journey", "Room400ToTheFlowerAndBackToRoom401", 401, kSaveByteFlowerBeaten,
                    "keys_stage4_eater.journey"},
        KeysJourney{"keys_stage4_eater.journey", "TheEaterAndBackToRoom401", 401, kSaveByteEaterBeaten,
                    "keys_stage4_snakes.journey"},
        KeysJourney{"keys_stage4_snakes.journey", "TheTwinSnakesAndUpRoom403", 403, kSaveByteSnakeBeaten,
                    "keys_stage4_machinery.journey"},
        KeysJourney{"keys_stage4_machinery.journey", "Room403ToTheMachineryAndOnToRoom409", 409,
                    kSaveByteMachineryBeaten, "keys_stage4_back.journey"},
        KeysJourney{"keys_stage4_back.journey", "Room409sSonnenstrahlTheWreckSearchedAndBackThroughStage2ToTheHub", 106,
                    kSaveByteMachineryRemainsSearched, "keys_life_way_in.journey"},
        KeysJourney{"keys_life_way_in.journey", "HubBackThroughStage1AndRoom300ToRoom301sSave", 301, -1,
                    "keys_life_extensions.journey"},
        KeysJourney{"keys_life_extensions.journey", "Room301ToTheLifeExtensionsOfRooms214And317OverTheirFireWalls", 301,
                    kSaveBytePickupTaken + 6, "keys_life_figure.journey"},
        KeysJourney{"keys_life_figure.journey", "Room301ToRoom303sLifeFigureItsLastTalkAndSegment45", 100,
                    kSaveBytePickupTaken + 45, "keys_life_way_back.journey"},
        KeysJourney{"keys_life_way_back.journey", "Room100ByRooms102To105BackToTheHub", 106, -1,
                    "keys_observer_late.journey"},
        // The observer's last three talks and the ZONDE, room 209's cat in
        // its field and back to the hub's save, where stage 5 goes on.
        KeysJourney{"keys_observer_late.journey", "HubToTheObserversLastThreeTalksAndTheZondeOnToRoom209", 209,
                    kSaveBytePickupTaken + 29, "keys_cat.journey"},
        KeysJourney{"keys_cat.journey", "Room208ToRoom209sCatWornOutInTheZondesFieldAndBack", 208,
                    kSaveBytePickupTaken + 48, "keys_cat_back.journey"},
        KeysJourney{"keys_cat_back.journey", "Room208ByRooms200And107BackToTheHubsSave", 106, -1,
                    "keys_door_to_500.journey"},
        // Off the route, each a room crossed on foot from the way in a turn
        // off the route reaches it by, and held to what the journey it turns
        // off from leaves him (that row's turns).
        KeysJourney{"keys_stage3_320.journey", "Room320FromTheDoorFrom319OverItsGateBandToRoom310", 310, -1},
        KeysJourney{"keys_stage5_506.journey", "Room506FromTheDoorFrom509AlongItsLowerCorridorToRoom510", 510, -1,
                    nullptr, nullptr, nullptr, nullptr, "keys_stage5_507.journey"},
        KeysJourney{"keys_stage5_506_maze.journey",
                    "Room506FromTheDoorFrom509UpItsLeftShaftThroughItsGatesToTheGridMaze", 507, -1, nullptr, nullptr,
                    nullptr, nullptr, "keys_stage5_506_back.journey keys_stage5_506_outer.journey"},
        KeysJourney{"keys_stage5_506_back.journey", "Room506FromTheDoorFrom507OverTheFenceGapThroughItsGatesToRoom509",
                    509, -1},
        KeysJourney{"keys_stage5_506_outer.journey",
                    "Room506FromTheDoorFrom507InItsOuterBandOverTwoFenceGapsAndPastThePaksToRoom509", 509, -1},
        KeysJourney{"keys_stage5_507.journey", "Room507FromTheDoorFrom506UpItsOuterBandToRoom508", 508, -1},
        KeysJourney{"keys_stage5_512.journey", "Room512FromTheDoorFrom510OverItsPaksToItsLifeExtensionAndUpToItsSave",
                    512, kSaveBytePickupTaken + 8, "keys_stage5_513.journey"},
        KeysJourney{"keys_stage5_513.journey", "Room513FromRoom512sSaveUpTheRisingFloorThroughTheFencesToTheDoorTo514",
                    514, -1, "keys_stage5_514.journey"},
        KeysJourney{"keys_stage5_514.journey",
                    "Room514FromTheDoorFrom513UpToItsSwitchAndDownRoom515sSinkingFloorThroughTheFencesToRoom516sSave",
                    516, -1},
        KeysJourney{"keys_final_entry.journey", "StoppedTimeThroughTheBoardEventIntoTheFinalAreaSaved", 700, -1,
                    "keys_final_area.journey"},
        // A turn off the final area's route, from where room 703's warps put
        // him down in room 704 (an archive placed there).
        KeysJourney{"keys_final_706.journey", "FinalAreaRoom704DownToRoom706AndBackByItsRow8Warps", 704, -1},
        // Room 503's save once more, for the third escape that starts there.
        KeysJourney{"keys_stage5_core_save.journey", "Room503ToItsSavePointBeforeTheTimeOut", 503, -1,
                    "keys_escape_time_out.journey"},
        KeysJourney{"keys_escape_time_out.journey", "TheEscapeToRoom106AndTheTimeOutEnding1", 106, -1},
        KeysJourney{"keys_escape_power_on.journey", "TheEscapeWithThePowerOnToEnding3", 103, kSaveByteCollapseSurvived},
        KeysJourney{"keys_observer_farewell.journey", "TheEscapeToTheObserversFarewellEnding4", 117, -1},
        KeysJourney{"keys_clock_time_stop.journey", "TheEscapeToTheClockWithThePowerOnThatStopsTime", 120,
                    kSaveByteTimeStop, "keys_stopped_time_exit.journey", nullptr, nullptr,
                    "keys_stopped_time_to_315.journey"},
        KeysJourney{"keys_stopped_time_exit.journey", "StoppedTimeFromTheClockOutByTheEndWarpEnding5", 100, -1},
        KeysJourney{"keys_stopped_time_to_315.journey", "StoppedTimeFromTheClockByTheObserversRemainsToRoom315", 315,
                    kSaveBytePickupTaken + 43, "keys_final_entry.journey"},
        KeysJourney{"keys_escape.journey", "TheEscapeFromTheCoreToEnding2", 103, kSaveByteCollapseSurvived}),
    [](const ::testing::TestParamInfo<KeysJourney>& info) { return std::string(info.param.name); });

// The route from room 308 on played again with the power on, as
// keys_stage3_power leaves it, to the escape that ends in ending 3.
KeysJourney PowerOn(const char* journey, const char* name, int room, int defeatByte, const char* next) {
  return KeysJourney{journey, name, room, defeatByte, next, kPowerOn, kPowerOn};
}

INSTANTIATE_TEST_SUITE_P(
    PowerOn, KeysOnly,
    ::testing::Values(
        PowerOn("keys_stage3_308.journey", "Room308ThroughItsTunnelAndGatesToRoom310", 310, -1, "keys_oracle.journey"),
        PowerOn("keys_oracle.journey", "Room310ToTheOracleAndBack", 310, kSaveByteOracleTouched,
                "keys_stage3_back.journey"),
        PowerOn("keys_stage3_back.journey", "Room310BackThroughRoom308ToRoom302", 302, -1, "keys_stage2_way.journey"),
        PowerOn("keys_stage2_way.journey", "Room302BackThroughRoom300ToRoom208", 208, -1, "keys_stage2_to_204.journey"),
        PowerOn("keys_stage2_to_204.journey", "Room208ToTheDivideGate", 204, -1, "keys_divide_gate.journey"),
        PowerOn("keys_divide_gate.journey", "TheDivideGateAndOnToRoom400", 400, kSaveByteDivideGateBeaten,
                "keys_observer_trip.journey"),
        PowerOn("keys_observer_trip.journey", "Room400BackToRoom103ForTheObserversFirstTalk", 102,
                kSaveBytePickupTaken + 22, "keys_segment46.journey"),
        PowerOn("keys_segment46.journey", "Room102ToRoom103sSegmentOverItsTopWithADashAndBack", 102,
                kSaveBytePickupTaken + 46, "keys_observer_way_back.journey"),
        PowerOn("keys_observer_way_back.journey", "TheObserversConversation79AndBackByRoom106sSaveAndRoom400ToRoom412",
                412, -1, "keys_stage4_rooms412_413.journey"),
        PowerOn("keys_stage4_rooms412_413.journey", "Room400ToRoom413sDemonAndBackOnToRoom401", 401,
                kSaveBytePickupTaken + 47, "keys_stage4_flower.journey"),
        PowerOn("keys_stage4_flower.journey", "Room400ToTheFlowerAndBackToRoom401", 401, kSaveByteFlowerBeaten,
                "keys_stage4_eater.journey"),
        PowerOn("keys_stage4_eater.journey", "TheEaterAndBackToRoom401", 401, kSaveByteEaterBeaten,
                "keys_stage4_snakes.journey"),
        PowerOn("keys_stage4_snakes.journey", "TheTwinSnakesAndUpRoom403", 403, kSaveByteSnakeBeaten,
                "keys_stage4_machinery.journey"),
        PowerOn("keys_stage4_machinery.journey", "Room403ToTheMachineryAndOnToRoom409", 409, kSaveByteMachineryBeaten,
                "keys_stage4_back.journey"),
        PowerOn("keys_stage4_back.journey", "Room409sSonnenstrahlTheWreckSearchedAndBackThroughStage2ToTheHub", 106,
                kSaveByteMachineryRemainsSearched, "keys_life_way_in.journey"),
        PowerOn("keys_life_way_in.journey", "HubBackThroughStage1AndRoom300ToRoom301sSave", 301, -1,
                "keys_life_extensions.journey"),
        PowerOn("keys_life_extensions.journey", "Room301ToTheLifeExtensionsOfRooms214And317OverTheirFireWalls", 301,
                kSaveBytePickupTaken + 6, "keys_life_figure.journey"),
        PowerOn("keys_life_figure.journey", "Room301ToRoom303sLifeFigureItsLastTalkAndSegment45", 100,
                kSaveBytePickupTaken + 45, "keys_life_way_back.journey"),
        PowerOn("keys_life_way_back.journey", "Room100ByRooms102To105BackToTheHub", 106, -1,
                "keys_observer_late.journey"),
        PowerOn("keys_observer_late.journey", "HubToTheObserversLastThreeTalksAndTheZondeOnToRoom209", 209,
                kSaveBytePickupTaken + 29, "keys_cat.journey"),
        PowerOn("keys_cat.journey", "Room208ToRoom209sCatWornOutInTheZondesFieldAndBack", 208,
                kSaveBytePickupTaken + 48, "keys_cat_back.journey"),
        PowerOn("keys_cat_back.journey", "Room208ByRooms200And107BackToTheHubsSave", 106, -1,
                "keys_door_to_500.journey"),
        PowerOn("keys_door_to_500.journey", "HubToStage5", 500, -1, "keys_stage5_hub.journey"),
        PowerOn("keys_stage5_hub.journey", "Stage5sHubItsPickupsAndUpRoom501ToRoom522", 522, -1,
                "keys_stage5_522.journey"),
        PowerOn("keys_stage5_522.journey", "Room522OverItsMovingBlocksToRoom502", 502, -1, "keys_stage5_502.journey"),
        PowerOn("keys_stage5_502.journey", "Room502sSwitchAndBandWalkwayToRoom503", 503, -1,
                "keys_stage5_core_save.journey"),
        // With the power on the core fight leaves its segment, which the
        // clock's time stop asks for: the branch to endings 5 and 6.
        KeysJourney{"keys_stage5_core_save.journey", "Room503FromTheDoorFrom502ToItsSavePoint", 503, -1,
                    "keys_escape_power_on.journey", kPowerOn, kPowerOn, "keys_clock_time_stop.journey"}),
    [](const ::testing::TestParamInfo<KeysJourney>& info) { return std::string(info.param.name); });

// Room 118's floor wall, once the second king has fallen, is the only way
// between its levels: it rises and sinks between the enemy stops of column
// 0. From where room 500's door of the lower level lets him in he rides it
// up and steps off onto the king's floor, rides it down again, and up once
// more to take the door to room 106 as it carries him past, each boarding
// timed by the wall's clock.
TEST(KeysOnly, RidesRoom118sFloorWallBetweenItsLevelsAndToItsDoor) {
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program,
                                                         "archive 0 118 0 23\n"
                                                         "set 44 49 55 56 79 93\n"
                                                         "load\n"
                                                         "walk 20 11\n"
                                                         "walk 28 23\n"
                                                         "walk door 106\n"
                                                         "expect room 106\n");
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_EQ(SaveData.roomId, 106);
}

// Of room 118's two doors to room 500, the one of the king's floor, a level
// up, is the nearer to a player on the lower floor of row 21 at column 24
// (the other stands in the hall under that floor, 16 columns off): with the
// floor under the upper one gone, the walk there goes on to the one he can
// reach rather than give up.
TEST(KeysOnly, WalksToTheDoorHeCanReachWhereTheNearestIsOutOfReach) {
  test::GameProgram program;
  ASSERT_TRUE(test::EditRoomMap(program, 118, [](MapFileRecord& map) {
    const MapCell open = map.cells[0];
    for (int col = 26; col <= 30; ++col) map.cells[static_cast<size_t>(12 * map.columns + col)] = open;
  }));
  const test::JourneyOutcome outcome = test::PlayJourney(program,
                                                         "archive 0 118 24 20\n"
                                                         "set 44 49 55 56 79 93\n"
                                                         "load\n"
                                                         "walk door 500\n");
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_EQ(SaveData.roomId, 500);
  // Room 500's door of the lower level lands him on tile (40, 31).
  EXPECT_EQ(static_cast<int>(std::floor(gamePlayer.x / 40)), 40);
}

// The talk that sets the observer's last stage (his chapter moved on to
// its end by the machinery, the Life room's last talk and the second
// swordsman) fills rows 15, 12, 9 and 6 of room 103 with its blocks, which
// bear him from above and stop him from below: the keys that reach
// segment 46 on an earlier visit find no way up past the platforms then.
TEST(KeysOnly, Room103sSegmentIsOutOfReachUnderTheObserversLastArena) {
  test::GameProgram program;
  std::string script = test::JourneyScript("keys_segment46.journey");
  const std::string quiet = "set observer-chapter=1 observer-stage=0";
  const size_t at = script.find(quiet);
  ASSERT_NE(at, std::string::npos);
  script.replace(at, quiet.size(), "set 63 73 78 114 134 observer-chapter=5 observer-stage=1");
  const test::JourneyOutcome outcome = test::PlayJourney(program, script);
  EXPECT_FALSE(outcome.done);
  EXPECT_NE(outcome.error.find("(walk 24 2): to tile 24 2: stuck in room 103"), std::string::npos) << outcome.error;
  EXPECT_EQ(SaveData.observerStage, 6);
}

// Room 707's lift rests under the ledge of row 19 until he comes into its
// controller's zone above it: from row 20 beside its shaft he jumps onto
// that ledge, which starts it, and it carries him up into the warp to room
// 708; no floor of the room leads there.
TEST(KeysOnly, RidesRoom707sLiftIntoTheWarpTo708) {
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program,
                                                         "archive 0 707 4 19\n"
                                                         "set life-max=11\n"
                                                         "load\n"
                                                         "walk warp 708\n"
                                                         "expect room 708\n");
  ASSERT_TRUE(outcome.done) << outcome.error;
}

// Room 708's start floor, which he comes into the room on by room 707's
// warp, rises for a while before it comes to rest: a way found from where
// it bears him in the first frame is gone the next. He rides it to rest and
// walks on from there. (Walked to the lift from row 20, he comes in while it
// still rises; from a load in room 708 it has long since stopped.)
TEST(KeysOnly, RidesRoom708sRisingStartFloorToRestAfterRoom707sWarp) {
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program,
                                                         "archive 0 707 5 20\n"
                                                         "set life-max=11\n"
                                                         "load\n"
                                                         "walk warp 708\n"
                                                         "walk warp 709\n"
                                                         "expect room 709\n");
  ASSERT_TRUE(outcome.done) << outcome.error;
}

// Room 514's door from room 513 puts him down in the middle of its three
// shut gates, which hit him in his first frame and knock him about from
// then on: pressing DASH anew he recovers, and with a side key held he comes
// down on the wall beside them, and walks on from there.
TEST(KeysOnly, IsKnockedOutOfRoom514sShutGatesAndWalksOn) {
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program,
                                                         "archive 0 513 1 4\n"
                                                         "set life-max=4\n"
                                                         "load\n"
                                                         "walk door 514\n"
                                                         "walk 15 26\n"
                                                         "expect room 514\n");
  ASSERT_TRUE(outcome.done) << outcome.error;
  // Left alone in them he loses some 60 LIFE in 600 frames; out at once, a
  // hit or two.
  EXPECT_GE(gamePlayer.life, gamePlayer.lifeMax - 10);
}

// Walks of one room past what stopped or nearly killed the walker, each
// from an archive in that room; LIFE is what he must have left at least.
struct ShortWalk {
  const char* name;
  const char* script;
  int minLife;
};

class KeysOnlyWalk : public ::testing::TestWithParam<ShortWalk> {};

void PrintTo(const ShortWalk& w, std::ostream* os) { *os << w.name; }

TEST_P(KeysOnlyWalk, GetsThrough) {
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, GetParam().script);
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_GE(gamePlayer.life, GetParam().minLife);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, KeysOnlyWalk,
    ::testing::Values(
        // The upright panels of room 300's glass road carry a bar across
        // their top that stands 2 pixels over a row's line: from the door
        // from room 120 down toward the door to room 214 he comes down on
        // one, and walks on from it.
        ShortWalk{"Room300DownOntoATopBarOfItsGlassRoad",
                  "archive 0 300 2 6\n"
                  "set 5 6 7 9 10 21 24 27 37 40 41 42 43 44 45 46 47 49 51 52 54 55 56 57 58 59 60 63 64 65 66 67 68 "
                  "69 70 76 77 78 79 93=11 114 134 475 476\n"
                  "set life-max=7 sein-max=1 observer-chapter=5 observer-stage=1\n"
                  "load\n"
                  "walk door 214\n"
                  "expect room 214\n",
                  0},
        // Room 210's shadow swords lurk in the floor of the way from the
        // door from room 214, strike at him as he passes over them and sink
        // where they struck, under his feet. Sinking, they take no blow: he
        // walks on before they lurk again rather than stand slashing at them
        // (which held him there strike after strike until he died). A strike
        // or two costs him some 50 LIFE.
        ShortWalk{"Room210PastItsShadowSwordsWhileTheySink",
                  "archive 0 210 18 9\n"
                  "set 5 6 21 24 40 41 44 45 46 49 54 55 56 57 58 59 68 76 77 78 79 93=9 475 life-max=4 sein-max=1\n"
                  "load\n"
                  "walk door 208\n"
                  "expect room 208\n",
                  300},
        // A slide leaves him on room 410's ledge of row 37 a few pixels off
        // the model's steps, from which its jumps up fall short: the way
        // from there went down the shaft to the room's floor, and up from
        // there through the lotuses and flak never came back. The way from
        // the nearest step goes up beside him.
        ShortWalk{"Room410UpFromALedgeASlideLeftHimOffTheModelsSteps",
                  "archive 0 410 37 36\n"
                  "set 5 6 7 21 24 27 40 41 42 44 45 46 47 49 51 52 54 55 56 57 58 59 60 63 64 65 66 68 69 70 76 77 "
                  "78 79 93=11 114 134 475 476\n"
                  "set life-max=5 sein-max=1 observer-chapter=5 observer-stage=1\n"
                  "load\n"
                  "hold 1 LEFT DOWN\n"
                  "hold 12 DOWN JUMP\n"
                  "walk door 409\n"
                  "expect room 409\n",
                  400},
        // The divide gate's segment floats in room 204 over the floor beside
        // the ledge of row 18. A slide leaves him off the model's steps; the
        // walk there ends under the ledge's edge, where his jumps hit its
        // underside; the jump that takes it is found from the nearest step
        // (seeds 1 and 2 of keys_divide_gate stopped there).
        ShortWalk{"Room204TheDivideGatesSegmentBesideTheLedgeFromOffTheModelsSteps",
                  "archive 0 204 34 20\n"
                  "set 5 6 21 24 40 41 44 45 46 49 54 55 56 57 58 59 60 68 76 77 78 79 93=11 475 life-max=4 "
                  "sein-max=1\n"
                  "load\n"
                  "hold 1 LEFT DOWN\n"
                  "hold 12 DOWN JUMP\n"
                  "take 37\n",
                  0},
        // Room 501's top two doors stand one over the other between its
        // electric emitters, whose bodies hurt him whatever the power and
        // whose beams do with it on; his walker sees neither. The way
        // between the doors keeps clear of both, each way, with the power
        // off and on: he arrives with all of his LIFE (a new game's 200).
        ShortWalk{"Room501UpFromTheDoorTo522ToTheDoorTo505",
                  "archive 0 501 4 10\nload\nwalk door 505\nexpect room 505\n", 200},
        ShortWalk{"Room501DownFromTheDoorTo505ToTheDoorTo522",
                  "archive 0 501 4 5\nload\nwalk door 522\nexpect room 522\n", 200},
        ShortWalk{"Room501UpToTheDoorTo505WithThePowerOn",
                  "archive 0 501 4 10\nset 72 92\nload\nwalk door 505\nexpect room 505\n", 200},
        ShortWalk{"Room501DownToTheDoorTo522WithThePowerOn",
                  "archive 0 501 4 5\nset 72 92\nload\nwalk door 522\nexpect room 522\n", 200}),
    [](const ::testing::TestParamInfo<ShortWalk>& info) { return std::string(info.param.name); });

// Room 106's door to room 500 stood under a ceiling of two floor tiles over
// its ledge, which no jump of his got round: the walk there fails on that
// map, and passes on the mended one (above).
TEST(KeysOnly, TheDoorTo500WasOutOfReachOnRoom106sOldMap) {
  test::GameProgram program;
  ASSERT_TRUE(test::EditRoomMap(program, 106, [](MapFileRecord& map) {
    const MapCell floor = map.cells[static_cast<size_t>(5 * map.columns)];
    for (int col : {5, 6}) map.cells[static_cast<size_t>(5 * map.columns + col)] = floor;
  }));
  const test::JourneyOutcome outcome = test::PlayJourney(program, test::JourneyScript("keys_door_to_500.journey"));
  EXPECT_FALSE(outcome.done);
  EXPECT_NE(outcome.error.find("(walk door 500): to the door to room 500: stuck in room 106"), std::string::npos)
      << outcome.error;
}

// Room 506's lower corridor passes the diamond of paks, whose needles come
// in bursts and throw him back: walking on as if they were not there, he is
// thrown back by more of them (the knocks cost his walk no try, so he gets
// past all the same) than watching them (`watch`), and comes out with less
// LIFE (410 against 450).
TEST(KeysOnly, IsThrownBackByRoom506sNeedlesUnlessHeWatchesThem) {
  const std::string watched = test::JourneyScript("keys_stage5_506_outer.journey");
  std::string unwatched = watched;
  const size_t at = unwatched.find("\nwatch\n");
  ASSERT_NE(at, std::string::npos);
  unwatched.erase(at, 6);
  int life[2] = {0, 0};
  for (int watching = 0; watching < 2; ++watching) {
    test::GameProgram program;
    const test::JourneyOutcome outcome = test::PlayJourney(program, watching ? watched : unwatched);
    ASSERT_TRUE(outcome.done) << outcome.error;
    life[watching] = gamePlayer.life;
  }
  EXPECT_LT(life[0], life[1]) << "the needles cost him no more unwatched";
}

// Room 514's line lasers fire their fences to the first wall or block that
// stops shots. With no stud in their rows, those of rows 12 and 18 ran from
// still block to still block across the whole ring, and no way led up past
// them to the ledge by the switch over the room.
TEST(KeysOnly, Room514sSwitchWasOutOfReachOnItsOldMap) {
  test::GameProgram program;
  ASSERT_TRUE(test::EditRoomMap(program, 514, [](MapFileRecord& map) {
    const MapCell open = map.cells[static_cast<size_t>(1 * map.columns)];
    for (const auto [col, row] :
         {std::pair{5, 18}, std::pair{15, 18}, std::pair{5, 12}, std::pair{15, 12}, std::pair{17, 6}})
      map.cells[static_cast<size_t>(row * map.columns + col)] = open;
  }));
  const test::JourneyOutcome outcome = test::PlayJourney(program, test::JourneyScript("keys_stage5_514.journey"));
  EXPECT_FALSE(outcome.done);
  EXPECT_NE(outcome.error.find("(walk 15 4): to tile 15 4: stuck in room 514"), std::string::npos) << outcome.error;
}

// Room 521's corridor left the pocket over its hole open up to the gates'
// top row: a jump up the hole that cleared the floor beside it rose into the
// shut gate over that floor, in every state of the switches. A ceiling over
// the pocket now holds the jump down; without it the escape stops there.
TEST(KeysOnly, Room521sCorridorWasNotPassedOnItsOldMap) {
  test::GameProgram program;
  ASSERT_TRUE(test::EditRoomMap(program, 521, [](MapFileRecord& map) {
    const MapCell open = map.cells[static_cast<size_t>(6 * map.columns + 5)];
    for (int row : {6, 7}) map.cells[static_cast<size_t>(row * map.columns + 3)] = open;
  }));
  // The core fight before the escape is not what this shows: it is ended
  // at once, as the older journeys end it.
  std::string script = test::JourneyScript("keys_escape.journey");
  const std::string fight = "fight BOSS_MORVECORE keep-life";
  const size_t at = script.find(fight);
  ASSERT_NE(at, std::string::npos);
  script.replace(at, fight.size(), "win BOSS_MORVECORE");
  const test::JourneyOutcome outcome = test::PlayJourney(program, script);
  EXPECT_FALSE(outcome.done);
  EXPECT_NE(outcome.error.find("(walk door 106): to the door to room 106: stuck in room 521"), std::string::npos)
      << outcome.error;
}

// Journeys played on seeds of the random stream that once ended them. In
// room 310 the door to room 311 stands on a ledge that a dark eye walks
// along: he jumped onto it as he overtook the eye and was thrown down among
// snowballs, which killed him on some seeds (16); watched, he now waits for
// the eye and slashes it first. Under room 522's turrets and among its
// snowballs more hops end in a knock than a walk had tries (3, 11, 89), and
// once knocks cost no try, a laser fence that a moving block let by as the
// way was found threw him back at every step until his steps gave out (89):
// knocks now cost a walk no try, and steps that give out so give the hop up.
// In room 308 a shadow casting where his hop onto the step lands knocked him
// off it at every try (217), and he slashed on at a shadow while its flame
// columns rose under him (219, 220); in room 407 the machinery's frozen Life
// cells over his way out knocked him off every jump (217, 220): a hop that
// hurt him now strikes what stands in its way first, and he steps out of a
// column's marks between blows. In room 504 a frozen core platform held him
// on both sides after the fight (218): he now jumps off it.
struct SeededJourney {
  const char* journey;
  const char* name;
  uint32_t seed;
  int room;  // where it ends
};

void PrintTo(const SeededJourney& j, std::ostream* os) { *os << j.journey << " on seed " << j.seed; }

class KeysOnSeed : public ::testing::TestWithParam<SeededJourney> {};

TEST_P(KeysOnSeed, WalksToItsEnd) {
  const SeededJourney& j = GetParam();
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, test::JourneyScript(j.journey), nullptr, j.seed);
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_EQ(SaveData.roomId, j.room);
}

INSTANTIATE_TEST_SUITE_P(Journeys, KeysOnSeed,
                         ::testing::Values(SeededJourney{"keys_oracle.journey", "Room310ToTheOracleOnSeed16", 16, 310},
                                           SeededJourney{"keys_stage5_522.journey", "Room522OnSeed3", 3, 502},
                                           SeededJourney{"keys_stage5_522.journey", "Room522OnSeed11", 11, 502},
                                           SeededJourney{"keys_stage5_522.journey", "Room522OnSeed89", 89, 502},
                                           SeededJourney{"keys_stage3_308.journey", "Room308OnSeed217", 217, 310},
                                           SeededJourney{"keys_stage3_308.journey", "Room308OnSeed219", 219, 310},
                                           SeededJourney{"keys_stage3_308.journey", "Room308OnSeed220", 220, 310},
                                           SeededJourney{"keys_stage4_machinery.journey", "Room407OnSeed217", 217, 409},
                                           SeededJourney{"keys_stage4_machinery.journey", "Room407OnSeed220", 220, 409},
                                           SeededJourney{"keys_escape.journey", "TheEscapeOnSeed218", 218, 103}),
                         [](const ::testing::TestParamInfo<SeededJourney>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
