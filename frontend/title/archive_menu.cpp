// The archive menu (state 1) of the archive chosen in the list, and its
// questions: DELETE MEMORY (3), COPY MEMORY (6) and the TALNA MODE restart
// (9). The chosen archive, the source, is titleMainCursor; the current game
// record holds a copy of it. Everything here changes the archives in memory
// only, except that a deleted archive's file is removed at once.
#include <cstdio>
#include <cstring>

#include "core/input/buttons.h"
#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "core/world/world_services.h"
#include "engine/graphics.h"
#include "engine/text.h"
#include "frontend/panels/automap.h"
#include "frontend/title/title_drawing.h"
#include "frontend/title/title_picture.h"
#include "frontend/title/title_state.h"
#include "frontend/title/title_states.h"

namespace {

namespace gfx = platform::gfx;

constexpr int32_t kNo = 0;
constexpr int32_t kYes = 1;
// In COPY MEMORY the cursor is target * 10 + choice, plus this while the
// question is open.
constexpr int32_t kQuestionOpen = 100;

constexpr uint32_t kVeil = 0xC0000000;
constexpr uint32_t kBoxFill = 0xC0206000;
constexpr uint32_t kBoxOutline = 0xA0FFFFA0;
constexpr uint32_t kQuestionOutline = 0xA0FFFFFF;
constexpr uint32_t kJoinColor = 0xA0FFFFC0;
constexpr uint32_t kChoiceDim = 0x80FFFFFF;

int32_t Source() { return titleMainCursor; }
// Reads the copy in SaveData; the answer decides both whether the restart box is drawn and whether
// the cursor can reach it.
bool RestartOffered() { return SaveData.byte(kSaveByteGameCleared) != 0; }

void SoundOnPress(uint32_t pressed, uint32_t button) {
  if (pressed & button) StartEffectSound(kSeCursor);
}

// LEFT and RIGHT between NO and YES, with a sound for every press.
void MoveNoYes(uint32_t pressed) {
  // RIGHT is handled after LEFT, so both in one frame end on YES.
  if (pressed & kButtonLeft) titleMenuCursor = titleMenuCursor > kNo ? titleMenuCursor - 1 : kNo;
  if (pressed & kButtonRight) titleMenuCursor = titleMenuCursor < kYes ? titleMenuCursor + 1 : kYes;
  SoundOnPress(pressed, kButtonLeft);
  SoundOnPress(pressed, kButtonRight);
}

// A return to the menu must set the cursor too, since the question has been using titleMenuCursor
// for its own choice.
void BackToMenu(int32_t entry) {
  titleMenuState = kTitleArchiveMenu;
  titleMenuCursor = entry;
}

// A NO / YES question asked from the menu's entry: LEFT and RIGHT choose,
// JUMP and NO go back to that entry, YES runs `onYes`.
int32_t ConfirmInput(int32_t entry, void (*onYes)()) {
  const uint32_t pressed = buttonsPressed;
  MoveNoYes(pressed);
  // JUMP is tested before ATTACK, so pressing both cancels.
  if (pressed & kButtonJump) {
    StartEffectSound(kSeCursor);
    BackToMenu(entry);
    return kStayInTitle;
  }
  if (!(pressed & kButtonAttack)) return kStayInTitle;
  StartEffectSound(kSeDecide);
  if (titleMenuCursor == kYes) {
    // The state is not changed here, so onYes has to set the next one or the question stays open.
    onYes();
  } else {
    BackToMenu(entry);
  }
  return kStayInTitle;
}

// The next archive from `from` in steps of `step` (1 or 3, i.e. -1), passing
// over the source.
int32_t NextTarget(int32_t from, int32_t step) {
  int32_t target = from;
  do {
    // With source 1, UP from 2 adds 3: (2 + 3) % 4 = 1 is passed over, then (1 + 3) % 4 = 0 is
    // taken. There must be at least two archives, or the loop would not end.
    target = (target + step) % kArchiveSlotCount;
  } while (target == Source());
  return target;
}

// Turns the archive into a new game that keeps its name and has four flags set. The flags follow
// the two set-up calls so that neither can overwrite them.
void RestartAsTalnaMode(int32_t source) {
  SAVE_DATA& slot = SaveManager.slots[source];
  ClearSaveData(slot);
  InitNewGameData(slot);
  slot.byte(kSaveByteLifegame2Done) = 1;
  slot.byte(kSaveByteGameCleared) = 1;
  slot.byte(kSaveByteRecordsDisabled) = 1;
  slot.byte(kSaveByteEquipMorvetalna) = 1;
  // The current record still holds the archive as it was chosen.
  std::memcpy(slot.archiveName, SaveData.archiveName, kArchiveNameSize);
  SetArchiveIcon(source, kDefArchiveLevel0, true);
  // Has to come after the name is copied out of SaveData. From here the menu, the map and the hex
  // cells show the new game.
  SaveData = slot;
}

// --- Drawing ---

struct MenuLook {
  uint32_t entries[4];  // LOAD DATA, CANCEL, COPY MEMORY, DELETE MEMORY
  bool restartUnderCursor;
  uint32_t restart;
  uint32_t talnaMode;
};

constexpr float kEntryX = 142;
constexpr float kEntryY[4] = {218, 238, 258, 278};
constexpr const char* kEntryText[4] = {"LOAD DATA", "CANCEL", "COPY MEMORY", "DELETE MEMORY"};

void DrawRestartBox(const MenuLook& look) {
  // Runs from the bottom of the menu box at 298 to the top of this one at 426.
  const nobra::LinePoint join[2] = {{226, 298, 0}, {226, 426, 0}};
  nobra::DrawPolyline(join, 2, kJoinColor);
  // Corners top-left, top-right, bottom-left, bottom-right.
  static constexpr uint32_t kLitGradient[4] = {0xD080C0F0, 0xD06020A0, 0xD0A00060, 0xD0400020};
  static constexpr uint32_t kDimGradient[4] = {0xD0204080, 0xD0302030, 0xD0300030, 0xD0400020};
  const uint32_t* c = look.restartUnderCursor ? kLitGradient : kDimGradient;
  const nobra::ColorVertex box[4] = {
      {170, 426, 0, c[0]}, {266, 426, 0, c[1]}, {170, 470, 0, c[2]}, {266, 470, 0, c[3]}};
  nobra::DrawColorStrip(box, 2);
  const nobra::LinePoint outline[5] = {{170, 426, 0}, {266, 426, 0}, {266, 470, 0}, {170, 470, 0}, {170, 426, 0}};
  nobra::DrawPolyline(outline, 5, kBoxOutline);
  nobra::SetTextureFilter(gfx::kFilterPoint);
  DrawTitleText("RESTART", 174, 430, look.restart);
  DrawTitleText("TALNA MODE", 178, 450, look.talnaMode);
}

// The veil, the source's panel and the menu box; the maps only where the
// screen has room for them.
void DrawMenu(const MenuLook& look, bool withMaps) {
  nobra::SetBlendPreset(0);
  nobra::FillScreenRect({0, 0, 640, 480}, kVeil);
  DrawArchivePanel(Source(), 10, 20);
  if (withMaps) {
    // The map and the hex cells read SaveData while the panel above reads the slot; they agree
    // because the list copied one into the other.
    DrawAutomap();
    DrawHexWidget(-1, 120, 360);
  }
  // DrawAutomap sets blend states of its own, so the preset is chosen again.
  nobra::SetBlendPreset(0);
  DrawTitleBox(138, 214, 250, 298, kBoxFill, kBoxOutline);
  // Starts on the bottom edge of the panel's outline, 20 + 191 = 211, and bends into the left side
  // of the menu box.
  const nobra::LinePoint join[3] = {{90, 211, 0}, {90, 240, 0}, {138, 240, 0}};
  nobra::DrawPolyline(join, 3, kJoinColor);
  if (RestartOffered()) DrawRestartBox(look);
  nobra::SetTextureFilter(gfx::kFilterPoint);
  for (int32_t k = 0; k < 4; ++k) DrawTitleText(kEntryText[k], kEntryX, kEntryY[k], look.entries[k]);
}

// Every entry dim but one lit.
MenuLook OnlyLit(int32_t entry) {
  MenuLook look{{kTextDim, kTextDim, kTextDim, kTextDim}, false, kTextDim, kTextDim};
  // The restart entry has no place in the array; callers light it through restart and talnaMode.
  if (entry < 4) look.entries[entry] = kTextLit;
  return look;
}

// Places are written out for each question: the box, the text's position, then the x of NO and of
// YES and the line both stand on.
struct Question {
  float left, top, right, bottom;
  const char* text;
  float textX, textY, noX, yesX, choiceY;
};
constexpr Question kReallyQuestion = {170, 306, 280, 350, "REALLY?", 174, 310, 192, 236, 330};
constexpr Question kOverwriteQuestion = {170, 306, 280, 350, "OVERWRITE?", 174, 310, 192, 236, 330};
constexpr Question kInitializeQuestion = {230, 350, 366, 410, "INITIALIZE OK?", 234, 370, 256, 300, 390};

void DrawQuestion(const Question& q, int32_t choice) {
  nobra::SetBlendPreset(0);
  DrawTitleBox(q.left, q.top, q.right, q.bottom, kBoxFill, kQuestionOutline);
  nobra::SetTextureFilter(gfx::kFilterPoint);
  DrawTitleText(q.text, q.textX, q.textY, kTextLit);
  DrawTitleText("NO", q.noX, q.choiceY, choice == kNo ? kTextLit : kChoiceDim);
  DrawTitleText("YES", q.yesX, q.choiceY, choice == kYes ? BlinkingRed() : kTextDim);
}

}  // namespace

