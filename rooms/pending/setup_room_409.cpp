// Stand-in until room 409 is built.
#include "rooms/room_registry.h"

void SetupRoom409() { MarkRoomVisited(409); }
