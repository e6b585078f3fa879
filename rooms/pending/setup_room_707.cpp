// Stand-in until room 707 is built.
#include "rooms/room_registry.h"

void SetupRoom707() { MarkRoomVisited(707); }
