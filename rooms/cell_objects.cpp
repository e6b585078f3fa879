#include "rooms/cell_objects.h"

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "enemies/pak.h"
#include "objects/obj_candle.h"
#include "objects/obj_firewall.h"
#include "objects/obj_needle.h"
#include "objects/obj_switch.h"
#include "objects/zondecursor.h"

namespace {

// A cell switch only shows that it was struck.
constexpr int32_t kCellSwitchOnTime = 0;
constexpr int32_t kCellSwitchColour = 7;

// 94 and 96 lie along the ring, 95 and 97 across it; 96 and 97 burn hotter.
void CreateFirewall(int32_t code, int32_t column, int32_t row) {
  const int32_t k = code - 94;
  SpawnObject<OBJ_FIREWALL>(column, row, (k & 1) ? 0 : 1, static_cast<uint8_t>(k >> 1));
}

}  // namespace

// Each code's class lives with its own layer (objects/, enemies/); a code
// whose class is not there yet creates nothing.
void CreateCellObject(int32_t code, int32_t column, int32_t row) {
  const auto x = static_cast<float>(column);
  const auto y = static_cast<float>(row);
  switch (code) {
    case 90:  // a candle, frozen while time is stopped
      if (SaveData.byte(kSaveByteTimeStop) != 0)
        SpawnObject<OBJ_CANDLE_STOP>(x, y);
      else
        SpawnObject<OBJ_CANDLE>(x, y);
      break;
    case 91:  // a hidden ZONDE marker
      SpawnObject<OBJ_ZONDECURSOR>(x, y);
      break;
    case 92:
      SpawnObject<OBJ_SWITCH>(x, y, kCellSwitchOnTime, kCellSwitchColour);
      break;
    case 93:
      SpawnObject<ENE_PAK>(x, y);
      break;
    case 94:
    case 95:
    case 96:
    case 97:
      CreateFirewall(code, column, row);
      break;
    case 98:
      SpawnObject<OBJ_NEEDLE>(x, y);
      break;
    default:
      break;
  }
}
