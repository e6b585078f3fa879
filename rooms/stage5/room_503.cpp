// Room 503: the antechamber of the core. A save point, six laser-bit pairs
// whose beams swing to and fro, a grid of candles, and while the power is
// on a seal against dashing over the whole middle of the room.
#include <array>

#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage5/room_rows.h"

namespace {

constexpr double kDown = 0, kUp = 1;
constexpr int kCentre = 0;
constexpr Condition kPowerOn = AllOf<Set(kSaveBytePowerOn)>;

// turn (radians a frame), mode, unused, period: one swing every 1200 frames
constexpr double kSwingTurn = 0.0080352, kSwingMode = 1, kSwingPeriod = 1200;
// The two beams of a pair point opposite ways.
constexpr double kBeamA = 0.034906585;  // 2 degrees
constexpr double kBeamB = 3.1764994;    // 182 degrees

constexpr Placement Centre(double x) {
  return {place::ENE_LASERBIT_C, {x, 22}, {kSwingTurn, kSwingMode, 0, kSwingPeriod}, nullptr, PassObject(kCentre)};
}
// angle offset, shot flag
constexpr Placement Bit(double angle) {
  return {place::ENE_LASERBIT, kNoTile, {angle, 0}, nullptr, TakeObject(kCentre)};
}

// Every fifth column; the middle one stays clear on the top and bottom rows.
constexpr Tile kCandlesLow[] = {{0, 17}, {5, 17}, {10, 17}, {20, 17}, {25, 17}};
constexpr Tile kCandlesMiddle[] = {{0, 12}, {5, 12}, {10, 12}, {15, 12}, {20, 12}, {25, 12},
                                   {0, 7},  {5, 7},  {10, 7},  {15, 7},  {20, 7},  {25, 7}};
constexpr Tile kCandlesHigh[] = {{0, 2}, {5, 2}, {10, 2}, {20, 2}, {25, 2}};

constexpr Placement kRows[] = {
    // width, height in tiles
    {place::OBJ_DASHSEAL, {0, 5}, {30, 15}, kPowerOn},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {15, 19}, {kDown, 502, 52, 8, 78, 1}},
    {place::OBJ_DOOR, {15, 4}, {kUp, 504, 0, 16, 80, 1}},
    {place::OBJ_SAVE, {18, 19}},
    Centre(0),
    Bit(kBeamA),
    Bit(kBeamB),
    Centre(5),
    Bit(kBeamA),
    Bit(kBeamB),
    Centre(10),
    Bit(kBeamA),
    Bit(kBeamB),
    Centre(15),
    Bit(kBeamA),
    Bit(kBeamB),
    Centre(20),
    Bit(kBeamA),
    Bit(kBeamB),
    Centre(25),
    Bit(kBeamA),
    Bit(kBeamB),
    {place::OBJ_CANDLE, kCandlesLow},
    {place::OBJ_CANDLE, kCandlesMiddle},
    {place::OBJ_CANDLE, kCandlesHigh},
};

}  // namespace

std::span<const Placement> Room503Rows() { return kRows; }

void SetupRoom503() { BuildRoom(503, kRows); }
