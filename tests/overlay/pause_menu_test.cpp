/*
 * Drives the pause menu one frame at a time and checks the cursor, the scene it returns, the
 * equipment bytes and what is drawn. A test sets pauseCursor and the save record, sends a button
 * through Press, then reads the globals back. The cursor number also tells the page: 0 to 2 is the
 * first page, 10 to 15 the equipment with EXIT last, 20 and 21 the question about leaving for the
 * title. The fixture leaves drawThisFrame at 0, so tests that look at drawing set it to 1
 * themselves.
 */
#include "game/app/pause_menu.h"

#include <cstring>
#include <vector>

#include "core/savedata/save_manager.h"
#include "frontend/panels/automap.h"
#include "platform/gfx.h"
#include "tests/overlay/overlay_fixture.h"
#include "tests/support/sound_log.h"

namespace overlaytest {
namespace {

using PauseMenu = Overlay;

// Runs one menu frame with exactly these buttons pressed and gives back the scene to run next. The
// assignment replaces the buttons of the previous call, so nothing carries over between presses.
int32_t Press(uint32_t buttons) {
  buttonsPressed = buttons;
  return RunPauseMenu();
}

TEST_F(PauseMenu, CursorMovesThroughShownRowsOnly) {
  pauseCursor = 15;
  EXPECT_EQ(Press(kButtonDown), kScenePauseMenu);
  EXPECT_EQ(pauseCursor, 15) << "no equipment: down from EXIT passes over every row";
  Press(kButtonUp);
  EXPECT_EQ(pauseCursor, 15);

  SaveData.pickupTaken[19] = 1;  // slide: row 11
  SaveData.pickupTaken[24] = 1;  // hover: row 13
  // With rows 11 and 13 owned the page is 11, 13, 15; the fourth press shows the wrap from EXIT
  // back to the top.
  const int32_t down[] = {11, 13, 15, 11};
  for (int32_t expected : down) {
    Press(kButtonDown);
    EXPECT_EQ(pauseCursor, expected);
  }
  const int32_t up[] = {15, 13, 11, 15};
  for (int32_t expected : up) {
    Press(kButtonUp);
    EXPECT_EQ(pauseCursor, expected);
  }

  // The first page has no hidden rows, so UP from 0 wraps straight to 2.
  pauseCursor = 0;
  Press(kButtonUp);
  EXPECT_EQ(pauseCursor, 2);
  Press(kButtonDown);
  EXPECT_EQ(pauseCursor, 0);
}

// UP and DOWN from every shown equipment row land on the next shown row, with
// the page wrapping through EXIT (row 15).
TEST_F(PauseMenu, EquipmentRowsWrapThroughExit) {
  struct Case {
    const char* owned;
    std::vector<int32_t> shown;  // in page order, EXIT last
  };
  const Case cases[] = {
      {"everything", {10, 11, 12, 13, 14, 15}},
      {"dash only", {10, 15}},
      {"dash and hover", {10, 13, 15}},
      {"stamp and MORVETALNA", {12, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned);
    // Equipment of the previous case would keep its rows shown. Byte 104 lies outside pickupTaken
    // in this setup and is cleared separately.
    std::memset(SaveData.pickupTaken, 0, sizeof(SaveData.pickupTaken));
    SaveData.byte(104) = 0;
    for (int32_t row : c.shown) {
      // Each row follows one ownership flag; row 15 has none here because EXIT is shown with no
      // equipment at all.
      if (row == 10) SaveData.pickupTaken[21] = 1;
      if (row == 11) SaveData.pickupTaken[19] = 1;
      if (row == 12) SaveData.pickupTaken[20] = 1;
      if (row == 13) SaveData.pickupTaken[24] = 1;
      if (row == 14) SaveData.byte(104) = 1;
    }
    const size_t n = c.shown.size();
    for (size_t i = 0; i < n; ++i) {
      pauseCursor = c.shown[i];
      Press(kButtonDown);
      EXPECT_EQ(pauseCursor, c.shown[(i + 1) % n]) << "down from " << c.shown[i];
      pauseCursor = c.shown[i];
      Press(kButtonUp);
      // Adding n before taking 1 away keeps the unsigned index from wrapping below zero: for i = 0
      // and n = 3 it gives 2, the EXIT row.
      EXPECT_EQ(pauseCursor, c.shown[(i + n - 1) % n]) << "up from " << c.shown[i];
    }
  }
}

// ATTACK on 1 or 2 opens a page with the cursor on its last row, 15 or 21, and ATTACK there
// returns to the row it came from. JUMP steps back one page from any row of it, as 12 to 1 shows,
// and resumes the game from the first page. ESC quits without moving the cursor.
TEST_F(PauseMenu, PagesAndExits) {
  test::SoundLog sounds;
  struct Case {
    int32_t cursor;
    uint32_t buttons;
    int32_t scene;
    int32_t cursorAfter;
  };
  const Case cases[] = {
      {0, kButtonAttack, kSceneGameFrame, 0},    {1, kButtonAttack, kScenePauseMenu, 15},
      {2, kButtonAttack, kScenePauseMenu, 21},   {15, kButtonAttack, kScenePauseMenu, 1},
      {20, kButtonAttack, kSceneTitleSetup, 20}, {21, kButtonAttack, kScenePauseMenu, 2},
      {1, kButtonJump, kSceneGameFrame, 1},      {12, kButtonJump, kScenePauseMenu, 1},
      {21, kButtonJump, kScenePauseMenu, 2},     {21, kButtonLeft, kScenePauseMenu, 20},
      {20, kButtonRight, kScenePauseMenu, 21},   {12, kButtonEsc, kSceneQuit, 12},
      {0, kButtonPause, kSceneGameFrame, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor << " " << c.buttons);
    pauseCursor = c.cursor;
    EXPECT_EQ(Press(c.buttons), c.scene);
    EXPECT_EQ(pauseCursor, c.cursorAfter);
  }
  // One log spans the whole loop, so this is the total for the thirteen cases; a case added above
  // may change it.
  EXPECT_EQ(sounds.starts(11), 6);
}

TEST_F(PauseMenu, EquipmentEditorSwitchesWhatThePlayerOwns) {
  SaveData.pickupTaken[21] = SaveData.pickupTaken[22] = 1;
  SaveData.byte(kSaveByteEquipDash1) = SaveData.byte(kSaveByteEquipDash2) = 1;
  pauseCursor = 10;
  Press(kButtonRight);
  // Levels 1 and 2 are owned and already on, so RIGHT has nothing left to add.
  EXPECT_EQ(SaveData.byte(kSaveByteEquipDash3), 0) << "only two levels are owned";
  Press(kButtonLeft);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipDash2), 0);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipDash1), 1);
  // dashCharges is read after a frame without buttons, which leaves the menu that frame to bring
  // the player in line with the bytes.
  Press(0);
  EXPECT_EQ(gamePlayer.dashCharges, 1);

  pauseCursor = 12;  // stamp, not owned
  Press(kButtonRight);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipStamp), 0);
  SaveData.pickupTaken[20] = 1;
  Press(kButtonRight);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipStamp), 1);
  Press(kButtonLeft);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipStamp), 0);
}

