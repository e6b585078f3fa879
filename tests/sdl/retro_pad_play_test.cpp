// The whole program on the real SDL backend, played with a retro pad alone
// (its direction pad on axes 0 and 1, the layout SDL holds for it): the
// title's menu moved, a new game made and entered, the player walked and the
// game paused, all from the pad.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "core/story/story_text.h"
#include "engine/input.h"
#include "frontend/title/title_state.h"
#include "game/app/pause_menu.h"
#include "game/app/scenes.h"
#include "platform/backend.h"
#include "player/my_status.h"
#include "tests/sdl/virtual_pads.h"
#include "tests/support/game_program.h"

namespace {

// What the player holds on the pad for one frame.
struct Pose {
  Sint16 x = 0;
  Sint16 y = 0;
  int button = -1;
};
constexpr Pose kNothing{};
constexpr Pose kLeft{-32768, 0, -1};
constexpr Pose kRight{32767, 0, -1};
constexpr Pose kUp{0, -32768, -1};
constexpr Pose kDown{0, 32767, -1};
constexpr Pose kButton0{0, 0, 0};  // ATTACK, the menus' OK
constexpr Pose kButton8{0, 0, 8};  // PAUSE

class RetroPadPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test holds the joystick subsystem, so the pad outlives the
    // program's own opening and closing of input.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0);
    index_ = test::attachModel(test::kRetroPad);
    ASSERT_GE(index_, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index_)) << "SDL knows the pad's layout";
    pad_ = SDL_JoystickOpen(index_);
    ASSERT_NE(pad_, nullptr);
    program_ = std::make_unique<test::GameProgram>();
    platform::selectBackend(platform::Backend::Real);
  }
  void TearDown() override {
    program_.reset();  // shut down, files written, before the pad goes
    if (pad_ != nullptr) SDL_JoystickClose(pad_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  }

  // One game frame with the pose held. The frames are not paced: nothing
  // here waits for the clock.
  bool frame(const Pose& pose) {
    SDL_JoystickSetVirtualAxis(pad_, 0, pose.x);
    SDL_JoystickSetVirtualAxis(pad_, 1, pose.y);
    for (int b = 0; b < test::kRetroPad.buttons; ++b) SDL_JoystickSetVirtualButton(pad_, b, b == pose.button);
    nobra::TargetFps = 1 << 20;
    return program_->stepFrame();
  }
  void frames(int n, const Pose& pose = kNothing) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(frame(pose));
  }
  // Held for a frame and let go for one, as a menu needs a new press.
  void press(const Pose& pose) {
    ASSERT_TRUE(frame(pose));
    ASSERT_TRUE(frame(kNothing));
  }

  std::unique_ptr<test::GameProgram> program_;
  int index_ = -1;
  SDL_Joystick* pad_ = nullptr;
};

TEST_F(RetroPadPlay, ANewGameIsMadeWalkedAndPausedFromThePad) {
  ASSERT_TRUE(program_->start());
  frames(181 + 32);
  ASSERT_EQ(sceneId, kSceneTitleMenu);

  press(kDown);
  EXPECT_EQ(titleMainCursor, 1) << "the direction pad moves the archive list";
  press(kUp);
  ASSERT_EQ(titleMainCursor, 0);
  // The empty archive 0 is named (END on the empty name, reached by LEFT),
  // then loaded from its menu.
  for (const Pose& p : {kButton0, kLeft, kButton0, kButton0}) press(p);
  ASSERT_EQ(SaveManager.slots[0].inUse, 1);
  ASSERT_EQ(titleMenuState, kTitleArchiveMenu);
  press(kButton0);
  frames(1 + 46);
  ASSERT_EQ(sceneId, kSceneGameFrame);
  // The room's opening talk, answered with the pad's OK button.
  for (int i = 0; i < 600 && (program_->talks().empty() || STORY_TEXT.talkState != kTalkIdle); ++i) press(kButton0);
  ASSERT_EQ(STORY_TEXT.talkState, kTalkIdle);
  frames(30);

  const float startX = gamePlayer.x;
  frames(20, kLeft);
  EXPECT_LT(gamePlayer.x, startX - 60) << "the direction pad walks him left";
  const float leftX = gamePlayer.x;
  frames(10, kRight);
  EXPECT_GT(gamePlayer.x, leftX + 30) << "and right";

  press(kButton8);
  ASSERT_EQ(sceneId, kScenePauseMenu) << "button 8 pauses";
  const int32_t row = pauseCursor;
  press(kDown);
  EXPECT_NE(pauseCursor, row) << "the direction pad moves the pause menu";
}

}  // namespace
