// Room 700: the entry of the final area, with its one save point and the one
// warp on, and the caution that there is no way back.
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"

namespace {

constexpr int32_t kItemWindowOneWay = 52;

// A step of the set-up that makes no object: the first time the player comes
// in (and after no save made here), the caution window, once.
OBJ_STATUS* ShowOneWayCaution(const MakeCall&) {
  if (SaveData.byte(kSaveByteOneWayState) == 0) {
    OpenItemWindow(kItemWindowOneWay);
    SaveData.byte(kSaveByteOneWayState) = kOneWayCautionShown;
  }
  return nullptr;
}
const RoomClass kOneWayCaution{"one-way caution", ShowOneWayCaution};

constexpr int kMode0 = 0;

constexpr Placement kRows[] = {
    // room, destination tile, mode, picture size
    {place::OBJ_WARP2, {2, 4}, {701, 3, 4, kMode0, 40}},
    {place::OBJ_SAVEEX, kNoTile},
    {kOneWayCaution, kNoTile},
};

}  // namespace

std::span<const Placement> Room700Rows() { return kRows; }

void SetupRoom700() { BuildRoom(700, kRows); }
