#pragma once
// Entry points for the harness and the command-line runner, in place of the
// opening and the title menu.
#include <cstdint>

// Archive 0 becomes a new game standing at the tile of the room, copied into
// the current record, and the next frame enters it (scene 2).
void EnterNewGameDirectly(int32_t room, int32_t tileX, int32_t tileY);
