#pragma once
// The legacy archive file "save.sav": 2384 bytes in plain, four 584-byte
// archive blocks and the management fields. Read once at start-up, converted
// into SAVE_MANAGER and deleted; never written.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/savedata/save_manager.h"

constexpr size_t kLegacySaveFileSize = 2384;
constexpr size_t kLegacySaveBlockSize = 584;
inline constexpr char kLegacySaveFileName[] = "save.sav";

// Fills the manager's header and its four slots from the file's bytes (a
// shorter file reads as if padded with zeros). Slot versions are 0; the
// caller stamps them.
void ConvertLegacySaves(std::span<const uint8_t, kLegacySaveFileSize> file, SAVE_MANAGER& manager);
