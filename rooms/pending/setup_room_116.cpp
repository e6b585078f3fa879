// Stand-in until room 116 is built.
#include "rooms/room_registry.h"

void SetupRoom116() { MarkRoomVisited(116); }
