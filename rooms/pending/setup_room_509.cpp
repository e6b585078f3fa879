// Stand-in until room 509 is built.
#include "rooms/room_registry.h"

void SetupRoom509() { MarkRoomVisited(509); }
