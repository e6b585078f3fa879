// Stand-in until room 213 is built.
#include "core/map/room_registry.h"

void SetupRoom213() { MarkRoomVisited(213); }
