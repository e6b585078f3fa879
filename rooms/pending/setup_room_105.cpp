// Stand-in until room 105 is built.
#include "core/map/room_registry.h"

void SetupRoom105() { MarkRoomVisited(105); }
