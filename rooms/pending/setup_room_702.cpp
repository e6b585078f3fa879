// Stand-in until room 702 is built.
#include "rooms/room_registry.h"

void SetupRoom702() { MarkRoomVisited(702); }
