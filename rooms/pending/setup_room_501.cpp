// Stand-in until room 501 is built.
#include "core/map/room_registry.h"

void SetupRoom501() { MarkRoomVisited(501); }
