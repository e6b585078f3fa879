// The time-stopped Life room played through the whole program, talks
// answered as a player does: the event locks the player, talks and paces,
// frees him, waits at the rift, tears the screen, grants the MORVETALNA
// equipment and sends him to room 700. The board and the event are the
// room's own; the test gives the stand-in map a floor on row 12 (the
// event's zone lies between y 240 and 640, the rift at (510, 450)).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/session_globals.h"
#include "guardians/life/life_board.h"
#include "guardians/life/life_finale.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"
#include "tests/support/object_probe.h"
#include "tests/support/room_map_edit.h"

namespace {

constexpr int32_t kFloorRow = 12;
constexpr int32_t kEntryColumn = 22;
constexpr float kRiftX = 510;

TEST(LifeRoom, TheFinaleRunsFromTheLockToRoom700) {
  test::GameProgram program;
  ASSERT_TRUE(test::EditRoomMap(program, 303, [](MapFileRecord& room) {
    for (int32_t c = 0; c < room.columns; ++c)
      room.cells[static_cast<size_t>(kFloorRow * room.columns + c)] = {0, 1, 1, 0};
  }));
  ASSERT_TRUE(program.start());
  program.enterNewGame(303, kEntryColumn, kFloorRow - 1);
  SaveData.byte(kSaveByteTimeStop) = 1;
  SaveData.byte(kSaveBytePickupTaken + 43) = 1;
  SaveData.byte(kSaveByteCollapseActive) = 1;
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));

  // The room's board, from the pattern file, and its event.
  const std::vector<OBJ_LIFEGAME*> boards = test::FindObjects<OBJ_LIFEGAME>();
  ASSERT_EQ(boards.size(), 1u);
  ASSERT_TRUE(boards[0]->alive);
  int patternCells = 0;
  for (const OBJ_LIFEGAME_CELL& c : boards[0]->cells) patternCells += c.alive;
  EXPECT_GT(patternCells, 0) << "the stand-in l3.lbd";
  const std::vector<ENE_LIFEGAME2*> events = test::FindObjects<ENE_LIFEGAME2>();
  ASSERT_EQ(events.size(), 1u);
  ENE_LIFEGAME2* event = events[0];
  ASSERT_TRUE(event->alive);
  EXPECT_EQ(event->board.get(), boards[0]);
  program.setAutoCloseTalks(true);

  // Locked at once (he stands 120 pixels off), free again after three talks.
  ASSERT_TRUE(program.stepUntil([&] { return event->counter == 5000; }, 1500));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(SaveData.byte(85), 1);
  // He stands left of 920: the fourth talk, then the walk to the rift.
  ASSERT_TRUE(program.stepUntil([&] { return event->counter == 6000; }, 200));
  test::InputScript left;
  left.hold(program.framesRun(), 400, test::kDikLeft);
  ASSERT_TRUE(program.stepUntil([&] { return event->counter >= 8000; }, 400, left));
  EXPECT_LT(std::fabs(gamePlayer.x - kRiftX), 30);
  ASSERT_TRUE(program.stepUntil([] { return captureTarget == 1; }, 5));

  // The tear, the last talk and the item window, then room 700.
  const int tearSounds = program.sounds().starts(34);
  const int apartSounds = program.sounds().starts(12);
  ASSERT_TRUE(program.stepUntil([&] { return event->counter > 9160; }, 300));
  EXPECT_EQ(program.sounds().starts(34), tearSounds + 2);
  EXPECT_EQ(program.sounds().starts(12), apartSounds + 1);
  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 700; }, 2000));
  EXPECT_EQ(SaveData.byte(kSaveByteTimeStop), 0);
  EXPECT_EQ(SaveData.byte(kSaveByteCollapseActive), 0);
  EXPECT_EQ(SaveData.byte(kSaveByteLifegame2Done), 1);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipMorvetalna), 1);
  EXPECT_EQ(captureTarget, 0);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(test::CountObjects<ENE_LIFEGAME2>(), 0);

  std::vector<std::string> scripts;
  for (const test::ShownTalk& t : program.talks()) scripts.push_back(t.script);
  const std::vector<std::string> expected = {"data/story/ex0.sty", "data/story/ex1.sty", "data/story/ex2.sty",
                                             "data/story/ex3.sty", "data/story/ex4.sty"};
  EXPECT_EQ(scripts, expected);
  for (const test::ShownTalk& t : program.talks()) EXPECT_FALSE(t.blocks.empty()) << t.script;
}

}  // namespace
