// The journey runner itself: what a script may say, where a journey starts,
// and how a step that cannot be taken is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>

#include "bosses/machinery/machinery.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "enemies/eye_tank.h"
#include "enemies/flak.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/journey/journey_fixture.h"
#include "tests/support/object_probe.h"
#include "tools/sim/journey.h"

namespace {

struct BadScript {
  const char* script;
  const char* error;
};

void PrintTo(const BadScript& b, std::ostream* os) { *os << b.error; }

class JourneyScriptRefuses : public ::testing::TestWithParam<BadScript> {};

TEST_P(JourneyScriptRefuses, WhatNoGameCouldDoAndSaysWhere) {
  sim::Journey journey;
  std::string error;
  EXPECT_FALSE(sim::ParseJourney(std::string_view(GetParam().script), journey, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JourneyScriptRefuses,
    ::testing::Values(
        BadScript{"# nothing\n\n", "the journey never starts a game (new-game or load)"},
        BadScript{"new-game\nfly 102\n", "line 2: unknown step fly"},
        BadScript{"door 102\n", "line 1: door needs a game: start one with new-game or load first"},
        BadScript{"new-game\nnew-game\n", "line 2: a game starts again only from the title: a title step first"},
        BadScript{"new-game\ntitle\nload\nwait 3\nnew-game\n",
                  "line 5: a game starts again only from the title: a title step first"},
        BadScript{"new-game\ntitle\ndoor 101\n",
                  "line 3: door needs a game: back at the title, start one with new-game or load first"},
        BadScript{"new-game\ntitle\nwait 3\nload\n",
                  "line 3: wait needs a game: back at the title, start one with new-game or load first"},
        BadScript{"new-game\narchive 0 106 13 23\n", "line 2: archive comes before the game starts"},
        BadScript{"set 55\nload\n", "line 1: set needs an archive to write into"},
        BadScript{"archive 0 106 13 23\nset life=0\nload\n", "line 2: life takes a value from 1 to 9900"},
        BadScript{"archive 0 106 13 23\nset sein=-1\nload\n", "line 2: sein takes a value from 0 to 9900"},
        BadScript{"archive 4 106 13 23\nload\n", "line 1: archives are 0-3"},
        BadScript{"archive 0 106 13\n", "line 1: archive takes 4 values"},
        BadScript{"archive 0 106 13 23\nset 494\n", "line 2: 494 is no byte of the game record (0-493)"},
        BadScript{"archive 0 106 13 23\nset 55=256\n", "line 2: a byte holds 0-255, not 256"},
        BadScript{"archive 0 106 13 23\nset life-max=0\n", "line 2: life-max takes a value from 1 to 99"},
        BadScript{"archive 0 106 13 23\nset observer-stage=7\n", "line 2: observer-stage takes a value from 0 to 6"},
        BadScript{"new-game\ndoor 102 11\n", "line 2: door takes a room, or a room and the tile it lands on"},
        BadScript{"new-game\nsave 1\n", "line 2: save takes no values"},
        BadScript{"new-game\ntake 50\n", "line 2: pickups are 0-49"},
        BadScript{"new-game\nhold 10 KICK\n", "line 2: unknown key KICK"},
        BadScript{"new-game\nuntil room\n", "line 2: cannot wait for room with 0 values"},
        BadScript{"new-game\nuntil scene credits\n", "line 2: no scene is called credits"},
        BadScript{"new-game\nuntil room 106 within\n",
                  "line 2: within takes a number of frames, holding one key or more"},
        BadScript{"new-game\nexpect byte 55\n", "line 2: cannot expect byte with 1 values"},
        BadScript{"new-game\nclose\nwait 1\n", "line 3: the program was closed on line 2"},
        BadScript{"new-game\nwalk door\n", "line 2: walk takes 2 to 4 values"},
        BadScript{"new-game\nwalk warp 701 3\n",
                  "line 2: walk door takes a room (and the tile it lands on), walk warp a room"},
        BadScript{"new-game\nwalk 3 4 5\n", "line 2: walk takes door ROOM, warp ROOM or a tile"},
        BadScript{"new-game\nwalk door east\n", "line 2: east is no number"},
        BadScript{"new-game\nfight EYE_KING gently\n", "line 2: fight takes a class and, at most, keep-life"}),
    [](const ::testing::TestParamInfo<BadScript>& info) { return "Case" + std::to_string(info.index); });

TEST(JourneyScript, ReadsStepsWithTheirLinesAndLeavesCommentsOut) {
  sim::Journey journey;
  std::string error;
  ASSERT_TRUE(sim::ParseJourney(std::string_view("archive 1 106 13 23  # the hub\nset 55 72=0 life-max=4\n\n"
                                                 "load\nuntil ending 2 within 9000 holding DASH\n"),
                                journey, error))
      << error;
  ASSERT_EQ(journey.steps.size(), 4u);
  EXPECT_EQ(journey.steps[0].text(), "archive 1 106 13 23");
  EXPECT_EQ(journey.steps[2].line, 4);
  EXPECT_EQ(journey.steps[3].text(), "until ending 2 within 9000 holding DASH");
  const SAVE_DATA archive = sim::JourneyArchive(106, 13, 23);
  EXPECT_EQ(archive.inUse, 1);
  EXPECT_EQ(archive.roomId, 106);
  EXPECT_STREQ(archive.archiveName, "JOURNEY");
}

// Back at the title either step enters a game again, and a journey may end
// there or close the window there.
TEST(JourneyScript, AGameStartsAgainFromTheTitleByEitherStep) {
  sim::Journey journey;
  std::string error;
  EXPECT_TRUE(
      sim::ParseJourney(std::string_view("new-game\ntitle\nload 1\ntitle\nnew-game 2\ntitle\nclose\n"), journey, error))
      << error;
  EXPECT_EQ(journey.steps.size(), 7u);
}

// Closed at the title a second game never began: the program quits as its
// window's close button makes it, with its files written.
TEST(Journey, ClosesTheWindowBackAtTheTitle) {
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, "new-game\nwait 30\ntitle\nclose\n");
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_FALSE(program.running());
  EXPECT_EQ(program.exitCode(), 0);
  SAVE_MANAGER saved;
  ASSERT_TRUE(test::ReadBackSaves(saved, {0}));
  EXPECT_EQ(saved.slots[0].roomId, 100) << "the new game, never saved at a save point";
  EXPECT_GE(saved.totalFrames, static_cast<uint64_t>(outcome.frames));
}

// A load fills his LIFE and SEIN; a journey that goes on from another's end
// enters with what that one left him, and never with more than his maxima.
TEST(Journey, EntersAnArchiveWithTheLifeAndSeinItSets) {
  {
    test::GameProgram program;
    const test::JourneyOutcome outcome =
        test::PlayJourney(program, "archive 0 106 13 23\nset life-max=4 sein-max=2 life=150 sein=0\nload\nwait 30\n");
    ASSERT_TRUE(outcome.done) << outcome.error;
    EXPECT_EQ(gamePlayer.lifeMax, 400);
    EXPECT_EQ(gamePlayer.life, 150);
    EXPECT_EQ(gamePlayer.seinMax, 200);
    EXPECT_EQ(gamePlayer.sein, 0);
  }
  for (const auto& [set, error] :
       {std::pair{"life=300", "line 3 (load): life 300 is above his LIFE max 200"},
        std::pair{"sein-max=1 sein=150", "line 3 (load): sein 150 is above his SEIN max 100"}}) {
    test::GameProgram program;
    const test::JourneyOutcome outcome =
        test::PlayJourney(program, std::string("archive 0 106 13 23\nset ") + set + "\nload\n");
    EXPECT_EQ(outcome.error, error);
  }
}

// `load N` loads archive N wherever the title's cursor starts: its first
// frame puts it on the management file's last archive (2 here). Back at the
// title, another is loaded in the same run.
TEST(Journey, LoadsTheArchiveItNamesWhereverTheTitlesCursorStarts) {
  struct Saved {
    int room, tileX, tileY;
  };
  constexpr Saved kArchives[] = {{106, 13, 23}, {118, 20, 11}, {110, 30, 14}, {204, 6, 20}};
  std::string archives;
  for (int slot = 0; slot < 4; ++slot) {
    const Saved& a = kArchives[slot];
    archives += "archive " + std::to_string(slot) + " " + std::to_string(a.room) + " " + std::to_string(a.tileX) + " " +
                std::to_string(a.tileY) + "\n";
  }
  for (int slot : {0, 1, 3}) {
    SCOPED_TRACE(slot);
    test::GameProgram program;
    SAVE_MANAGER manager;
    ClearSaveManager(manager);
    for (int k = 0; k < 4; ++k)
      manager.slots[k] = sim::JourneyArchive(kArchives[k].room, kArchives[k].tileX, kArchives[k].tileY);
    manager.lastArchive = 2;
    ASSERT_TRUE(WriteAllSaves(manager));
    const test::JourneyOutcome outcome =
        test::PlayJourney(program, archives + "load " + std::to_string(slot) + "\nexpect room " +
                                       std::to_string(kArchives[slot].room) + "\ntitle\nload 2\nexpect room 110\n");
    EXPECT_TRUE(outcome.done) << outcome.error;
  }
}

TEST(Journey, FromANewGameThroughDoorsToASaveThatReadsBack) {
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, test::JourneyScript("hub.journey"));
  ASSERT_TRUE(outcome.done) << outcome.error;
  EXPECT_FALSE(program.running()) << "closed at the end";
  SAVE_MANAGER saved;
  ASSERT_TRUE(test::ReadBackSaves(saved, {0}));
  const SAVE_DATA& archive = saved.slots[0];
  EXPECT_EQ(archive.roomId, 106);
  for (int room : {100, 102, 104, 105, 106}) EXPECT_EQ(archive.byte(RoomVisitedByte(room)), 1) << room;
  EXPECT_EQ(archive.doorUsed[1], 1) << "the door from room 100 to 102";
  EXPECT_EQ(archive.byte(kSaveByteEyeKingBeaten), 0) << "won after the save";
  EXPECT_GE(saved.totalFrames, static_cast<uint64_t>(outcome.frames));
}

// On foot: through room 100 from the new game's floor to the door to room
// 102, by the keys of the reach model's hops; and a walk that cannot be
// made says where he got stuck.
TEST(Journey, WalksToADoorOnFootAndSaysWhereAWalkGotStuck) {
  {
    test::GameProgram program;
    const test::JourneyOutcome outcome = test::PlayJourney(program, "new-game\nwalk door 102\nexpect room 102\n");
    ASSERT_TRUE(outcome.done) << outcome.error;
    EXPECT_EQ(SaveData.doorUsed[1], 1) << "the door from room 100 to 102";
  }
  test::GameProgram program;
  // The segment's chamber at the bottom of room 100 is closed by its fire
  // walls and gates.
  const test::JourneyOutcome outcome = test::PlayJourney(program, "new-game\nwalk 25 48\n");
  EXPECT_EQ(outcome.error,
            "line 2 (walk 25 48): to tile 25 48: stuck in room 100 at (1020, 1446) tile (25, 36): no way on foot "
            "from (25, 37) to (25, 49)");
}

TEST(Journey, AStepThatCannotBeTakenSaysWhichAndWhy) {
  {
    test::GameProgram program;
    const test::JourneyOutcome outcome =
        test::PlayJourney(program, "archive 0 100 51 46\nset 80 81\nload\n\ndoor 101\n");
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.error, "line 5 (door 101): the door to room 101 is shut");
  }
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, "new-game\ndoor 300\n");
  EXPECT_EQ(outcome.error, "line 2 (door 300): no door here leads to room 300 (doors here: 102, 119, 101, 120, 115)");
}

