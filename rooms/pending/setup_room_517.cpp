// Stand-in until room 517 is built.
#include "rooms/room_registry.h"

void SetupRoom517() { MarkRoomVisited(517); }
