// Stand-in until room 522 is built.
#include "core/map/room_registry.h"

void SetupRoom522() { MarkRoomVisited(522); }
