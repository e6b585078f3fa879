// Room 710: the third of the floor lifts, its top floors a row of single
// blocks.
#include "rooms/final/floor_lift_rows.h"
#include "rooms/final/room_rows.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

using lift::Rising;
using lift::Sign;
using lift::Standing;

// The lowest four floors match room 709's top band, and the six single blocks at 66.5 match the
// columns room 711's floors rise in, 1 to 36 in steps of seven, so a rider keeps a floor under him
// through each warp. That makes the controller's numbers 4 and 6. Standing(-0.5, 66.5, 2) lies
// across the seam, over columns 41 and 0.
constexpr Placement kRows[] = {
    {place::OBJ_WARP2, kEveryOtherColumn<12>, {711, Arg::TileX(), 123, 2, 40}},
    Rising(4, 124.5, 5),
    Rising(10, 124.5, 3),
    Rising(20, 124.5, 1),
    Rising(34, 124.5, 1),
    Rising(17, 114.5, 1),
    Rising(26, 114.5, 3),
    Rising(39, 114.5, 3),
    Rising(1, 66.5, 1),
    Rising(8, 66.5, 1),
    Rising(15, 66.5, 1),
    Rising(22, 66.5, 1),
    Rising(29, 66.5, 1),
    Rising(36, 66.5, 1),
    lift::Controller(4, 6),
    Standing(0, 114.5, 3),
    Standing(14, 114.5, 5),
    Standing(22.5, 114.5, 4),
    Standing(36, 114.5, 3),
    Standing(-0.5, 66.5, 2),
    Standing(11.5, 66.5, 6),
    Standing(16, 66.5, 1),
    Standing(23.5, 66.5, 2),
    Standing(28, 66.5, 1),
    Standing(37, 66.5, 1),
    // A column of six.
    {place::ENE_EXRED, {17, 95}},
    {place::ENE_EXRED, {17, 90}},
    {place::ENE_EXRED, {17, 85}},
    {place::ENE_EXRED, {17, 80}},
    {place::ENE_EXRED, {17, 75}},
    {place::ENE_EXRED, {17, 70}},
    {place::ENE_EXRED, {38, 95}},
    {place::ENE_EXRED, {39, 95}},
    {place::ENE_EXRED, {40, 95}},
    {place::ENE_EXYELLOW, {38, 82}},
    {place::ENE_EXYELLOW, {39, 82}},
    {place::ENE_EXYELLOW, {40, 82}},
    {place::ENE_EXYELLOW, {38, 69}},
    {place::ENE_EXRED, {39, 69}},
    {place::ENE_EXYELLOW, {40, 69}},
    // A zigzag of signs.
    Sign(25, 95, 25, 3),
    Sign(26, 90, 25, 3),
    Sign(27, 85, 25, 3),
    Sign(26, 80, 25, 3),
    Sign(25, 75, 25, 3),
    Sign(26, 70, 25, 3),
};

}  // namespace

// Gives out the rows unbuilt; nothing is placed by calling it.
std::span<const Placement> Room710Rows() { return kRows; }

// Room 709's warps lead here by this number.
void SetupRoom710() { BuildRoom(710, kRows); }
