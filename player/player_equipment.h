#pragma once
// What the current game record says about the player's equipment and mode.
#include <cstdint>

#include "core/savedata/save_data.h"

inline bool Equipped(int saveByte) { return SaveData.byte(saveByte) != 0; }

// Dashes allowed between two landings by the dash levels alone: none
// without level 1, whatever levels 2 and 3 say.
inline int32_t EquippedDashCharges() {
  if (!Equipped(kSaveByteEquipDash1)) return 0;
  return SaveData.byte(kSaveByteEquipDash1) + SaveData.byte(kSaveByteEquipDash2) + SaveData.byte(kSaveByteEquipDash3);
}

inline bool TimeStopped() { return SaveData.byte(kSaveByteTimeStop) != 0; }
inline bool InFinalFlight() { return SaveData.byte(kSaveByteFinalFightStage) != 0; }
inline bool WearsMorvetalna() { return Equipped(kSaveByteEquipMorvetalna); }
