#pragma once
// The classes room rows place, each with the maker that turns a row's values
// into its constructor call. A room's own controllers are declared in the
// room's file instead.
//
// A class whose code is not built yet has a null maker: its rows make
// nothing, and the room's object counts show the gap.
#include "rooms/placement.h"

namespace place {

// Stage objects and pickups.
extern const RoomClass OBJ_COLLAPSE;     // (debris colour)
extern const RoomClass OBJ_ENDWARP;      // (tile x, tile y)
extern const RoomClass OBJ_DOOR;         // (tile x, tile y, kind, room, tile x, tile y, door id, open)
extern const RoomClass OBJ_SAVE;         // (tile x, tile y), whole tiles
extern const RoomClass OBJ_CANDLE;       // (tile x, tile y)
extern const RoomClass OBJ_CANDLE_STOP;  // (tile x, tile y)
extern const RoomClass OBJ_SWITCH;       // (tile x, tile y, on-time, colour kind)
extern const RoomClass OBJ_GATE;         // (tile x, tile y), whole tiles, and its switch list
extern const RoomClass OBJ_FIREWALL;     // (tile x, tile y, orientation, variant), whole tiles
extern const RoomClass OBJ_ZONDECURSOR;  // (tile x, tile y)
extern const RoomClass ITEM_SEGMENT;     // (tile x, tile y, pickup index, appear)

// Enemies.
extern const RoomClass ENE_LIVINGSWORD;       // (tile x, tile y)
extern const RoomClass ENE_LIVINGSWORD_STOP;  // (tile x, tile y)
extern const RoomClass ENE_SHADOWSWORD;       // (tile x, tile y)

}  // namespace place
