#pragma once
// A boss fight of the later stages played through the whole program in a
// room whose map is replaced by a stand-in arena (tests/support/
// boss_arenas.h). The room's own objects are cleared once the player stands
// in it, so the test places the boss and its doors as the room's set-up
// does, whatever that set-up makes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/world/obj_table.h"
#include "guardians/fight_frame.h"
#include "tests/support/game_program.h"

namespace test {

// Starts the program with the arena as the room's map, enters a new game
// standing at the tile and empties the room. False on any failure.
bool EnterArena(GameProgram& program, int32_t room, const std::vector<std::string>& arena, int32_t tileX,
                int32_t tileY);

// A player blow of the given power placed on a sprite's point of the ring
// plane, for the next contact pass (the player's own blows may not reach).
bool StrikeAtSprite(uint32_t sprite, int32_t power);

// The two doors of a boss room standing on the row at the columns, the
// first open and the second shut, written into the fight's first two door
// fields.
std::array<ObjRef, 2> PlaceBossDoors(FightFrame& fight, float column0, float column1, float row);
// 1 open, 0 shut, -1 gone.
int DoorState(const ObjRef& door);

// Walks the player right until `woken` holds (at most 300 frames); his x in
// that frame. False when it never did.
bool WalkRightUntil(GameProgram& program, const std::function<bool()>& woken, float& playerX);

}  // namespace test
