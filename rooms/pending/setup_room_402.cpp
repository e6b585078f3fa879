// Stand-in until room 402 is built.
#include "core/map/room_registry.h"

void SetupRoom402() { MarkRoomVisited(402); }
