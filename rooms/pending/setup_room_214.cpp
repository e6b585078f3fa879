// Stand-in until room 214 is built.
#include "rooms/room_registry.h"

void SetupRoom214() { MarkRoomVisited(214); }
