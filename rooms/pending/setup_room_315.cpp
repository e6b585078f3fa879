// Stand-in until room 315 is built.
#include "rooms/room_registry.h"

void SetupRoom315() { MarkRoomVisited(315); }
