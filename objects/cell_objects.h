#pragma once
// The stage objects that map cells place by object code: candles (90, or
// their frozen kind while time is stopped), the on-time-less switch (92) and
// the four fire walls (94-97). The scene layer puts this behind the map's
// cell-object hook, beside the creators of the other layers' codes.
#include <cstdint>

// False for a code that is not a stage object of this folder.
bool CreateStageCellObject(int32_t code, int32_t column, int32_t row);
