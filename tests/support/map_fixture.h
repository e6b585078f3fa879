#pragma once
// Small maps built in code and a recorder for the map's hooks.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/map/map_data.h"
#include "core/map/map_file.h"
#include "core/map/map_hooks.h"

namespace maptest {

// A room of the given size with every cell empty.
MapFileRecord EmptyRoom(int32_t columns, int32_t rows, int32_t chipSet = 1);
MapCell& CellAt(MapFileRecord& room, int32_t column, int32_t row);
// A room drawn in text, one string of equal length per row from the ring's
// inside outward: '.' empty, '#' solid wall (type 1), 'C' crumbling floor
// (24), 'B' breakable block (3), 'S' plain seal (20), '|' floor stop (25),
// '-' platform (14, the player only).
MapFileRecord RoomFromRows(const std::vector<std::string>& rows);

// Loads a record into a map as LoadRoom would after reading its file.
bool LoadRecord(MAP_DATA& map, const MapFileRecord& room);

// The map folder of the build tree's data set, and a room's map read from it
// as the game reads it; none when missing or damaged.
const std::filesystem::path& BuiltMapFolder();
std::optional<MapFileRecord> BuiltRoomMap(int room);

// The front chip at a cell, or null.
MAP_CHIP* FrontChipAt(MAP_DATA& map, int32_t column, int32_t row);

// What the hooks were asked to do, in order of the calls.
struct HookLog {
  std::vector<std::pair<int32_t, std::string>> textures;  // slot, path
  int backgroundsShown = 0;
  int backgroundsHidden = 0;
  int chipSet10SetUps = 0;
  std::vector<std::pair<int32_t, std::array<PlanePoint, 4>>> spriteDefs;
  std::vector<std::array<int32_t, 3>> cellObjects;  // code, column, row
  std::vector<PlanePoint> blockChips;
  std::vector<std::pair<int32_t, uint32_t>> sounds;  // effect, once bit
  std::vector<float> sparkleAngles;
  std::vector<SealDebris> sealDebris;
  std::vector<PlanePoint> explosions;
  std::vector<std::pair<int32_t, uint8_t>> saveBytes;
  bool hasPlayer = false;
  MapBox player;
  // Paths whose loading fails.
  std::vector<std::string> missingPictures;
};

// Installs recording hooks for its lifetime; the map hooks are back to their
// defaults afterwards.
class RecordedHooks {
 public:
  RecordedHooks();
  ~RecordedHooks();
  RecordedHooks(const RecordedHooks&) = delete;
  RecordedHooks& operator=(const RecordedHooks&) = delete;
  HookLog& log() { return *log_; }

 private:
  std::unique_ptr<HookLog> log_;
};

}  // namespace maptest