// --- State 1, the archive menu ---

int32_t ArchiveMenuInput() {
  const uint32_t pressed = buttonsPressed;
  // Without the cleared flag the cursor stops at DELETE MEMORY, so the restart can't be chosen
  // while its box is not drawn.
  const int32_t last = RestartOffered() ? kEntryRestart : kEntryDelete;
  if (pressed & kButtonUp) titleMenuCursor = titleMenuCursor > 0 ? titleMenuCursor - 1 : 0;
  if (pressed & kButtonDown) titleMenuCursor = titleMenuCursor < last ? titleMenuCursor + 1 : last;
  SoundOnPress(pressed, kButtonUp);
  SoundOnPress(pressed, kButtonDown);
  if (pressed & kButtonJump) {
    titleMenuState = kTitleArchiveList;
    StartEffectSound(kSeCursor);
    return kStayInTitle;
  }
  if (!(pressed & kButtonAttack)) return kStayInTitle;
  StartEffectSound(kSeDecide);
  switch (titleMenuCursor) {
    case kEntryLoad:
      // The list already copied this archive into SaveData, so loading only notes which one it
      // was.
      SaveManager.lastArchive = Source();
      return kSceneEnterGame;
    case kEntryCancel:
      titleMenuState = kTitleArchiveList;
      break;
    case kEntryCopy:
      titleMenuState = kTitleCopy;
      // Starts on the first archive that is not the source, with NO as the choice: 10 is archive
      // 1, 0 is archive 0.
      titleMenuCursor = Source() == 0 ? 10 : 0;
      break;
    case kEntryDelete:
      titleMenuState = kTitleDelete;
      titleMenuCursor = kNo;
      break;
    case kEntryRestart:
      titleMenuState = kTitleRestart;
      titleMenuCursor = kNo;
      break;
    default:
      break;
  }
  return kStayInTitle;
}

