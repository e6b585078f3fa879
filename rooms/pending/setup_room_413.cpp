// Stand-in until room 413 is built.
#include "core/map/room_registry.h"

void SetupRoom413() { MarkRoomVisited(413); }
