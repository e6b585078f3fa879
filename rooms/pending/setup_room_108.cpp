// Stand-in until room 108 is built.
#include "core/map/room_registry.h"

void SetupRoom108() { MarkRoomVisited(108); }
