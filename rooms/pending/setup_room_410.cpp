// Stand-in until room 410 is built.
#include "core/map/room_registry.h"

void SetupRoom410() { MarkRoomVisited(410); }
