#pragma once
// Room map files "data/map/<room id>.maq".
//
// Layout: a 50-byte key, then the body scrambled with it (at most 81920
// bytes). Body: columns, rows and chip set as little-endian 32-bit words,
// 52 unused bytes, then from byte 64 one 4-byte cell per tile, row 0 first and
// column 0 first within a row: back chip, front chip, chip type, object code.
// Nothing in a file is trusted: the reader refuses every size that would not
// fit the map record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

constexpr size_t kMapKeySize = 50;
constexpr size_t kMapCellsOffset = 64;

struct MapCell {
  uint8_t back = 0;    // back chip definition; 0: none
  uint8_t front = 0;   // front chip definition; 0: none (invisible when the type is set)
  uint8_t type = 0;    // chip type 0..26
  uint8_t object = 0;  // 90..98 place an object
};

// A whole map, for writers and tests.
struct MapFileRecord {
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t chipSet = 0;
  std::vector<MapCell> cells;  // rows * columns, row-major
};

// A checked body, viewed in place.
struct MapBodyView {
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t chipSet = 0;
  std::span<const uint8_t> cells;  // 4 * rows * columns bytes

  MapCell cell(int32_t column, int32_t row) const {
    const size_t at = 4 * (static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column));
    return {cells[at], cells[at + 1], cells[at + 2], cells[at + 3]};
  }
};

enum class MapFileStatus {
  kOk,
  kTooShort,      // no whole key
  kTooLong,       // body beyond 81920 bytes
  kBadSize,       // columns or rows outside 1..128, or no room for the header
  kMissingCells,  // body ends before the last cell
  kTooManyChips,  // more than 4000 back or front chips
};

// The scrambler, its own inverse: at every multiple of 50 (0 included) each
// key byte becomes itself plus its right neighbour (mod 256, from the old
// values), then the body byte is XORed with key byte i % 50.
void ScrambleMapBody(std::array<uint8_t, kMapKeySize> key, std::span<uint8_t> body);

// Checks the header, the cells and the chip counts of an unscrambled body.
MapFileStatus ParseMapBody(std::span<const uint8_t> body, MapBodyView& view);

// Key length and body limit of a whole file; the body is unscrambled into
// `body` (which must hold 81920 bytes) and its length returned in bodyLength.
MapFileStatus UnscrambleMapFile(std::span<const uint8_t> file, std::span<uint8_t> body, int32_t& bodyLength);

// Body of a record (header, zeroed unused bytes, cells), unscrambled.
std::vector<uint8_t> WriteMapBody(const MapFileRecord& record);
// A whole file: the key followed by the scrambled body.
std::vector<uint8_t> WriteMapFile(const MapFileRecord& record, const std::array<uint8_t, kMapKeySize>& key);

// The record a checked body holds.
MapFileRecord ToMapRecord(const MapBodyView& view);

// A whole file read into a record (tools and tests; the game reads in place).
MapFileStatus ReadMapFile(std::span<const uint8_t> file, MapFileRecord& record);
