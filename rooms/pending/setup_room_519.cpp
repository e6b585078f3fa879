// Stand-in until room 519 is built.
#include "core/map/room_registry.h"

void SetupRoom519() { MarkRoomVisited(519); }