// A strike at an enemy is done when the enemy falls, not when a slash was
// made: room 212's flak gun at (21, 9) falls under the step's slashes (its
// wreck stays), and a gun that nothing fells fails the step.
TEST(Journey, AStrikeAtAnEnemyIsDoneOnlyWhenItFalls) {
  constexpr const char* kScript = "archive 0 212 24 25\nload\nstrike 21 9\n";
  const auto gun = []() -> ENE_FLAK* {
    for (ENE_FLAK* flak : test::FindObjects<ENE_FLAK>())
      if (flak->x == 21 * 40 + 20 && flak->y == 9 * 40 + 20) return flak;
    return nullptr;
  };
  {
    test::GameProgram program;
    const test::JourneyOutcome outcome = test::PlayJourney(program, kScript);
    ASSERT_TRUE(outcome.done) << outcome.error;
    ASSERT_NE(gun(), nullptr);
    EXPECT_LE(gun()->life, 0);
  }
  test::GameProgram program;
  const test::JourneyOutcome outcome = test::PlayJourney(program, kScript, [&gun] {
    if (ENE_FLAK* flak = gun(); flak != nullptr && flak->life > 0) flak->life = 1000000;
  });
  EXPECT_FALSE(outcome.done);
  EXPECT_EQ(outcome.error, "line 3 (strike 21 9): ENE_FLAK there does not fall under 12 slashes");
}

