// Stand-in until room 106 is built.
#include "core/map/room_registry.h"

void SetupRoom106() { MarkRoomVisited(106); }
