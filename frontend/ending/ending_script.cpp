#include "frontend/ending/ending_script.h"

#include <algorithm>

namespace {

constexpr char16_t kLf = u'\n';
constexpr char16_t kSideMarker = u'1';
constexpr char16_t kMainMarker = u'0';
constexpr int32_t kEnd = static_cast<int32_t>(kStoryScriptUnits);

char16_t UnitAt(const StoryScriptBuffer& script, int32_t i) { return i >= 0 && i < kEnd ? script[i] : 0; }

bool BlockEndsAt(const StoryScriptBuffer& script, int32_t i) {
  return UnitAt(script, i) == kLf && UnitAt(script, i + 1) == kLf && UnitAt(script, i + 2) == kLf;
}

// One block at `pos` into `line`; `pos` ends past its three line feeds, or
// on the NUL that ended it.
void ReadBlock(const StoryScriptBuffer& script, int32_t& pos, EndingLine line) {
  if (UnitAt(script, pos) != 0) ++pos;  // the marker
  if (UnitAt(script, pos) != 0) ++pos;  // the line feed after the marker
  size_t n = 0;
  while (UnitAt(script, pos) != 0 && !BlockEndsAt(script, pos)) {
    if (n < kStoryLineUnits - 1) line[n++] = script[pos];
    ++pos;
  }
  line[n] = 0;
  if (BlockEndsAt(script, pos)) pos += 3;
}

}  // namespace

int32_t MeasureEndingRoll(const StoryScriptBuffer& script) {
  int32_t length = 0;
  int32_t i = 0;
  while (UnitAt(script, i) != 0) {
    const char16_t unit = script[i];
    if (unit == kSideMarker) {
      while (UnitAt(script, i) != kMainMarker && UnitAt(script, i) != 0) ++i;
    } else if (unit == kMainMarker) {
      length += 256;
      ++i;
    } else if (unit == kLf) {
      if (UnitAt(script, i + 1) == kLf) {
        i += 2;
      } else {
        length += 48;
        ++i;
      }
    } else {
      length += 64;
      while (UnitAt(script, i) != kLf && UnitAt(script, i) != 0) ++i;
      if (UnitAt(script, i) == 0) break;
      ++i;
    }
  }
  return length;
}

bool ReadEndingBlocks(const StoryScriptBuffer& script, int32_t& readPos, EndingLine main, EndingLine side) {
  if (UnitAt(script, readPos) == 0) return false;
  // Whatever follows a side block is read as the main block, even the end
  // of the script: the side text then shows over an empty block.
  while (true) {
    const bool isSide = UnitAt(script, readPos) == kSideMarker;
    ReadBlock(script, readPos, isSide ? side : main);
    if (!isSide) return true;
  }
}

std::u16string_view EndingLineText(std::span<const char16_t, kStoryLineUnits> line) {
  const auto end = std::find(line.begin(), line.end(), char16_t{0});
  return {line.data(), static_cast<size_t>(end - line.begin())};
}

int32_t EndingBlockEnd(std::u16string_view main) {
  return WalkEndingLines(main, [](std::u16string_view, int32_t, int32_t) {});
}

int32_t EndingLineAlpha(int32_t sinceStart) {
  if (sinceStart < 0 || sinceStart >= 256) return -1;
  if (sinceStart < 64) return 4 * sinceStart;
  if (sinceStart <= 192) return 255;
  return 4 * (256 - sinceStart);
}

int32_t EndingSideAlpha(int32_t t, int32_t blockEnd) {
  if (t >= blockEnd + 192) return -1;
  if (t < 64) return 4 * t;
  if (t <= blockEnd + 128) return 255;
  return 4 * (blockEnd + 192 - t);
}
