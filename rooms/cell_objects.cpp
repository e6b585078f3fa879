#include "rooms/cell_objects.h"

#include "core/world/obj_table.h"
#include "objects/zondecursor.h"

namespace {

constexpr int32_t kCellZondeCursor = 91;

}  // namespace

// Each code's class lives with its own layer (objects/, enemies/); a code
// whose class is not there yet creates nothing.
void CreateCellObject(int32_t code, int32_t column, int32_t row) {
  const auto tileX = static_cast<float>(column);
  const auto tileY = static_cast<float>(row);
  switch (code) {
    case kCellZondeCursor:
      SpawnObject<OBJ_ZONDECURSOR>(tileX, tileY);
      break;
    default:
      break;
  }
}