TEST_F(PauseMenu, DrawnFrameLeavesFadeAndBannerWhereTheyWere) {
  SCREEN_FADE = {10, 15, 0, 0xFF000000, 0};
  ShowBanner("SAVE COMPLETE");
  drawThisFrame = 1;
  for (int32_t page : {0, 15, 21}) {
    pauseCursor = page;
    EXPECT_EQ(Press(0), kScenePauseMenu);
  }
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 10);
  EXPECT_EQ(STORY_TEXT.bannerTimer, 77);
  // One count for each of the three pages run above, though fade and banner stood still.
  EXPECT_EQ(sceneFrame, 3);
}

// A drawn paused frame is one scene: one clear of the screen, the stopped
// room, the overlay and one fill of the fade under the menu.
TEST_F(PauseMenu, DrawnFrameClearsOnceAndFillsTheFadeOnce) {
  namespace headless = platform::gfx::headless;
  // Start and end are the same colour, so the fill has this value however far the fade has run,
  // and its vertices can be told from the menu's.
  constexpr uint32_t kFadeColour = 0x80FF2010;
  SCREEN_FADE = {10, 15, kFadeColour, kFadeColour, 0};
  drawThisFrame = 1;
  pauseCursor = 0;
  headless::clearRecord();
  EXPECT_EQ(Press(0), kScenePauseMenu);
  int screenClears = 0;
  for (const auto& clear : headless::clears())
    if (clear.target == platform::gfx::kBackBuffer) ++screenClears;
  int fadeFills = 0;
  for (const auto& draw : headless::drawCalls()) {
    // A draw without vertices must start as false, or the loop below would leave it counted as a
    // fade fill.
    bool allFade = !draw.vertices.empty();
    for (const auto& v : draw.vertices) allFade = allFade && v.color == kFadeColour;
    if (allFade) ++fadeFills;
  }
  EXPECT_EQ(screenClears, 1);
  EXPECT_EQ(fadeFills, 1);
  EXPECT_EQ(headless::presentCount(), 1);
}

