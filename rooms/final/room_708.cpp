// Room 708: the first of the floor lifts.
#include "rooms/final/floor_lift_rows.h"
#include "rooms/final/room_rows.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

using lift::Rising;
using lift::Sign;
using lift::Standing;

// The first seven stand at the shafts of two floors: columns 25 and 27 flank the single block
// rising in column 26, while 32 to 34 lie over the three-wide floor centred on 33. The last four
// are stacked in column 3, straight above its single block.
constexpr Tile kDashers[] = {{25, 95}, {27, 82}, {25, 69}, {33, 47}, {33, 34}, {32, 21},
                             {34, 21}, {3, 21},  {3, 20},  {3, 19},  {3, 22}};

// A floor's x is its middle: Rising(13, 114.5, 3) fills columns 12 to 14, and the signs over it
// name that shaft by first column and width, 12 and 3. The shaft 38, 5 crosses the ring's seam, so
// its fifth column is 0.
constexpr Placement kRows[] = {
    {place::OBJ_WARP2, kEveryOtherColumn<12>, {709, Arg::TileX(), 123, 2, 40}},
    // Started at once, stopped at 4600.
    Rising(5, 124.5, 3),
    Rising(19, 124.5, 3),
    Rising(33, 124.5, 3),
    // Started from the band above, stopped at 2680.
    Rising(13, 114.5, 3),
    Rising(26, 114.5, 1),
    Rising(40, 114.5, 5),
    // Started once he comes near, never stopped.
    Rising(3, 66.5, 1),
    Rising(8, 66.5, 5),
    Rising(20, 66.5, 3),
    Rising(33, 66.5, 3),
    lift::Controller(3, 4),
    Standing(2, 114.5, 3),
    Standing(9, 114.5, 5),
    Standing(16, 114.5, 3),
    Standing(23, 114.5, 5),
    Standing(29, 114.5, 5),
    Standing(36, 114.5, 3),
    Standing(1.5, 66.5, 2),
    Standing(11, 66.5, 1),
    Standing(23.5, 66.5, 4),
    Standing(36, 66.5, 3),
    Sign(12, 95, 12, 3),
    Sign(14, 82, 12, 3),
    Sign(13, 69, 12, 3),
    Sign(38, 95, 38, 5),
    Sign(39, 95, 38, 5),
    Sign(40, 95, 38, 5),
    Sign(40, 82, 38, 5),
    Sign(41, 82, 38, 5),
    Sign(0, 82, 38, 5),
    Sign(38, 69, 38, 5),
    Sign(39, 69, 38, 5),
    Sign(40, 69, 38, 5),
    Sign(6, 47, 6, 5),
    Sign(7, 47, 6, 5),
    Sign(10, 47, 6, 5),
    Sign(19, 47, 19, 3),
    Sign(20, 47, 19, 3),
    Sign(7, 34, 6, 5),
    Sign(8, 34, 6, 5),
    Sign(9, 34, 6, 5),
    Sign(20, 34, 19, 3),
    Sign(21, 34, 19, 3),
    Sign(6, 21, 6, 5),
    Sign(9, 21, 6, 5),
    Sign(10, 21, 6, 5),
    Sign(19, 21, 19, 3),
    Sign(21, 21, 19, 3),
    {place::ENE_EXRED, kDashers},
};

}  // namespace

// The span views a constant array of static storage, so it stays valid.
std::span<const Placement> Room708Rows() { return kRows; }

// Builds from the same array that Room708Rows hands out.
void SetupRoom708() { BuildRoom(708, kRows); }
