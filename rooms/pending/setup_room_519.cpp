// Stand-in until room 519 is built.
#include "rooms/room_registry.h"

void SetupRoom519() { MarkRoomVisited(519); }
