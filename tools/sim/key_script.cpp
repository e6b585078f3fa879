/*
 * Turns the text of a key script into one list of DIK codes per line. ParseKeyScript cuts the text
 * into lines and words, and KeyOf looks a word up first as a button name, then as a hex code, then
 * as a platform key name. KeyOf answers 0 for a word it can't resolve, which ends the parse with
 * an error.
 */
#include "tools/sim/key_script.h"

#include <cstdlib>

#include "platform/input.h"

namespace sim {

namespace {

struct ButtonKey {
  const char* name;
  int dik;
};
constexpr ButtonKey kButtonKeys[] = {
    {"LEFT", 0xCB}, {"UP", 0xC8},   {"RIGHT", 0xCD},      {"DOWN", 0xD0},         {"ATTACK", 0x2C}, {"JUMP", 0x2D},
    {"DASH", 0x2E}, {"ITEM", 0x2F}, {"ITEMCHANGE", 0x1F}, {"WEAPONCHANGE", 0x1E}, {"PAUSE", 0x39},  {"ESC", 0x01},
};

// '\r' counts as blank, so lines ending in "\r\n" parse like those ending in "\n".
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int KeyOf(std::string_view word) {
  for (const ButtonKey& b : kButtonKeys)
    if (word == b.name) return b.dik;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    // Only the low byte counts, so long codes fold instead of overflowing.
    int code = 0;
    for (char c : word.substr(2)) {
      const int digit = HexDigit(c);
      if (digit < 0) return 0;
      // For "0x12C" the code goes 0x1, 0x12, then 0x12C masked to 0x2C.
      code = ((code << 4) | digit) & 0xFF;
    }
    return code;
  }
  for (int dik = 1; dik < platform::input::kKeyCount; ++dik) {
    const char* name = platform::input::dikName(dik);
    if (name != nullptr && word == name) return dik;
  }
  return 0;
}

bool ParseKeyScript(std::span<const char> text, std::vector<std::vector<int>>& frames, std::string& error) {
  frames.clear();
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    while (end < text.size() && text[end] != '\n') ++end;
    std::vector<int> keys;
    for (size_t i = at; i < end;) {
      while (i < end && IsBlank(text[i])) ++i;
      size_t j = i;
      while (j < end && !IsBlank(text[j])) ++j;
      if (j > i) {
        const std::string_view word(text.data() + i, j - i);
        const int dik = KeyOf(word);
        if (dik == 0) {
          // Earlier lines are already in frames, so its size plus one is this line's number.
          error = "line " + std::to_string(frames.size() + 1) + ": unknown key " + std::string(word);
          return false;
        }
        keys.push_back(dik);
      }
      i = j;
    }
    // An empty line still adds a frame, with no keys held.
    frames.push_back(std::move(keys));
    at = end + 1;
  }
  return true;
}

}  // namespace sim
