// Stand-in until room 703 is built.
#include "rooms/room_registry.h"

void SetupRoom703() { MarkRoomVisited(703); }
