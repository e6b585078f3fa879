#pragma once
// The layout every settings and save file shares: byte 0 the 8-bit sum of
// bytes 1..n-1 as stored, bytes 1-4 the seed (int32), then the record's
// fields packed without gaps, each byte XORed with a key drawn from the
// runtime's generator seeded with the seed.
//
// The pure functions here take the seed and a local generator; the file
// functions around them keep the process-wide stream where the game left it:
// a write draws the seed and leaves the stream at the end of the scrambling,
// a read that passes its checks draws one value v and reseeds with v.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

constexpr size_t kSaveFileHeaderSize = 5;
// Files are handled whole in a buffer of this size; none of ours comes close.
constexpr size_t kSaveFileBufferSize = 1024;

// Result of the readers.
constexpr int32_t kReadOk = 0;
constexpr int32_t kReadMissing = 1;
constexpr int32_t kReadDamaged = 2;
// A file that is there but cannot be opened (no right to read it, a link
// into a folder that cannot be entered): it may hold a game or the player's
// settings, so it is never taken as missing, and the run that found it so at
// its start never writes over it (SaveFileKept).
constexpr int32_t kReadUnopenable = 3;
// A file longer than its record with more than zeros past it (a later
// version's, another kind of file): kept as one that cannot be opened is.
constexpr int32_t kReadTooLong = 4;

// What the run keeps as it found it: a file that is there but does not read.
constexpr bool KeptResult(int32_t readResult) { return readResult == kReadUnopenable || readResult == kReadTooLong; }

uint8_t SaveFileChecksum(std::span<const uint8_t> file);

// XORs `body` with the key stream of `seed`, in place (its own inverse).
// Returns the generator state after the last draw.
uint32_t ScrambleSaveBody(std::span<uint8_t> body, uint32_t seed);

// Turns file[5..] (the packed record, plain) into a finished file: seed in
// bytes 1-4, body scrambled, checksum in byte 0. Returns the generator state
// after the scrambling.
uint32_t SealSaveFile(std::span<uint8_t> file, int32_t seed);

// Checks a whole file of `expectedSize` bytes and unscrambles its body into
// `body` (expectedSize - 5 bytes). Any other length or a wrong checksum is
// damage: false, `body` untouched.
bool OpenSaveFile(std::span<const uint8_t> file, size_t expectedSize, std::span<uint8_t> body);

// The record a file of a record of `expectedSize` bytes holds: the whole
// file at that length, or its first `expectedSize` bytes where only zeros
// follow them (what a copy padded to a block leaves). Nothing where other
// bytes follow: kReadTooLong. A shorter file is returned whole, for
// OpenSaveFile to call damaged.
std::optional<std::span<const uint8_t>> SaveRecordOf(std::span<const uint8_t> file, size_t expectedSize);

// The file side, on the process-wide stream. `file` holds the packed record
// from byte 5; it is sealed in place and written atomically. A failure (the
// old file then left as it was) is only returned: the game's writes report
// it through ReportFailedWrites. A file kept (SaveFileKept) is refused so,
// after the seed is drawn and the record scrambled as for a write: the
// stream goes on from the same place whether the file could be written or
// not.
platform::files::WriteResult WriteSaveFile(std::string_view name, std::span<uint8_t> file);

// The files the last start in this folder found there but could not read
// (KeptResult). What each holds is unknown to the run, which took it as
// empty: written over or removed, the player's games or settings would be
// gone. The run keeps each as it is, and a later start that can read it
// reads it as usual. The start-up notes each of its files with what its read
// gave, before anything is written.
void NoteSaveFileAtStart(std::string_view name, int32_t readResult);
bool SaveFileKept(std::string_view name);

struct FailedWrite {
  std::string file;
  std::string reason;
};
// One error box for the lot, naming each file and why it was not written,
// and one line per file on standard error. The player must learn that the
// progress on screen is not on disk.
void ReportFailedWrites(std::string_view what, std::span<const FailedWrite> failures);

// Reads `name` as a file of `expectedSize` bytes: kReadMissing when there is
// none (a link that leads to nothing, or a folder or the like in its place),
// kReadUnopenable for a file that cannot be opened or a link that cannot be
// followed, kReadTooLong for one longer than the record and not only by
// zeros, kReadDamaged for a shorter one or a wrong checksum (the stream is
// not touched then), else kReadOk with the unscrambled body. Zeros past the
// record (a copy padded to a block) hold nothing: the record is read.
int32_t ReadSaveFile(std::string_view name, size_t expectedSize, std::span<uint8_t> body);
