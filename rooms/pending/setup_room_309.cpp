// Stand-in until room 309 is built.
#include "rooms/room_registry.h"

void SetupRoom309() { MarkRoomVisited(309); }
