/*
 * Converts one game record to and from the body of its slot file, field by field, so that the file
 * does not depend on padding in memory. Both loading paths, from a byte buffer and from disk, end
 * in the same three steps: unpack, migrate, sanitize. Both saving paths pack into a zeroed buffer
 * behind the header; one seals it with a given seed, the other leaves sealing to WriteSaveFile.
 */
#include "core/savedata/save_slot_file.h"

#include "core/savedata/packed_fields.h"
#include "platform/crt_random.h"

namespace {

std::span<uint8_t> asBytes(char* s, size_t n) { return {reinterpret_cast<uint8_t*>(s), n}; }
std::span<const uint8_t> asBytes(const char* s, size_t n) { return {reinterpret_cast<const uint8_t*>(s), n}; }

}  // namespace

namespace {

// Unpacking comes first, as the other two steps work on the fields it fills. It runs after the
// file has passed its checks, so a damaged file leaves data alone.
void LoadSaveBody(std::span<const uint8_t, kSaveSlotBodySize> body, SAVE_DATA& data) {
  UnpackSaveData(body, data);
  MigrateSaveData(data);
  SanitizeSaveData(data);
}

}  // namespace

// The order of these calls is the file format: UnpackSaveData must read in the same order and
// widths. Without gaps selectedItem starts at body offset 494, where the struct aligns it to 496.
void PackSaveData(const SAVE_DATA& d, std::span<uint8_t, kSaveSlotBodySize> body) {
  PackedWriter w(body);
  w.i32(d.version);
  w.u8(d.inUse);
  w.bytes(d.pickupTaken);
  w.bytes(d.eventFlags);
  w.bytes(d.roomVisited);
  w.bytes(d.doorUsed);
  w.bytes(d.equipped);
  w.bytes(asBytes(d.archiveName, kArchiveNameSize));
  w.i32(d.selectedItem);
  w.i32(d.selectedWeapon);
  w.i32(d.lifeMaxHundreds);
  w.i32(d.seinMaxHundreds);
  w.i32(d.roomId);
  w.i32(d.saveTileX);
  w.i32(d.saveTileY);
  w.u64(d.playFrames);
  w.i32(d.observerChapter);
  // The 8-bit stage is widened to four bytes here, which is why the reader takes one byte and
  // skips three.
  w.i32(d.observerStage);
  w.u64(d.observerListenFrames);
}

// Continues from where the reader stands, so it must follow the version and precede
// UnpackPlayFields.
void UnpackFlagFields(PackedReader& r, SAVE_DATA& d) {
  d.inUse = r.u8();
  r.bytes(d.pickupTaken);
  r.bytes(d.eventFlags);
  r.bytes(d.roomVisited);
  r.bytes(d.doorUsed);
  r.bytes(d.equipped);
  // The name comes in raw, possibly without a terminator; SanitizeSaveData sets its last byte to
  // 0.
  r.bytes(asBytes(d.archiveName, kArchiveNameSize));
}

void UnpackPlayFields(PackedReader& r, SAVE_DATA& d) {
  d.selectedItem = r.i32();
  d.selectedWeapon = r.i32();
  d.lifeMaxHundreds = r.i32();
  d.seinMaxHundreds = r.i32();
  d.roomId = r.i32();
  d.saveTileX = r.i32();
  d.saveTileY = r.i32();
  d.playFrames = r.u64();
  d.observerChapter = r.i32();
}

void UnpackSaveData(std::span<const uint8_t, kSaveSlotBodySize> body, SAVE_DATA& d) {
  PackedReader r(body);
  d.version = r.i32();
  UnpackFlagFields(r, d);
  UnpackPlayFields(r, d);
  d.observerStage = r.u8();  // stored as 32 bits; only the low byte counts
  r.skip(3);
  d.observerListenFrames = r.u64();
}

// Derives the story bits of an older record from what the player has already visited or taken.
void MigrateSaveData(SAVE_DATA& d) {
  if (d.version >= kStoryBitsVersion) return;
  uint8_t bits = 0;
  if (d.byte(RoomVisitedByte(100)) != 0) bits |= kStoryShownRoom100;
  if (d.byte(RoomVisitedByte(300)) != 0) bits |= kStoryShownRoom300;
  if (d.byte(RoomVisitedByte(409)) != 0) bits |= kStoryShownRoom409;
  // Room 118 is judged by pickup 35 (byte 5 + 35 = 40), not by its visited byte.
  if (d.byte(kSaveBytePickupTaken + 35) != 0) bits |= kStoryShownRoom118;
  // Assigned rather than merged, so whatever an older record held in this byte is replaced.
  d.byte(kSaveByteStoryShownBits) = bits;
}

std::array<uint8_t, kSaveSlotFileSize> EncodeSaveSlotFile(const SAVE_DATA& data, int32_t seed, uint32_t* endState) {
  std::array<uint8_t, kSaveSlotFileSize> file{};
  PackSaveData(data, std::span(file).subspan<kSaveFileHeaderSize>());
  uint32_t end = SealSaveFile(file, seed);
  // Callers that do not need the generator state pass null.
  if (endState != nullptr) *endState = end;
  return file;
}

int32_t DecodeSaveSlotFile(std::span<const uint8_t> file, SAVE_DATA& data) {
  std::array<uint8_t, kSaveSlotBodySize> body;
  if (!OpenSaveFile(file, kSaveSlotFileSize, body)) return kReadDamaged;
  LoadSaveBody(body, data);
  return kReadOk;
}

platform::files::WriteResult WriteSaveSlot(const SAVE_DATA& slot, std::string_view fileName) {
  std::array<uint8_t, kSaveSlotFileSize> file{};
  PackSaveData(slot, std::span(file).subspan<kSaveFileHeaderSize>());
  return WriteSaveFile(fileName, file);
}

int32_t ReadSaveSlot(SAVE_DATA& slot, std::string_view fileName) {
  std::array<uint8_t, kSaveSlotBodySize> body;
  int32_t result = ReadSaveFile(fileName, kSaveSlotFileSize, body);
  // A failed read leaves the slot as it was, and the caller gets the exact reason.
  if (result != kReadOk) return result;
  LoadSaveBody(body, slot);
  return kReadOk;
}
