// Stand-in until room 711 is built.
#include "rooms/room_registry.h"

void SetupRoom711() { MarkRoomVisited(711); }
