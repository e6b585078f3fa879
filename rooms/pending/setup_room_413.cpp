// Stand-in until room 413 is built.
#include "rooms/room_registry.h"

void SetupRoom413() { MarkRoomVisited(413); }
