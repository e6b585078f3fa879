#include "rooms/placeable_classes.h"

#include "objects/item_pickups.h"
#include "objects/obj_door.h"
#include "objects/obj_save.h"

namespace place {

const RoomClass OBJ_COLLAPSE{"OBJ_COLLAPSE"};
const RoomClass OBJ_ENDWARP{"OBJ_ENDWARP"};
const RoomClass OBJ_DOOR{"OBJ_DOOR",
                         MakeFromArgs<::OBJ_DOOR, float, float, uint8_t, int32_t, float, float, int32_t, uint8_t>};
const RoomClass OBJ_SAVE{"OBJ_SAVE", MakeFromArgs<::OBJ_SAVE, int32_t, int32_t>};
const RoomClass OBJ_CANDLE{"OBJ_CANDLE"};
const RoomClass OBJ_CANDLE_STOP{"OBJ_CANDLE_STOP"};
const RoomClass OBJ_SWITCH{"OBJ_SWITCH"};
const RoomClass OBJ_GATE{"OBJ_GATE"};
const RoomClass OBJ_FIREWALL{"OBJ_FIREWALL"};
const RoomClass OBJ_ZONDECURSOR{"OBJ_ZONDECURSOR"};
const RoomClass ITEM_SEGMENT{"ITEM_SEGMENT", MakeFromArgs<::ITEM_SEGMENT, float, float, int32_t, uint8_t>};

const RoomClass ENE_LIVINGSWORD{"ENE_LIVINGSWORD"};
const RoomClass ENE_LIVINGSWORD_STOP{"ENE_LIVINGSWORD_STOP"};
const RoomClass ENE_SHADOWSWORD{"ENE_SHADOWSWORD"};

}  // namespace place
