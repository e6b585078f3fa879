/*
 * Edits a draft of the settings while the player hears and sees part of the result, then keeps or
 * drops it. FrameSettingInput runs once per title frame: it moves the shared titleMenuCursor,
 * changes configDraft on the row reached, and previews volumes, frame rate and keys. COMPLETE
 * copies the draft into ConfigData and writes it; CANCEL applies ConfigData again over the
 * previews. DrawFrameSetting only reads the draft and the cursor, and the cursor's value alone
 * decides whether the key rows count as open.
 */
#include "frontend/title/settings_screen.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "core/input/buttons.h"
#include "core/resources/load_texture.h"
#include "core/resources/texture_slots.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "core/world/world_services.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "frontend/title/title_drawing.h"
#include "frontend/title/title_state.h"
#include "frontend/title/title_states.h"

// These defaults can be called before start-up installs the real hooks, which is why the callers
// make no null check. The first reports failure, so until then COMPLETE with a changed window mode
// keeps the old mode and returns kSceneErrorBox.
DisplayHooks displayHooks = {
    [](int32_t) { return false; },
    [](uint32_t) {},
};

namespace {

struct NamedKey {
  uint8_t code;
  const char* name;
};
// A name may have at most seven characters, since KeyName holds eight with the terminator. Two
// codes may share a name, as 149 and 164 do with STOP.
constexpr NamedKey kNamedKeys[] = {
    {1, "ESC"},      {2, " 1"},       {3, " 2"},       {4, " 3"},       {5, " 4"},        {6, " 5"},
    {7, " 6"},       {8, " 7"},       {9, " 8"},       {10, " 9"},      {11, " 0"},       {12, " -"},
    {13, " ="},      {14, "BS"},      {15, "TAB"},     {16, " Q"},      {17, " W"},       {18, " E"},
    {19, " R"},      {20, " T"},      {21, " Y"},      {22, " U"},      {23, " I"},       {24, " O"},
    {25, " P"},      {26, " ["},      {27, " ]"},      {28, "RETURN"},  {29, "CTRL-L"},   {30, " A"},
    {31, " S"},      {32, " D"},      {33, " F"},      {34, " G"},      {35, " H"},       {36, " J"},
    {37, " K"},      {38, " L"},      {39, " ;"},      {40, " '"},      {41, " `"},       {42, "SHIFT-L"},
    {43, " \\"},     {44, " Z"},      {45, " X"},      {46, " C"},      {47, " V"},       {48, " B"},
    {49, " N"},      {50, " M"},      {51, " ,"},      {52, " ."},      {53, " /"},       {54, "SHIFT-R"},
    {55, "NUM *"},   {56, "ALT-L"},   {57, "SPACE"},   {58, "CAPS LK"}, {59, "F1"},       {60, "F2"},
    {61, "F3"},      {62, "F4"},      {63, "F5"},      {64, "F6"},      {65, "F7"},       {66, "F8"},
    {67, "F9"},      {68, "F10"},     {69, "NUM LK"},  {70, "SCR LK"},  {71, "NUM 7"},    {72, "NUM 8"},
    {73, "NUM 9"},   {74, "NUM -"},   {75, "NUM 4"},   {76, "NUM 5"},   {77, "NUM 6"},    {78, "NUM +"},
    {79, "NUM 1"},   {80, "NUM 2"},   {81, "NUM 3"},   {82, "NUM 0"},   {83, "NUM ."},    {87, "F11"},
    {88, "F12"},     {100, "F13"},    {101, "F14"},    {102, "F15"},    {112, "KANA"},    {121, "CONV"},
    {123, "NOCONV"}, {125, " \\"},    {141, "NUM ="},  {144, " ^"},     {145, " @"},      {146, " :"},
    {147, " _"},     {148, "KANJI"},  {149, "STOP"},   {150, "AX"},     {156, "NUM ENT"}, {157, "CTRL-R"},
    {160, "MUTE"},   {161, "CALC"},   {162, "PLAY"},   {164, "STOP"},   {174, "VOL -"},   {176, "VOL +"},
    {179, "NUM ,"},  {181, "NUM /"},  {183, "SYS RQ"}, {184, "ALT-R"},  {197, "PAUSE"},   {199, "HOME"},
    {200, "UP"},     {201, "P UP"},   {203, "LEFT"},   {205, "RIGHT"},  {207, "END"},     {208, "DOWN"},
    {209, "P DOWN"}, {210, "INSERT"}, {211, "DELETE"}, {219, "WIN-L"},  {220, "WIN-R"},   {221, "MENU"},
    {222, "POWER"},  {223, "SLEEP"},  {227, "WAKE"},
};

// Gives each code its fallback name first, then overwrites those listed in kNamedKeys. Code 105
// takes 1, 0 and 5 from the three digit steps and becomes "ID-105"; code 84 skips the hundreds and
// becomes "ID-84". The arrays start zeroed, so the names are terminated.
constexpr std::array<KeyName, 256> MakeKeyNameTable() {
  std::array<KeyName, 256> table{};
  for (int code = 0; code < 256; ++code) {
    KeyName& name = table[static_cast<size_t>(code)];
    size_t at = 0;
    for (const char c : {'I', 'D', '-'}) name[at++] = c;
    if (code >= 100) name[at++] = static_cast<char>('0' + code / 100);
    if (code >= 10) name[at++] = static_cast<char>('0' + code / 10 % 10);
    name[at] = static_cast<char>('0' + code % 10);
  }
  for (const NamedKey& key : kNamedKeys) {
    // Starting from an empty name keeps the tail of the longer "ID-" text from showing behind a
    // short one, and the loop bound leaves the last byte zero.
    KeyName name{};
    for (size_t at = 0; key.name[at] != '\0' && at + 1 < name.size(); ++at) name[at] = key.name[at];
    table[key.code] = name;
  }
  return table;
}

// Written in hexadecimal, while kNamedKeys is decimal: 0xCB here is 203 there, LEFT.
constexpr uint8_t kRefusedKeys[] = {0x01, 0xCB, 0xC8, 0xCD, 0xD0, 0x94, 0x3A, 0x70, 0x38, 0xB8, 0xDB, 0xDC, 0xDD};

// Button bits 4-10, ATTACK to PAUSE, are the assignable ones.
constexpr int32_t kFirstAssigned = 4;
constexpr int32_t kLastAssigned = 10;
// Bits 4 to 15; bits 0 to 3 are left out, so a direction is neither captured as a pad input nor
// taken as a press on DEFAULT or OK.
constexpr uint32_t kActionBits = 0xFFF0;
constexpr int32_t kVolumeMax = 100;
constexpr int32_t kSamplePeriod = 40;

CONFIG_DATA& Draft() { return configDraft; }

// A record's volumes to both sound groups, and to every sound already playing.
void ApplyVolumes(const CONFIG_DATA& config) {
  nobra::SetSoundGroupVolume(nobra::kSoundGroupMusic, static_cast<float>(config.bgmVolume));
  nobra::SetSoundGroupVolume(nobra::kSoundGroupEffects, static_cast<float>(config.seVolume));
  nobra::ApplySoundVolume(-1);
}

// Only entries 4 to 10 are written, so the KeyMap entries outside the assignable buttons keep
// their keys.
void CopyDraftKeysToKeyMap() {
  for (int32_t i = kFirstAssigned; i <= kLastAssigned; ++i) nobra::KeyMap[i] = Draft().keyAssign[i];
}

// A value assigned to button `i` moves away from whichever other button had
// it, so the seven buttons never share a key or a pad input.
template <typename T>
void Swap(T (&assign)[kAssignCount], int32_t i, T value) {
  // The old value of assign[i] must still be in place during the loop, so it is overwritten last.
  // With button 4 on key 44 and button 5 on key 45, giving 45 to button 4 first hands 44 to button
  // 5. If no other button has the new value, the old one is simply dropped.
  for (int32_t j = kFirstAssigned; j <= kLastAssigned; ++j)
    if (j != i && assign[j] == value) assign[j] = assign[i];
  assign[i] = value;
}

void CapturePad(int32_t i) {
  const uint32_t word = nobra::ReadPad() & kActionBits;
  // countr_zero of an empty word would give 32, which is no button bit.
  if (word == 0) return;
  // With several pad buttons down the lowest bit wins: 0x60 has bits 5 and 6 set and gives 5.
  const auto input = static_cast<uint8_t>(std::countr_zero(word));
  // The capture runs on each frame the cursor stays on a key row, so without this test a button
  // kept down would repeat the sound.
  if (Draft().padAssign[i] == input) return;
  StartEffectSound(kSeCursor);
  Swap(Draft().padAssign, i, input);
}

// Every allowed key held is taken in turn, so with several held the
// highest code wins.
void CaptureKeys(int32_t i) {
  uint8_t keys[256];
  // When the keyboard cannot be read the array is not to be relied on, and the assignment stays as
  // it is.
  if (nobra::ReadKeyState(keys) == nullptr) return;
  for (int32_t code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    // The high bit of an entry marks a key that is down. The comparison reads the draft as already
    // changed by lower codes in this same loop.
    if (!(keys[code] & 0x80) || KeyIsRefused(c) || Draft().keyAssign[i] == c) continue;
    StartEffectSound(kSeCursor);
    Swap(Draft().keyAssign, i, c);
    CopyDraftKeysToKeyMap();
  }
}

// The sum is made in int32_t, so a step of -1 from 0 gives -1 and is clamped to 0 even when the
// field is unsigned, where it would otherwise wrap. The ends stop; they do not run round.
template <typename T>
void Step(T& value, int32_t step, int32_t last) {
  value = static_cast<T>(std::clamp(static_cast<int32_t>(value) + step, 0, last));
}

// The last values 1, 4 and 3 are the highest indices of kLanguages, kWindowModes and kFrameRates,
// and must change together with those lists.
void StepChoice(int32_t row, int32_t step) {
  switch (row) {
    case kSettingLanguage:
      Step(Draft().language, step, 1);
      break;
    case kSettingWindowMode:
      Step(Draft().windowMode, step, 4);
      break;
    case kSettingFrameRate:
      Step(Draft().frameRate, step, 3);
      break;
    default:
      break;
  }
}

// Any row but BGM VOLUME yields the effects volume, so callers check that the cursor is on a
// volume row first.
int32_t& VolumeOfRow(int32_t row) { return row == kSettingBgmVolume ? Draft().bgmVolume : Draft().seVolume; }

// Undoes the previews by applying the stored record again. The window mode needs no such step,
// because only COMPLETE ever applies it.
void Cancel() {
  StartEffectSound(kSeDecide);
  ApplyKeyConfig(ConfigData);
  displayHooks.setFrameRate(ConfigData.frameRate);
  ApplyVolumes(ConfigData);
  titleMenuState = kTitleArchiveList;
}

// The file is written only once the display runs in the new window mode:
// a reset that fails leaves the stored mode (in memory and on disk, as the
// program writes its settings again when it ends) the one that last worked,
// so the next start still opens a window.
int32_t Complete() {
  StartEffectSound(kSeDecide);
  // Must be read before the draft replaces ConfigData, since both the comparison and the way back
  // after a failed reset depend on it.
  const int32_t previousMode = ConfigData.windowMode;
  ConfigData = Draft();
  ApplyKeyConfig(ConfigData);
  displayHooks.setFrameRate(ConfigData.frameRate);
  bool displayOk = true;
  if (ConfigData.windowMode != previousMode) {
    displayOk = displayHooks.resetDisplay(ConfigData.windowMode);
    if (!displayOk) ConfigData.windowMode = previousMode;
  }
  // Reached after a failed reset too; the record then holds the other new settings with the
  // previous window mode.
  WriteConfig(ConfigData);
  if (!displayOk) return kSceneErrorBox;
  // The reset hook brings back the base pictures, so a player who has this record needs the
  // background loaded over them again. previousMode still differs here only if the reset was made
  // and succeeded.
  if (ConfigData.windowMode != previousMode && SaveManager.records[kRecordEnding6] != 0)
    LoadTexture(kSlotBackground, "data/pic/ed6.spd", 1);
  // Needed even without a display reset, because the language alone may have changed.
  nobra::CreateFonts(ConfigData.language);
  titleMenuState = kTitleArchiveList;
  return kStayInTitle;
}

// Builds a whole default record but takes only the seven assignments from it, so language, volumes
// and display choices in the draft survive DEFAULT.
void SetDraftAssignmentToDefault() {
  CONFIG_DATA defaults{};
  InitConfigDefaults(defaults);
  for (int32_t i = kFirstAssigned; i <= kLastAssigned; ++i) {
    Draft().keyAssign[i] = defaults.keyAssign[i];
    Draft().padAssign[i] = defaults.padAssign[i];
  }
}

void OpenKeyRows() {
  // Pad button k then reads as bit 4 + k, whatever its assignment.
  for (int32_t entry = kFirstAssigned; entry < nobra::kButtonCount; ++entry) nobra::PadMap[entry] = 1u << entry;
  titleMenuCursor = kSettingFirstKey;
  StartEffectSound(kSeCursor);
}

// Keys still held when the new map takes over must not count as pressed.
void RereadButtons() {
  nobra::ButtonState state;
  nobra::ReadButtons(state);
  buttonsHeld = state.held;
  buttonsPressed = state.pressed;
  buttonsReleased = state.released;
}

// Takes in DEFAULT and OK as well as the seven key rows.
bool InKeyRows(int32_t row) { return row >= kSettingFirstKey && row <= kSettingOk; }

}  // namespace

