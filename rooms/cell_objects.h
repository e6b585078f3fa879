#pragma once
// The objects that map cells place: a cell's object code 90-98 names the
// class created at its tile when the room's map is loaded. The program
// installs this as the map's createCellObject hook at start-up.
#include <cstdint>

void CreateCellObject(int32_t code, int32_t column, int32_t row);
