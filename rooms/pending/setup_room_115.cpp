// Stand-in until room 115 is built.
#include "core/map/room_registry.h"

void SetupRoom115() { MarkRoomVisited(115); }
