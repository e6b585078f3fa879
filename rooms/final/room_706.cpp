// Room 706: a dead end back to room 704 over the lift shaft and its
// one-way corridors. While the glass road stands, its controller drives the
// lift from the bottom and records the road's end; afterwards the lift
// stands at its upper place and never moves.
#include "core/savedata/save_bytes.h"
#include "objects/obj_exfloor.h"
#include "rooms/final/creature_spawners.h"
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

OBJ_STATUS* MakeController(const MakeCall& call) { return new CTLSTAGE_706(call.passed, call.as<int32_t>(0)); }
const RoomClass kController{"CTLSTAGE_706", MakeController};

constexpr Condition kRoadDone = AllOf<Set(kSaveByteExGlassRoadDone)>;
constexpr Condition kRoadStands = AllOf<Clear(kSaveByteExGlassRoadDone)>;
constexpr int kLift = 0;
constexpr int kRoad = 1;
constexpr int kGateSwitch = 0;

constexpr auto kRoadPanels = AlongColumn<63>(24, 0);
constexpr Tile kFireWalls[] = {{22, 67}, {26, 67}};
constexpr Tile kRedsAt79[] = {{7, 79}, {15, 79}, {29, 79}, {37, 79}};
constexpr Tile kYellowsAt79[] = {{11, 79}, {19, 79}, {33, 79}, {41, 79}};
constexpr Tile kRedsAt104[] = {{7, 104}, {15, 104}, {29, 104}, {37, 104}};
constexpr Tile kYellowsAt104[] = {{11, 104}, {19, 104}, {33, 104}, {41, 104}};
constexpr Tile kYellowsAt92[] = {{7, 92}, {15, 92}, {29, 92}, {37, 92}};
constexpr Tile kRedsAt92[] = {{11, 92}, {19, 92}, {33, 92}, {41, 92}};
constexpr Tile kGates[] = {{22, 116}, {26, 116}, {22, 117}, {26, 117}, {22, 118}, {26, 118}, {22, 119}, {26, 119}};
constexpr auto kDummySwitches = AlongRow<5>(22, 67);

// The four one-way gates of step k: both ends of the lowest corridor and
// both sides of the shaft in the middle one face one way, the sides of the
// shaft in the upper one the other.
constexpr Placement OneWay(double x, double y, int facing) { return {place::OBJ_DEAMONGATE, {x, y}, {facing}}; }

constexpr Placement kRows[] = {
    // Back to room 704, keeping his x.
    {place::OBJ_WARP2, kEveryOtherColumn<8>, {704, Arg::TileX(), 115, 2, 40}},
    // vx, vy, width, height, push side. After the road: at its upper place,
    // with a controller that only spawns.
    {place::OBJ_EXFLOOR, {24, 53.5}, {0, -16, 3, 2, kPushAbove}, kRoadDone, PassObject(kLift)},
    {kController, kNoTile, {-1}, kRoadDone, TakeObject(kLift)},
    {place::OBJ_GLASSROAD_CTRL, kNoTile, {}, kRoadStands, PassSlot(kRoad)},
    {place::OBJ_GLASSROAD_V, kRoadPanels, {Arg::Slot(kRoad)}, kRoadStands},
    // At the bottom, x 920 to 1040.
    {place::OBJ_EXFLOOR, {24, 122}, {0, -16, 3, 2, kPushAbove}, kRoadStands, PassObject(kLift)},
    {kController, kNoTile, {Arg::Slot(kRoad)}, kRoadStands, TakeObject(kLift)},
    // orientation, variant
    {place::OBJ_FIREWALL, kFireWalls, {1, 1}},
    {place::ENE_EXRED, kRedsAt79},
    {place::ENE_EXYELLOW, kYellowsAt79},
    {place::ENE_EXRED, kRedsAt104},
    {place::ENE_EXYELLOW, kYellowsAt104},
    {place::ENE_EXYELLOW, kYellowsAt92},
    {place::ENE_EXRED, kRedsAt92},
    // on-time, colour: open for 360 frames after each hit
    {place::OBJ_SWITCH, {24, 69.5}, {360, 6}, nullptr, JoinSwitchList(kGateSwitch)},
    {place::OBJ_GATE, kGates, {}, nullptr, TakeSwitchList(kGateSwitch)},
    OneWay(4, 116, 0),
    OneWay(44, 116, 0),
    OneWay(22, 91, 0),
    OneWay(26, 91, 0),
    OneWay(22, 68, 1),
    OneWay(26, 68, 1),
    OneWay(4, 117, 0),
    OneWay(44, 117, 0),
    OneWay(22, 92, 0),
    OneWay(26, 92, 0),
    OneWay(22, 69, 1),
    OneWay(26, 69, 1),
    OneWay(4, 118, 0),
    OneWay(44, 118, 0),
    OneWay(22, 93, 0),
    OneWay(26, 93, 0),
    OneWay(22, 70, 1),
    OneWay(26, 70, 1),
    OneWay(4, 119, 0),
    OneWay(44, 119, 0),
    OneWay(22, 94, 0),
    OneWay(26, 94, 0),
    OneWay(22, 71, 1),
    OneWay(26, 71, 1),
    // Switches that open nothing.
    {place::OBJ_SWITCH, kDummySwitches, {0, 7}},
    {place::CTLSTAGE_REACTERDRIVE, kNoTile},
};

}  // namespace

std::span<const Placement> Room706Rows() { return kRows; }

void SetupRoom706() { BuildRoom(706, kRows); }
