// Stand-in until room 305 is built.
#include "core/map/room_registry.h"

void SetupRoom305() { MarkRoomVisited(305); }
