#include "rooms/placeable_classes.h"

#include <array>

#include "enemies/living_sword.h"
#include "enemies/shadow_sword.h"
#include "objects/item_pickups.h"
#include "objects/obj_candle.h"
#include "objects/obj_collapse.h"
#include "objects/obj_door.h"
#include "objects/obj_firewall.h"
#include "objects/obj_gate.h"
#include "objects/obj_save.h"
#include "objects/obj_switch.h"
#include "objects/zondecursor.h"

namespace {

// The gate copies its list; entries that are not switches are left out.
OBJ_STATUS* MakeGate(const MakeCall& call) {
  std::array<OBJ_SWITCH*, kMaxSwitchesPerList> switches{};
  size_t n = 0;
  for (OBJ_STATUS* obj : call.switchList) {
    if (obj == nullptr || n == switches.size()) break;
    if (auto* s = dynamic_cast<OBJ_SWITCH*>(obj)) switches[n++] = s;
  }
  return new OBJ_GATE(call.as<int32_t>(0), call.as<int32_t>(1), std::span(switches).first(n));
}

}  // namespace

namespace place {

const RoomClass OBJ_COLLAPSE{"OBJ_COLLAPSE", MakeFromArgs<::OBJ_COLLAPSE, uint32_t>};
const RoomClass OBJ_ENDWARP{"OBJ_ENDWARP", MakeFromArgs<::OBJ_ENDWARP, float, float>};
const RoomClass OBJ_DOOR{"OBJ_DOOR",
                         MakeFromArgs<::OBJ_DOOR, float, float, uint8_t, int32_t, float, float, int32_t, uint8_t>};
const RoomClass OBJ_SAVE{"OBJ_SAVE", MakeFromArgs<::OBJ_SAVE, int32_t, int32_t>};
const RoomClass OBJ_CANDLE{"OBJ_CANDLE", MakeFromArgs<::OBJ_CANDLE, float, float>};
const RoomClass OBJ_CANDLE_STOP{"OBJ_CANDLE_STOP", MakeFromArgs<::OBJ_CANDLE_STOP, float, float>};
const RoomClass OBJ_SWITCH{"OBJ_SWITCH", MakeFromArgs<::OBJ_SWITCH, float, float, int32_t, int32_t>};
const RoomClass OBJ_GATE{"OBJ_GATE", MakeGate};
const RoomClass OBJ_FIREWALL{"OBJ_FIREWALL", MakeFromArgs<::OBJ_FIREWALL, int32_t, int32_t, int32_t, uint8_t>};
const RoomClass OBJ_ZONDECURSOR{"OBJ_ZONDECURSOR", MakeFromArgs<::OBJ_ZONDECURSOR, float, float>};
const RoomClass ITEM_SEGMENT{"ITEM_SEGMENT", MakeFromArgs<::ITEM_SEGMENT, float, float, int32_t, uint8_t>};

const RoomClass ENE_LIVINGSWORD{"ENE_LIVINGSWORD", MakeFromArgs<::ENE_LIVINGSWORD, float, float>};
const RoomClass ENE_LIVINGSWORD_STOP{"ENE_LIVINGSWORD_STOP", MakeFromArgs<::ENE_LIVINGSWORD_STOP, float, float>};
const RoomClass ENE_SHADOWSWORD{"ENE_SHADOWSWORD", MakeFromArgs<::ENE_SHADOWSWORD, float, float>};

}  // namespace place