void DrawArchiveMenu() {
  MenuLook look = OnlyLit(titleMenuCursor);
  if (titleMenuCursor == kEntryDelete) look.entries[kEntryDelete] = BlinkingRed();
  if (titleMenuCursor == kEntryRestart) {
    look.restartUnderCursor = true;
    look.restart = kTextLit;
    look.talnaMode = BlinkingRed();
  }
  DrawMenu(look, true);
}

// --- State 3, DELETE MEMORY ---

int32_t DeleteInput() {
  // The lambda has to stay without captures to pass as a plain function pointer; it finds the
  // archive through Source().
  return ConfirmInput(kEntryDelete, [] {
    ClearSaveData(SaveManager.slots[Source()]);
    RemoveArchiveFile(SaveManager, Source());
    titleMenuState = kTitleArchiveList;
  });
}

void DrawDelete() {
  // The cursor holds NO or YES in this state, so the lit entry is named outright and not taken
  // from it.
  DrawMenu(OnlyLit(kEntryDelete), true);
  DrawQuestion(kReallyQuestion, titleMenuCursor);
}

// --- State 6, COPY MEMORY ---

int32_t CopyInput() {
  const uint32_t pressed = buttonsPressed;
  // One cursor carries both steps. Target 2 is 20 while choosing; ATTACK makes it 120, RIGHT 121
  // for YES, and JUMP or NO brings back 20.
  if (titleMenuCursor < kQuestionOpen) {
    const int32_t target = titleMenuCursor / 10;
    if (pressed & kButtonUp) titleMenuCursor = NextTarget(target, kArchiveSlotCount - 1) * 10;
    // Read anew from the cursor, so UP and DOWN in one frame cancel out.
    if (pressed & kButtonDown) titleMenuCursor = NextTarget(titleMenuCursor / 10, 1) * 10;
    SoundOnPress(pressed, kButtonUp);
    SoundOnPress(pressed, kButtonDown);
    if (pressed & kButtonJump) {
      StartEffectSound(kSeCursor);
      BackToMenu(kEntryCopy);
      return kStayInTitle;
    }
    if (pressed & kButtonAttack) {
      StartEffectSound(kSeDecide);
      titleMenuCursor += kQuestionOpen;
    }
    return kStayInTitle;
  }

  const int32_t target = (titleMenuCursor - kQuestionOpen) / 10;
  const int32_t choice = titleMenuCursor % 10;
  const auto ask = [target](int32_t c) { titleMenuCursor = kQuestionOpen + target * 10 + c; };
  // The choice was read before both tests, so at most one of them holds; the sound comes only with
  // a real change.
  if ((pressed & kButtonLeft) && choice == kYes) {
    ask(kNo);
    StartEffectSound(kSeCursor);
  }
  if ((pressed & kButtonRight) && choice == kNo) {
    ask(kYes);
    StartEffectSound(kSeCursor);
  }
  if (pressed & kButtonJump) {
    StartEffectSound(kSeCursor);
    titleMenuCursor = target * 10;
    return kStayInTitle;
  }
  if (!(pressed & kButtonAttack)) return kStayInTitle;
  StartEffectSound(kSeDecide);
  // Read again, since RIGHT in this same frame may just have moved it to YES.
  if (titleMenuCursor % 10 != kYes) {
    titleMenuCursor = target * 10;
    return kStayInTitle;
  }
  // The whole record is replaced, name included, so both archives then carry the source's name.
  SaveManager.slots[target] = SaveManager.slots[Source()];
  titleMenuState = kTitleArchiveList;
  return kStayInTitle;
}

