// Stand-in until room 214 is built.
#include "core/map/room_registry.h"

void SetupRoom214() { MarkRoomVisited(214); }
