// Stand-in until room 113 is built.
#include "rooms/room_registry.h"

void SetupRoom113() { MarkRoomVisited(113); }
