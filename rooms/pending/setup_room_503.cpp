// Stand-in until room 503 is built.
#include "core/map/room_registry.h"

void SetupRoom503() { MarkRoomVisited(503); }
