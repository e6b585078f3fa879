#pragma once
// Room maps between their text source and the game's ".maq" file.
#include <array>
#include <cstdint>
#include <vector>

#include "core/map/map_file.h"
#include "tools/makedata/room_text.h"

namespace makedata {

MapFileRecord ToMapFileRecord(const RoomMap& map);
RoomMap ToRoomMap(const MapFileRecord& record);

// The key a room's file is scrambled with, derived from the room id so that
// builds are repeatable and no two rooms share one.
std::array<uint8_t, kMapKeySize> RoomMapKey(int roomId);

// The whole "data/map/<id>.maq" file of a room.
std::vector<uint8_t> CompileRoomMap(int roomId, const RoomMap& map);

}  // namespace makedata
