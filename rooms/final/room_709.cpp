// Room 709: the second of the floor lifts.
#include "rooms/final/floor_lift_rows.h"
#include "rooms/final/room_rows.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

using lift::Rising;
using lift::Sign;
using lift::Standing;

// The four lowest floors repeat the columns and widths of room 708's top band, because the warps
// there keep the player's x: he lands at y 123, above the floor that matches the one he rode, so
// the two lists must change together. Half columns centre an even width, as Standing(4.5, 114.5,
// 2) fills columns 4 and 5. The two numbers of lift::Controller equal the floors in the lowest and
// the top band, four and four, with three between them.
constexpr Placement kRows[] = {
    {place::OBJ_WARP2, kEveryOtherColumn<12>, {710, Arg::TileX(), 123, 2, 40}},
    Rising(3, 124.5, 1),
    Rising(8, 124.5, 5),
    Rising(20, 124.5, 3),
    Rising(33, 124.5, 3),
    Rising(14, 114.5, 3),
    Rising(27, 114.5, 5),
    Rising(40, 114.5, 1),
    Rising(4, 66.5, 5),
    Rising(10, 66.5, 3),
    Rising(20, 66.5, 1),
    Rising(34, 66.5, 1),
    lift::Controller(4, 4),
    Standing(4.5, 114.5, 2),
    Standing(11.5, 114.5, 2),
    Standing(23, 114.5, 3),
    Standing(37, 114.5, 5),
    Standing(0, 66.5, 3),
    Standing(12, 66.5, 1),
    Standing(22.5, 66.5, 4),
    Standing(31.5, 66.5, 4),
    Sign(14, 95, 13, 3),
    Sign(15, 95, 13, 3),
    Sign(26, 95, 25, 5),
    Sign(27, 95, 25, 5),
    Sign(28, 95, 25, 5),
    Sign(25, 82, 25, 5),
    Sign(29, 82, 25, 5),
    Sign(13, 69, 13, 3),
    Sign(14, 69, 13, 3),
    Sign(25, 69, 25, 5),
    Sign(26, 69, 25, 5),
    Sign(28, 69, 25, 5),
    Sign(29, 69, 25, 5),
    // A diagonal of signs.
    Sign(6, 47, 2, 5),
    Sign(5, 41, 2, 5),
    Sign(4, 35, 2, 5),
    Sign(3, 29, 2, 5),
    Sign(2, 23, 2, 5),
    Sign(3, 23, 2, 5),
    Sign(4, 17, 2, 5),
    Sign(5, 17, 2, 5),
    Sign(6, 17, 2, 5),
    Sign(10, 47, 9, 3),
    Sign(9, 34, 9, 3),
    Sign(11, 34, 9, 3),
    Sign(10, 21, 9, 3),
    {place::ENE_EXRED, {13, 82}},
    {place::ENE_EXRED, {14, 82}},
    {place::ENE_EXRED, {15, 82}},
    {place::ENE_EXYELLOW, {40, 95}},
    {place::ENE_EXYELLOW, {40, 82}},
    {place::ENE_EXYELLOW, {40, 69}},
    {place::ENE_EXRED, {10, 34}},
    {place::ENE_EXRED, {20, 47}},
    {place::ENE_EXYELLOW, {19, 34}},
    {place::ENE_EXYELLOW, {21, 34}},
    {place::ENE_EXRED, {20, 21}},
    {place::ENE_EXYELLOW, {34, 47}},
    {place::ENE_EXRED, {33, 34}},
    {place::ENE_EXRED, {35, 34}},
    {place::ENE_EXYELLOW, {34, 21}},
};

}  // namespace

// The same array the room is built from, so a test sees every row.
std::span<const Placement> Room709Rows() { return kRows; }

// The number given here must stay the one room 708's warps lead to.
void SetupRoom709() { BuildRoom(709, kRows); }