const std::array<KeyName, 256> KEY_NAME_TABLE = MakeKeyNameTable();

bool KeyIsRefused(uint8_t code) { return std::ranges::find(kRefusedKeys, code) != std::end(kRefusedKeys); }

int32_t FrameSettingInput() {
  // The buttons are copied once, so the rest of this frame still works with the original press
  // after RereadButtons has replaced the globals. The cursor is a reference instead: each step
  // below sees the row that the steps before it left.
  const uint32_t pressed = buttonsPressed;
  const uint32_t held = buttonsHeld;
  int32_t& row = titleMenuCursor;

  if (pressed & kButtonUp) {
    // The rows form two separate rings, 0 to 7 and 10 to 18. Up from 0 goes to 7 and up from 10
    // goes to 18, so these moves never land on the unused 8 and 9 or cross between the rings.
    row = row == kSettingLanguage ? kSettingComplete : row == kSettingFirstKey ? kSettingOk : row - 1;
    StartEffectSound(kSeCursor);
  }
  if (pressed & kButtonDown) {
    row = row == kSettingComplete ? kSettingLanguage : row == kSettingOk ? kSettingFirstKey : row + 1;
    StartEffectSound(kSeCursor);
  }
  const bool onChoice = row >= kSettingLanguage && row <= kSettingFrameRate;
  const bool onVolume = row == kSettingBgmVolume || row == kSettingSeVolume;
  if (onChoice && (pressed & kButtonLeft)) {
    StepChoice(row, -1);
    StartEffectSound(kSeCursor);
  }
  // Volumes follow the held button, one unit per frame, so the full range takes 100 frames; the
  // choices above need a new press for each step.
  if (onVolume && (held & kButtonLeft)) Step(VolumeOfRow(row), -1, kVolumeMax);
  if (onChoice && (pressed & kButtonRight)) {
    StepChoice(row, 1);
    StartEffectSound(kSeCursor);
  }
  if (onVolume && (held & kButtonRight)) Step(VolumeOfRow(row), 1, kVolumeMax);

  // Repeats a sample every 40 frames, so the effects volume can be judged while it is being
  // changed.
  if (row == kSettingSeVolume && sceneFrame % kSamplePeriod == 0) StartEffectSound(kSeDecide);
  if (row == kSettingFrameRate) displayHooks.setFrameRate(Draft().frameRate);
  if (onVolume) ApplyVolumes(Draft());

  // Row 12 maps to button 12 - 10 + 4 = 6. The capture stands before the ATTACK handling, so the
  // press that opens the key rows is not captured in the same frame.
  if (row >= kSettingFirstKey && row <= kSettingLastKey) {
    const int32_t i = row - kSettingFirstKey + kFirstAssigned;
    CapturePad(i);
    CaptureKeys(i);
  }

  // JUMP only moves to CANCEL, and ATTACK confirms it. Inside the key rows it is left alone,
  // because there the press may be meant as an assignment.
  if (!InKeyRows(row) && (pressed & kButtonJump)) {
    row = kSettingCancel;
    StartEffectSound(kSeCursor);
  }
  if (pressed & kButtonAttack) {
    switch (row) {
      case kSettingKeyAssign:
        OpenKeyRows();
        break;
      case kSettingCancel:
        Cancel();
        return kStayInTitle;
      case kSettingComplete:
        return Complete();
      default:
        break;
    }
  }
  // DEFAULT and OK accept any action button, so they do not depend on where ATTACK has just been
  // assigned. On KEY ASSIGN the press that opened the rows has already put the cursor on row 10,
  // which matches neither.
  if (pressed & kActionBits) {
    if (row == kSettingDefault) {
      StartEffectSound(kSeDecide);
      SetDraftAssignmentToDefault();
      ApplyKeyConfig(Draft());
    } else if (row == kSettingOk) {
      StartEffectSound(kSeDecide);
      ApplyKeyConfig(Draft());
      RereadButtons();
      row = kSettingSeVolume;
    }
  }
  return kStayInTitle;
}

