// Stand-in until room 500 is built.
#include "core/map/room_registry.h"

void SetupRoom500() { MarkRoomVisited(500); }
