// State 0: the archive list. Rows 0-3 choose an archive (its menu when it
// holds a game, NAME ENTRY when it is empty), then ENGRAVED RECORDS, FRAME
// SETTING and GO AWAY.
#include "core/input/buttons.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "core/world/world_services.h"
#include "frontend/panels/automap.h"
#include "frontend/title/engraved_records.h"
#include "frontend/title/title_state.h"
#include "frontend/title/title_states.h"

namespace {

constexpr int32_t kFrameSettingStartCursor = 6;

// Acts on the row under the cursor; only GO AWAY returns something other than kStayInTitle. An
// archive row resets titleMenuCursor because the states that follow share it.
int32_t ChooseRow() {
  const int32_t archive = ArchiveUnderCursor();
  if (archive >= 0) {
    titleMenuCursor = 0;
    const SAVE_DATA& slot = SaveManager.slots[archive];
    if (slot.inUse == 0) {
      titleMenuState = kTitleNameEntry;
      return kStayInTitle;
    }
    currentArchive = archive;
    // The archive menu, its map and its hex cells read this copy, not the slot.
    SaveData = slot;
    titleMenuState = kTitleArchiveMenu;
    return kStayInTitle;
  }
  switch (titleMainCursor) {
    case kRowRecords:
      EnterRecords();
      break;
    case kRowFrameSetting:
      // Copied on entry, so the setting screen starts from ConfigData and not from an older draft.
      configDraft = ConfigData;
      titleMenuCursor = kFrameSettingStartCursor;
      titleMenuState = kTitleFrameSetting;
      break;
    case kRowGoAway:
      return kSceneQuit;
    default:
      break;
  }
  return kStayInTitle;
}

}  // namespace

// Moves come before the choice, so DOWN and ATTACK in one frame choose the new row. The cursor
// wraps: UP on row 0 lands on GO AWAY.
int32_t ArchiveListInput() {
  const uint32_t pressed = buttonsPressed;
  if (pressed & kButtonUp) {
    titleMainCursor = titleMainCursor <= 0 ? kRowGoAway : titleMainCursor - 1;
    StartEffectSound(kSeCursor);
  }
  if (pressed & kButtonDown) {
    titleMainCursor = titleMainCursor >= kRowGoAway ? 0 : titleMainCursor + 1;
    StartEffectSound(kSeCursor);
  }
  // JUMP only moves the cursor to GO AWAY; leaving still takes ATTACK.
  if (pressed & kButtonJump) {
    titleMainCursor = kRowGoAway;
    StartEffectSound(kSeCursor);
  }
  if (pressed & kButtonAttack) {
    StartEffectSound(kSeDecide);
    return ChooseRow();
  }
  return kStayInTitle;
}

void DrawArchiveList() {
  const int32_t archive = ArchiveUnderCursor();
  if (archive >= 0) DrawArchivePanel(archive, 260, 260);
}
