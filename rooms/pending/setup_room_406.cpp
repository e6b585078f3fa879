// Stand-in until room 406 is built.
#include "rooms/room_registry.h"

void SetupRoom406() { MarkRoomVisited(406); }
