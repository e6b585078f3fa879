// Stand-in until room 704 is built.
#include "core/map/room_registry.h"

void SetupRoom704() { MarkRoomVisited(704); }
