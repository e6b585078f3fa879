#include "rooms/stage1/room_103.h"

#include <cmath>

#include "core/savedata/save_bytes.h"
#include "guardians/fight_frame.h"
#include "player/my_status.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"

namespace {

constexpr float kPullFrom = -1000;
constexpr float kPullTo = -1200;
constexpr float kPullScale = 900000;

// The cannons' base and barrel, which the observer defines itself when it
// is made; in stopped time no observer is, so the room cuts them.
constexpr RoomSpriteCut kCannonPictures[] = {
    {371, 720, 240, 100, 80, 10, 10, 50, 65},
    {372, 820, 240, 40, 80, 10, 10, 20, 19},
};

const RoomClass kController{"CTLSTAGE_103", MakeFromArgs<CTLSTAGE_103>};
constexpr RoomClass kCannonPicturesStep = SetupStep("cannon pictures", DefineCannonPictures);

constexpr Condition kStopped = AllOf<Set(kSaveByteTimeStop)>;
constexpr Condition kRunning = AllOf<Clear(kSaveByteTimeStop)>;
constexpr Condition kQuiet = AllOf<Clear(kSaveByteTimeStop), Clear(kSaveByteCollapseActive)>;
constexpr double kUp = 1;

// In pairs around the remains' column 24.
constexpr Tile kCannons[] = {{21, 22}, {27, 22}, {19, 22}, {29, 22}, {17, 22}, {31, 22}, {15, 22}, {33, 22}};

constexpr Placement kRows[] = {
    {kController, kNoTile, {}, kQuiet},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {0, 22}, {kUp, 102, 28, 8, 6, 1}, nullptr, kHoldDoor},
    {place::BOSS_OBSERVER_DEAD, {24, 22}, {}, kStopped},
    {kCannonPicturesStep, kNoTile, {}, kStopped},
    {place::BOSS_OBSERVER_FLAK, kCannons, {}, kStopped},
    {place::BOSS_OBSERVER, {24, 22}, {}, kRunning, kTakeHeldDoor},
    // Five rows above the map's top row.
    {place::ITEM_SEGMENT, {24, -5}, {46, 0}, kRunning},
};

}  // namespace

void DefineCannonPictures() {
  for (const RoomSpriteCut& cut : kCannonPictures) DefineRoomSprite(cut);
}

void CTLSTAGE_103::PullTowardHeight() {
  MY_STATUS& p = gamePlayer;
  if (p.y >= kPullFrom) return;
  const float d = kPullTo - p.y;
  p.pushY = std::fabs(d) * d / kPullScale;
}

std::span<const Placement> Room103Rows() { return kRows; }

void SetupRoom103() { BuildRoom(103, kRows); }
