// Stand-ins for the title screens that are not built yet; each screen's
// own file replaces its pair of functions here.
//
// NAME ENTRY finishes at once as END on an empty name does, so an empty
// archive becomes a new game named "VIRIV   " and the list shows it. The
// other screens show their heading and go back to the archive list on
// ATTACK or JUMP.
#include <cstring>

#include "core/input/buttons.h"
#include "core/savedata/save_manager.h"
#include "core/world/world_services.h"
#include "engine/graphics.h"
#include "frontend/title/title_drawing.h"
#include "frontend/title/title_state.h"
#include "frontend/title/title_states.h"

namespace {

int32_t BackToListOnAnyDecision() {
  if (buttonsPressed & (kButtonAttack | kButtonJump)) {
    StartEffectSound(kSeCursor);
    titleMenuState = kTitleArchiveList;
  }
  return kStayInTitle;
}

void DrawHeading(const char* heading) {
  nobra::SetBlendPreset(0);
  DrawTitleBox(260, 300, 470, 445, kStripColor, 0xA0FFFFFF);
  nobra::SetTextureFilter(platform::gfx::kFilterPoint);
  DrawTitleText(heading, 270, 305, kTextLit);
}

}  // namespace

int32_t NameEntryInput() {
  SAVE_DATA& slot = SaveManager.slots[titleMainCursor];
  std::memcpy(slot.archiveName, "VIRIV   ", kArchiveNameSize);
  InitNewGameData(slot);
  titleMenuState = kTitleArchiveList;
  return kStayInTitle;
}
void DrawNameEntry() { DrawHeading("NAME ENTRY"); }

int32_t RecordsInput() { return BackToListOnAnyDecision(); }
void DrawRecords() { DrawHeading("ENGRAVED RECORDS"); }

int32_t FrameSettingInput() { return BackToListOnAnyDecision(); }
void DrawFrameSetting() { DrawHeading("FRAME SETTING"); }

int32_t OtherLogInput() { return BackToListOnAnyDecision(); }
void DrawOtherLog() { DrawHeading("OTHER LOG"); }

int32_t GalleryInput() { return BackToListOnAnyDecision(); }
void DrawGallery() { DrawHeading("GALLERY"); }
