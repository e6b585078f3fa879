/*
 * Turns a room's map file into the chips, collision grid and textures of the ring. LoadRoom reads
 * and unscrambles the file into body, checks that it parses, then hands over to LoadRoomFromBody,
 * which parses the same bytes again and builds the room. That second step needs only body and
 * bodyLength, not the map file. loadedChipSet carries over between rooms, so pictures are loaded
 * again only when the chip set changes.
 */
#include <cstdio>

#include "core/map/map_data.h"
#include "core/map/map_file.h"
#include "core/map/map_hooks.h"
#include "core/resources/texture_slots.h"
#include "core/resources/unusable_file.h"
#include "platform/files.h"

namespace {

constexpr int32_t kChipTextureMips = 4;
constexpr float kBackChipShade = 0.627451f;

bool loadBackgroundPicture(int32_t n) {
  char path[40];
  std::snprintf(path, sizeof path, "data/pic/bg%d.png", n);
  if (mapHooks.loadTexture(kSlotBackground, path, 1)) {
    mapHooks.showBackground();
    return true;
  }
  // The room goes on without a background; the line names the picture.
  mapHooks.hideBackground();
  return ReportUnusableFile(path);
}

void roomMapPath(int32_t roomId, char (&path)[40]) { std::snprintf(path, sizeof path, "data/map/%d.maq", roomId); }

}  // namespace

bool MAP_DATA::ReadMapFile(int32_t roomId) {
  char path[40];
  roomMapPath(roomId, path);
  // One byte over the limit is enough to tell an oversized file from a full one.
  const auto file = platform::files::readAll(path, kMapKeySize + kMapBodyLimit + 1);
  if (!file) return false;
  return UnscrambleMapFile(*file, body, bodyLength) == MapFileStatus::kOk;
}

bool MAP_DATA::LoadRoom(int32_t roomId) {
  MapBodyView checked;
  if (!ReadMapFile(roomId) ||
      ParseMapBody(std::span(body).first(static_cast<size_t>(bodyLength)), checked) != MapFileStatus::kOk) {
    char path[40];
    roomMapPath(roomId, path);
    return ReportUnusableFile(path);  // the error scene's box says only "Error"
  }
  return LoadRoomFromBody();
}

bool MAP_DATA::LoadRoomFromBody() {
  MapBodyView map;
  if (ParseMapBody(std::span(body).first(static_cast<size_t>(bodyLength)), map) != MapFileStatus::kOk) return false;

  frontCount = 0;
  backCount = 0;
  // Comes before the cell loop, which runs over rows and columns, and before ComputeChipWedge,
  // which works from the ring's size.
  SetRingSize(map.columns, map.rows);
  grid.fill(-1);
  if (map.chipSet != loadedChipSet) {
    if (!LoadChipTexture(map.chipSet)) return false;
    loadBackgroundPicture(map.chipSet);
    // Set only once the chip texture is in, so after a failed load the next room tries again; a
    // missing background does not hold it back.
    loadedChipSet = map.chipSet;
    if (map.chipSet == kAdditiveChipSet) mapHooks.setUpChipSet10();
  }

  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      const MapCell cell = map.cell(c, r);
      if (cell.back != 0) {
        MAP_CHIP& chip = backChips[backCount++];
        chip.column = c;
        chip.row = r;
        chip.color = {kBackChipShade, kBackChipShade, kBackChipShade, 1.0f};
        chip.flags = 0;
        chip.timer = 0;
        chip.behaviour = nullptr;
        chip.def = cell.back;
        ComputeChipWedge(chip);
      }
      if (cell.front != 0 || cell.type != 0) {
        const int32_t index = frontCount++;
        MAP_CHIP& chip = frontChips[index];
        chip.column = c;
        chip.row = r;
        chip.color = {1.0f, 1.0f, 1.0f, 1.0f};
        chip.timer = 0;
        chip.SetChipType(cell.type);
        // Only chips with flags enter the grid the collision tests look through. Column 2, row 3
        // lands at 2 * kMapMaxRows + 3.
        if (chip.flags != 0) grid[c * kMapMaxRows + r] = index;
        chip.def = cell.front;
        ComputeChipWedge(chip);
      }
      if (cell.object >= 90 && cell.object <= 98) mapHooks.createCellObject(cell.object, c, r);
    }
  }
  // The bent definitions depend on the radius and column count, so they are redone for each room.
  ReprojectSpriteDefs();
  return true;
}

bool MAP_DATA::LoadChipTexture(int32_t chipSet) {
  char path[40];
  std::snprintf(path, sizeof path, "data/pic/chip%d.png", chipSet);
  return mapHooks.loadTexture(kSlotChip, path, kChipTextureMips) || ReportUnusableFile(path);
}

bool MAP_DATA::LoadBackgroundTexture(int32_t n) {
  // Forgets the chip set, so the next room loads its own chip texture and background instead of
  // keeping picture n.
  loadedChipSet = -1;
  return loadBackgroundPicture(n);
}
