/*
 * Keeps the live game record and puts a record into a known state: cleared, ready for a new game,
 * or with its table-indexing fields pulled into range. The start room and tile serve both a new
 * game and the fallback for an unusable resume point. The room-to-byte mapping doubles as the test
 * of whether a room exists.
 */
#include "core/savedata/save_data.h"

#include <algorithm>
#include <cstring>

SAVE_DATA SaveData = [] {
  SAVE_DATA d;
  ClearSaveData(d);
  return d;
}();
int32_t currentArchive = 0;

namespace {

constexpr int32_t kStartRoom = 100;
constexpr int32_t kStartTileX = 25;
constexpr int32_t kStartTileY = 36;
// Rooms are at most 128 tiles around and out.
constexpr int32_t kLastMapTile = 127;
constexpr int32_t kLastSelection = 4;
// 2 at the start, one more per LIFE EXTEND (nine) and per SEIN EXTEND (ten).
constexpr int32_t kLifeMaxHundredsLimit = 2 + 9;
constexpr int32_t kSeinMaxHundredsLimit = 10;
constexpr int32_t kLastObserverChapter = 8;
constexpr uint8_t kLastObserverStage = 6;

}  // namespace

void ClearSaveData(SAVE_DATA& data) {
  std::memset(&data, 0, sizeof data);
  data.roomId = -1;
}

void InitNewGameData(SAVE_DATA& data) {
  char name[kArchiveNameSize];
  // ClearSaveData wipes the whole record, so the name has to wait in a local copy.
  std::memcpy(name, data.archiveName, sizeof name);
  ClearSaveData(data);
  std::memcpy(data.archiveName, name, sizeof name);
  data.version = kSaveVersion;
  data.inUse = 1;
  data.lifeMaxHundreds = 2;
  data.roomId = kStartRoom;
  data.saveTileX = kStartTileX;
  data.saveTileY = kStartTileY;
}

int RoomVisitedByte(int32_t roomId) {
  struct Range {
    int32_t first, last;
    int byte;
  };
  // Rooms 120, 320-321 and 520-522 sit apart from their neighbours because the blocks before them
  // are full. Room 409 gives 215 + 9 = 224.
  static constexpr Range kRanges[] = {
      {100, 119, 155}, {200, 214, 175}, {300, 319, 195}, {400, 413, 215}, {500, 519, 235},
      {120, 120, 255}, {320, 321, 256}, {520, 522, 258}, {700, 712, 261},
  };
  for (const Range& r : kRanges) {
    if (roomId >= r.first && roomId <= r.last) return r.byte + (roomId - r.first);
  }
  return -1;
}

void SanitizeSaveData(SAVE_DATA& data) {
  auto inRange = [](int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; };
  if (!inRange(data.selectedItem, 0, kLastSelection)) data.selectedItem = 0;
  if (!inRange(data.selectedWeapon, 0, kLastSelection)) data.selectedWeapon = 0;
  if (!inRange(data.observerChapter, -1, kLastObserverChapter)) data.observerChapter = 0;
  // The stage is unsigned, so the upper bound is the whole check.
  if (data.observerStage > kLastObserverStage) data.observerStage = 0;
  data.archiveName[kArchiveNameSize - 1] = 0;
  // A cleared slot keeps its zero maxima and room -1: nothing plays it.
  if (data.inUse == 0) return;
  // Maxima go to the nearest limit, so 15 becomes 11. Room and tile are replaced together below,
  // since a tile means nothing in another room.
  data.lifeMaxHundreds = std::clamp(data.lifeMaxHundreds, 1, kLifeMaxHundredsLimit);
  data.seinMaxHundreds = std::clamp(data.seinMaxHundreds, 0, kSeinMaxHundredsLimit);
  const auto onSomeMap = [&](int32_t tile) { return inRange(tile, 0, kLastMapTile); };
  if (RoomVisitedByte(data.roomId) < 0 || !onSomeMap(data.saveTileX) || !onSomeMap(data.saveTileY)) {
    data.roomId = kStartRoom;
    data.saveTileX = kStartTileX;
    data.saveTileY = kStartTileY;
  }
}
