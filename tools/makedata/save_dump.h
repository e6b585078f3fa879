#pragma once
// Text views of the settings and save files for the data tool: one
// "name = value" line per field, arrays as lists. Values are shown as stored,
// before the program brings them into range.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace datatool {

enum class SaveKind { Config, Manager, Slot, Unknown };

// By file name ("_config.sav", "_saveb.sav", "save%d.sav", any case, any
// folder), else by length.
SaveKind saveKindOf(std::string_view path, size_t length);

// The fields of an intact file, or nothing when it is damaged; `error` says
// why.
std::optional<std::string> dumpSaveFile(SaveKind kind, std::span<const uint8_t> file, std::string* error = nullptr);

}  // namespace datatool
