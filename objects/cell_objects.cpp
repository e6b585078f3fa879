/*
 * Ties object code 91 in map cells to a maker that spawns an OBJ_ZONDECURSOR at the cell's column
 * and row.
 */
#include "objects/cell_objects.h"

#include "core/map/map_hooks.h"
#include "core/world/obj_table.h"
#include "objects/zondecursor.h"

namespace {

constexpr int32_t kCellZondeCursor = 91;

void PlaceZondeCursor(int32_t column, int32_t row) {
  SpawnObject<OBJ_ZONDECURSOR>(static_cast<float>(column), static_cast<float>(row));
}

}  // namespace

void RegisterStageObjectCells() { SetCellObjectMaker(kCellZondeCursor, PlaceZondeCursor); }
