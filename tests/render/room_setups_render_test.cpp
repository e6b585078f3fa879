// Rooms as their set-ups fill them, through the real GL device: a new game's
// opening talk, room 100's segment chamber with its switches, gates and fire
// walls, the arrival in room 101 after walking through the door, the hub
// room 106, stage 2's first room, 200, and room 114's creature.
#include <gtest/gtest.h>

#include <vector>

#include "core/input/buttons.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "rooms/stage1/room_114.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using test::GameFrameRender;
using test::RunFrameHolding;

// Frames with the buttons held until done() holds after one; false when it
// never did within maxFrames.
template <class Done>
bool RunHoldingUntil(uint32_t held, Done done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    RunFrameHolding(held);
    if (done()) return true;
  }
  return false;
}

bool Standing() { return gamePlayer.jumpState == kJumpReady && gamePlayer.animState == kAnimStand; }

// The first block of "w1.sty" shown in full over the held player.
TEST_F(GameFrameRender, Room100OpeningTalk) {
  SaveData.byte(kSaveByteStoryShownBits) = 0;
  SaveManager.slots[0] = SaveData;
  play(1);
  ASSERT_TRUE(RunHoldingUntil(
      0, [] { return STORY_TEXT.talkState == kTalkFirstBlock; }, 300));
  for (int i = 0; i < 60; ++i) RunFrameHolding(0, i == 59);
  EXPECT_EQ(worldFrozen, 1);
  test::expectPicture("room100_opening_talk");
}

// A game resumed inside the chamber: the segment in its dip, the gates shut
// on the right, the fire walls on the left, a switch on each side of the
// gates and the door to room 101 on the roof.
TEST_F(GameFrameRender, Room100SegmentChamber) {
  SaveData.saveTileX = 29;
  SaveData.saveTileY = 47;
  play(80);
  test::expectPicture("room100_segment_chamber");
}

// From the start floor: left off its edge onto the ledge below, right
// down onto the chamber's roof and on to the door, DOWN, and the first
// frames in room 101.
TEST_F(GameFrameRender, WalkingThroughTheDoorIntoRoom101) {
  play(60);
  ASSERT_TRUE(RunHoldingUntil(0, Standing, 60));
  ASSERT_TRUE(RunHoldingUntil(
      kButtonLeft, [] { return gamePlayer.x < 20 * 40; }, 120));
  ASSERT_TRUE(RunHoldingUntil(0, Standing, 60));
  ASSERT_TRUE(RunHoldingUntil(
      kButtonRight, [] { return gamePlayer.x >= 34 * 40 + 20; }, 200));
  ASSERT_TRUE(RunHoldingUntil(0, Standing, 10));
  RunFrameHolding(kButtonDown);
  ASSERT_GT(ROOM_CHANGE.timer, 0);
  ASSERT_TRUE(RunHoldingUntil(
      0, [] { return SaveData.roomId == 101; }, kRoomChangeFrames + 1));
  for (int i = 0; i < 30; ++i) RunFrameHolding(0, i == 29);
  test::expectPicture("room101_arrival_from_room100");
}

// The hub, room 106, from between its first two save points: doors above
// and below, candles along the ledges.
TEST_F(GameFrameRender, Room106TheHub) {
  SaveData.roomId = 106;
  SaveData.saveTileX = 22;
  SaveData.saveTileY = 23;
  play(60);
  test::expectPicture("room106_hub");
}

// Room 200 from its save point: the fire gate on its upper ledge, the
// switch and the door to room 201 above, candles along the ledges.
TEST_F(GameFrameRender, Room200FromItsSavePoint) {
  SaveData.roomId = 200;
  SaveData.saveTileX = 31;
  SaveData.saveTileY = 13;
  play(60);
  test::expectPicture("room200_save_point");
}

// In from room 105 and walked a second to the left: the creature set above
// him at the door has followed into the open, a black beast with its one
// eye glowing; then, in the state three hits leave it in, its dark hole
// opened wide over it, short of him.
TEST_F(GameFrameRender, Room114TheCreatureAndItsHole) {
  playFrom(114, 15, 19, 60);
  const std::vector<CTLSTAGE_114*> creatures = test::FindObjects<CTLSTAGE_114>();
  ASSERT_EQ(creatures.size(), 1u);
  CTLSTAGE_114& creature = *creatures[0];
  for (int i = 0; i < 60; ++i) RunFrameHolding(kButtonLeft);
  for (int i = 0; i < 30; ++i) RunFrameHolding(0, i == 29);
  ASSERT_EQ(creature.state, CTLSTAGE_114::kChasing);
  test::expectPicture("room114_creature");
  // The third hit's state, then the hole grown to its full size.
  creature.state = CTLSTAGE_114::kHole;
  creature.counter = 60;
  test::RunGameFrames(100);
  ASSERT_EQ(creature.state, CTLSTAGE_114::kHole);
  ASSERT_LE(ROOM_CHANGE.timer, 0) << "the hole reached him";
  test::expectPicture("room114_creature_hole");
}

}  // namespace
