#include "rooms/cell_objects.h"

// Each code's class lives with its own layer (objects/, enemies/); a code
// whose class is not there yet creates nothing.
void CreateCellObject(int32_t code, int32_t column, int32_t row) {
  (void)column;
  (void)row;
  switch (code) {
    default:
      break;
  }
}
