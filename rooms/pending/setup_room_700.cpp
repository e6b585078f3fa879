// Stand-in until room 700 is built.
#include "rooms/room_registry.h"

void SetupRoom700() { MarkRoomVisited(700); }
