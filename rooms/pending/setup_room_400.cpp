// Stand-in until room 400 is built.
#include "rooms/room_registry.h"

void SetupRoom400() { MarkRoomVisited(400); }
