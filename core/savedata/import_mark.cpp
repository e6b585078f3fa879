#include "core/savedata/import_mark.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace {

constexpr std::string_view kHeading = "morvetalna legacy import";
constexpr std::string_view kPlaced = "save.sav placed";
constexpr std::string_view kCounted = "save.sav counted ";
constexpr std::string_view kConfigTaken = "config.sav taken";
// Far above any mark written; a larger file is not one.
constexpr uint64_t kMarkMaxBytes = 256;

template <typename T>
bool readNumber(std::string_view& rest, T& value) {
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error != std::errc() || end == rest.data()) return false;
  rest.remove_prefix(static_cast<size_t>(end - rest.data()));
  return true;
}

// " 0 3": slot digits in rising order, each once.
bool parsePlaced(std::string_view rest, uint8_t (&placed)[kArchiveSlotCount]) {
  int last = -1;
  while (!rest.empty()) {
    if (rest.size() < 2 || rest[0] != ' ' || rest[1] < '0' || rest[1] >= '0' + kArchiveSlotCount) return false;
    const int slot = rest[1] - '0';
    if (slot <= last) return false;
    placed[slot] = 1;
    last = slot;
    rest.remove_prefix(2);
  }
  return true;
}

bool parseCounted(std::string_view rest, SaveImportMark& saves) {
  if (!readNumber(rest, saves.countedFrames) || rest.empty() || rest[0] != ' ') return false;
  rest.remove_prefix(1);
  if (!readNumber(rest, saves.countedRetries) || !rest.empty()) return false;
  saves.counted = true;
  return true;
}

}  // namespace

std::string FormatImportMark(const ImportMark& mark) {
  std::string text(kHeading);
  text += '\n';
  if (mark.saves.unfinished) {
    text.append(kPlaced);
    for (int i = 0; i < kArchiveSlotCount; ++i) {
      if (mark.saves.placed[i] != 0) text.append({' ', static_cast<char>('0' + i)});
    }
    text += '\n';
    if (mark.saves.counted) {
      text.append(kCounted);
      text.append(std::to_string(mark.saves.countedFrames));
      text += ' ';
      text.append(std::to_string(mark.saves.countedRetries));
      text += '\n';
    }
  }
  if (mark.configTaken) {
    text.append(kConfigTaken);
    text += '\n';
  }
  return text;
}

std::optional<ImportMark> ParseImportMark(std::span<const uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ImportMark mark;
  bool first = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (first) {
      if (line != kHeading) return std::nullopt;
      first = false;
    } else if (line.starts_with(kPlaced) && !mark.saves.unfinished) {
      if (!parsePlaced(line.substr(kPlaced.size()), mark.saves.placed)) return std::nullopt;
      mark.saves.unfinished = true;
    } else if (line.starts_with(kCounted) && mark.saves.unfinished && !mark.saves.counted) {
      if (!parseCounted(line.substr(kCounted.size()), mark.saves)) return std::nullopt;
    } else if (line == kConfigTaken && !mark.configTaken) {
      mark.configTaken = true;
    } else {
      return std::nullopt;
    }
  }
  if (first) return std::nullopt;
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
  ImportMark fallback;
  fallback.saves.unfinished = true;
  fallback.saves.counted = true;  // at 0 0: already reached
  return fallback;
}

bool StoreImportMark(const ImportMark& mark) {
  if (mark.empty()) {
    if (!platform::files::exists(kImportMarkFileName) || platform::files::remove(kImportMarkFileName)) return true;
    std::fprintf(stderr, "morvetalna: cannot remove %s\n", kImportMarkFileName);
    return false;
  }
  const std::string text = FormatImportMark(mark);
  const platform::files::WriteResult written = platform::files::writeAtomic(
      kImportMarkFileName, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (!written) std::fprintf(stderr, "morvetalna: cannot write %s: %s\n", kImportMarkFileName, written.reason.c_str());
  return written.ok;
}
