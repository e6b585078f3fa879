/*
 * Turns UTF-8 story text into the script bytes the game loads, and such bytes back into text.
 * Compiling decodes to UTF-16, strips carriage returns, checks the limits on the stripped text and
 * only then builds the file. Decoding makes units of the bytes, unmasks them if the name asks for
 * it, then cuts at the first NUL. Both directions judge masking by the name alone, so a file must
 * be decoded under the same kind of name it was compiled for.
 */
#include "tools/makedata/story_build.h"

#include "core/story/story_script.h"

namespace makedata {

namespace {

// The mask key is unit 4 of the file, which is text index 3 because one unit stands before the
// text. A masked text therefore needs at least four characters.
constexpr size_t kMaskUnit = 4;
constexpr size_t kMaxLineChars = 255;

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<uint8_t>(text[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // The whole sequence must fit before its tail is read: a two-byte lead at index 9 of 10 bytes
    // gives 9 + 1 >= 10 and is refused.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return std::nullopt;
    uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (c & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    if (cp >= 0x10000) {
      // The remaining 20 bits are split in two halves: U+1F600 leaves 0xF600, which gives 0xD83D
      // and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    // A high surrogate is joined only with a low one right behind it. An unpaired one takes the
    // three-byte branch below, and Utf8ToUtf16 refuses those bytes.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool IsMaskedStoryName(std::string_view name) { return name.find(".sty") != std::string_view::npos; }

std::optional<std::vector<uint8_t>> CompileStoryScript(std::string_view name, std::string_view utf8Text,
                                                       std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = std::string(name) + ": " + why;
    return std::nullopt;
  };
  auto text = Utf8ToUtf16(utf8Text);
  if (!text) return fail("not UTF-8");
  // Text editors leave carriage returns; the game's scripts have bare LFs.
  std::erase(*text, u'\r');
  if (text->find(u'\0') != std::u16string::npos) return fail("NUL inside the text");
  // The two extra units are the one before the text and the NUL that ends it.
  if (text->size() + 2 > kStoryScriptUnits) return fail("longer than the script buffer");
  size_t lineLength = 0;
  size_t blockLength = 0;
  for (size_t i = 0; i < text->size(); ++i) {
    const bool lf = (*text)[i] == u'\n';
    lineLength = lf ? 0 : lineLength + 1;
    if (lineLength > kMaxLineChars) return fail("a line longer than 255 characters");
    // Two LFs in a row end a block. In "ab\n\ncd" the count runs 1, 2, 3, falls to 0 at the second
    // LF and is 1 again at c.
    const bool blank = lf && i > 0 && (*text)[i - 1] == u'\n';
    blockLength = blank ? 0 : blockLength + 1;
    if (blockLength >= kStoryLineUnits) return fail("a block of 1024 units or more");
  }
  // The key is the text's own fourth character and stays readable; a unit
  // equal to it is stored as NUL and comes back whole, since the game unmasks
  // the whole file before it looks for the end.
  const bool masked = IsMaskedStoryName(name);
  if (masked && text->size() < kMaskUnit) return fail("too short to be masked");
  return MakeStoryScriptFile(*text, masked);
}

std::optional<std::u16string> DecodeStoryScript(std::string_view name, std::span<const uint8_t> file,
                                                std::string* error) {
  auto fail = [&](const char* why) -> std::optional<std::u16string> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (file.size() % 2 != 0) return fail("odd length");
  if (file.size() > 2 * kStoryScriptUnits) return fail("longer than the script buffer");
  if (file.size() < 4) return fail("too short");
  std::vector<char16_t> units(file.size() / 2);
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(file[2 * i] | (file[2 * i + 1] << 8));
  if (IsMaskedStoryName(name)) MaskStoryScript(units);
  // Unit 0 is dropped only after unmasking, because the key's place is counted from the start of
  // the file.
  std::u16string text(units.begin() + 1, units.end());
  const size_t end = text.find(u'\0');
  if (end == std::u16string::npos) return fail("no terminating NUL");
  text.resize(end);
  return text;
}

}  // namespace makedata
