/*
 * Builds map records in memory, loads them through the map's own body parser, and records what the
 * map asks of its hooks. A record becomes a byte body in LoadRecord, so rooms made here go through
 * the same decoding as bytes from a file. The hooks write into the log of the living
 * RecordedHooks, which must therefore outlast any map call that may fire one.
 */
#include "tests/support/map_fixture.h"

#include <algorithm>
#include <string>

#include "tests/support/test_paths.h"
#include "tools/roomcheck/recording_factory.h"

namespace maptest {

namespace {
// The hook lambdas capture nothing and find their log here. Keep one RecordedHooks alive at a
// time: a second would take over the hooks, and its end would reset them for both.
HookLog* current = nullptr;
}

MapFileRecord EmptyRoom(int32_t columns, int32_t rows, int32_t chipSet) {
  return {columns, rows, chipSet, std::vector<MapCell>(static_cast<size_t>(columns * rows))};
}

MapCell& CellAt(MapFileRecord& room, int32_t column, int32_t row) {
  // Cells lie row by row: with 5 columns, column 2 of row 3 is cell 3 * 5 + 2 = 17. Nothing checks
  // the range.
  return room.cells[static_cast<size_t>(row * room.columns + column)];
}

MapFileRecord RoomFromRows(const std::vector<std::string>& rows) {
  struct Legend {
    char mark;
    MapCell cell;
  };
  constexpr Legend kLegend[] = {{'#', {0, 1, 1, 0}},  {'C', {0, 2, 24, 0}}, {'B', {0, 1, 3, 0}},
                                {'S', {0, 1, 20, 0}}, {'|', {0, 1, 25, 0}}, {'-', {0, 1, 14, 0}}};
  // The first string sets the width. A shorter row leaves its remaining cells empty, a longer one
  // is cut, and a mark not in the legend leaves an empty cell.
  const auto columns = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
  MapFileRecord room = EmptyRoom(columns, static_cast<int32_t>(rows.size()));
  for (int32_t r = 0; r < room.rows; ++r) {
    for (int32_t c = 0; c < columns && c < static_cast<int32_t>(rows[r].size()); ++c) {
      for (const Legend& l : kLegend)
        if (rows[r][c] == l.mark) CellAt(room, c, r) = l.cell;
    }
  }
  return room;
}

bool LoadRecord(MAP_DATA& map, const MapFileRecord& room) {
  const std::vector<uint8_t> body = WriteMapBody(room);
  // A body larger than the map's buffer is refused before anything in the map changes.
  if (body.size() > map.body.size()) return false;
  std::copy(body.begin(), body.end(), map.body.begin());
  map.bodyLength = static_cast<int32_t>(body.size());
  return map.LoadRoomFromBody();
}

const std::filesystem::path& BuiltMapFolder() {
  static const std::filesystem::path folder = std::filesystem::path(MORVETALNA_BUILD_DIR) / "data/map";
  return folder;
}

std::optional<MapFileRecord> BuiltRoomMap(int room) { return roomcheck::ReadRoomMap(BuiltMapFolder(), room); }

// The result points into the map itself, so a change made through it changes the map.
MAP_CHIP* FrontChipAt(MAP_DATA& map, int32_t column, int32_t row) {
  for (int32_t i = 0; i < map.frontCount; ++i) {
    if (map.frontChips[i].column == column && map.frontChips[i].row == row) return &map.frontChips[i];
  }
  return nullptr;
}

RecordedHooks::RecordedHooks() : log_(std::make_unique<HookLog>()) {
  current = log_.get();
  // The request is logged even for a path listed as missing; only the result tells the caller that
  // loading failed.
  mapHooks.loadTexture = [](int32_t slot, const char* path, int32_t) {
    current->textures.emplace_back(slot, path);
    const auto& missing = current->missingPictures;
    return std::find(missing.begin(), missing.end(), path) == missing.end();
  };
  mapHooks.showBackground = [] { ++current->backgroundsShown; };
  mapHooks.hideBackground = [] { ++current->backgroundsHidden; };
  mapHooks.setUpChipSet10 = [] { ++current->chipSet10SetUps; };
  mapHooks.setSpriteDefPositions = [](int32_t def, const std::array<PlanePoint, 4>& positions) {
    current->spriteDefs.emplace_back(def, positions);
  };
  mapHooks.createCellObject = [](int32_t code, int32_t column, int32_t row) {
    current->cellObjects.push_back({code, column, row});
  };
  // The box is filled in even when there is no player, so the return value alone says whether it
  // counts.
  mapHooks.playerMoveBox = [](MapBox& box) {
    box = current->player;
    return current->hasPlayer;
  };
  mapHooks.createBlockChip = [](float x, float y) { current->blockChips.push_back({x, y}); };
  mapHooks.playSoundOnce = [](int32_t se, uint32_t bit) { current->sounds.emplace_back(se, bit); };
  mapHooks.spawnSealSparkle = [](const RingPoint&, float angle) { current->sparkleAngles.push_back(angle); };
  mapHooks.spawnSealDebris = [](const SealDebris& piece) { current->sealDebris.push_back(piece); };
  mapHooks.spawnExplosion = [](float x, float y, float) { current->explosions.push_back({x, y}); };
  mapHooks.setSaveByteIfZero = [](int32_t index, uint8_t value) { current->saveBytes.emplace_back(index, value); };
}

RecordedHooks::~RecordedHooks() {
  // The hooks go back first, so none of them is left to follow the null pointer. The log itself is
  // freed after this body.
  ResetMapHooks();
  current = nullptr;
}

}  // namespace maptest
