// Stand-in until room 311 is built.
#include "rooms/room_registry.h"

void SetupRoom311() { MarkRoomVisited(311); }
