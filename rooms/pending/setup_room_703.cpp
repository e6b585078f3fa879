// Stand-in until room 703 is built.
#include "core/map/room_registry.h"

void SetupRoom703() { MarkRoomVisited(703); }