// A fight with keys that ends with its fall but not its defeat says so: the
// machinery falls to his blows, but its wreck, which no one is let come to
// (its search held back each frame), is never searched.
TEST(Journey, AFightThatFellButWasNotWonSaysWhatWasLeft) {
  test::GameProgram program;
  bool wreckWaited = false;
  const test::JourneyOutcome outcome = test::PlayJourney(program, test::JourneyScript("fights/machinery.journey"), [&] {
    for (BOSS_MACHINERY* m : test::FindObjects<BOSS_MACHINERY>())
      if (m->fightPhase == kMachineryWreck) {
        m->counter = 0;
        wreckWaited = true;
      }
  });
  EXPECT_FALSE(outcome.done);
  EXPECT_TRUE(wreckWaited);
  EXPECT_EQ(SaveData.byte(kSaveByteMachineryBeaten), 0);
  const std::string head = "line 4 (fight BOSS_MACHINERY keep-life): BOSS_MACHINERY fell to his keys at frame ";
  ASSERT_EQ(outcome.error.substr(0, head.size()), head) << outcome.error;
  const int fellAt = std::atoi(outcome.error.c_str() + head.size());
  EXPECT_GT(fellAt, 0);
  EXPECT_LT(fellAt, 60000);
  EXPECT_NE(outcome.error.find(", but its wreck was not reached within 60000 frames ("), std::string::npos)
      << outcome.error;
}

