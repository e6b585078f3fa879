// The title drawn through the real GL device from the built data set: the
// picture with its marks, clouds, lights and echoes under the archive list,
// and the archive menu over it. The scenes are called directly with the
// random stream seeded, so the clouds fall the same way every run.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "core/input/buttons.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_manager.h"
#include "engine/text.h"
#include "frontend/title/title_scenes.h"
#include "frontend/title/title_state.h"
#include "game/app/scenes.h"
#include "tests/render/render_fixture.h"

namespace {

class TitleRender : public test::ProgramRender {
 protected:
  void SetUp() override {
    ProgramRender::SetUp();
    ResetConfig(ConfigData);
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
  // The language as a start in it (or its OK in FRAME SETTING) leaves it:
  // the system fonts are made for it.
  void useLanguage(int32_t language) {
    ConfigData.language = language;
    ASSERT_EQ(nobra::CreateFonts(language), 0);
  }
  // ENGRAVED RECORDS (UP three times from the list's first row), then OTHER
  // LOG on its first page, or turned to its second.
  void runToOtherLog(int page) {
    std::vector<std::pair<int, uint32_t>> presses = {{40, kButtonUp},     {42, kButtonUp}, {44, kButtonUp},
                                                     {46, kButtonAttack}, {48, kButtonUp}, {50, kButtonUp},
                                                     {52, kButtonAttack}};
    if (page == 2) presses.push_back({54, kButtonRight});
    run(100, presses);
  }
  // ENGRAVED RECORDS, then the gallery and RIGHT once from its first picture.
  void runToGalleryAndNext() {
    run(100, {{40, kButtonUp},
              {42, kButtonUp},
              {44, kButtonUp},
              {46, kButtonAttack},
              {48, kButtonUp},
              {50, kButtonAttack},
              {52, kButtonRight}});
  }
  // The settings a test changed do not reach the next one.
  void TearDown() override {
    ResetConfig(ConfigData);
    nobra::CreateFonts(0);
    ProgramRender::TearDown();
  }
  // The set-up and frames of the menu, the last one drawn; keys pressed in
  // the frames given.
  void run(int frames, const std::vector<std::pair<int, uint32_t>>& presses = {}) {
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

// FRAME SETTING from the list's first row (UP twice), in each language: in
// Japanese with the cursor on BGM VOLUME and a stored volume of 35, in
// English with the key rows open and the window mode stored as 1024*768.
TEST_F(TitleRender, TheFrameSettingScreenInJapanese) {
  useLanguage(0);
  ConfigData.bgmVolume = 35;
  ConfigData.seVolume = 60;
  run(100, {{40, kButtonUp}, {42, kButtonUp}, {44, kButtonAttack}, {46, kButtonUp}, {48, kButtonUp}, {50, kButtonUp}});
  ASSERT_EQ(titleMenuState, kTitleFrameSetting);
  test::expectPicture("title_frame_setting_japanese");
}

TEST_F(TitleRender, TheFrameSettingScreenInEnglishWithTheKeyRows) {
  useLanguage(1);
  ConfigData.windowMode = 3;
  ConfigData.frameRate = 2;
  run(100, {{40, kButtonUp}, {42, kButtonUp}, {44, kButtonAttack}, {46, kButtonUp}, {48, kButtonAttack}});
  ASSERT_EQ(titleMenuState, kTitleFrameSetting);
  test::expectPicture("title_frame_setting_english");
}

TEST_F(TitleRender, TheNameEntryGrid) {
  run(100, {{40, kButtonDown},
            {42, kButtonAttack},
            {44, kButtonRight},
            {46, kButtonAttack},
            {48, kButtonDown},
            {50, kButtonDown}});
  ASSERT_EQ(titleMenuState, kTitleNameEntry);
  test::expectPicture("title_name_entry");
}

// ENGRAVED RECORDS from the list's first row (UP three times): the
// records merged from both archives, the text of the knife's cell (found)
// in English, and in Japanese the segment cell of a pickup no archive took.
TEST_F(TitleRender, TheRecordsWithAFoundItemInEnglish) {
  useLanguage(1);
  run(100,
      {{40, kButtonUp}, {42, kButtonUp}, {44, kButtonUp}, {46, kButtonAttack}, {48, kButtonDown}, {50, kButtonRight}});
  ASSERT_EQ(titleMenuState, kTitleRecords);
  ASSERT_EQ(titleMenuCursor, 1);
  test::expectPicture("title_records_english");
}

TEST_F(TitleRender, TheRecordsWithoutDataInJapanese) {
  useLanguage(0);
  run(100, {{40, kButtonUp},
            {42, kButtonUp},
            {44, kButtonUp},
            {46, kButtonAttack},
            {48, kButtonDown},
            {50, kButtonDown},
            {52, kButtonDown},
            {54, kButtonDown},
            {56, kButtonRight},
            {58, kButtonRight}});
  ASSERT_EQ(titleMenuCursor, 22);
  test::expectPicture("title_records_japanese");
}

// OTHER LOG after ending 3 alone: page 1 in English shows the endings and
// the 60-minute clear dim, the rest hidden. Page 2 in Japanese after ending
// 6, with two records earned and a retry count.
TEST_F(TitleRender, TheOtherLogFirstPageInEnglish) {
  useLanguage(1);
  runToOtherLog(1);
  ASSERT_EQ(titleMenuState, kTitleOtherLog);
  test::expectPicture("title_other_log_page1_english");
}

// Page 2 in English with every record earned and the most retries: the
// longest lines of both.
TEST_F(TitleRender, TheOtherLogSecondPageInEnglishWithEveryRecord) {
  useLanguage(1);
  for (uint8_t& record : SaveManager.records) record = 1;
  SaveManager.retryCount = 65535;
  runToOtherLog(2);
  ASSERT_EQ(titleMenuCursor, 51);
  test::expectPicture("title_other_log_page2_english");
}

TEST_F(TitleRender, TheOtherLogSecondPageInJapanese) {
  useLanguage(0);
  SaveManager.records[5] = SaveManager.records[13] = SaveManager.records[18] = 1;
  SaveManager.retryCount = 42;
  runToOtherLog(2);
  ASSERT_EQ(titleMenuCursor, 51);
  test::expectPicture("title_other_log_page2_japanese");
}

// The gallery with endings 1 and 3 read: RIGHT from picture 0 reaches 19,
// a wide picture fitted to the width; with ending 2 read instead, picture
// 20, a tall one fitted to the height, in Japanese.
TEST_F(TitleRender, TheGalleryWithAWidePictureInEnglish) {
  useLanguage(1);
  SaveManager.records[0] = 1;
  runToGalleryAndNext();
  ASSERT_EQ(titleMenuState, kTitleGallery);
  ASSERT_EQ(titleMenuCursor, 19);
  test::expectPicture("title_gallery_wide_english");
}

TEST_F(TitleRender, TheGalleryWithATallPictureInJapanese) {
  useLanguage(0);
  SaveManager.records[2] = 0;
  SaveManager.records[1] = 1;
  runToGalleryAndNext();
  ASSERT_EQ(titleMenuCursor, 20);
  test::expectPicture("title_gallery_tall_japanese");
}

}  // namespace
