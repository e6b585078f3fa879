// Stand-in until room 205 is built.
#include "rooms/room_registry.h"

void SetupRoom205() { MarkRoomVisited(205); }
