#include "rooms/stage1/room_118.h"

#include "core/savedata/save_bytes.h"
#include "player/my_status.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr int32_t kSegment = 35;
constexpr float kLevelSplitY = 520;

// The talk waits for the segment, however it was taken (the boss's own drop
// or the one this room places), holds the player by a plain store and opens
// in the very update that finds him standing.
constexpr RoomStoryEvent kSegmentTalk{"w5.sty", kStoryShownRoom118, 1, AllOf<Set(kSaveBytePickupTaken + kSegment)>,
                                      true};

const RoomClass kController{"CTLSTAGE_118", MakeFromArgs<CTLSTAGE_118>};

// The player already stands on the landing point when the set-up runs;
// exactly 520 is the second king's level.
bool OnKingsLevel() { return gamePlayer.y < kLevelSplitY; }
bool KingWaits() { return OnKingsLevel() && AllOf<Clear(kSaveByteEyeKing2Beaten), Clear(kSaveByteEyeKingBeaten)>(); }
bool KingFallen() { return OnKingsLevel() && AllOf<Clear(kSaveByteEyeKing2Beaten), Set(kSaveByteEyeKingBeaten)>(); }
bool BossWaits() { return !OnKingsLevel() && AllOf<Clear(kSaveByteEyeKing2Beaten)>(); }
// Once the second king has fallen both levels hold the same room, so a
// first king never beaten is never met again.
constexpr Condition kBossFallen = AllOf<Set(kSaveByteEyeKing2Beaten)>;

constexpr double kUp = 1, kDown = 0;
constexpr double kOpen = 1, kShut = 0;

// The three doors, the same in every variant but for door 2's open byte:
// shut while a fight waits, and only a fall opens it.
constexpr Tile kDoor1{0, 11}, kDoor2{28, 11}, kDoor3{0, 23};
// kind, room, destination tile, door id
constexpr Args DoorTo106(double open) { return {kDown, 106, 39, 19, 14, open}; }
constexpr Args Door2To500(double open) { return {kUp, 500, 2, 17, 29, open}; }
constexpr Args Door3To500(double open) { return {kUp, 500, 40, 31, 101, open}; }

constexpr Tile kWall{0, 12};
// vx, vy, width in tiles, repeat, unused chip mask
constexpr Args kWallStill{0, 0, 3, 1, 0};
constexpr Args kWallRising{0, -2, 3, 1, 0};

constexpr Placement kRows[] = {
    {kController, kNoTile},
    // Both fights over, on either level.
    {place::ITEM_SEGMENT, {28, 16}, {kSegment, 1}, kBossFallen},
    {place::OBJ_FLOORWALL, kWall, kWallRising, kBossFallen},
    {place::OBJ_DOOR, kDoor1, DoorTo106(kOpen), kBossFallen},
    {place::OBJ_DOOR, kDoor2, Door2To500(kOpen), kBossFallen},
    {place::OBJ_DOOR, kDoor3, Door3To500(kOpen), kBossFallen},
    // The king's level after its fall.
    {place::OBJ_DOOR, kDoor1, DoorTo106(kOpen), KingFallen},
    {place::OBJ_DOOR, kDoor2, Door2To500(kOpen), KingFallen},
    {place::OBJ_DOOR, kDoor3, Door3To500(kOpen), KingFallen},
    {place::OBJ_FLOORWALL, kWall, kWallStill, KingFallen},
    // The king's fight.
    {place::EYE_KING, {28, 4}, {}, KingWaits, kDoorFieldHolder},
    {place::OBJ_DOOR, kDoor1, DoorTo106(kOpen), KingWaits, kToDoorFields},
    {place::OBJ_DOOR, kDoor2, Door2To500(kShut), KingWaits, kToDoorFields},
    {place::OBJ_DOOR, kDoor3, Door3To500(kOpen), KingWaits, kToDoorFields},
    {place::OBJ_FLOORWALL, kWall, kWallStill, KingWaits},
    // The second king's fight, whether or not the first has fallen.
    {place::BOSS_EYEKING2, {28, 16}, {}, BossWaits, kDoorFieldHolder},
    {place::OBJ_DOOR, kDoor1, DoorTo106(kOpen), BossWaits, kToDoorFields},
    {place::OBJ_DOOR, kDoor2, Door2To500(kShut), BossWaits, kToDoorFields},
    {place::OBJ_DOOR, kDoor3, Door3To500(kOpen), BossWaits, kToDoorFields},
    {place::OBJ_FLOORWALL, kWall, kWallStill, BossWaits, kToDoorFields},
};

}  // namespace

CTLSTAGE_118::CTLSTAGE_118() : RoomStoryController(kSegmentTalk) {}

std::span<const Placement> Room118Rows() { return kRows; }

void SetupRoom118() { BuildRoom(118, kRows); }
