/*
 * Holds the settings in memory, converts them to and from a packed byte body, and hands the key
 * and pad assignments to the engine's input maps. A file's body is unpacked into a temporary,
 * checked for its version and brought into range before it replaces the caller's settings; an
 * older layout has its own converter. Loading alone does not touch the input maps: ApplyKeyConfig
 * is a separate step.
 */
#include "core/savedata/config_data.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/savedata/packed_fields.h"
#include "engine/input.h"

CONFIG_DATA ConfigData = [] {
  CONFIG_DATA c{};
  InitConfigDefaults(c);
  return c;
}();

namespace {

constexpr uint8_t kDefaultKeys[kAssignCount] = {
    0xCB, 0xC8, 0xCD, 0xD0,  // arrows: left, up, right, down
    0x2C, 0x2D, 0x2E, 0x2F,  // Z, X, C, V: attack, jump, dash, item
    0x1F, 0x1E, 0x39,        // S, A, space: item change, weapon change, pause
    0x3F, 0x41, 0x3B, 0x01,  // F5, F7, F1, ESC
    0,
};
constexpr uint8_t kDefaultPad[kAssignCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 0, 0, 0, 0, 0};
// Entries 11 to 14 of kDefaultKeys (F5, F7, F1, ESC) are not open to reassignment; ForceFixedKeys
// puts them back.
constexpr int kFixedKeysFirst = 11;
constexpr int kFixedKeysLast = 14;
constexpr int kPadButtonsLast = 10;

constexpr int32_t kDefaultWindowMode = 1;
constexpr int32_t kLastWindowMode = 4;
constexpr int32_t kDefaultBgmVolume = 80;
constexpr int32_t kDefaultSeVolume = 60;
constexpr uint8_t kLastFrameRate = 3;
constexpr uint8_t kLastLanguage = 1;

constexpr size_t kLegacyBgmAt = 4;
constexpr size_t kLegacyVersionAt = 48;

}  // namespace

void InitConfigDefaults(CONFIG_DATA& c) {
  std::copy(std::begin(kDefaultKeys), std::end(kDefaultKeys), c.keyAssign);
  std::copy(std::begin(kDefaultPad), std::end(kDefaultPad), c.padAssign);
  c.language = 0;
}

void ResetConfig(CONFIG_DATA& c) {
  c.version = 0;
  c.windowMode = kDefaultWindowMode;
  c.bgmVolume = kDefaultBgmVolume;
  c.seVolume = kDefaultSeVolume;
  c.frameRate = 0;
  InitConfigDefaults(c);
}

// A window mode out of range falls back to the default, while volumes, frame rate and language
// move to the nearest limit: window mode 7 becomes 1, volume 150 becomes 100.
void SanitizeConfig(CONFIG_DATA& c) {
  if (c.windowMode < 0 || c.windowMode > kLastWindowMode) c.windowMode = kDefaultWindowMode;
  c.bgmVolume = std::clamp(c.bgmVolume, 0, 100);
  c.seVolume = std::clamp(c.seVolume, 0, 100);
  c.frameRate = std::min(c.frameRate, kLastFrameRate);
  c.language = std::min(c.language, kLastLanguage);
  for (uint8_t& p : c.padAssign) {
    if (p > kPadNone) p = kPadNone;
  }
}

// The order of these writes is the file format, so UnpackConfig must read the same fields in the
// same order.
void PackConfig(const CONFIG_DATA& c, std::span<uint8_t, kConfigBodySize> body) {
  PackedWriter w(body);
  w.i32(c.version);
  w.i32(c.windowMode);
  w.i32(c.bgmVolume);
  w.i32(c.seVolume);
  w.u8(c.frameRate);
  w.bytes(c.keyAssign);
  w.bytes(c.padAssign);
  w.u8(c.language);
}

void UnpackConfig(std::span<const uint8_t, kConfigBodySize> body, CONFIG_DATA& c) {
  PackedReader r(body);
  c.version = r.i32();
  c.windowMode = r.i32();
  c.bgmVolume = r.i32();
  c.seVolume = r.i32();
  c.frameRate = r.u8();
  r.bytes(c.keyAssign);
  r.bytes(c.padAssign);
  c.language = r.u8();
}

namespace {

int32_t loadConfigBody(std::span<const uint8_t, kConfigBodySize> body, CONFIG_DATA& c) {
  CONFIG_DATA read;
  UnpackConfig(body, read);
  // The version reaches the caller even when the body is refused; the other fields of c then stay
  // as they were.
  c.version = read.version;
  if (read.version < kConfigVersion) return kReadDamaged;
  SanitizeConfig(read);
  c = read;
  return kReadOk;
}

}  // namespace

int32_t DecodeConfigFile(std::span<const uint8_t> file, CONFIG_DATA& c) {
  std::array<uint8_t, kConfigBodySize> body;
  if (!OpenSaveFile(file, kConfigFileSize, body)) return kReadDamaged;
  return loadConfigBody(body, c);
}

bool ConvertLegacyConfig(std::span<const uint8_t, kLegacyConfigFileSize> file, CONFIG_DATA& c) {
  PackedReader version(file.subspan<kLegacyVersionAt>());
  // A refused file leaves c untouched, because this test comes before the first write to it. The
  // same reader then takes the window mode from the next four bytes, at offset 52.
  if (version.i32() <= kLegacyConfigMinVersion) return false;
  c.windowMode = version.i32();
  PackedReader r(file.subspan<kLegacyBgmAt>());
  c.bgmVolume = r.i32();
  c.seVolume = r.i32();
  c.frameRate = r.u8();
  r.bytes(c.keyAssign);
  r.bytes(c.padAssign);
  SanitizeConfig(c);
  return true;
}

bool WriteConfig(const CONFIG_DATA& c) {
  std::array<uint8_t, kConfigFileSize> file{};
  // PackConfig writes c.version as it stands, so a caller must have set it to at least
  // kConfigVersion or loadConfigBody will refuse the file.
  PackConfig(c, std::span(file).subspan<kSaveFileHeaderSize>());
  platform::files::WriteResult result = WriteSaveFile(kConfigFileName, file);
  if (result) return true;
  const FailedWrite failure{kConfigFileName, std::move(result.reason)};
  ReportFailedWrites("The settings could not be written.", std::span(&failure, 1));
  return false;
}

int32_t ReadConfig(CONFIG_DATA& c) {
  std::array<uint8_t, kConfigBodySize> body;
  int32_t result = ReadSaveFile(kConfigFileName, kConfigFileSize, body);
  if (result != kReadOk) return result;
  return loadConfigBody(body, c);
}

void ApplyKeyConfig(CONFIG_DATA& c) {
  for (int i = 0; i <= kPadButtonsLast; ++i) {
    // Values past the table can only come from a forged file; they count as none.
    if (c.padAssign[i] < nobra::kButtonCount) nobra::PadMap[c.padAssign[i]] = 1u << i;
  }
  ForceFixedKeys(c);
  for (int i = 0; i <= kFixedKeysLast; ++i) nobra::KeyMap[i] = c.keyAssign[i];
}

void ForceFixedKeys(CONFIG_DATA& c) {
  for (int i = kFixedKeysFirst; i <= kFixedKeysLast; ++i) c.keyAssign[i] = kDefaultKeys[i];
}
