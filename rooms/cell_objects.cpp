#include "rooms/cell_objects.h"

#include "core/world/obj_table.h"
#include "enemies/pak.h"

// Each code's class lives with its own layer (objects/, enemies/); a code
// whose class is not there yet creates nothing.
void CreateCellObject(int32_t code, int32_t column, int32_t row) {
  switch (code) {
    case 93:
      SpawnObject<ENE_PAK>(static_cast<float>(column), static_cast<float>(row));
      break;
    default:
      break;
  }
}
