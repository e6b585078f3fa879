#include "rooms/stage1/room_100.h"

#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

constexpr RoomStoryEvent kOpeningTalk{"w1.sty", kStoryShownRoom100, 60};

const RoomClass kController{"CTLSTAGE_100", MakeFromArgs<CTLSTAGE_100>};

constexpr Condition kStopped = AllOf<Set(kSaveByteTimeStop)>;
constexpr Condition kRunning = AllOf<Clear(kSaveByteTimeStop)>;
constexpr Condition kEscapeOpen = AnyOf<Set(kSaveByteTimeStop), Set(kSaveByteCollapseActive)>;
constexpr Condition kSavesShown = AllOf<Clear(kSaveByteCollapseSealed), Clear(kSaveByteTimeStop)>;
// The switch group, its fire walls and the segment behind them.
constexpr Condition kPuzzleShown = AllOf<Clear(kSaveByteCollapseActive), Clear(kSaveByteTimeStop)>;

// The sealed collapse shuts the doors, except in stopped time; the way to
// room 102 stays open once the power is on, the way to room 115 stays shut
// in stopped time too.
constexpr Condition kOpenTo102 =
    Not<AllOf<Set(kSaveByteCollapseSealed), Clear(kSaveBytePowerOn), Clear(kSaveByteTimeStop)>>;
constexpr Condition kOpenWhileNotSealed = Not<AllOf<Set(kSaveByteCollapseSealed), Clear(kSaveByteTimeStop)>>;
constexpr Condition kOpenTo115 = AllOf<Clear(kSaveByteCollapseSealed)>;

constexpr double kUp = 1, kDown = 0;
constexpr double kSwitchOnTime = 180, kSwitchColour = 6;
constexpr double kSegment = 44;

constexpr Tile kSwords[] = {{55.5, 20}, {4.5, 17}, {36.5, 13}, {68.5, 9}};
// The three candles of the lower floors, then the chain that climbs one row
// every eight columns.
constexpr Tile kAllCandles[] = {
    {15, 39},   {38, 39},  {69, 39},   {31.5, 20}, {39.5, 19}, {47.5, 18}, {55.5, 17}, {63.5, 16},
    {71.5, 15}, {4.5, 14}, {12.5, 13}, {20.5, 12}, {28.5, 11}, {36.5, 10}, {44.5, 9},  {52.5, 8},
    {60.5, 7},  {68.5, 6}, {1.5, 5},   {9.5, 4},   {17.5, 3},  {25.5, 2},
};
constexpr std::span<const Tile> kLowerCandles = std::span(kAllCandles).first(3);
constexpr std::span<const Tile> kCandleChain = std::span(kAllCandles).subspan(3);
constexpr Tile kSaves[] = {{51, 46}, {42, 3}};
constexpr Tile kSwitches[] = {{32, 46}, {40, 46}};
constexpr Tile kGates[] = {{36, 43}, {36, 44}, {36, 45}, {36, 46}, {36, 47}};
constexpr Tile kFireWalls[] = {{18, 43}, {18, 44}, {18, 45}, {18, 46}, {18, 47}};

// In the escape ending the collapse object comes first (the header's step).
constexpr Placement kRows[] = {
    {place::OBJ_ENDWARP, {26, 39}, {}, kEscapeOpen},
    {kController, kNoTile},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {62, 47}, {kUp, 102, 11, 21, 1, Arg::When(kOpenTo102)}},
    {place::OBJ_DOOR, {1, 47}, {kDown, 119, 16, 32, 3, Arg::When(kOpenWhileNotSealed)}},
    {place::OBJ_DOOR, {34, 41}, {kDown, 101, 76, 11, 0, Arg::When(kOpenWhileNotSealed)}},
    {place::OBJ_DOOR, {25, 24}, {kDown, 120, 25, 6, 4, Arg::When(kOpenWhileNotSealed)}},
    {place::OBJ_DOOR, {33.5, 4}, {kUp, 115, 26, 37, 2, Arg::When(kOpenTo115)}},
    // Stopped time: the frozen copies.
    {place::ENE_LIVINGSWORD_STOP, kSwords, {}, kStopped},
    {place::OBJ_CANDLE_STOP, kAllCandles, {}, kStopped},
    // Time running.
    {place::ENE_LIVINGSWORD, kSwords, {}, kRunning},
    {place::ENE_SHADOWSWORD, {25.5, 5}, {}, kRunning},
    {place::OBJ_SAVE, kSaves, {}, kSavesShown},
    {place::OBJ_CANDLE, kLowerCandles, {}, kRunning},
    {place::OBJ_SWITCH, kSwitches, {kSwitchOnTime, kSwitchColour}, kPuzzleShown, JoinSwitchList(0)},
    {place::OBJ_GATE, kGates, {}, kPuzzleShown, TakeSwitchList(0)},
    {place::OBJ_FIREWALL, kFireWalls, {0, 0}, kPuzzleShown},
    {place::ITEM_SEGMENT, {25, 48}, {kSegment, 0}, kPuzzleShown},
    {place::OBJ_CANDLE, kCandleChain, {}, kRunning},
    // Hidden beside the segment, in every state.
    {place::OBJ_ZONDECURSOR, {25, 48}},
};

}  // namespace

CTLSTAGE_100::CTLSTAGE_100() : RoomStoryController(kOpeningTalk) {}

std::span<const Placement> Room100Rows() { return kRows; }

void SetupRoom100() { BuildRoom(100, kRows); }
