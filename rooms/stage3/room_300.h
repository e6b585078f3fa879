#pragma once
// Room 300: the way into stage 3, with doors back to rooms 214 and 120 and
// on to rooms 301 and 317, and a glass road of 55 panels across row 32 until
// a sun blast breaks it. Its controller tells the talks "w2.sty" and
// "w3.sty" once per game: when the player, come in on the level of the lower
// doors, walks more than 400 pixels from x 1280, it holds him until he
// stands, opens "w2.sty", makes him strike down once with the normal weapon
// and opens "w3.sty" 60 updates after the first talk.
#include <cstdint>

#include "core/world/obj_status.h"

class CTLSTAGE_300 final : public OBJ_STATUS {
 public:
  // x is the middle of the quiet area; state 1 keeps the controller idle for
  // this visit (he came in elsewhere, or the glass road is broken); counter
  // is the event's step, 0 until he has stood still outside the area.
  CTLSTAGE_300();
  void Update() override;

  static constexpr float kAreaX = 1280;
  static constexpr float kAreaHalfWidth = 400;
  static constexpr float kEntryY = 1320;
  static constexpr float kEntryHalfHeight = 200;
  static constexpr int32_t kSecondTalkStep = 60;
};
