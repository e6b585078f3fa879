/*
 * Ties three numberings of the keyboard together: DIK codes, SDL scancodes and Linux input key
 * codes. The main table pairs the first two and gives each key its short name; callers get it
 * whole, as a view, and search it themselves. Linux codes take another path: low ones pass through
 * unchanged, higher ones go through a list of pairs, and either result counts only if the main
 * table has a row for it. Everything here is constant data built from header constants, so there
 * is no set-up, no call order and no state to guard.
 */
#include "platform/dik_table.h"

#include <SDL_scancode.h>
#include <linux/input-event-codes.h>

#include <algorithm>

namespace platform::input {

namespace {

// Rows stand in ascending DIK order and each code appears once, so a search by code has at most
// one hit. No row uses code 0, which leaves 0 free to mean "no key" in dikFromLinuxKey. The search
// there is linear and does not need the order, but keeping it makes a duplicate easy to spot when
// a row is added.
constexpr DikEntry kTable[] = {
    {0x01, SDL_SCANCODE_ESCAPE, "ESC"},
    {0x02, SDL_SCANCODE_1, "1"},
    {0x03, SDL_SCANCODE_2, "2"},
    {0x04, SDL_SCANCODE_3, "3"},
    {0x05, SDL_SCANCODE_4, "4"},
    {0x06, SDL_SCANCODE_5, "5"},
    {0x07, SDL_SCANCODE_6, "6"},
    {0x08, SDL_SCANCODE_7, "7"},
    {0x09, SDL_SCANCODE_8, "8"},
    {0x0A, SDL_SCANCODE_9, "9"},
    {0x0B, SDL_SCANCODE_0, "0"},
    {0x0C, SDL_SCANCODE_MINUS, "-"},
    {0x0D, SDL_SCANCODE_EQUALS, "="},
    {0x0E, SDL_SCANCODE_BACKSPACE, "BACK"},
    {0x0F, SDL_SCANCODE_TAB, "TAB"},
    {0x10, SDL_SCANCODE_Q, "Q"},
    {0x11, SDL_SCANCODE_W, "W"},
    {0x12, SDL_SCANCODE_E, "E"},
    {0x13, SDL_SCANCODE_R, "R"},
    {0x14, SDL_SCANCODE_T, "T"},
    {0x15, SDL_SCANCODE_Y, "Y"},
    {0x16, SDL_SCANCODE_U, "U"},
    {0x17, SDL_SCANCODE_I, "I"},
    {0x18, SDL_SCANCODE_O, "O"},
    {0x19, SDL_SCANCODE_P, "P"},
    {0x1A, SDL_SCANCODE_LEFTBRACKET, "["},
    {0x1B, SDL_SCANCODE_RIGHTBRACKET, "]"},
    {0x1C, SDL_SCANCODE_RETURN, "ENTER"},
    {0x1D, SDL_SCANCODE_LCTRL, "LCTRL"},
    {0x1E, SDL_SCANCODE_A, "A"},
    {0x1F, SDL_SCANCODE_S, "S"},
    {0x20, SDL_SCANCODE_D, "D"},
    {0x21, SDL_SCANCODE_F, "F"},
    {0x22, SDL_SCANCODE_G, "G"},
    {0x23, SDL_SCANCODE_H, "H"},
    {0x24, SDL_SCANCODE_J, "J"},
    {0x25, SDL_SCANCODE_K, "K"},
    {0x26, SDL_SCANCODE_L, "L"},
    {0x27, SDL_SCANCODE_SEMICOLON, ";"},
    {0x28, SDL_SCANCODE_APOSTROPHE, "'"},
    {0x29, SDL_SCANCODE_GRAVE, "`"},
    {0x2A, SDL_SCANCODE_LSHIFT, "LSHIFT"},
    {0x2B, SDL_SCANCODE_BACKSLASH, "\\"},
    {0x2C, SDL_SCANCODE_Z, "Z"},
    {0x2D, SDL_SCANCODE_X, "X"},
    {0x2E, SDL_SCANCODE_C, "C"},
    {0x2F, SDL_SCANCODE_V, "V"},
    {0x30, SDL_SCANCODE_B, "B"},
    {0x31, SDL_SCANCODE_N, "N"},
    {0x32, SDL_SCANCODE_M, "M"},
    {0x33, SDL_SCANCODE_COMMA, ","},
    {0x34, SDL_SCANCODE_PERIOD, "."},
    {0x35, SDL_SCANCODE_SLASH, "/"},
    {0x36, SDL_SCANCODE_RSHIFT, "RSHIFT"},
    {0x37, SDL_SCANCODE_KP_MULTIPLY, "NUM*"},
    {0x38, SDL_SCANCODE_LALT, "LALT"},
    {0x39, SDL_SCANCODE_SPACE, "SPACE"},
    {0x3A, SDL_SCANCODE_CAPSLOCK, "CAPS"},
    {0x3B, SDL_SCANCODE_F1, "F1"},
    {0x3C, SDL_SCANCODE_F2, "F2"},
    {0x3D, SDL_SCANCODE_F3, "F3"},
    {0x3E, SDL_SCANCODE_F4, "F4"},
    {0x3F, SDL_SCANCODE_F5, "F5"},
    {0x40, SDL_SCANCODE_F6, "F6"},
    {0x41, SDL_SCANCODE_F7, "F7"},
    {0x42, SDL_SCANCODE_F8, "F8"},
    {0x43, SDL_SCANCODE_F9, "F9"},
    {0x44, SDL_SCANCODE_F10, "F10"},
    {0x45, SDL_SCANCODE_NUMLOCKCLEAR, "NUMLOCK"},
    {0x46, SDL_SCANCODE_SCROLLLOCK, "SCROLL"},
    {0x47, SDL_SCANCODE_KP_7, "NUM7"},
    {0x48, SDL_SCANCODE_KP_8, "NUM8"},
    {0x49, SDL_SCANCODE_KP_9, "NUM9"},
    {0x4A, SDL_SCANCODE_KP_MINUS, "NUM-"},
    {0x4B, SDL_SCANCODE_KP_4, "NUM4"},
    {0x4C, SDL_SCANCODE_KP_5, "NUM5"},
    {0x4D, SDL_SCANCODE_KP_6, "NUM6"},
    {0x4E, SDL_SCANCODE_KP_PLUS, "NUM+"},
    {0x4F, SDL_SCANCODE_KP_1, "NUM1"},
    {0x50, SDL_SCANCODE_KP_2, "NUM2"},
    {0x51, SDL_SCANCODE_KP_3, "NUM3"},
    {0x52, SDL_SCANCODE_KP_0, "NUM0"},
    {0x53, SDL_SCANCODE_KP_PERIOD, "NUM."},
    {0x56, SDL_SCANCODE_NONUSBACKSLASH, "<>"},
    {0x57, SDL_SCANCODE_F11, "F11"},
    {0x58, SDL_SCANCODE_F12, "F12"},
    {0x64, SDL_SCANCODE_F13, "F13"},
    {0x65, SDL_SCANCODE_F14, "F14"},
    {0x66, SDL_SCANCODE_F15, "F15"},
    {0x70, SDL_SCANCODE_INTERNATIONAL2, "KANA"},
    {0x73, SDL_SCANCODE_INTERNATIONAL1, "RO"},
    {0x79, SDL_SCANCODE_INTERNATIONAL4, "CONVERT"},
    {0x7B, SDL_SCANCODE_INTERNATIONAL5, "NOCONVERT"},
    {0x7D, SDL_SCANCODE_INTERNATIONAL3, "YEN"},
    {0x7E, SDL_SCANCODE_KP_COMMA, "NUM,"},
    {0x8D, SDL_SCANCODE_KP_EQUALS, "NUM="},
    {0x90, SDL_SCANCODE_AUDIOPREV, "PREVTRACK"},
    {0x94, SDL_SCANCODE_LANG2, "KANJI"},
    {0x95, SDL_SCANCODE_STOP, "STOP"},
    {0x99, SDL_SCANCODE_AUDIONEXT, "NEXTTRACK"},
    {0x9C, SDL_SCANCODE_KP_ENTER, "NUMENTER"},
    {0x9D, SDL_SCANCODE_RCTRL, "RCTRL"},
    {0xA0, SDL_SCANCODE_AUDIOMUTE, "MUTE"},
    {0xA1, SDL_SCANCODE_CALCULATOR, "CALC"},
    {0xA2, SDL_SCANCODE_AUDIOPLAY, "PLAYPAUSE"},
    {0xA4, SDL_SCANCODE_AUDIOSTOP, "MEDIASTOP"},
    {0xAE, SDL_SCANCODE_VOLUMEDOWN, "VOLUME-"},
    {0xB0, SDL_SCANCODE_VOLUMEUP, "VOLUME+"},
    {0xB2, SDL_SCANCODE_AC_HOME, "WEBHOME"},
    {0xB5, SDL_SCANCODE_KP_DIVIDE, "NUM/"},
    {0xB7, SDL_SCANCODE_PRINTSCREEN, "SYSRQ"},
    {0xB8, SDL_SCANCODE_RALT, "RALT"},
    {0xC5, SDL_SCANCODE_PAUSE, "PAUSE"},
    {0xC7, SDL_SCANCODE_HOME, "HOME"},
    {0xC8, SDL_SCANCODE_UP, "UP"},
    {0xC9, SDL_SCANCODE_PAGEUP, "PGUP"},
    {0xCB, SDL_SCANCODE_LEFT, "LEFT"},
    {0xCD, SDL_SCANCODE_RIGHT, "RIGHT"},
    {0xCF, SDL_SCANCODE_END, "END"},
    {0xD0, SDL_SCANCODE_DOWN, "DOWN"},
    {0xD1, SDL_SCANCODE_PAGEDOWN, "PGDN"},
    {0xD2, SDL_SCANCODE_INSERT, "INSERT"},
    {0xD3, SDL_SCANCODE_DELETE, "DELETE"},
    {0xDB, SDL_SCANCODE_LGUI, "LWIN"},
    {0xDC, SDL_SCANCODE_RGUI, "RWIN"},
    {0xDD, SDL_SCANCODE_APPLICATION, "APPS"},
    {0xDE, SDL_SCANCODE_POWER, "POWER"},
    {0xDF, SDL_SCANCODE_SLEEP, "SLEEP"},
    {0xE5, SDL_SCANCODE_AC_SEARCH, "WEBSEARCH"},
    {0xE6, SDL_SCANCODE_AC_BOOKMARKS, "WEBFAVORITES"},
    {0xE7, SDL_SCANCODE_AC_REFRESH, "WEBREFRESH"},
    {0xE8, SDL_SCANCODE_AC_STOP, "WEBSTOP"},
    {0xE9, SDL_SCANCODE_AC_FORWARD, "WEBFORWARD"},
    {0xEA, SDL_SCANCODE_AC_BACK, "WEBBACK"},
    {0xEB, SDL_SCANCODE_COMPUTER, "MYCOMPUTER"},
    {0xEC, SDL_SCANCODE_MAIL, "MAIL"},
    {0xED, SDL_SCANCODE_MEDIASELECT, "MEDIASELECT"},
};

// Linux numbers the keys of the first scan code set as DIK does; the keys
// DIK gives codes of 0x64 and above, and the extended ones, differ.
constexpr int kLinuxSameBelow = KEY_F12 + 1;
// These pairs cannot be replaced by passing the number through, because the two numberings collide
// here: Linux KEY_RIGHTALT is 100, or 0x64, which as a DIK code is F13, while the right Alt key is
// 0xB8. Each Linux code is listed once, and each DIK code on the right needs a row in kTable, or
// the final check turns it into 0. Keys with a row but no pair, such as MUTE, also come back as 0.
constexpr std::pair<int, int> kLinuxToDik[] = {
    {KEY_RO, 0x73},        {KEY_HENKAN, 0x79},    {KEY_KATAKANAHIRAGANA, 0x70},
    {KEY_MUHENKAN, 0x7B},  {KEY_KPJPCOMMA, 0x7E}, {KEY_KPENTER, 0x9C},
    {KEY_RIGHTCTRL, 0x9D}, {KEY_KPSLASH, 0xB5},   {KEY_SYSRQ, 0xB7},
    {KEY_RIGHTALT, 0xB8},  {KEY_HOME, 0xC7},      {KEY_UP, 0xC8},
    {KEY_PAGEUP, 0xC9},    {KEY_LEFT, 0xCB},      {KEY_RIGHT, 0xCD},
    {KEY_END, 0xCF},       {KEY_DOWN, 0xD0},      {KEY_PAGEDOWN, 0xD1},
    {KEY_INSERT, 0xD2},    {KEY_DELETE, 0xD3},    {KEY_KPEQUAL, 0x8D},
    {KEY_PAUSE, 0xC5},     {KEY_HANJA, 0x94},     {KEY_YEN, 0x7D},
    {KEY_LEFTMETA, 0xDB},  {KEY_RIGHTMETA, 0xDC}, {KEY_COMPOSE, 0xDD},
    {KEY_F13, 0x64},       {KEY_F14, 0x65},       {KEY_F15, 0x66},
};

}  // namespace

// The span points at static constant data, so it and the names in it stay valid for the whole run
// and nobody has to free them.
std::span<const DikEntry> dikTable() { return kTable; }

// Works in two steps, first a candidate code and then a check against kTable, so a caller never
// receives a DIK code that dikTable() could not explain.
int dikFromLinuxKey(int code) {
  int dik = 0;
  // Zero and negative codes fail this test, match no pair below and so end as 0. KEY_A, which is
  // 30, passes and becomes 0x1E, the row for "A".
  if (code > 0 && code < kLinuxSameBelow) {
    dik = code;
  } else {
    // Runs to the end without stopping at a match; as no Linux code is listed twice, the order of
    // the pairs makes no difference.
    for (const auto& [from, to] : kLinuxToDik)
      if (from == code) dik = to;
  }
  // Needed mainly for the codes passed through unchanged, since the low range has gaps: 84 is
  // below the limit and gives 0x54, but kTable goes from 0x53 to 0x56, so the answer is 0.
  const bool known =
      std::any_of(std::begin(kTable), std::end(kTable), [dik](const DikEntry& e) { return e.dik == dik; });
  return known ? dik : 0;
}

}  // namespace platform::input
