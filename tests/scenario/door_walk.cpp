/*
 * Starts a fresh game at a door, works the door by key and checks the landing; a round trip chains
 * these steps on one program.
 */
#include "tests/scenario/door_walk.h"

#include "core/savedata/save_data.h"
#include "core/world/room_change.h"
#include "player/my_status.h"

namespace test {

namespace {

// Column 12 gives 500, the middle of its 40-wide tile; row 10 below gives 406.
float ArrivalX(const DoorEnd& d) { return static_cast<float>(d.tileX * 40 + 20); }
float ArrivalY(const DoorEnd& d) { return static_cast<float>(d.tileY * 40 + 6); }

}  // namespace

void DoorWalk::StartAt(const DoorEnd& d, const std::vector<int>& setBytes) {
  program = std::make_unique<GameProgram>();
  ASSERT_TRUE(program->start());
  program->enterNewGame(d.room, d.tileX, d.tileY);
  for (int b : setBytes) SaveData.byte(b) = 1;
  ASSERT_TRUE(program->stepThroughEntry());
}

void DoorWalk::GoThrough(int key, const DoorEnd& to) {
  GameProgram& p = *program;
  ASSERT_TRUE(p.stepUntil([] { return gamePlayer.jumpState == 0; }, 120)) << "never stands";
  InputScript presses;
  presses.pressInTurn(p.framesRun(), std::vector<int>(30, key));
  ASSERT_TRUE(p.stepUntil([] { return ROOM_CHANGE.timer > 0; }, 60, presses)) << "the door does not take him";
  // The presses are not passed on, so none can work the door he lands on.
  ASSERT_TRUE(p.stepUntil([&] { return SaveData.roomId == to.room; }, kRoomChangeFrames + 2));
  EXPECT_FLOAT_EQ(gamePlayer.x, ArrivalX(to));
  EXPECT_FLOAT_EQ(gamePlayer.y, ArrivalY(to));
  p.stepFrames(30);
  EXPECT_EQ(gamePlayer.jumpState, 0) << "no floor under the arrival tile";
  EXPECT_NEAR(gamePlayer.y, ArrivalY(to), 1.0f);
  // Half a tile either way still counts as standing on the door's tile.
  EXPECT_NEAR(gamePlayer.x, ArrivalX(to), 20.0f);
}

void DoorWalk::GoThereAndBack(const DoorEnd& from, bool up, const DoorEnd& to, bool back,
                              const std::vector<int>& setBytes) {
  SCOPED_TRACE(testing::Message() << "from " << from.room << " (" << from.tileX << ", " << from.tileY << ")");
  StartAt(from, setBytes);
  GoThrough(up ? kDikUp : kDikDown, to);
  if (back) GoThrough(up ? kDikDown : kDikUp, from);
  // Freed here because StartAt builds the next program before its assignment would destroy the old
  // one, and the two would overlap.
  program.reset();
}

}  // namespace test
