// The two kinds of door side by side on the floor by room 100's start, as a
// player meets them: left one entered with UP (its ring of light rises from
// the floor in warm colours), right one entered with DOWN (half seen through,
// its ring sinks in cool colours). Both are touched, so each shows the arrow
// of the key that enters it.
#include <gtest/gtest.h>

#include "core/world/obj_table.h"
#include "game/app/scenes.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using DoorsRender = test::GameFrameRender;

constexpr float kRow = 36;

TEST_F(DoorsRender, ADoorEnteredWithUpBesideOneEnteredWithDown) {
  play(60);
  auto* up = SpawnObject<OBJ_DOOR>(21.0f, kRow, uint8_t{1}, 101, 76.0f, 11.0f, 0, uint8_t{1});
  auto* down = SpawnObject<OBJ_DOOR>(23.0f, kRow, uint8_t{0}, 101, 76.0f, 11.0f, 0, uint8_t{1});
  ASSERT_TRUE(up && down);
  drawThisFrame = 0;
  for (int i = 0; i < 40; ++i) {
    // The touch's spark comes at every sixteenth frame of a door.
    if (up->counter % 16 == 0 && up->counter > 0) {
      up->OnContact(&gamePlayer, up->mainSprite, 11);
      down->OnContact(&gamePlayer, down->mainSprite, 11);
    }
    drawThisFrame = i == 39;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
  test::expectPicture("doors_up_and_down");
}

}  // namespace
