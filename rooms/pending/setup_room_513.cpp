// Stand-in until room 513 is built.
#include "rooms/room_registry.h"

void SetupRoom513() { MarkRoomVisited(513); }
