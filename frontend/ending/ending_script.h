#pragma once
// The ending scripts: blocks separated by three line feeds, each a marker
// unit ('1': side text, anything else: main text), one skipped unit and the
// text. The roll's length is measured from the script before it starts, so
// that the picture's zoom ends as the text runs out.
//
// Scripts come from files: every walk here stops at a NUL or at the end of
// the buffer, whichever comes first, and block text is cut to fit a line
// buffer (1023 units and its NUL).
#include <cstdint>
#include <span>
#include <string_view>

#include "core/story/story_script.h"

using EndingLine = std::span<char16_t, kStoryLineUnits>;

// The roll measure L of the whole script, from unit 0 (the picture's zoom
// runs for L - 512 steps).
int32_t MeasureEndingRoll(const StoryScriptBuffer& script);

// Reads the next main block at `readPos`, replacing `side` with every side
// block met on the way. False (nothing read) when the script is over. A
// script that ends after a side block yields an empty main block.
bool ReadEndingBlocks(const StoryScriptBuffer& script, int32_t& readPos, EndingLine main, EndingLine side);

// The text of a NUL-terminated line buffer.
std::u16string_view EndingLineText(std::span<const char16_t, kStoryLineUnits> line);

// Walks the lines of a main block: fn(line, start time, y offset) for each
// text line; an empty line only moves the next one on (48 steps, 12
// pixels). Returns the start time after the last line (E); the block shows
// for E + 255 steps.
template <typename Fn>
int32_t WalkEndingLines(std::u16string_view main, Fn&& fn) {
  int32_t start = 64;
  int32_t y = 0;
  size_t from = 0;
  while (true) {
    const size_t lf = main.find(u'\n', from);
    const std::u16string_view line = main.substr(from, lf == std::u16string_view::npos ? main.npos : lf - from);
    if (line.empty()) {
      start += 48;
      y += 12;
    } else {
      fn(line, start, y);
      start += 64;
      y += 24;
    }
    if (lf == std::u16string_view::npos) return start;
    from = lf + 1;
  }
}
int32_t EndingBlockEnd(std::u16string_view main);

// Alpha (0-255) of a main line t - s steps after its start time, or -1
// outside its 256 steps.
int32_t EndingLineAlpha(int32_t sinceStart);
// Alpha of the side text at block time t, or -1 once it has faded (t >= E + 192).
int32_t EndingSideAlpha(int32_t t, int32_t blockEnd);
