#pragma once
// Stand-in arenas for the fights of the later stages, shaped as the bosses
// assume their rooms, in text rows as maptest::RoomFromRows reads them
// ('#' wall, 'B' breakable block, '.' open): unit tests load them into the
// map, scenarios put them in place of a room's map file, render tests draw
// them.
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Room 405's eater: 30 columns, 17 rows; a ceiling on row 0, open rows 1-14
// (the tackle reaches y 548), a floor from row 15 whose columns 14-26, round
// the boss's tile (20, 2), are breakable chips over the solid row 16; a row
// of breakable chips on row 10 in columns 3-8.
constexpr int32_t kEaterArenaFloorRow = 15;
constexpr int32_t kEaterArenaBlockRow = 10;
std::vector<std::string> EaterArena();

// Room 402's flower at (23, 6): 30 columns, 14 rows; a ceiling on row 0 and a
// floor from row 12, both shot-stopping all round the ring.
constexpr int32_t kFlowerArenaFloorRow = 12;
std::vector<std::string> FlowerArena();

// Room 404's twin snakes: 42 columns (the six lanes 280 apart from x 60),
// 20 rows; a ceiling on rows 0-1 and a floor from row 18 (the snakes
// withdraw to y 100 and 740, into the ceiling's edge and the floor); the
// controller at (22, 10).
constexpr int32_t kSnakeArenaFloorRow = 18;
std::vector<std::string> SnakeArena();

// Room 314's three-bit boss at (27, 13): 40 columns, 20 rows; a ceiling on
// rows 0-1, a floor from row 17, and walls in columns 15 and 39 on rows
// 2-16, so that every laser row (y 340 to 660) and every gate ends at a
// shot-stopping chip on both sides of the settling point x 1100.
constexpr int32_t kTzsArenaFloorRow = 17;
constexpr int32_t kTzsArenaLeftWall = 15;
constexpr int32_t kTzsArenaRightWall = 39;
std::vector<std::string> TzsArena();

}  // namespace test
