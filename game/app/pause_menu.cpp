/*
 * Runs the pause scene over the still room: a menu, a page that switches equipment on and off in
 * the current record, and a question before leaving for the title. pauseCursor holds page and row
 * in one number, its tens giving the page, so setting the cursor is also what turns the page. Each
 * frame counts the dash charges from the record, handles the keys, then draws unless the frame is
 * skipped. PauseRowShown tells both the cursor and the drawing which equipment rows exist.
 */
#include "game/app/pause_menu.h"

#include <cstdio>

#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/world_services.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw.h"
#include "engine/text.h"
#include "frontend/panels/automap.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "game/overlay/game_overlay.h"
#include "player/my_status.h"

int32_t pauseCursor = 0;

namespace {

namespace gfx = platform::gfx;

constexpr int32_t kSeCursor = 10;
constexpr int32_t kSeConfirm = 11;

constexpr int32_t kRowContinue = 0;
constexpr int32_t kRowEquipment = 1;
// Rows 10-14 must stay consecutive: the row minus 10 indexes kRowEquipByte and kEquipRows. Entry 0
// of kRowEquipByte is never read, since the dash row works on three bytes of its own.
constexpr int32_t kRowDash = 10;
constexpr int32_t kRowMorvetalna = 14;
constexpr int32_t kRowExit = 15;

constexpr uint32_t kBright = 0xFFFFFFFF;
constexpr uint32_t kDim = 0x80FFFFFF;

// The equipment byte of rows 11-14.
constexpr int32_t kRowEquipByte[5] = {0, kSaveByteEquipSlide, kSaveByteEquipStamp, kSaveByteEquipHover,
                                      kSaveByteEquipMorvetalna};

// Gives 0-3, the highest dash level that can be set. Each nonzero pickup counts once, in whatever
// order they were taken.
int32_t DashPickups(const SAVE_DATA& data) {
  return (data.pickupTaken[21] != 0) + (data.pickupTaken[22] != 0) + (data.pickupTaken[23] != 0);
}

void MoveDown() {
  if (pauseCursor >= kPauseRowYes) return;
  pauseCursor += 1;
  if (pauseCursor == 3) pauseCursor = kRowContinue;
  if (pauseCursor == kRowExit + 1) pauseCursor = kRowDash;
  // Steps over hidden rows and stops at EXIT at the latest, as 15 lies outside the loop's range.
  // With only row 12 shown, Down from EXIT goes 16, 10, 11, 12, and Down again passes 13 and 14 to
  // reach 15.
  while (pauseCursor >= kRowDash && pauseCursor <= kRowMorvetalna && !PauseRowShown(pauseCursor, SaveData))
    pauseCursor += 1;
}

void MoveUp() {
  if (pauseCursor >= kPauseRowYes) return;
  pauseCursor -= 1;
  if (pauseCursor == -1) pauseCursor = kPauseRowTitle;
  // Up from the top row of the equipment page goes round to EXIT.
  if (pauseCursor == kRowDash - 1) pauseCursor = kRowExit;
  if (pauseCursor >= kRowDash && pauseCursor <= kRowMorvetalna) {
    while (pauseCursor >= kRowDash && !PauseRowShown(pauseCursor, SaveData)) pauseCursor -= 1;
    // No row above is shown, so the search ran out at 9 and the cursor goes back to EXIT.
    if (pauseCursor < kRowDash) pauseCursor = kRowExit;
  }
}

// Returns the scene to leave for, or -1 to stay.
int32_t HandleKeys(int32_t n, int32_t d) {
  // The keys are tested one after another, not as alternatives, and each sees the cursor the last
  // one left. ATTACK with JUMP on EQUIPMENT EDIT opens the page and closes it again in the same
  // frame.
  const uint32_t pressed = buttonsPressed;
  if (pressed & kButtonAttack) {
    StartEffectSound(kSeConfirm);
    switch (pauseCursor) {
      case kRowContinue:
        return kSceneGameFrame;
      case kRowEquipment:
        // EXIT is the one row of the page that is there without any equipment.
        pauseCursor = kRowExit;
        break;
      case kPauseRowTitle:
        // The question opens on NO, so a second ATTACK goes back to the menu instead of dropping
        // the game.
        pauseCursor = kPauseRowNo;
        break;
      case kRowExit:
        pauseCursor = kRowEquipment;
        break;
      case kPauseRowYes:
        return kSceneTitleSetup;
      case kPauseRowNo:
        pauseCursor = kPauseRowTitle;
        break;
      default:
        break;
    }
  }
  if (pressed & kButtonJump) {
    StartEffectSound(kSeCursor);
    // JUMP means back: from the menu to the game, from the other two pages to the menu row that
    // opened them.
    if (pauseCursor < 10) return kSceneGameFrame;
    pauseCursor = pauseCursor < 20 ? kRowEquipment : kPauseRowTitle;
  }
  if (pressed & kButtonDown) {
    StartEffectSound(kSeCursor);
    MoveDown();
  }
  if (pressed & kButtonUp) {
    StartEffectSound(kSeCursor);
    MoveUp();
  }
  if (pressed & kButtonLeft) {
    StartEffectSound(kSeCursor);
    if (pauseCursor == kRowDash) {
      // Takes off the highest charge. This and the RIGHT case count on the dash bytes lying in a
      // row directly after the slide byte, filled from the first: at n = 2 this clears the second.
      if (n > 0) SaveData.byte(kSaveByteEquipSlide + n) = 0;
    } else if (pauseCursor > kRowDash && pauseCursor <= kRowMorvetalna) {
      SaveData.byte(kRowEquipByte[pauseCursor - kRowDash]) = 0;
    } else if (pauseCursor == kPauseRowNo) {
      // YES stands at x 80 and NO at x 160, so LEFT and RIGHT follow the picture. Up and Down do
      // nothing on these two rows.
      pauseCursor = kPauseRowYes;
    }
  }
  if (pressed & kButtonRight) {
    StartEffectSound(kSeCursor);
    if (pauseCursor == kRowDash) {
      // No more charges than pickups: with d = 2, n = 1 sets the second byte and n = 2 changes
      // nothing.
      if (d > 0 && n < d) SaveData.byte(kSaveByteEquipDash1 + n) = 1;
    } else if (pauseCursor > kRowDash && pauseCursor <= kRowMorvetalna) {
      if (PauseRowShown(pauseCursor, SaveData)) SaveData.byte(kRowEquipByte[pauseCursor - kRowDash]) = 1;
    } else if (pauseCursor == kPauseRowYes) {
      pauseCursor = kPauseRowNo;
    }
  }
  return -1;
}

void Text(const char* text, float x, float y, bool bright) {
  nobra::CurrentPos = {x, y, 0};
  nobra::DrawBitmapText(text, bright ? kBright : kDim, false, 0);
}

// Icons are drawn with the linear filter, text with the point filter; the point filter is put back
// because more text follows.
void Icon(int32_t def, float x, float y, bool bright) {
  nobra::SetTextureFilter(gfx::kFilterLinear);
  nobra::CurrentPos = {x, y, 0};
  nobra::DrawSpriteDefColored(def, bright ? kBright : kDim);
  nobra::SetTextureFilter(gfx::kFilterPoint);
}

struct EquipRow {
  const char* name;
  float y, labelY, iconY;
  int32_t icon;
};
constexpr EquipRow kEquipRows[5] = {{"DASH KRAFT", 120, 148, 142, 280},
                                    {"BOOST SLIPPERES", 190, 218, 212, 278},
                                    {"GRAVITY SLIPPERES", 260, 288, 282, 279},
                                    {"VOID WING", 330, 348, 352, 283},
                                    {"MORVETALNA", 400, 428, 422, 295}};

void DrawEquipmentPage(int32_t n, int32_t d) {
  Text("EQUIPMENT EDIT", 30, 60, true);
  Text("EXIT", 90, 90, pauseCursor == kRowExit);
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t row = kRowDash + k;
    if (!PauseRowShown(row, SaveData)) continue;
    const EquipRow& r = kEquipRows[k];
    const bool under = pauseCursor == row;
    Text(r.name, 100, r.y, under);
    // n was counted before this frame's keys, so a new dash level lights up one frame later. The
    // ON and OFF rows read the record directly and change at once.
    if (k == 0) {
      Text("OFF", 120, r.labelY, n == 0);
      Text("LEVEL1", 200, r.labelY, n == 1);
      if (d >= 2) Text("LEVEL2", 280, r.labelY, n == 2);
      if (d == 3) Text("LEVEL3", 360, r.labelY, n == 3);
    } else {
      const bool on = SaveData.byte(kRowEquipByte[k]) != 0;
      Text("OFF", 120, r.labelY, !on);
      Text("ON", 200, r.labelY, on);
    }
    Icon(r.icon, 70, r.iconY, under);
  }
}

