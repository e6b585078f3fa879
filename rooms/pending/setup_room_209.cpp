// Stand-in until room 209 is built.
#include "core/map/room_registry.h"

void SetupRoom209() { MarkRoomVisited(209); }
