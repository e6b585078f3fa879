#pragma once
// The player on a small ring room drawn in text, stepped frame by frame with
// scripted buttons. Effect sounds and block debris are recorded.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/map/map_data.h"
#include "player/my_status.h"
#include "tests/support/headless_platform.h"
#include "tests/support/sound_log.h"

namespace playertest {

// Room cells, one string per row from the ring's inside outward:
// '.' empty, '#' solid wall, 'C' crumbling floor, 'B' breakable block,
// 'S' seal block.
using RoomRows = std::vector<std::string>;

// 20 columns (an 800-pixel ring), floor on row 6 (y 240..280): a player
// standing on it has y 206.
RoomRows FlatRoom();
constexpr float kFloorStandY = 206;

struct Frame {
  float x, y;
  int32_t jumpState;
  std::vector<int32_t> sounds;
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void LoadRoom(const RoomRows& rows);
  // The player reset for a new game and put at (x, y) as a room entry does.
  void Place(float x, float y);
  // One frame with these buttons held; pressed bits are those not held in
  // the previous frame.
  Frame Step(uint32_t held = 0);
  std::vector<Frame> Run(int frames, uint32_t held = 0);
  // A whole in-game frame without the drawing: Step, then the chips'
  // behaviours, the sprites' motion and the contact pass.
  Frame StepGame(uint32_t held = 0);
  // Steps until the player stands on something (at most 200 frames).
  void Settle();
  bool Standing() const { return gamePlayer.jumpState <= 0; }
  // How often the effect sound played in these frames.
  static int Count(const std::vector<Frame>& frames, int32_t sound);
  // Positions of the block debris in the object table.
  static std::vector<PlanePoint> BlockChips();

  MY_STATUS& p = gamePlayer;

 private:
  test::HeadlessPlatform env_;
  test::SoundLog sounds_;
  uint32_t previousHeld_ = 0;
};

}  // namespace playertest