void DrawPauseFrame(int32_t n, int32_t d) {
  DrawPausedRoom();

  nobra::SetBlendPreset(0);
  nobra::FillScreenRect({0, 0, 640, 480}, 0x80000000);

  nobra::SetTextureFilter(gfx::kFilterPoint);
  // One buffer serves both lines: the play time overwrites the frame rate once that is drawn.
  char text[32];
  std::snprintf(text, sizeof text, "FPS-%2.2f", static_cast<double>(nobra::MeasuredFps));
  Text(text, 4, 460, true);
  FormatPlayTime(SaveData.playFrames, text);
  Text(text, 90, 460, true);

  switch (pauseCursor / 10) {
    case 0:
      Text("CONTINUE GAME", 30, 80, pauseCursor == kRowContinue);
      Text("EQUIPMENT EDIT", 30, 120, pauseCursor == kRowEquipment);
      Text("RETURN TO TITLE", 30, 160, pauseCursor == kPauseRowTitle);
      DrawAutomap();
      DrawHexWidget(-1, 120, 360);
      break;
    case 1:
      DrawEquipmentPage(n, d);
      break;
    // Only the title row stays bright above the question, as it is the one being asked about.
    default:
      Text("CONTINUE GAME", 30, 80, false);
      Text("EQUIPMENT EDIT", 30, 120, false);
      Text("RETURN TO TITLE", 30, 160, true);
      Text("ARE YOU SURE ?", 50, 190, true);
      Text("YES", 80, 220, pauseCursor == kPauseRowYes);
      Text("NO", 160, 220, pauseCursor == kPauseRowNo);
      break;
  }
  nobra::SetTextureFilter(gfx::kFilterLinear);
  nobra::EndScene();
  nobra::Present();
}

}  // namespace

