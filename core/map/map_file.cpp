/*
 * Converts room maps between file bytes, a checked view and an owning record. Reading runs
 * UnscrambleMapFile, then ParseMapBody, which must accept the body before its cells are used;
 * ToMapRecord then copies them out. Writing goes the other way, and both directions share
 * ScrambleMapBody. Failures come back as a MapFileStatus, with the output arguments left
 * unwritten.
 */
#include "core/map/map_file.h"

#include <algorithm>

#include "core/map/map_data.h"

namespace {

int32_t readWord(std::span<const uint8_t> bytes, size_t at) {
  // Each byte is widened to unsigned first, because shifting a promoted int left by 24 could reach
  // the sign bit.
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                              static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24);
}

void writeWord(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

}  // namespace

void ScrambleMapBody(std::array<uint8_t, kMapKeySize> key, std::span<uint8_t> body) {
  for (size_t i = 0; i < body.size(); ++i) {
    const size_t j = i % kMapKeySize;
    if (j == 0) {
      // The old first byte is kept for the last sum, since the loop overwrites it. A key of all 1s
      // becomes all 2s for body bytes 0 to 49 and all 4s for 50 to 99.
      const uint8_t first = key[0];
      for (size_t k = 0; k + 1 < kMapKeySize; ++k) key[k] = static_cast<uint8_t>(key[k] + key[k + 1]);
      key[kMapKeySize - 1] = static_cast<uint8_t>(key[kMapKeySize - 1] + first);
    }
    body[i] ^= key[j];
  }
}

MapFileStatus ParseMapBody(std::span<const uint8_t> body, MapBodyView& view) {
  // Must come first: readWord checks no bounds, and the unsigned subtraction below would wrap on a
  // shorter body.
  if (body.size() < kMapCellsOffset) return MapFileStatus::kBadSize;
  const int32_t columns = readWord(body, 0);
  const int32_t rows = readWord(body, 4);
  if (columns < 1 || columns > kMapMaxColumns || rows < 1 || rows > kMapMaxRows) return MapFileStatus::kBadSize;
  const size_t cellBytes = 4 * static_cast<size_t>(columns) * static_cast<size_t>(rows);
  if (body.size() - kMapCellsOffset < cellBytes) return MapFileStatus::kMissingCells;

  const std::span<const uint8_t> cells = body.subspan(kMapCellsOffset, cellBytes);
  int32_t backChips = 0;
  int32_t frontChips = 0;
  for (size_t at = 0; at < cellBytes; at += 4) {
    backChips += cells[at] != 0;
    // A type without a picture still takes a front chip: cell 0, 0, 1, 0 counts one front and no
    // back chip.
    frontChips += cells[at + 1] != 0 || cells[at + 2] != 0;
  }
  if (backChips > kMapChipCapacity || frontChips > kMapChipCapacity) return MapFileStatus::kTooManyChips;

  // The view borrows the body's bytes, so the body must outlive it. Bytes after the last cell are
  // ignored.
  view = {columns, rows, readWord(body, 8), cells};
  return MapFileStatus::kOk;
}

MapFileStatus UnscrambleMapFile(std::span<const uint8_t> file, std::span<uint8_t> body, int32_t& bodyLength) {
  if (file.size() < kMapKeySize) return MapFileStatus::kTooShort;
  const size_t length = file.size() - kMapKeySize;
  // A file of just the key passes with length 0; ParseMapBody then refuses it as kBadSize.
  if (length > static_cast<size_t>(kMapBodyLimit) || length > body.size()) return MapFileStatus::kTooLong;
  std::array<uint8_t, kMapKeySize> key;
  std::copy_n(file.begin(), kMapKeySize, key.begin());
  std::copy(file.begin() + kMapKeySize, file.end(), body.begin());
  ScrambleMapBody(key, body.first(length));
  bodyLength = static_cast<int32_t>(length);
  return MapFileStatus::kOk;
}

// The length follows the cell count alone, so cells must number columns * rows for the body to
// parse back.
std::vector<uint8_t> WriteMapBody(const MapFileRecord& record) {
  std::vector<uint8_t> body(kMapCellsOffset + 4 * record.cells.size());
  writeWord(body, 0, record.columns);
  writeWord(body, 4, record.rows);
  writeWord(body, 8, record.chipSet);
  size_t at = kMapCellsOffset;
  for (const MapCell& cell : record.cells) {
    body[at++] = cell.back;
    body[at++] = cell.front;
    body[at++] = cell.type;
    body[at++] = cell.object;
  }
  return body;
}

std::vector<uint8_t> WriteMapFile(const MapFileRecord& record, const std::array<uint8_t, kMapKeySize>& key) {
  std::vector<uint8_t> body = WriteMapBody(record);
  // The scrambler changes its own copy of the key, so the file starts with the original one that
  // reading needs.
  ScrambleMapBody(key, body);
  std::vector<uint8_t> file(key.begin(), key.end());
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

MapFileRecord ToMapRecord(const MapBodyView& view) {
  MapFileRecord record{view.columns, view.rows, view.chipSet, {}};
  record.cells.reserve(view.cells.size() / 4);
  for (int32_t r = 0; r < view.rows; ++r) {
    for (int32_t c = 0; c < view.columns; ++c) record.cells.push_back(view.cell(c, r));
  }
  return record;
}

MapFileStatus ReadMapFile(std::span<const uint8_t> file, MapFileRecord& record) {
  std::vector<uint8_t> body(kMapBodyLimit);
  int32_t length = 0;
  MapBodyView view;
  MapFileStatus status = UnscrambleMapFile(file, body, length);
  // Only the filled part is parsed; otherwise the buffer's zero tail could pass for cells of a
  // truncated file.
  if (status == MapFileStatus::kOk) status = ParseMapBody(std::span(body).first(static_cast<size_t>(length)), view);
  if (status == MapFileStatus::kOk) record = ToMapRecord(view);
  return status;
}
