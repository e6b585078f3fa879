// Stand-in until room 514 is built.
#include "rooms/room_registry.h"

void SetupRoom514() { MarkRoomVisited(514); }