// Between its jumps an eye tank sits still for seconds in the middle of a
// floor: a walk that slashes only the enemies it has seen move walks into
// it there. One set on room 100's long floor in his way, and held at the
// start of its cycle (shut, never jumping) until one of them touches the
// other, is slashed before its body touches him.
TEST(Journey, AWalkSlashesAnEyeTankSittingStillInHisWay) {
  test::GameProgram program;
  ObjRef tank;
  float tankX = 0;
  int32_t lifeBefore = 0;
  std::string first;  // what came first between them
  const test::JourneyOutcome outcome = test::PlayJourney(program, "archive 0 100 18 41\nload\nwalk 36 41\n", [&] {
    if (sceneId != kSceneGameFrame || !first.empty()) return;
    if (!tank.holdsSlot()) {
      // Once the archive's room is there and he has landed in it.
      if (ROOM_CHANGE.timer > kEntryArrivalFrame) return;
      const EYE_TANK* made = SpawnObject<EYE_TANK>(27, 41);
      ASSERT_NE(made, nullptr);
      tank = ObjRef::Of(made);
      tankX = made->x;
      lifeBefore = gamePlayer.life;
      return;
    }
    auto* t = tank.getAs<EYE_TANK>();
    ASSERT_NE(t, nullptr);
    if (t->hitCooldown != 0)
      first = "his blow";
    else if (gamePlayer.life < lifeBefore)
      first = "its touch";
    else if (t->x != tankX)
      first = "its move";
    else
      t->counter = std::min(t->counter, 1);  // landed, shut, breathing
  });
  EXPECT_EQ(first, "his blow") << outcome.error;
}

}  // namespace
