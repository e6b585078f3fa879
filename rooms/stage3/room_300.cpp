#include "rooms/stage3/room_300.h"

#include <cmath>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "player/my_status.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage3/room_rows.h"
#include "rooms/story_event.h"

namespace {

// The steps of the first talk and of the one down-strike after it.
constexpr int32_t kFirstTalkStep = 1;
constexpr int32_t kStrikeStep = 2;
// DOWN and ATTACK held; the strike comes with the normal weapon.
constexpr uint32_t kDownStrike = kScriptedButtons | 0x18;
constexpr int32_t kNormalWeapon = 0;

const RoomClass kController{"CTLSTAGE_300", MakeFromArgs<CTLSTAGE_300>};

constexpr Condition kRoadStands = AllOf<Clear(kSaveByteGlassRoadBroken)>;

constexpr double kUp = 1, kDown = 0;
constexpr int kControllerSlot = 0;

constexpr auto kPanels = AlongRow<55>(5, 32);
constexpr Tile kCandles[] = {{6, 8},   {17, 10}, {29, 8},  {52, 8},  {18, 22}, {30, 22}, {52, 24},
                             {24, 43}, {44, 41}, {27, 49}, {41, 52}, {6, 60},  {42, 62}};

constexpr Placement kRows[] = {
    {kController, kNoTile},
    // kind, room, destination tile, door id, open
    {place::OBJ_DOOR, {32, 33}, {kUp, 214, 24, 23, 82, 1}},
    {place::OBJ_DOOR, {2, 6}, {kUp, 120, 28, 22, 73, 1}},
    {place::OBJ_DOOR, {2, 33}, {kUp, 301, 42, 28, 47, 1}},
    {place::OBJ_DOOR, {32, 66}, {kDown, 317, 38, 36, 48, 1}},
    {place::OBJ_GLASSROAD_CTRL, kNoTile, {}, kRoadStands, PassSlot(kControllerSlot)},
    {place::OBJ_GLASSROAD, kPanels, {Arg::Slot(kControllerSlot)}, kRoadStands},
    {place::OBJ_CANDLE, kCandles},
};

bool Standing(const MY_STATUS& p) { return p.jumpState == kJumpReady && p.animState == kAnimStand; }

}  // namespace

CTLSTAGE_300::CTLSTAGE_300() : OBJ_STATUS(0) {
  x = kAreaX;
  // Only a player who came in on the level of the lower doors meets the
  // event, and only while the road it belongs to stands.
  if (std::fabs(gamePlayer.y - kEntryY) > kEntryHalfHeight || SaveData.byte(kSaveByteGlassRoadBroken) != 0) state = 1;
}

void CTLSTAGE_300::Update() {
  MY_STATUS& p = gamePlayer;
  if (state != 0 || (SaveData.byte(kSaveByteStoryShownBits) & kStoryShownRoom300) != 0) return;
  if (std::fabs(WrapDeltaX(kAreaX, p.x)) <= kAreaHalfWidth) return;

  // Stored whole every update, so the strike below lasts exactly the one
  // player update that follows it.
  p.scriptedInput = kScriptedButtons;
  if (counter == 0 && Standing(p)) counter = kFirstTalkStep;
  if (counter == kFirstTalkStep) OpenRoomTalk("w2.sty");
  if (counter == kStrikeStep) {
    SaveData.selectedWeapon = kNormalWeapon;
    p.scriptedInput = kDownStrike;
    counter = kStrikeStep + 1;
  }
  if (counter > 0) counter += 1;
  if (counter == kSecondTalkStep) {
    OpenRoomTalk("w3.sty");
    SaveData.byte(kSaveByteStoryShownBits) |= kStoryShownRoom300;
    p.scriptedInput = 0;
  }
}

std::span<const Placement> Room300Rows() { return kRows; }

void SetupRoom300() { BuildRoom(300, kRows); }