void DrawCopy() {
  const bool asking = titleMenuCursor >= kQuestionOpen;
  // Works in both steps: 20 and 121 each give target 2.
  const int32_t target = (titleMenuCursor % kQuestionOpen) / 10;
  DrawMenu(OnlyLit(kEntryCopy), false);
  DrawArchivePanel(target, 320, 260);
  nobra::SetBlendPreset(0);
  for (int32_t n = 0; n < kArchiveSlotCount; ++n) {
    const int32_t top = 320 + 30 * n;
    nobra::FillScreenRect({30, top, 235, top + 24}, kStripColor);
    char text[kArchiveRowSize];
    const std::string_view name = ArchiveNameText(SaveManager.slots[n]);
    // The name comes as a view, which need not end in NUL, so its length is passed along.
    std::snprintf(text, sizeof text, "ARCHIVE-%d  %.*s", n, static_cast<int>(name.size()), name.data());
    uint32_t color = kTextDim;
    if (n == Source()) color = kTextLit;
    // The target blinks while it is being chosen and stays lit once the question is open.
    if (n == target) color = asking ? kTextLit : BlinkingRed();
    nobra::SetTextureFilter(gfx::kFilterPoint);
    DrawTitleText(text, 35, static_cast<float>(top + 4), color);
  }
  if (asking) DrawQuestion(kOverwriteQuestion, titleMenuCursor % 10);
}

// --- State 9, the TALNA MODE restart ---

int32_t RestartInput() {
  return ConfirmInput(kEntryRestart, [] {
    RestartAsTalnaMode(Source());
    // The cursor lands on LOAD DATA, so a further ATTACK starts the game just set up.
    BackToMenu(kEntryLoad);
  });
}

void DrawRestart() {
  MenuLook look = OnlyLit(kEntryRestart);
  look.restartUnderCursor = true;
  look.restart = kTextLit;
  // Steady here, unlike in the menu; while the question is open, YES is what blinks.
  look.talnaMode = kTextLit;
  DrawMenu(look, true);
  DrawQuestion(kInitializeQuestion, titleMenuCursor);
}
