// Stand-in until room 522 is built.
#include "rooms/room_registry.h"

void SetupRoom522() { MarkRoomVisited(522); }
