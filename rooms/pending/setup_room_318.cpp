// Stand-in until room 318 is built.
#include "rooms/room_registry.h"

void SetupRoom318() { MarkRoomVisited(318); }
