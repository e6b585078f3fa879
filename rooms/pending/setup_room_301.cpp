// Stand-in until room 301 is built.
#include "rooms/room_registry.h"

void SetupRoom301() { MarkRoomVisited(301); }
