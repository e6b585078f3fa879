// Stand-in until room 302 is built.
#include "rooms/room_registry.h"

void SetupRoom302() { MarkRoomVisited(302); }
