// Stand-in until room 118 is built.
#include "rooms/room_registry.h"

void SetupRoom118() { MarkRoomVisited(118); }
