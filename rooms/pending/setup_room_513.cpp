// Stand-in until room 513 is built.
#include "core/map/room_registry.h"

void SetupRoom513() { MarkRoomVisited(513); }