namespace {

constexpr uint32_t kVeil = 0xC0000000;
constexpr uint32_t kLit = 0xFFFFFFFF;
constexpr uint32_t kUnlit = 0x80FFFFFF;
constexpr uint32_t kBarFill = 0xFF8080FF;

uint32_t Shade(bool lit) { return lit ? kLit : kUnlit; }

struct Label {
  const char* text;
  float x, y;
};
// Indexed by row number, so the order must follow FrameSettingRow from 0 to 7.
constexpr Label kLabels[] = {
    {"LANGUAGE", 60, 50},   {"WINDOW MODE", 60, 80}, {"FRAMERATE", 60, 110}, {"BGM VOLUME", 60, 140},
    {"SE VOLUME", 60, 170}, {"KEY ASSIGN", 60, 200}, {"CANCEL", 60, 430},    {"COMPLETE", 60, 450},
};

// A choice's place in its list is the value stored in the draft: window mode 2 is 800*600.
struct Choice {
  const char* text;
  float x;
};
constexpr Choice kLanguages[] = {{"JAPANESE", 200}, {"ENGLISH", 320}};
constexpr Choice kWindowModes[] = {
    {"FULLSCREEN", 200}, {"640*480", 300}, {"800*600", 380}, {"1024*768", 460}, {"1280*960", 540}};
constexpr Choice kFrameRates[] = {{"AUTO", 200}, {"FULL", 290}, {"HALF", 380}, {"1/3", 470}};

// In the order of button bits 4 to 10; DrawKeyRows reads exactly seven.
constexpr const char* kKeyRowNames[] = {"ATTACK", "JUMP", "DASH", "ITEM", "ITEMCHANGE", "WEAPONCHANGE", "PAUSE"};

// Only the value the draft holds is lit; a value outside the list lights none.
template <size_t N>
void DrawChoices(const Choice (&choices)[N], int32_t current, float y) {
  for (size_t n = 0; n < N; ++n)
    DrawTitleText(choices[n].text, choices[n].x, y, Shade(static_cast<int32_t>(n) == current));
}

// Each unit is two pixels wide: 50 fills from 202 to 302, and 100 reaches 402, leaving a two-pixel
// rim inside the strip. The clamp affects the drawing only and leaves the draft's value alone.
void DrawVolume(float y, int32_t volume) {
  const int32_t v = std::clamp(volume, 0, kVolumeMax);
  const auto top = static_cast<int32_t>(y);
  nobra::FillScreenRect({200, top, 404, top + 16}, kStripColor);
  nobra::FillScreenRect({202, top + 2, 202 + 2 * v, top + 14}, kBarFill);
  char text[8];
  std::snprintf(text, sizeof text, "%3d", v);
  nobra::SetTextureFilter(platform::gfx::kFilterPoint);
  DrawTitleText(text, 404, y, kLit);
}

// CANCEL and COMPLETE blink red while the cursor is on them.
uint32_t ExitShade(int32_t labelRow) {
  if (titleMenuCursor != labelRow) return kUnlit;
  // Bit 3 of the frame count flips every eight frames: 0 to 7 are white, 8 to 15 red.
  return (sceneFrame & 8) ? 0xFFFF8080 : kLit;
}

// The assignments are drawn whether the rows are open or not; opening them only adds the column
// heading.
void DrawKeyRows(bool open) {
  if (open) DrawTitleText("PAD   KB", 310, 200, kLit);
  for (int32_t k = 0; k <= kSettingLastKey - kSettingFirstKey; ++k) {
    const int32_t i = kFirstAssigned + k;
    const KeyName& key = KEY_NAME_TABLE[Draft().keyAssign[i]];
    char text[40];
    // Pad inputs are stored as bit numbers from 4 but shown from 0, so a stored 5 reads 1. The
    // longest line is 14 + 2 + 3 + 7 = 26 characters.
    std::snprintf(text, sizeof text, "%-14s%2d   %s", kKeyRowNames[k], Draft().padAssign[i] - kFirstAssigned,
                  key.data());
    DrawTitleText(text, 200, static_cast<float>(230 + 20 * k), Shade(titleMenuCursor == kSettingFirstKey + k));
  }
  DrawTitleText("DEFAULT", 200, 380, Shade(titleMenuCursor == kSettingDefault));
  DrawTitleText("OK", 200, 400, Shade(titleMenuCursor == kSettingOk));
}

}  // namespace

