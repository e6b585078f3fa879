/*
 * Turns the fixed byte layout of the legacy file into a SAVE_MANAGER: first the management fields
 * behind the blocks, then each block through convertBlock, which sanitizes what it unpacked.
 */
#include "core/savedata/legacy_save_file.h"

#include "core/savedata/save_slot_file.h"

namespace {

// Four blocks of 584 bytes end at 2336.
constexpr size_t kLegacyRecordsAt = 2336;
constexpr size_t kLegacyLastArchiveAt = 2372;
constexpr size_t kLegacyTotalFramesAt = 2376;

void convertBlock(std::span<const uint8_t, kLegacySaveBlockSize> block, SAVE_DATA& d) {
  PackedReader r(block);
  d.version = 0;
  UnpackFlagFields(r, d);
  // Steps over two unread bytes; without it the play fields would be read shifted.
  r.skip(2);
  UnpackPlayFields(r, d);
  d.observerStage = r.u8();
  d.observerListenFrames = 0;
  SanitizeSaveData(d);
}

}  // namespace

void ConvertLegacySaves(std::span<const uint8_t, kLegacySaveFileSize> file, SAVE_MANAGER& m) {
  PackedReader records(file.subspan<kLegacyRecordsAt, kRecordCount + 2>());
  records.bytes(m.records);
  m.retryCount = records.u16();
  PackedReader tail(file.subspan<kLegacyLastArchiveAt>());
  m.lastArchive = tail.i32();
  if (m.lastArchive < 0 || m.lastArchive >= kArchiveSlotCount) m.lastArchive = 0;
  // 2376 - 2372 - 4 is 0: the two fields adjoin.
  tail.skip(kLegacyTotalFramesAt - kLegacyLastArchiveAt - 4);
  m.totalFrames = tail.u64();
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    convertBlock(file.subspan(kLegacySaveBlockSize * i).first<kLegacySaveBlockSize>(), m.slots[i]);
  }
}
