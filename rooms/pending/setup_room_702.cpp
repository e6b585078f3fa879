// Stand-in until room 702 is built.
#include "core/map/room_registry.h"

void SetupRoom702() { MarkRoomVisited(702); }
