#include "objects/cell_objects.h"

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "objects/obj_candle.h"
#include "objects/obj_firewall.h"
#include "objects/obj_switch.h"

namespace {

constexpr int32_t kCodeCandle = 90;
constexpr int32_t kCodeSwitch = 92;
constexpr int32_t kCodeFirewallFirst = 94;
constexpr int32_t kCodeFirewallLast = 97;
// A cell switch only shows that it was struck.
constexpr int32_t kCellSwitchOnTime = 0;
constexpr int32_t kCellSwitchColour = 7;

}  // namespace

bool CreateStageCellObject(int32_t code, int32_t column, int32_t row) {
  const auto fx = static_cast<float>(column);
  const auto fy = static_cast<float>(row);
  if (code == kCodeCandle) {
    if (SaveData.byte(kSaveByteTimeStop) != 0)
      SpawnObject<OBJ_CANDLE_STOP>(fx, fy);
    else
      SpawnObject<OBJ_CANDLE>(fx, fy);
    return true;
  }
  if (code == kCodeSwitch) {
    SpawnObject<OBJ_SWITCH>(fx, fy, kCellSwitchOnTime, kCellSwitchColour);
    return true;
  }
  if (code >= kCodeFirewallFirst && code <= kCodeFirewallLast) {
    // 94 and 96 lie along the ring, 95 and 97 across; 96 and 97 burn hotter.
    const int32_t k = code - kCodeFirewallFirst;
    SpawnObject<OBJ_FIREWALL>(column, row, (k & 1) ? 0 : 1, static_cast<uint8_t>(k >> 1));
    return true;
  }
  return false;
}
