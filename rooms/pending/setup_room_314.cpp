// Stand-in until room 314 is built.
#include "rooms/room_registry.h"

void SetupRoom314() { MarkRoomVisited(314); }
