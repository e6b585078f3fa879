#pragma once
// The player's settings and their file "_config.sav" (55 bytes in the
// save-file layout), and the legacy "config.sav" read once at start-up.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/savedata/save_file.h"

constexpr int kAssignCount = 16;
constexpr size_t kConfigBodySize = 50;
constexpr size_t kConfigFileSize = kSaveFileHeaderSize + kConfigBodySize;
constexpr size_t kLegacyConfigFileSize = 56;
constexpr int32_t kConfigVersion = 1109;
// Legacy settings files are taken only above this version.
constexpr int32_t kLegacyConfigMinVersion = 720;
constexpr uint8_t kPadNone = 16;

inline constexpr char kConfigFileName[] = "_config.sav";
inline constexpr char kLegacyConfigFileName[] = "config.sav";

struct CONFIG_DATA {
  int32_t version;
  int32_t windowMode;               // 0 full screen, 1-4 windows 640x480 to 1280x960
  int32_t bgmVolume;                // percent
  int32_t seVolume;                 // percent
  uint8_t frameRate;                // 0 AUTO, 1 FULL, 2 HALF, 3 1/3
  uint8_t keyAssign[kAssignCount];  // key code per button bit
  uint8_t padAssign[kAssignCount];  // pad input per button bit, kPadNone: none
  uint8_t language;                 // 0 Japanese, 1 English

  bool operator==(const CONFIG_DATA&) const = default;
};

// The settings of the run; InitConfigDefaults has run on it (only the two
// assignment tables and the language are set before the start-up load).
extern CONFIG_DATA ConfigData;

void InitConfigDefaults(CONFIG_DATA& config);
// Every field to its default.
void ResetConfig(CONFIG_DATA& config);
// Brings stored values into the ranges the program offers: window mode 1 when
// unknown, volumes 0-100, frame rate 0-3, language 0-1, pad inputs past the
// table to none.
void SanitizeConfig(CONFIG_DATA& config);

void PackConfig(const CONFIG_DATA& config, std::span<uint8_t, kConfigBodySize> body);
// Plain unpacking of all fields.
void UnpackConfig(std::span<const uint8_t, kConfigBodySize> body, CONFIG_DATA& config);
// kReadOk, or kReadDamaged for damage or a version below 1109. The version is
// stored whenever the file is intact; the other fields only on kReadOk.
int32_t DecodeConfigFile(std::span<const uint8_t> file, CONFIG_DATA& config);
// The legacy file's fields (a shorter file reads as padded with zeros); false
// when its version is too old to take, `config` then untouched.
bool ConvertLegacyConfig(std::span<const uint8_t, kLegacyConfigFileSize> file, CONFIG_DATA& config);

// False when the file could not be written (or is kept), which is reported
// first.
bool WriteConfig(const CONFIG_DATA& config);
// kReadOk loaded, kReadMissing, kReadDamaged (or older than 1109), or
// kReadUnopenable or kReadTooLong for a file that is there and does not
// read (KeptResult): the run then takes the defaults, imports no
// "config.sav" over it and never writes it (SaveFileKept).
int32_t ReadConfig(CONFIG_DATA& config);

// Fills the engine's PadMap and KeyMap from the record; keys 11-14 are
// forced to F5, F7, F1 and ESC first. PadMap entries not named keep their
// value.
void ApplyKeyConfig(CONFIG_DATA& config);
// Keys 11-14 to F5, F7, F1 and ESC, as ApplyKeyConfig sets them.
void ForceFixedKeys(CONFIG_DATA& config);
