#pragma once
// A boss fight of the later stages played through the whole program in a
// room whose map is replaced by a stand-in arena (tests/support/
// boss_arenas.h). The room's own objects are cleared once the player stands
// in it, so the test places the boss and its doors as the room's set-up
// does, whatever that set-up makes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/world/obj_table.h"
#include "tests/support/game_program.h"

namespace test {

// Starts the program with the arena as the room's map, enters a new game
// standing at the tile and empties the room. False on any failure.
bool EnterArena(GameProgram& program, int32_t room, const std::vector<std::string>& arena, int32_t tileX,
                int32_t tileY);

// A player blow of the given power placed on a sprite's point of the ring
// plane, for the next contact pass (the player's own blows may not reach).
bool StrikeAtSprite(uint32_t sprite, int32_t power);

// A door standing at the tile, open or shut, as a boss room makes it.
ObjRef PlaceDoor(float tileX, float tileY, bool open);

}  // namespace test
