// Stand-ins for the title screens that are not built yet; each screen's
// own file replaces its pair of functions here. They show their heading
// and go back to the archive list on ATTACK or JUMP.
#include "core/input/buttons.h"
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

int32_t RecordsInput() { return BackToListOnAnyDecision(); }
void DrawRecords() { DrawHeading("ENGRAVED RECORDS"); }

int32_t OtherLogInput() { return BackToListOnAnyDecision(); }
void DrawOtherLog() { DrawHeading("OTHER LOG"); }

int32_t GalleryInput() { return BackToListOnAnyDecision(); }
void DrawGallery() { DrawHeading("GALLERY"); }
