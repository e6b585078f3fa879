// Stand-in until room 102 is built.
#include "core/map/room_registry.h"

void SetupRoom102() { MarkRoomVisited(102); }
