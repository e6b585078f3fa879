#pragma once
// Rewrites a room's map file in a program's working folder, so that a
// scenario can put chips or cell objects where it needs them. The data set
// of the build tree is never touched: the folder's link to it is replaced
// by a file of its own.
#include <cstdint>
#include <functional>

#include "core/map/map_file.h"
#include "tests/support/game_program.h"

namespace test {

// Call before start() or before the room is entered. False when the room's
// file cannot be read as a map.
bool EditRoomMap(GameProgram& program, int32_t roomId, const std::function<void(MapFileRecord&)>& edit);

}  // namespace test
