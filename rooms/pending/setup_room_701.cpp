// Stand-in until room 701 is built.
#include "rooms/room_registry.h"

void SetupRoom701() { MarkRoomVisited(701); }
