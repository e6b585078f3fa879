// Stand-in until room 508 is built.
#include "rooms/room_registry.h"

void SetupRoom508() { MarkRoomVisited(508); }
