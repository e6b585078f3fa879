// Stand-in until room 201 is built.
#include "rooms/room_registry.h"

void SetupRoom201() { MarkRoomVisited(201); }
