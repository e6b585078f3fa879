// Stand-in until room 103 is built.
#include "rooms/room_registry.h"

void SetupRoom103() { MarkRoomVisited(103); }
