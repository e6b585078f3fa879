// Stand-in until room 202 is built.
#include "core/map/room_registry.h"

void SetupRoom202() { MarkRoomVisited(202); }
