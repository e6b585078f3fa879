// Stand-in until room 506 is built.
#include "rooms/room_registry.h"

void SetupRoom506() { MarkRoomVisited(506); }