// Answers for rows 10-14 only. EXIT gives false too, which is why the cursor loops stop short of
// it instead of asking.
bool PauseRowShown(int32_t row, const SAVE_DATA& data) {
  switch (row) {
    case 10:
      return DashPickups(data) > 0;
    case 11:
      return data.pickupTaken[19] != 0;
    case 12:
      return data.pickupTaken[20] != 0;
    case 13:
      return data.pickupTaken[24] != 0;
    case 14:
      return data.byte(kSaveByteLifegame2Done) != 0;
    default:
      return false;
  }
}

int32_t RunPauseMenu() {
  MY_STATUS& player = gamePlayer;
  // Recounted before anything can return. A frame that changes a dash byte does not go back to the
  // game, so the next one brings the charges up to date before play resumes.
  player.dashCharges =
      SaveData.byte(kSaveByteEquipDash1) + SaveData.byte(kSaveByteEquipDash2) + SaveData.byte(kSaveByteEquipDash3);
  soundOnceBits = 0;
  const int32_t n = player.dashCharges;
  const int32_t d = DashPickups(SaveData);

  if (buttonsPressed & kButtonEsc) return kSceneQuit;
  if (buttonsPressed & kButtonPause) return kSceneGameFrame;
  // -1 means stay, so scene numbers must not be negative.
  if (int32_t next = HandleKeys(n, d); next >= 0) return next;

  // Only the drawing depends on the frame-skip rule; keys are handled in every frame, so no press
  // is lost.
  if (drawThisFrame) DrawPauseFrame(n, d);
  // The count goes on while paused, and the ring lines of the room below pulse with it.
  sceneFrame += 1;
  return errorFlag ? kSceneErrorBox : kScenePauseMenu;
}
