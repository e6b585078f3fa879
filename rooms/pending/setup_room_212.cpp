// Stand-in until room 212 is built.
#include "rooms/room_registry.h"

void SetupRoom212() { MarkRoomVisited(212); }
