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
// A colour gate's arguments: the slot of the controller passed on under
// `group`, and the controller's state in which the gate is open.
constexpr Args ColourGate(int group, double openState) { return {Arg::Slot(group), openState}; }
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

// Stages 3 and 4: stage objects and pickups.
extern const RoomClass OBJ_GLASSROAD_CTRL;  // no tile; link PassSlot
extern const RoomClass OBJ_GLASSROAD;       // (tile x, tile y, controller slot)
extern const RoomClass OBJ_DARKZONE;        // no tile
extern const RoomClass OBJ_ELESWITCH;       // (tile x, tile y) and the dark zone passed on (TakeObject)
extern const RoomClass OBJ_WARPSWITCH;      // (tile x, tile y)
extern const RoomClass OBJ_DEAMONGATE;      // (tile x, tile y, facing)
extern const RoomClass OBJ_MALOBE;          // (tile x, tile y)
extern const RoomClass ITEM_RECOVER;        // (tile x, tile y)
extern const RoomClass ITEM_BOMBER;         // (tile x, tile y)
extern const RoomClass ITEM_PLASMA;         // (tile x, tile y)
extern const RoomClass ITEM_HOVER;          // (tile x, tile y)

// Stages 3 and 4: enemies.
extern const RoomClass ENE_DARKEYE;        // (tile x, tile y, facing left)
extern const RoomClass ENE_DOPPEL;         // (tile x, tile y)
extern const RoomClass ENE_DOPPEL_STOP;    // (tile x, tile y)
extern const RoomClass ENE_EPITAPH;        // (tile x, tile y)
extern const RoomClass ENE_EPITAPH_STOP;   // (tile x, tile y)
extern const RoomClass ENE_SHADOW;         // (tile x, tile y)
extern const RoomClass ENE_SHIELD;         // (tile x, tile y, variant)
extern const RoomClass ENE_SNOW;           // (tile x, tile y, hp)
extern const RoomClass ENE_LOTUS;          // (tile x, tile y)
extern const RoomClass ENE_LASERBOX_STOP;  // (tile x, tile y)
extern const RoomClass ENE_LASERBIT_C;     // (tile x, tile y, turn, mode, unused, period)
// No tile: (angle, variant) and its centre passed on (TakeObject).
extern const RoomClass ENE_LASERBIT;

// Stages 3 and 4: guardians and story characters.
extern const RoomClass ENE_GENNTOU_CANDLE;  // (tile x, tile y, angle)
// Kept fields: candles 1-12 are fields 0-11, gates 1-3 fields 12-14, the
// door field 15.
extern const RoomClass ENE_GENNTOU;    // (tile x, tile y)
extern const RoomClass OBJ_LIFEGAME;   // (tile x, tile y); link PassSlot
extern const RoomClass ENE_LIFEGAME;   // (cell x, cell y, board slot); nothing without a board there
extern const RoomClass ENE_LIFEGAME2;  // (tile x, tile y, board slot); nothing without a board there
extern const RoomClass ENE_ORACLE;     // (tile x, tile y)
extern const RoomClass ENE_DEAMON;     // (tile x, tile y)

// Stages 3 and 4: bosses. Door fields: the near door is field 0, the far
// door field 1.
extern const RoomClass BOSS_ETERNAL2;           // (tile x, tile y)
extern const RoomClass BOSS_ETERNAL2_COLLAPSE;  // (tile x, tile y)
// Kept field 0: its exit door.
extern const RoomClass BOSS_TZS;             // (tile x, tile y)
extern const RoomClass BOSS_FLOWER;          // (tile x, tile y)
extern const RoomClass BOSS_SNAKE_CONTROL;   // (tile x, tile y)
extern const RoomClass BOSS_EATER;           // (tile x, tile y)
extern const RoomClass BOSS_MACHINERY;       // (tile x, tile y)
extern const RoomClass BOSS_MACHINERY_DEAD;  // (tile x, tile y)

// Stage 5.
extern const RoomClass ITEM_BREAKER;          // (tile x, tile y)
extern const RoomClass OBJ_BANISHFLOOR_CTRL;  // no tile; link PassSlot
// (tile x, tile y, vx, vy, controller slot, key, trigger): the key is the
// floor's own slot (Arg::OwnSlot) in every room.
extern const RoomClass OBJ_BANISHFLOOR;
extern const RoomClass OBJ_MAPCHANGER_CHIP;  // no tile
extern const RoomClass OBJ_MAPCHANGER_BG;    // no tile
extern const RoomClass OBJ_DOORCHANGER;      // no tile: (mode) and the held door
// No tile; door fields: the entry door is field 0, the exit door field 1.
extern const RoomClass BOSS_MORVECORE;

// The final area.
extern const RoomClass OBJ_WARP2;        // (tile x, tile y, room, tile x, tile y, mode, picture size)
extern const RoomClass OBJ_SAVEEX;       // no tile
extern const RoomClass OBJ_EXFLOOR;      // (tile x, tile y, vx, vy, width, height in tiles, push side)
extern const RoomClass OBJ_CAUTION;      // (tile x, tile y, zone left, top, width, height in tiles, follow x)
extern const RoomClass OBJ_GLASSROAD_V;  // (tile x, tile y, controller slot)
extern const RoomClass OBJ_MAL2;         // (x, y in pixels, launch speed)
extern const RoomClass ENE_EXRED;        // (tile x, tile y)
extern const RoomClass ENE_EXGREEN;      // (tile x, tile y)
extern const RoomClass ENE_EXYELLOW;     // (tile x, tile y)
// (tile x, tile y, vx, vy, shot direction, first counter, shot kind)
extern const RoomClass ENE_EXBLUE;
extern const RoomClass ENE_EXSNOW;             // (x, y in pixels, life, first counter)
extern const RoomClass CTLSTAGE_REACTERDRIVE;  // no tile: the backdrop of rooms 704-706
// (start count, top count), no tile; receives its floors, start, mid and top
// in order, as the objects kept for it (rooms 708-710).
extern const RoomClass CTLSTAGE_708;

}  // namespace place