void DrawFrameSetting() {
  const int32_t row = titleMenuCursor;
  const bool keyRowsOpen = InKeyRows(row);
  nobra::SetBlendPreset(0);
  nobra::FillScreenRect({0, 0, 640, 480}, kVeil);
  nobra::SetTextureFilter(platform::gfx::kFilterPoint);
  DrawTitleText("FRAME SETTING", 20, 25, kLit);
  DrawVolume(140, Draft().bgmVolume);
  DrawVolume(170, Draft().seVolume);

  for (int32_t n = 0; n < kSettingCancel; ++n) {
    // KEY ASSIGN stays lit while the cursor is down in its sub-screen.
    const bool lit = row == n || (n == kSettingKeyAssign && keyRowsOpen);
    DrawTitleText(kLabels[n].text, kLabels[n].x, kLabels[n].y, Shade(lit));
  }
  for (const int32_t exit : {kSettingCancel, kSettingComplete})
    DrawTitleText(kLabels[exit].text, kLabels[exit].x, kLabels[exit].y, ExitShade(exit));
  DrawChoices(kLanguages, Draft().language, kLabels[kSettingLanguage].y);
  DrawChoices(kWindowModes, Draft().windowMode, kLabels[kSettingWindowMode].y);
  DrawChoices(kFrameRates, Draft().frameRate, kLabels[kSettingFrameRate].y);
  DrawKeyRows(keyRowsOpen);
}
