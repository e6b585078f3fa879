/*
 * Seals records into save files, opens them again, and does the disk access around both. A write
 * draws a seed, seals the buffer and then either refuses a kept file or hands the bytes to an
 * atomic write. A read classifies what is on disk, trims zero padding, and verifies length and
 * checksum before unscrambling. The list of kept files, filled through NoteSaveFileAtStart, is
 * what makes later writes refuse a file that could not be read.
 */
#include "core/savedata/save_file.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/crt_random.h"
#include "platform/files.h"
#include "platform/window.h"

// Byte 0 is skipped because it holds the sum itself. The result is the sum modulo 256: bytes
// adding up to 300 give 44.
uint8_t SaveFileChecksum(std::span<const uint8_t> file) {
  uint32_t sum = 0;
  for (size_t i = 1; i < file.size(); ++i) sum += file[i];
  return static_cast<uint8_t>(sum);
}

// One draw is made per byte, in order, so the same seed yields the same keys and a second pass
// restores the plain bytes.
uint32_t ScrambleSaveBody(std::span<uint8_t> body, uint32_t seed) {
  platform::CrtRandom random;
  random.seed(seed);
  for (uint8_t& b : body) {
    // r is at most 15 bits, so only its two low bytes make a difference.
    uint32_t r = static_cast<uint32_t>(random.next());
    // The four bytes of r are folded into one key: r = 0x1234 gives 0x12 ^ 0x34 = 0x26.
    b ^= static_cast<uint8_t>(r ^ (r >> 8) ^ (r >> 16) ^ (r >> 24));
  }
  return random.state;
}

uint32_t SealSaveFile(std::span<uint8_t> file, int32_t seed) {
  assert(file.size() >= kSaveFileHeaderSize);
  uint32_t s = static_cast<uint32_t>(seed);
  // Low byte first: seed 0x01020304 is stored as 04 03 02 01. OpenSaveFile puts it together in the
  // same order.
  for (int i = 0; i < 4; ++i) file[1 + i] = static_cast<uint8_t>(s >> (8 * i));
  uint32_t end = ScrambleSaveBody(file.subspan(kSaveFileHeaderSize), s);
  // Has to come last, as the sum covers the seed bytes and the scrambled body.
  file[0] = SaveFileChecksum(file);
  return end;
}

bool OpenSaveFile(std::span<const uint8_t> file, size_t expectedSize, std::span<uint8_t> body) {
  assert(body.size() + kSaveFileHeaderSize == expectedSize);
  // The length is tested before any byte is indexed, so an empty file fails here.
  if (file.size() != expectedSize) return false;
  if (file[0] != SaveFileChecksum(file)) return false;
  // Each byte is widened to unsigned before its shift, so a fourth byte of 0x80 or more does not
  // run into a sign bit.
  uint32_t seed = static_cast<uint32_t>(file[1]) | static_cast<uint32_t>(file[2]) << 8 |
                  static_cast<uint32_t>(file[3]) << 16 | static_cast<uint32_t>(file[4]) << 24;
  std::copy(file.begin() + kSaveFileHeaderSize, file.end(), body.begin());
  ScrambleSaveBody(body, seed);
  return true;
}

namespace {

struct KeptFile {
  std::filesystem::path place;
  int32_t readResult;
};

// By the folder as well as the name: notes made for one folder say nothing
// of another's files.
std::vector<KeptFile>& keptFiles() {
  static std::vector<KeptFile> files;
  return files;
}

// Normalizing makes different spellings of one path, such as "a/../b" and "b", compare equal. It
// works on the text alone and does not follow links.
std::filesystem::path placeOf(std::string_view name) {
  return (platform::files::root() / std::filesystem::path(std::string(name))).lexically_normal();
}

// The pointer leads into the vector, so it must not be held across a call to NoteSaveFileAtStart,
// which may move or erase entries.
const KeptFile* keptFile(std::string_view name) {
  const auto it = std::ranges::find(keptFiles(), placeOf(name), &KeptFile::place);
  return it == keptFiles().end() ? nullptr : &*it;
}

}  // namespace

