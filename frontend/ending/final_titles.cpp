/*
 * Types, shortens and retypes one line of text with the frame number as its clock; the caller
 * keeps the count, which must be stepped once for each frame and is then turned into text and
 * cursor.
 */
#include "frontend/ending/final_titles.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kEndTitle = u"MorveTalna End";
constexpr std::u16string_view kShortTitle = u"MorveTalna E";
constexpr std::u16string_view kLastTitle = u"MorveTalna Nobr...";

constexpr int32_t kCursorFirst = 8200;
constexpr int32_t kCursorLast = 9015;
constexpr int32_t kBlinkBit = 16;

std::u16string_view TextAt(int32_t f) {
  if (f < 8300) return {};
  if (f < 8680) return kEndTitle;
  if (f < 8800) return kShortTitle;
  return kLastTitle;
}

int32_t Length(std::u16string_view text) { return static_cast<int32_t>(text.size()); }

}  // namespace

int32_t StepTypedTitle(int32_t f, int32_t count) {
  if (f == kTypedTitleStart) return 0;
  const int32_t full = Length(TextAt(f));
  // MorveTalna End has 14 units, typed from 8310 to 8505; 8640 and 8660 take two off, so 12 fills
  // kShortTitle exactly at 8680.
  const bool types = (f >= 8300 && f < 8640 && f % 15 == 0) || (f >= 8800 && f < 9000 && f % 20 == 0);
  if (types && count < full) return count + 1;
  // Taken from the whole line only, so the count never goes below 0.
  if ((f == 8640 || f == 8660) && count > 0) return count - 1;
  return count;
}

std::u16string_view ShownTypedTitle(int32_t f, int32_t count, TypedTitleBuffer& out) {
  const std::u16string_view text = TextAt(f);
  // At most 62 units are copied, which leaves room for the cursor and the closing 0.
  const size_t shown = std::min({static_cast<size_t>(std::max(count, 0)), text.size(), kTypedTitleUnits - 1});
  std::copy_n(text.begin(), shown, out.begin());
  size_t n = shown;
  const bool typing = shown < text.size();
  if (f >= kCursorFirst && f <= kCursorLast && (typing || (f & kBlinkBit) == 0)) out[n++] = u'_';
  out[n] = 0;
  return {out.data(), n};
}
