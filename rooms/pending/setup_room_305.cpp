// Stand-in until room 305 is built.
#include "rooms/room_registry.h"

void SetupRoom305() { MarkRoomVisited(305); }