void NoteSaveFileAtStart(std::string_view name, int32_t readResult) {
  std::vector<KeptFile>& kept = keptFiles();
  const std::filesystem::path place = placeOf(name);
  // Dropping the old note first leaves at most one per place, and lets a later successful read
  // lift the refusal.
  std::erase_if(kept, [&](const KeptFile& k) { return k.place == place; });
  if (KeptResult(readResult)) kept.push_back({place, readResult});
}

bool SaveFileKept(std::string_view name) { return keptFile(name) != nullptr; }

platform::files::WriteResult WriteSaveFile(std::string_view name, std::span<uint8_t> file) {
  int32_t seed = platform::crtRand();
  platform::crtSrand(SealSaveFile(file, seed));
  if (const KeptFile* kept = keptFile(name)) {
    return {false, kept->readResult == kReadTooLong ? "it was too long to be read at start-up, so it is kept as it is"
                                                    : "it could not be opened at start-up, so it is kept as it is"};
  }
  return platform::files::writeAtomic(name, file);
}

std::optional<std::span<const uint8_t>> SaveRecordOf(std::span<const uint8_t> file, size_t expectedSize) {
  // With a record of 53 bytes, a 512-byte file whose last 459 bytes are zero is cut to its first
  // 53; one nonzero byte among them gives nothing.
  if (file.size() <= expectedSize) return file;
  if (!std::all_of(file.begin() + static_cast<std::ptrdiff_t>(expectedSize), file.end(),
                   [](uint8_t b) { return b == 0; }))
    return std::nullopt;
  return file.first(expectedSize);
}

int32_t ReadSaveFile(std::string_view name, size_t expectedSize, std::span<uint8_t> body) {
  using platform::files::Presence;
  switch (platform::files::presence(name)) {
    case Presence::Missing:
    case Presence::NotAFile:  // a folder in its place holds no game
      return kReadMissing;
    case Presence::Unreachable:
      return kReadUnopenable;
    case Presence::File:
      break;
  }
  std::optional<std::vector<uint8_t>> file = platform::files::readAll(name, kSaveFileBufferSize);
  if (!file) {
    // Too long for the buffer, or it does not open: kept either way, as the
    // run knows nothing of what it holds.
    auto size = platform::files::fileSize(name);
    // A file whose size is unknown or fits the buffer did not fail for its length, so it counts as
    // unopenable. A longer one must still open before it is called too long.
    if (!size || *size <= kSaveFileBufferSize) return kReadUnopenable;
    std::FILE* opened = platform::files::openRead(name);
    if (opened == nullptr) return kReadUnopenable;
    std::fclose(opened);
    return kReadTooLong;
  }
  // The padding must be cut before OpenSaveFile, which accepts the exact length alone.
  const std::optional<std::span<const uint8_t>> record = SaveRecordOf(*file, expectedSize);
  if (!record) return kReadTooLong;
  if (!OpenSaveFile(*record, expectedSize, body)) return kReadDamaged;
  // The reader reseeds with its own seed to unscramble and then with one
  // fresh value, so the stream goes on from there, not from where it was.
  platform::crtSrand(static_cast<uint32_t>(platform::crtRand()));
  return kReadOk;
}

void ReportFailedWrites(std::string_view what, std::span<const FailedWrite> failures) {
  if (failures.empty()) return;
  std::string text(what);
  for (const FailedWrite& f : failures) {
    text += "\n" + f.file + ": " + f.reason;
    std::fprintf(stderr, "morvetalna: cannot write %s: %s\n", f.file.c_str(), f.reason.c_str());
  }
  // The box title names the first failed file; the text lists them all.
  platform::window::messageBox(failures.front().file + ":WriteError", text, platform::window::Icon::Error);
}
