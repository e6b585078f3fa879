#pragma once
// Story scripts from their text sources: UTF-8 text in assets/story*/ whose
// characters are the script's units (marker, skipped unit, text, blank line),
// compiled to the UTF-16 files the game loads.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace makedata {

// UTF-8 to UTF-16 (characters outside the basic plane become surrogate
// pairs); nothing on malformed input.
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// Names containing ".sty" are masked with their fifth unit.
bool IsMaskedStoryName(std::string_view name);

// The file for `name` with the given text. Refused (nothing, with the reason)
// when the script would not survive loading: too long, a block or line over
// the reader's bounds, a NUL in the text, or, for masked names, no fifth unit
// to mask with.
std::optional<std::vector<uint8_t>> CompileStoryScript(std::string_view name, std::string_view utf8Text,
                                                       std::string* error = nullptr);

// The text of a script file as the game would read it (unmasked for masked
// names, up to the first NUL, without unit 0); nothing when it is not a
// script (odd length, too long, no terminator).
std::optional<std::u16string> DecodeStoryScript(std::string_view name, std::span<const uint8_t> file,
                                                std::string* error = nullptr);

}  // namespace makedata
