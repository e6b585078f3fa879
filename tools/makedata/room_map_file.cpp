/*
 * Converts a room map to and from the record that the map file code works on, and builds a room's
 * file by handing that record to WriteMapFile with a key computed from the room id.
 */
#include "tools/makedata/room_map_file.h"

namespace makedata {

MapFileRecord ToMapFileRecord(const RoomMap& map) {
  MapFileRecord record{map.columns, map.rows, map.chipSet, {}};
  record.cells.reserve(map.cells.size());
  for (const RoomCell& c : map.cells) record.cells.push_back({c.back, c.front, c.type, c.object});
  return record;
}

RoomMap ToRoomMap(const MapFileRecord& record) {
  RoomMap map{record.columns, record.rows, record.chipSet, {}};
  map.cells.reserve(record.cells.size());
  for (const MapCell& c : record.cells) map.cells.push_back({c.back, c.front, c.type, c.object});
  return map;
}

std::array<uint8_t, kMapKeySize> RoomMapKey(int roomId) {
  std::array<uint8_t, kMapKeySize> key{};
  uint32_t h = 0x9E3779B9u ^ static_cast<uint32_t>(roomId) * 2654435761u;
  // Each key byte is the top eight bits of the next state of a 32-bit xorshift generator, so one
  // room id gives the same key every time.
  for (auto& k : key) {
    h ^= h << 13;
    h ^= h >> 17;
    h ^= h << 5;
    k = static_cast<uint8_t>(h >> 24);
  }
  return key;
}

std::vector<uint8_t> CompileRoomMap(int roomId, const RoomMap& map) {
  return WriteMapFile(ToMapFileRecord(map), RoomMapKey(roomId));
}

}  // namespace makedata
