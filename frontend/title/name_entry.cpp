/*
 * Lets the player type an archive name on a letter grid, directly into the slot picked by
 * titleMainCursor. NameEntryInput first moves titleMenuCursor through MoveNameCursor, then lets
 * JUMP delete and ATTACK type or finish. Finish fills in a default for an empty name, sets up the
 * new game data and returns to the archive list. DrawNameEntry reads the same slot and cursor, so
 * there is no separate edit buffer to keep in step.
 */
#include "frontend/title/name_entry.h"

#include <cstring>

#include "core/input/buttons.h"
#include "core/savedata/save_manager.h"
#include "core/world/world_services.h"
#include "engine/graphics.h"
#include "frontend/title/title_drawing.h"
#include "frontend/title/title_state.h"
#include "frontend/title/title_states.h"

namespace {

// Leaves one byte of the archive name for the NUL.
constexpr size_t kNameMax = kArchiveNameSize - 1;
constexpr int32_t kGridRows = 3;

// The name is typed straight into the chosen slot, which is not in use.
char* Name() { return SaveManager.slots[titleMainCursor].archiveName; }
size_t NameLength() { return strnlen(Name(), kNameMax); }

void Finish() {
  SAVE_DATA& slot = SaveManager.slots[titleMainCursor];
  // Copies kArchiveNameSize bytes, so the default with its NUL must be at least that long.
  if (NameLength() == 0) std::memcpy(slot.archiveName, kDefaultArchiveName, kArchiveNameSize);
  InitNewGameData(slot);
  titleMenuState = kTitleArchiveList;
}

// '@' comes just before 'A' in ASCII, so cell 1 gives 'A' and cell 26 'Z'.
char CellCharacter(int32_t cell) { return cell == 0 ? '_' : static_cast<char>('@' + cell); }

}  // namespace

// The wrap counts 30 places although only 28 exist, and the gap leads to END: UP from 8 gives -2,
// then 28, then 27; DOWN from 18 gives 28, then -2, then 27.
int32_t MoveNameCursor(int32_t cell, uint32_t pressed) {
  const int32_t wrap = kNameGridColumns * kGridRows;
  if (pressed & kButtonUp) {
    cell -= kNameGridColumns;
    if (cell < 0) cell += wrap;
    if (cell > kNameCellEnd) cell = kNameCellEnd;
  }
  if (pressed & kButtonDown) {
    cell += kNameGridColumns;
    if (cell > kNameCellEnd) cell -= wrap;
    if (cell < 0) cell = kNameCellEnd;
  }
  if (pressed & kButtonLeft) cell = cell <= 0 ? kNameCellEnd : cell - 1;
  if (pressed & kButtonRight) cell = cell >= kNameCellEnd ? 0 : cell + 1;
  return cell;
}

int32_t NameEntryInput() {
  const uint32_t pressed = buttonsPressed;
  for (const uint32_t direction : {kButtonUp, kButtonDown, kButtonLeft, kButtonRight})
    if (pressed & direction) StartEffectSound(kSeCursor);
  titleMenuCursor = MoveNameCursor(titleMenuCursor, pressed);

  if (pressed & kButtonJump) {
    StartEffectSound(kSeCursor);
    const size_t length = NameLength();
    if (length == 0) {
      titleMenuState = kTitleArchiveList;
      return kStayInTitle;
    }
    Name()[length - 1] = '\0';
  }
  if (pressed & kButtonAttack) {
    StartEffectSound(kSeDecide);
    // Measured again, as JUMP may have shortened the name in this same call.
    const size_t length = NameLength();
    const int32_t cell = titleMenuCursor;
    if (cell < 0 || cell >= kNameCellEnd) {
      Finish();
    } else if (length < kNameMax) {
      Name()[length] = CellCharacter(cell);
      Name()[length + 1] = '\0';
      // Typing the last possible character finishes the entry without END.
      if (length + 1 == kNameMax) Finish();
    }
  }
  return kStayInTitle;
}

void DrawNameEntry() {
  nobra::SetBlendPreset(0);
  nobra::FillScreenRect({260, 300, 470, 445}, kStripColor);
  nobra::SetTextureFilter(platform::gfx::kFilterPoint);
  DrawTitleText("NAME ENTRY", 270, 305, kTextLit);
  DrawTitleText({Name(), NameLength()}, 290, 334, kTextLit);
  DrawTitleText("________", 290, 337, kTextLit);
  for (int32_t cell = 0; cell < kNameCellCount; ++cell) {
    const char letter[2] = {CellCharacter(cell), '\0'};
    const std::string_view shown = cell == kNameCellEnd ? std::string_view("END") : std::string_view(letter, 1);
    const auto x = static_cast<float>((cell % kNameGridColumns) * 20 + 270);
    const auto y = static_cast<float>((cell / kNameGridColumns) * 20 + 380);
    DrawTitleText(shown, x, y, cell == titleMenuCursor ? 0xFFFFFFFF : 0x80FFFFFF);
  }
}
