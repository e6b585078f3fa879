// Stand-in until room 504 is built.
#include "core/map/room_registry.h"

void SetupRoom504() { MarkRoomVisited(504); }
