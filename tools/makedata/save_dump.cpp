/*
 * Turns a settings, save manager or save slot file into readable "name = value" lines. saveKindOf
 * picks the kind from the file name or, failing that, the length. dumpSaveFile then sends the
 * bytes through openAndDump, which checks the length, opens the record and passes its body to the
 * dump function for that kind. Each dump function unpacks the body into the game's own structure
 * and prints it field by field through Lines.
 */
#include "tools/makedata/save_dump.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <sstream>

#include "core/savedata/config_data.h"
#include "core/savedata/save_manager.h"
#include "core/savedata/save_slot_file.h"

namespace datatool {

namespace {

class Lines {
 public:
  // The unary plus promotes small integers, so a uint8_t of 65 prints as 65 and not as 'A'.
  template <typename T>
  void field(const char* name, T value) {
    out_ << name << " = " << +value << '\n';
  }
  void list(const char* name, std::span<const uint8_t> values) {
    out_ << name << " = [";
    for (size_t i = 0; i < values.size(); ++i) out_ << (i ? ", " : "") << +values[i];
    out_ << "]\n";
  }
  // Stops at the first zero byte or after size bytes, so the array needs no terminator when it is
  // full.
  void text(const char* name, const char* chars, size_t size) {
    out_ << name << " = \"";
    for (size_t i = 0; i < size && chars[i] != 0; ++i) {
      unsigned char c = static_cast<unsigned char>(chars[i]);
      // Quotes, backslashes and bytes outside printable ASCII are escaped, which keeps the value
      // on one line and unambiguous. Byte 0x83 becomes \x83: the high half picks the 8, the low
      // half the 3.
      if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
        out_ << c;
      } else {
        static const char kHex[] = "0123456789abcdef";
        out_ << "\\x" << kHex[c >> 4] << kHex[c & 15];
      }
    }
    out_ << "\"\n";
  }
  std::string str() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The fixed span size ties this function to one body length, and openAndDump deduces from the same
// type that its N must match.
std::string dumpConfig(std::span<const uint8_t, kConfigBodySize> body) {
  CONFIG_DATA c{};
  UnpackConfig(body, c);
  Lines l;
  l.field("version", c.version);
  l.field("windowMode", c.windowMode);
  l.field("bgmVolume", c.bgmVolume);
  l.field("seVolume", c.seVolume);
  l.field("frameRate", c.frameRate);
  l.list("keyAssign", c.keyAssign);
  l.list("padAssign", c.padAssign);
  l.field("language", c.language);
  return l.str();
}

std::string dumpManager(std::span<const uint8_t, kSaveManagerBodySize> body) {
  SAVE_MANAGER m;
  ClearSaveManager(m);
  UnpackSaveManager(body, m);
  // Unpacking brings lastArchive into range; show it as stored.
  m.lastArchive = static_cast<int32_t>(body[4] | body[5] << 8 | body[6] << 16 | static_cast<uint32_t>(body[7]) << 24);
  Lines l;
  l.field("version", m.version);
  l.field("lastArchive", m.lastArchive);
  l.field("totalFrames", m.totalFrames);
  l.list("records", m.records);
  l.field("retryCount", m.retryCount);
  return l.str();
}

std::string dumpSlot(std::span<const uint8_t, kSaveSlotBodySize> body) {
  SAVE_DATA d;
  ClearSaveData(d);
  UnpackSaveData(body, d);
  Lines l;
  l.field("version", d.version);
  l.field("inUse", d.inUse);
  l.list("pickupTaken", d.pickupTaken);
  l.list("eventFlags", d.eventFlags);
  l.list("roomVisited", d.roomVisited);
  l.list("doorUsed", d.doorUsed);
  l.list("equipped", d.equipped);
  l.text("archiveName", d.archiveName, kArchiveNameSize);
  l.field("selectedItem", d.selectedItem);
  l.field("selectedWeapon", d.selectedWeapon);
  l.field("lifeMaxHundreds", d.lifeMaxHundreds);
  l.field("seinMaxHundreds", d.seinMaxHundreds);
  l.field("roomId", d.roomId);
  l.field("saveTileX", d.saveTileX);
  l.field("saveTileY", d.saveTileY);
  l.field("playFrames", d.playFrames);
  l.field("observerChapter", d.observerChapter);
  l.field("observerStage", d.observerStage);
  l.field("observerListenFrames", d.observerListenFrames);
  return l.str();
}

// N is the body size without the header, so the record in the file is N + kSaveFileHeaderSize
// bytes long. The caller names N, and the dump function has to take a span of exactly that size.
template <size_t N>
std::optional<std::string> openAndDump(std::span<const uint8_t> file, std::string* error,
                                       std::string (*dump)(std::span<const uint8_t, N>)) {
  // The game's own rule: zeros past the record are read over, anything else
  // makes the file one it keeps unread.
  const std::optional<std::span<const uint8_t>> record = SaveRecordOf(file, N + kSaveFileHeaderSize);
  // An empty result and a record of another size both end here; only the empty one adds the note
  // about the bytes past the record.
  if (!record || record->size() != N + kSaveFileHeaderSize) {
    if (error)
      *error = "wrong length " + std::to_string(file.size()) + ", expected " + std::to_string(N + kSaveFileHeaderSize) +
               (record ? "" : " (more than zeros past the record)");
    return std::nullopt;
  }
  // Left uninitialized, so it may be read only after OpenSaveFile has succeeded.
  std::array<uint8_t, N> body;
  if (!OpenSaveFile(*record, N + kSaveFileHeaderSize, body)) {
    if (error) *error = "checksum mismatch";
    return std::nullopt;
  }
  return dump(body);
}

}  // namespace

// The name decides first and the length is only a fallback, so a file with a known name keeps its
// kind even when its size is wrong, and openAndDump can then report the length.
SaveKind saveKindOf(std::string_view path, size_t length) {
  // Both separators are accepted, whatever the platform. Without one, the whole path is the name.
  size_t slash = path.find_last_of("/\\");
  // Only the file's name is lowered, so the names it is compared with have to be in lower case to
  // match.
  std::string name = lower(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (name == kConfigFileName) return SaveKind::Config;
  if (name == kSaveManagerFileName) return SaveKind::Manager;
  for (const char* slot : kSaveSlotFileNames) {
    if (name == slot) return SaveKind::Slot;
  }
  // For a renamed file the length must match exactly, header included.
  if (length == kConfigFileSize) return SaveKind::Config;
  if (length == kSaveManagerFileSize) return SaveKind::Manager;
  if (length == kSaveSlotFileSize) return SaveKind::Slot;
  return SaveKind::Unknown;
}

// Returns the text, or nothing with the reason in error when the caller passed a string for it.
std::optional<std::string> dumpSaveFile(SaveKind kind, std::span<const uint8_t> file, std::string* error) {
  switch (kind) {
    case SaveKind::Config:
      return openAndDump<kConfigBodySize>(file, error, dumpConfig);
    case SaveKind::Manager:
      return openAndDump<kSaveManagerBodySize>(file, error, dumpManager);
    case SaveKind::Slot:
      return openAndDump<kSaveSlotBodySize>(file, error, dumpSlot);
    case SaveKind::Unknown:
      break;
  }
  // Only an unknown kind gets this far, as the other cases return from the switch.
  if (error) *error = "not a settings or save file";
  return std::nullopt;
}

}  // namespace datatool
