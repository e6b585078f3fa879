// Stand-in until room 104 is built.
#include "rooms/room_registry.h"

void SetupRoom104() { MarkRoomVisited(104); }
