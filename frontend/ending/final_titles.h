#pragma once
// The typed closing titles of the final ending: which text a frame shows,
// how the typed count moves on it, and the shown line with its cursor.
#include <array>
#include <cstdint>
#include <string_view>

constexpr int32_t kTypedTitleStart = 8120;  // the count starts at 0 here
constexpr int32_t kTypedTitleFirstDrawn = 8121;
constexpr size_t kTypedTitleUnits = 63;

// The count after frame f's typing (f >= kTypedTitleStart).
int32_t StepTypedTitle(int32_t f, int32_t count);

using TypedTitleBuffer = std::array<char16_t, kTypedTitleUnits + 1>;
// The line shown at frame f: the first `count` units of the frame's text,
// and the cursor while it shows.
std::u16string_view ShownTypedTitle(int32_t f, int32_t count, TypedTitleBuffer& out);
