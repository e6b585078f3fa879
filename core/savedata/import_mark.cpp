/*
 * Turns an import mark into a few lines of text and back, and keeps that text on disk. Reading
 * splits the bytes into lines, parses them in a fixed order, formats the result again and takes it
 * only if both texts match, so parseLines and FormatImportMark must change together. Storing
 * writes the formatted text, or deletes the file when the mark is not unfinished.
 */
#include "core/savedata/import_mark.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kHeading = "morvetalna legacy import";
// The blank at the end is part of the prefix, so the number follows at once; kPlaced has none, as
// each slot digit brings its own.
constexpr std::string_view kFile = "save.sav ";
constexpr std::string_view kPlaced = "placed";
constexpr std::string_view kCounted = "counted ";
constexpr std::string_view kEnd = "end";
constexpr int kSumDigits = 16;
// Far above any mark written; a larger file is not one.
constexpr uint64_t kMarkMaxBytes = 256;

// Takes a number off the front of `rest`, which stays as it was on failure. from_chars skips no
// blank and takes no plus sign or 0x, and a value too large for T fails instead of wrapping: 65536
// is refused for countedRetries.
template <typename T>
bool readNumber(std::string_view& rest, T& value, int base = 10) {
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, base);
  if (error != std::errc() || end == rest.data()) return false;
  rest.remove_prefix(static_cast<size_t>(end - rest.data()));
  return true;
}

bool skipBlank(std::string_view& rest) {
  if (rest.empty() || rest[0] != ' ') return false;
  rest.remove_prefix(1);
  return true;
}

// " 0 3": slot digits, each a known slot.
bool parsePlaced(std::string_view rest, uint8_t (&placed)[kArchiveSlotCount]) {
  // " 1 3" is taken two characters at a time and sets placed[1] and placed[3]; an empty rest is
  // valid and means no slot is placed.
  while (!rest.empty()) {
    if (rest.size() < 2 || rest[0] != ' ' || rest[1] < '0' || rest[1] >= '0' + kArchiveSlotCount) return false;
    placed[rest[1] - '0'] = 1;
    rest.remove_prefix(2);
  }
  return true;
}

// The lines of the text, each ended by '\n'; nothing when the last is not.
std::optional<std::vector<std::string_view>> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<ImportMark> parseLines(const std::vector<std::string_view>& lines) {
  ImportMark mark;
  // Needed for the comparison in ParseImportMark: FormatImportMark gives no text for a mark that
  // is not unfinished.
  mark.unfinished = true;
  size_t at = 0;
  // Looks at the current line without moving on. Past the end it gives an empty view, which
  // matches none of the prefixes, so a short text is refused without reading out of bounds.
  auto next = [&]() -> std::string_view { return at < lines.size() ? lines[at] : std::string_view(); };
  if (lines.empty() || lines[at++] != kHeading) return std::nullopt;
  if (next().starts_with(kFile)) {
    std::string_view rest = next().substr(kFile.size());
    if (!readNumber(rest, mark.file.size) || !skipBlank(rest) || !readNumber(rest, mark.file.sum, 16) || !rest.empty())
      return std::nullopt;
    mark.named = true;
    ++at;
  }
  if (at >= lines.size() || !next().starts_with(kPlaced) || !parsePlaced(next().substr(kPlaced.size()), mark.placed))
    return std::nullopt;
  ++at;
  if (next().starts_with(kCounted)) {
    std::string_view rest = next().substr(kCounted.size());
    if (!readNumber(rest, mark.countedFrames) || !skipBlank(rest) || !readNumber(rest, mark.countedRetries) ||
        !rest.empty())
      return std::nullopt;
    mark.counted = true;
    ++at;
  }
  // With neither optional line, `at` is 2 here and the text must have exactly three lines.
  if (at + 1 != lines.size() || next() != kEnd) return std::nullopt;
  return mark;
}

}  // namespace

LegacyFileId IdentifyLegacyFile(uint64_t size, std::span<const uint8_t> bytes) {
  // 64-bit FNV-1a: enough to tell another file from the one the mark names.
  uint64_t sum = 0xcbf29ce484222325ull;
  for (uint8_t b : bytes) {
    // XOR comes before the multiplication; swapping them changes the sums, and marks already on
    // disk would no longer match their file.
    sum ^= b;
    sum *= 0x100000001b3ull;
  }
  return {size, sum};
}

std::string FormatImportMark(const ImportMark& mark) {
  if (!mark.unfinished) return {};
  std::string text(kHeading);
  text += '\n';
  if (mark.named) {
    char sum[kSumDigits + 1];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(mark.file.sum));
    text.append(kFile);
    text.append(std::to_string(mark.file.size));
    text += ' ';
    text.append(sum);
    text += '\n';
  }
  text.append(kPlaced);
  for (int i = 0; i < kArchiveSlotCount; ++i) {
    if (mark.placed[i] != 0) text.append({' ', static_cast<char>('0' + i)});
  }
  text += '\n';
  if (mark.counted) {
    text.append(kCounted);
    text.append(std::to_string(mark.countedFrames));
    text += ' ';
    text.append(std::to_string(mark.countedRetries));
    text += '\n';
  }
  text.append(kEnd);
  text += '\n';
  return text;
}

std::optional<ImportMark> ParseImportMark(std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::optional<std::vector<std::string_view>> lines = splitLines(text);
  if (!lines) return std::nullopt;
  std::optional<ImportMark> mark = parseLines(*lines);
  // Whatever the lines' parts allow (a padded number, a sum in capitals, a
  // slot twice), a mark is only what would be written for it.
  if (!mark || FormatImportMark(*mark) != text) return std::nullopt;
  return mark;
}

ImportMark ReadImportMark(bool* damaged) {
  if (damaged != nullptr) *damaged = false;
  if (!platform::files::exists(kImportMarkFileName)) return {};
  const std::optional<std::vector<uint8_t>> bytes = platform::files::readAll(kImportMarkFileName, kMarkMaxBytes);
  if (bytes) {
    if (std::optional<ImportMark> mark = ParseImportMark(*bytes)) return *mark;
  }
  if (damaged != nullptr) *damaged = true;
  // `named` stays false, so ImportLegacySaves does not take the legacy file for another one and
  // enters its size and sum itself.
  ImportMark fallback;
  fallback.unfinished = true;
  fallback.counted = true;  // at 0 0: already reached
  return fallback;
}

platform::files::WriteResult StoreImportMark(const ImportMark& mark) {
  if (!mark.unfinished) {
    // A file already gone counts as removed, so a repeated call succeeds.
    if (!platform::files::exists(kImportMarkFileName) || platform::files::remove(kImportMarkFileName))
      return {true, {}};
    return {false, "the file stays"};
  }
  const std::string text = FormatImportMark(mark);
  return platform::files::writeAtomic(kImportMarkFileName,
                                      std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
