/*
 * Brings a new game to the point where an attack scenario can begin. The order is fixed: the chip
 * is looked up only after the room is entered and the player has landed, and chipOpen and
 * runUntilChipOpens need that pointer.
 */
#include "tests/support/room100_start.h"

#include "core/map/map_data.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/map_fixture.h"

namespace test {

void Room100Start::SetUp() {
  ASSERT_TRUE(program.start());
  program.enterNewGame();
  ASSERT_TRUE(program.stepThroughEntry());
  // Down from the arrival's leap onto the start floor.
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  ASSERT_NEAR(gamePlayer.y, 36 * 40 + 6, 1.0f);
  chip = maptest::FrontChipAt(gameMap, kRoom100ChipColumn, kRoom100ChipRow);
  ASSERT_NE(chip, nullptr);
  ASSERT_TRUE(chip->flags & CHIP_BREAKABLE);
  ASSERT_FALSE(chipOpen());
}

// Script frames count from the program's start: at framesRun() 120 with after 5, the first held
// frame is 125.
InputScript Room100Start::holdFromNow(int frames, int dik, int after) const {
  InputScript script;
  script.hold(program.framesRun() + after, frames, dik);
  return script;
}

bool Room100Start::runUntilChipOpens(int maxFrames) {
  return program.stepUntil([this] { return chipOpen(); }, maxFrames);
}

}  // namespace test
