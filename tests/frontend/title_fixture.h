#pragma once
// The whole program on the headless backends, taken straight to the title
// (no opening): the test fills the archives and records first, then steps
// the title with scripted keys.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "frontend/title/title_state.h"
#include "game/app/scenes.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"

namespace test {

class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.start()); }

  // The title set-up and its first menu frame.
  void enterTitle() {
    sceneId = kSceneTitleSetup;
    program.stepFrames(2);
    ASSERT_EQ(sceneId, kSceneTitleMenu);
  }
  // Each key pressed in its own frame, a frame without keys after each.
  void press(const std::vector<int>& diks) {
    InputScript script;
    const int end = script.pressInTurn(program.framesRun(), diks);
    program.stepFrames(end + 1 - program.framesRun(), script);
  }
  // One frame holding the key, for the frame the title leaves in.
  int32_t frameHolding(int dik) {
    InputScript script;
    script.hold(program.framesRun(), 1, dik);
    program.stepFrames(1, script);
    return sceneId;
  }

  // A game in archive n with a name.
  static SAVE_DATA& game(int n, const char* name) {
    SAVE_DATA& slot = SaveManager.slots[n];
    std::memset(slot.archiveName, 0, sizeof slot.archiveName);
    std::memcpy(slot.archiveName, name, std::strlen(name));
    InitNewGameData(slot);
    return slot;
  }

  GameProgram program;
};

}  // namespace test
