// Stand-in until room 411 is built.
#include "rooms/room_registry.h"

void SetupRoom411() { MarkRoomVisited(411); }
