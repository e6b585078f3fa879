// Room 413: the demon's room below room 412, a maze of 90 one-way gates that
// let the player through only while he faces right, colour gates of two
// controllers and ten timed gates. Once the demon has been touched its
// segment waits in its place.
#include "core/savedata/save_bytes.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage4/room_rows.h"

namespace {

constexpr int32_t kSegment = 47;

constexpr Condition kDemonWaits = AllOf<Clear(kSaveByteDeamonTouched)>;
constexpr Condition kSegmentLeft = AllOf<Set(kSaveByteDeamonTouched), Clear(kSaveBytePickupTaken + kSegment)>;

constexpr double kUp = 1;
constexpr int kFirst = 0, kSecond = 1;
constexpr int kTimedGates = 0;

constexpr Tile kEyes[] = {{17, 10}, {16, 27}};
constexpr Tile kFirstSwitches[] = {{22, 15}, {37, 3}};
constexpr auto kFirstShutA = Join(std::array<Tile, 4>{{{2, 7}, {3, 7}, {7, 7}, {8, 7}}}, AlongColumn<6>(14, 2));
constexpr auto kFirstOpenA = AlongColumn<3>(43, 2);
constexpr auto kFirstShutB = AlongColumn<2>(19, 15);
constexpr auto kFirstOpenB = Join(AlongColumn<6>(39, 15), AlongRow<5>(3, 25));
constexpr Tile kSecondShutA[] = {{2, 6}, {3, 6}, {7, 6}, {8, 6}};
constexpr auto kSecondOpen = AlongRow<5>(3, 14);
constexpr auto kSecondShutB = AlongColumn<3>(35, 2);
constexpr auto kTimed = Join(AlongColumn<6>(1, 15), std::array<Tile, 4>{{{9, 15}, {9, 16}, {3, 3}, {7, 3}}});
// Eighteen straight runs, each in rising x or y.
constexpr auto kOneWay = Join(
    AlongColumn<6>(19, 2), AlongColumn<3>(41, 2), AlongRow<4>(28, 8), AlongColumn<5>(11, 9), AlongColumn<5>(47, 9),
    AlongRow<11>(15, 12), AlongRow<11>(34, 12), AlongColumn<2>(15, 15), AlongColumn<2>(25, 15), AlongColumn<6>(35, 15),
    AlongColumn<6>(44, 15), AlongColumn<7>(12, 18), AlongColumn<3>(27, 22), AlongColumn<3>(44, 22),
    AlongColumn<4>(11, 26), AlongColumn<4>(23, 26), AlongColumn<4>(35, 26), AlongColumn<4>(47, 26));

constexpr Placement kRows[] = {
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {5, 33}, {kUp, 412, 40, 12, 68, 1}},
    {place::ENE_DEAMON, {5, 4}, {}, kDemonWaits},
    // pickup, appear
    {place::ITEM_SEGMENT, {5, 3}, {kSegment, 1}, kSegmentLeft},
    // facing left
    {place::ENE_EYE, kEyes, {0}},
    // colour kinds of its two states
    {place::OBJ_SWITCH2_CTR, kNoTile, {1, 2}, nullptr, PassSlot(kFirst)},
    {place::OBJ_SWITCH2, kFirstSwitches, {Arg::Slot(kFirst)}},
    {place::OBJ_GATE2, kFirstShutA, place::ColourGate(kFirst, 1)},
    {place::OBJ_GATE2, kFirstOpenA, place::ColourGate(kFirst, 0)},
    {place::OBJ_GATE2, kFirstShutB, place::ColourGate(kFirst, 1)},
    {place::OBJ_GATE2, kFirstOpenB, place::ColourGate(kFirst, 0)},
    {place::OBJ_SWITCH2_CTR, kNoTile, {5, 3}, nullptr, PassSlot(kSecond)},
    {place::OBJ_SWITCH2, {12, 5}, {Arg::Slot(kSecond)}},
    {place::OBJ_GATE2, kSecondShutA, place::ColourGate(kSecond, 1)},
    {place::OBJ_GATE2, kSecondOpen, place::ColourGate(kSecond, 0)},
    {place::OBJ_GATE2, kSecondShutB, place::ColourGate(kSecond, 1)},
    // on-time, colour kind
    {place::OBJ_SWITCH, {41, 3}, {720, 6}, nullptr, JoinSwitchList(kTimedGates)},
    {place::OBJ_SWITCH, {15, 22}, {180, 6}, nullptr, JoinSwitchList(kTimedGates)},
    {place::OBJ_GATE, kTimed, {}, nullptr, TakeSwitchList(kTimedGates)},
    // facing: open while the player faces right
    {place::OBJ_DEAMONGATE, kOneWay, {0}},
};

}  // namespace

std::span<const Placement> Room413Rows() { return kRows; }

void SetupRoom413() { BuildRoom(413, kRows); }
