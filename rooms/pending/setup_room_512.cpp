// Stand-in until room 512 is built.
#include "rooms/room_registry.h"

void SetupRoom512() { MarkRoomVisited(512); }
