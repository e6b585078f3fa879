// The title drawn through the real GL device from the built data set: the
// picture with its marks, clouds, lights and echoes under the archive list,
// and the archive menu over it. The scenes are called directly with the
// random stream seeded, so the clouds fall the same way every run.
#include <gtest/gtest.h>

#include <cstring>

#include "core/input/buttons.h"
#include "core/savedata/save_manager.h"
#include "frontend/title/title_scenes.h"
#include "frontend/title/title_state.h"
#include "game/app/scenes.h"
#include "tests/render/render_fixture.h"

namespace {

class TitleRender : public test::ProgramRender {
 protected:
  void SetUp() override {
    ProgramRender::SetUp();
    // Two archives, one far on and restarted in TALNA MODE, the other new;
    // an ending read, so the light field shows.
    SAVE_DATA& far = SaveManager.slots[0];
    std::memcpy(far.archiveName, "VOYAGER", 8);
    InitNewGameData(far);
    far.byte(86) = far.byte(92) = 1;
    far.byte(kSaveByteGameCleared) = 1;
    far.byte(kSaveByteRecordsDisabled) = 1;
    far.roomId = 118;
    far.lifeMaxHundreds = 7;
    far.seinMaxHundreds = 4;
    far.playFrames = 216000 * 3 + 3600 * 25;
    for (int32_t pickup : {19, 20, 21, 26, 27, 34, 35, 36, 40, 44, 47}) far.pickupTaken[pickup] = 1;
    for (int32_t room = 100; room <= 118; ++room) far.byte(RoomVisitedByte(room)) = 1;
    SAVE_DATA& fresh = SaveManager.slots[2];
    std::memcpy(fresh.archiveName, "NEWCOMER", 9);
    InitNewGameData(fresh);
    SaveManager.records[2] = 1;
    SaveManager.totalFrames = 216000 * 12 + 3600 * 34 + 60 * 56;
  }
  // The set-up and frames of the menu, the last one drawn; keys pressed in
  // the frames given.
  void run(int frames, std::initializer_list<std::pair<int, uint32_t>> presses = {}) {
    drawThisFrame = 0;
    ASSERT_EQ(RunTitleSetup(), kSceneTitleMenu);
    for (int i = 0; i < frames; ++i) {
      buttonsPressed = 0;
      for (const auto& [frame, buttons] : presses)
        if (frame == i) buttonsPressed = buttons;
      drawThisFrame = i + 1 == frames;
      ASSERT_EQ(RunTitleMenu(), kSceneTitleMenu) << i;
    }
  }
};

TEST_F(TitleRender, TheTitleWithItsArchiveList) {
  run(100);
  test::expectPicture("title");
}

TEST_F(TitleRender, TheArchiveMenuOfAClearedArchive) {
  run(100, {{40, kButtonAttack}, {42, kButtonDown}, {44, kButtonDown}, {46, kButtonDown}});
  ASSERT_EQ(titleMenuState, kTitleArchiveMenu);
  test::expectPicture("title_archive_menu");
}

}  // namespace
