// Stand-in until room 507 is built.
#include "rooms/room_registry.h"

void SetupRoom507() { MarkRoomVisited(507); }
