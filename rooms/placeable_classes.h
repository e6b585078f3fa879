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
extern const RoomClass OBJ_CLOCK;        // no tile; the held door
extern const RoomClass OBJ_WARP;         // (tile x, tile y, room, tile x, tile y, sealed, touch scale)
extern const RoomClass OBJ_DOOR;         // (tile x, tile y, kind, room, tile x, tile y, door id, open)
extern const RoomClass OBJ_SAVE;         // (tile x, tile y), whole tiles
extern const RoomClass OBJ_CANDLE;       // (tile x, tile y)
extern const RoomClass OBJ_CANDLE_STOP;  // (tile x, tile y)
extern const RoomClass OBJ_SWITCH;       // (tile x, tile y, on-time, colour kind)
extern const RoomClass OBJ_GATE;         // (tile x, tile y), whole tiles, and its switch list
extern const RoomClass OBJ_FIREWALL;     // (tile x, tile y, orientation, variant), whole tiles
extern const RoomClass OBJ_SWITCH2_CTR;  // (colour kinds...), no tile; link kColourController
extern const RoomClass OBJ_SWITCH2;      // (tile x, tile y, controller slot)
extern const RoomClass OBJ_GATE2;        // (tile x, tile y, controller slot, open state)
extern const RoomClass OBJ_FLOORWALL;    // (tile x, tile y, vx, vy, width in tiles, repeat, unused)
extern const RoomClass OBJ_ZONDECURSOR;  // (tile x, tile y)
extern const RoomClass OBJ_FLOOR;        // (tile x, tile y, vx, vy, width in tiles, repeat, chip mask)
extern const RoomClass ITEM_SEGMENT;     // (tile x, tile y, pickup index, appear)
extern const RoomClass ITEM_LIFE;        // (tile x, tile y, pickup index)
extern const RoomClass ITEM_SLIDING;     // (tile x, tile y)
extern const RoomClass ITEM_GRAVITY;     // (tile x, tile y)
extern const RoomClass ITEM_CROSS;       // (tile x, tile y)
extern const RoomClass ITEM_FORCE;       // (tile x, tile y)
extern const RoomClass ITEM_KNIFE;       // (tile x, tile y)
extern const RoomClass ITEM_SEIN;        // (tile x, tile y, pickup index)
extern const RoomClass OBJ_DASHSEAL;     // (tile x, tile y, width, height in tiles): the lower-left corner

// Enemies.
extern const RoomClass ENE_EYE;               // (tile x, tile y, facing left)
extern const RoomClass ENE_EYE_STOP;          // (tile x, tile y, facing left)
extern const RoomClass EYE_TANK;              // (tile x, tile y)
extern const RoomClass EYE_TANK_STOP;         // (tile x, tile y)
extern const RoomClass ENE_PAK;               // (tile x, tile y)
extern const RoomClass ENE_PAK_STOP;          // (tile x, tile y)
extern const RoomClass ENE_LASERLINER;        // (tile x, tile y, orientation, dash-proof)
extern const RoomClass ENE_LASERBOX;          // (tile x, tile y, orientation, start counter, speed)
extern const RoomClass ENE_LIVINGSWORD;       // (tile x, tile y)
extern const RoomClass ENE_LIVINGSWORD_STOP;  // (tile x, tile y)
extern const RoomClass ENE_SHADOWSWORD;       // (tile x, tile y)
extern const RoomClass ENE_GATEFIRE;          // (tile x, tile y, orientation, speed)
extern const RoomClass ENE_ELELINER;          // (tile x, tile y)

// Bosses and story characters.
extern const RoomClass BOSS_OBSERVER;       // (tile x, tile y) and the held door
extern const RoomClass BOSS_OBSERVER_DEAD;  // (tile x, tile y)
extern const RoomClass BOSS_OBSERVER_FLAK;  // (tile x, tile y)
extern const RoomClass SHADOW_GATE;         // (tile x, tile y) and the held door
// Door fields: doors 1-3 are fields 0-2.
extern const RoomClass EYE_KING;  // (tile x, tile y)
// Door fields: doors 1-3 are fields 0-2, its floor wall field 3.
extern const RoomClass BOSS_EYEKING2;  // (tile x, tile y)

// Rooms 204-206.
// Door fields: the entrance door is field 0, the exit door field 1.
extern const RoomClass BOSS_DIVIDEGATE;  // (tile x, tile y)

// Rooms 207-209.
// Door fields: the entrance is field 0, the exit field 1.
extern const RoomClass ENE_ETERNAL;  // (tile x, tile y)
extern const RoomClass ENE_CAT;      // (tile x, tile y)

// Rooms 210-214.
extern const RoomClass ENE_FLAK;     // (tile x, tile y, orientation)
extern const RoomClass OBJ_ELEWALL;  // (tile x, tile y, orientation, segments, always-on)
extern const RoomClass ITEM_DASH;    // (tile x, tile y, pickup index)
extern const RoomClass ITEM_NEEDLE;  // (tile x, tile y)

}  // namespace place
