// Stand-in until room 208 is built.
#include "rooms/room_registry.h"

void SetupRoom208() { MarkRoomVisited(208); }
