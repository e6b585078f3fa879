/*
 * Turns script bytes into a zero-ended UTF-16 buffer, hands out its text blocks one at a time, and
 * builds such files from text. FillStoryScript must run first, because the scans in ReadStoryBlock
 * rely on the NUL it leaves in the last unit. The caller keeps the read position between calls and
 * starts it at 1, past unit 0.
 */
#include "core/story/story_script.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr size_t kMaskUnit = 4;
constexpr char16_t kLineFeed = 0x000A;

}  // namespace

void MaskStoryScript(std::span<char16_t> units) {
  if (units.size() <= kMaskUnit) return;
  // Unit 4 itself stays as it is, so a second pass finds the same mask and restores the text.
  char16_t mask = units[kMaskUnit];
  for (size_t i = 0; i < units.size(); ++i)
    if (i != kMaskUnit) units[i] ^= mask;
}

void FillStoryScript(StoryScriptBuffer& script, std::span<const uint8_t> file, bool masked) {
  script.fill(0);
  size_t units = std::min(file.size() / 2, kStoryScriptUnits);
  for (size_t i = 0; i < units; ++i) script[i] = static_cast<char16_t>(file[2 * i] | (file[2 * i + 1] << 8));
  // Only the units read are unmasked; XORing the zero tail would turn its NULs into text.
  if (masked) MaskStoryScript(std::span(script).first(units));
}

int ReadStoryBlock(const StoryScriptBuffer& script, int32_t& readPos, std::span<char16_t, kStoryLineUnits> line) {
  const size_t end = kStoryScriptUnits;  // script[end] is always NUL
  if (readPos < 0 || static_cast<size_t>(readPos) >= end) readPos = static_cast<int32_t>(end);
  size_t pos = static_cast<size_t>(readPos);
  if (script[pos] == 0) return -1;
  int target = script[pos] == u'1' ? 1 : 0;

  // With "1", a line feed, "Hi" and two line feeds from unit 1 on, the text is units 3-4, the scan
  // stops at 5 and `readPos` becomes 7.
  size_t start = pos + 1;
  if (script[start] != 0) ++start;  // the unit after the marker is skipped
  size_t stop = start;
  while (script[stop] != 0 && !(script[stop] == kLineFeed && script[stop + 1] == kLineFeed)) ++stop;

  size_t count = std::min(stop - start, kStoryLineUnits - 1);
  std::copy_n(script.begin() + static_cast<std::ptrdiff_t>(start), count, line.begin());
  line[count] = 0;
  // Past the empty line; a text that ran into the end stops on the NUL so the
  // next read reports the end.
  readPos = static_cast<int32_t>(script[stop] == 0 ? stop : stop + 2);
  return target;
}

std::vector<uint8_t> MakeStoryScriptFile(std::u16string_view text, bool masked) {
  std::vector<char16_t> units;
  units.reserve(text.size() + 2);
  units.push_back(0xFEFF);
  units.insert(units.end(), text.begin(), text.end());
  units.push_back(0);
  if (masked) MaskStoryScript(units);
  std::vector<uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<uint8_t>(u >> 8));
  }
  return bytes;
}
