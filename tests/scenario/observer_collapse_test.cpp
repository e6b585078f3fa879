// The observer's farewell in room 103 during the tower collapse, through
// the main loop: entering with the escape time below ten seconds, it talks
// (k149), walks the player up to it and turns him, says its last lines
// between explosions while the ground shakes and dark rings close on the
// player, squeezes him away and sends him to room 117.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/observer/observer.h"
#include "bosses/observer/observer_conversation.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr float kEntryX = 20 * 40 + 20;
constexpr float kEntryY = 22 * 40 + 6;

TEST(ObserverCollapse, TheFarewellPlaysItsFiveTalksAndSendsThePlayerToRoom117) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(103, 20, 22);
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_EQ(test::CountObjects<BOSS_OBSERVER>(), 1) << "the room's own";
  // The core boss has fallen, "k100.sty" was heard on an earlier visit and
  // the escape time has nearly run out: the player comes back in.
  SaveData.byte(kSaveByteCollapseSealed) = 1;
  SaveData.byte(kObserverToldBase + kObserverCollapseTalk) = 1;
  escapeCountdown = 590;
  ROOM_CHANGE = {kRoomChangeFrames, 103, kEntryX, kEntryY};
  program.setAutoCloseTalks(true);
  ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer == 0; }, kRoomChangeFrames + 2));
  const auto observers = test::FindObjects<BOSS_OBSERVER>();
  ASSERT_EQ(observers.size(), 1u);
  const BOSS_OBSERVER* observer = observers[0];
  EXPECT_EQ(observer->talkMode, kObserverListening);

  bool shook = false;
  bool walked = false;
  ASSERT_TRUE(program.stepUntil(
      [&] {
        shook |= SCREEN_QUAKE.frames < 0;
        walked |= gamePlayer.scriptedInput == (kScriptedButtons | 0x4);
        return ROOM_CHANGE.timer > 0;
      },
      3000));
  std::vector<std::string> scripts;
  for (const test::ShownTalk& t : program.talks()) scripts.push_back(t.script.substr(t.script.rfind('/') + 1));
  EXPECT_EQ(scripts, (std::vector<std::string>{"k149.sty", "k150.sty", "k151.sty", "k152.sty", "k153.sty"}));
  EXPECT_TRUE(walked) << "walked right up to the observer";
  EXPECT_TRUE(shook);
  EXPECT_LE(std::fabs(gamePlayer.x - observer->x), 60);
  EXPECT_EQ(SaveData.byte(399), 1) << "the door into room 117 counts as used";
  EXPECT_EQ(ROOM_CHANGE.room, 117);
  EXPECT_FLOAT_EQ(ROOM_CHANGE.x, 0);
  EXPECT_FLOAT_EQ(ROOM_CHANGE.y, 486);

  ASSERT_TRUE(program.stepUntil([] { return SaveData.roomId == 117; }, kRoomChangeFrames + 2));
  // What holds the player and shakes the ground there is room 117's own.
  EXPECT_EQ(test::CountObjects<BOSS_OBSERVER>(), 0);
}

}  // namespace
