// Stand-in until room 117 is built.
#include "core/map/room_registry.h"

void SetupRoom117() { MarkRoomVisited(117); }
