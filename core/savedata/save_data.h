#pragma once
// The record of one game, the current game record and the archive slot it
// belongs to.
//
// Bytes 0-493 of SAVE_DATA are laid out exactly as they are numbered all over
// the game (see save_bytes.h): byte(n) is that byte. The fields after them
// are only reached by name; in the files the record is packed field by field
// (save_slot_file.h), never copied as memory.
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "core/savedata/save_bytes.h"

constexpr int32_t kSaveVersion = 1109;
constexpr int kPickupCount = 50;
constexpr int kEventFlagCount = 100;
constexpr int kRoomVisitedCount = 120;
constexpr int kDoorUsedCount = 200;
constexpr int kEquippedCount = 10;
constexpr int kArchiveNameSize = 9;
constexpr int kArchiveSlotCount = 4;

struct SAVE_DATA {
  int32_t version;
  uint8_t inUse;
  uint8_t pickupTaken[kPickupCount];
  uint8_t eventFlags[kEventFlagCount];
  uint8_t roomVisited[kRoomVisitedCount];
  uint8_t doorUsed[kDoorUsedCount];
  uint8_t equipped[kEquippedCount];
  char archiveName[kArchiveNameSize];
  int32_t selectedItem;    // 0-4
  int32_t selectedWeapon;  // 0-4
  int32_t lifeMaxHundreds;
  int32_t seinMaxHundreds;
  int32_t roomId;  // -1 in a cleared record
  int32_t saveTileX;
  int32_t saveTileY;
  uint64_t playFrames;      // 1/60 s
  int32_t observerChapter;  // 0-8, -1 after its fight
  uint8_t observerStage;    // 0-6
  uint64_t observerListenFrames;

  // Byte n (0-493) of the record by the game's numbering.
  uint8_t& byte(int n) {
    assert(n >= 0 && n < kSaveDataByteCount);
    return reinterpret_cast<uint8_t*>(this)[n];
  }
  uint8_t byte(int n) const {
    assert(n >= 0 && n < kSaveDataByteCount);
    return reinterpret_cast<const uint8_t*>(this)[n];
  }
  // The game stores some neighbouring flag pairs (80/81, 476/477) together.
  void setBytePair(int n, uint8_t value) {
    byte(n) = value;
    byte(n + 1) = value;
  }

  bool operator==(const SAVE_DATA&) const = default;
};

static_assert(offsetof(SAVE_DATA, inUse) == kSaveByteInUse);
static_assert(offsetof(SAVE_DATA, pickupTaken) == kSaveBytePickupTaken);
static_assert(offsetof(SAVE_DATA, eventFlags) == kSaveByteEventFlags);
static_assert(offsetof(SAVE_DATA, roomVisited) == kSaveByteRoomVisited);
static_assert(offsetof(SAVE_DATA, doorUsed) == kSaveByteDoorUsed);
static_assert(offsetof(SAVE_DATA, equipped) == kSaveByteEquipped);
static_assert(offsetof(SAVE_DATA, archiveName) == kSaveByteArchiveName);
static_assert(offsetof(SAVE_DATA, selectedItem) >= kSaveDataByteCount);

// The current game record and its archive slot (0-3).
extern SAVE_DATA SaveData;
extern int32_t currentArchive;

// Every field 0, roomId -1.
void ClearSaveData(SAVE_DATA& data);
// A new game in room 100; the archive name is kept.
void InitNewGameData(SAVE_DATA& data);

// The byte of SAVE_DATA that marks a room visited, or -1 for an id that is not
// a room of the game. The rooms of the game are exactly those with a byte.
int RoomVisitedByte(int32_t roomId);

// Brings the fields that later index tables into range: item and weapon 0-4,
// maxima to what the game can reach, an unknown room of a slot in use or a
// resume tile off every map (0-127) back to the start, the observer fields to
// their ranges, the name terminated.
void SanitizeSaveData(SAVE_DATA& data);
