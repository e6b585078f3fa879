// Stand-in until room 406 is built.
#include "core/map/room_registry.h"

void SetupRoom406() { MarkRoomVisited(406); }
