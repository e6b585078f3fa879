/*
 * Holds the one pending room change, zeroed and so idle at start.
 */
#include "core/world/room_change.h"

RoomChange ROOM_CHANGE{};
