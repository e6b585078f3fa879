// The in-game frame in steady play allocates nothing: every table is sized
// once, so a frame that walks, jumps and slashes takes no memory from the
// heap.
#include <gtest/gtest.h>

#include "game/app/scenes.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/game_program.h"
#include "tests/support/headless_platform.h"

namespace {

constexpr int kDikRight = 0xCD;
constexpr int kDikX = 0x2D;  // JUMP
constexpr int kDikZ = 0x2C;  // ATTACK

TEST(SteadyFrame, PlayingAFrameAllocatesNothing) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame();
  program.stepFrames(120);  // the entry sequence and the first slash warm up
  ASSERT_EQ(sceneId, kSceneGameFrame);

  test::InputScript script;
  script.hold(0, 40, kDikRight).hold(10, 12, kDikX).hold(30, 3, kDikZ).hold(50, 3, kDikZ);
  test::AllocationCounter counter;
  program.stepFrames(80, script);
  EXPECT_EQ(counter.count(), 0);
  EXPECT_EQ(sceneId, kSceneGameFrame);
}

}  // namespace