// The text comes out as minutes and seconds at 60 frames a second, with no hours: 216000 / 3600 =
// 60 minutes. The returned string is a copy, so the local array may go.
std::string PlayTime(uint64_t frames) {
  std::array<char, kPanelTextSize> text;
  FormatPlayTime(frames, text);
  return text.data();
}

TEST(ArchivePanelText, PercentAndPlayTime) {
  SAVE_DATA data{};
  char text[kPanelTextSize];
  // 25 taken entries read as 50%, so the share is counted out of fifty.
  for (int i = 0; i < 25; ++i) data.pickupTaken[i] = 1;
  FormatItemPercent(data, text);
  EXPECT_STREQ(text, "ITEM- 50%");
  for (uint8_t& b : data.pickupTaken) b = 1;
  FormatItemPercent(data, text);
  EXPECT_STREQ(text, "ITEM- 100%");

  EXPECT_EQ(PlayTime(215999), "PLAYTIME- 59:59");
  EXPECT_EQ(PlayTime(216000), "PLAYTIME- 60:00");
  EXPECT_EQ(PlayTime(100ull * 60 * 60 * 60), "PLAYTIME-6000:00") << "100 hours";
  // The largest count leaves 15 frames after the whole minutes, less than a second, hence 00.
  EXPECT_EQ(PlayTime(UINT64_MAX), "PLAYTIME-5124095576030431:00");
}

TEST_F(PauseMenu, PanelsDrawFromAnyRecord) {
  drawThisFrame = 1;
  for (uint8_t& b : SaveData.roomVisited) b = 1;
  for (uint8_t& b : SaveData.doorUsed) b = 1;
  for (uint8_t& b : SaveData.pickupTaken) b = 1;
  SaveData.roomId = 705;
  DrawAutomap();
  DrawHexWidget(3, 120, 360);
  SAVE_DATA& slot = SaveManager.slots[1];
  slot = SaveData;
  slot.inUse = 1;
  slot.lifeMaxHundreds = 0;  // a width of -8 is drawn as nothing
  // Fills the name to its last byte, so there is no terminator inside it for the panel to stop at.
  std::memset(slot.archiveName, 'N', sizeof slot.archiveName);
  DrawArchivePanel(1, 10, 10);
  DrawArchivePanel(7, 10, 10);
  EXPECT_EQ(nobra::SpriteDefTable[406].vertices[1].x, 0);
}

}  // namespace
}  // namespace overlaytest
