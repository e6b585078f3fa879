// Stand-in until room 317 is built.
#include "rooms/room_registry.h"

void SetupRoom317() { MarkRoomVisited(317); }
