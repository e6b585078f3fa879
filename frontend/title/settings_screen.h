#pragma once
// FRAME SETTING (title state 5): the editor of the settings, with key and
// pad assignment for the seven action buttons. Changes are made on
// configDraft; frame rate, volumes and keyboard keys are previewed at once.
#include <array>
#include <cstdint>

// What the editor needs of the program above the front end: the program's
// start-up installs the real ones.
struct DisplayHooks {
  // Window, device, base pictures and fonts for a window mode; false when
  // the display could not be brought back.
  bool (*resetDisplay)(int32_t mode);
  // The frame rate the main loop follows: 0 AUTO, 1 FULL, 2 HALF, 3 1/3.
  void (*setFrameRate)(uint32_t setting);
};
extern DisplayHooks displayHooks;

// Rows of FRAME SETTING (titleMenuCursor). The key rows 10-16 edit button
// bits 4-10 (ATTACK to PAUSE); 10-18 are the KEY ASSIGN sub-screen.
enum FrameSettingRow : int32_t {
  kSettingLanguage = 0,
  kSettingWindowMode = 1,
  kSettingFrameRate = 2,
  kSettingBgmVolume = 3,
  kSettingSeVolume = 4,
  kSettingKeyAssign = 5,
  kSettingCancel = 6,
  kSettingComplete = 7,
  kSettingFirstKey = 10,
  kSettingLastKey = 16,
  kSettingDefault = 17,
  kSettingOk = 18,
};

// Names of the keyboard's DIK codes as the key rows show them; codes
// without a name of their own read "ID-<code>".
using KeyName = std::array<char, 8>;
extern const std::array<KeyName, 256> KEY_NAME_TABLE;

// Keys the game needs for itself (menus, arrows) or that the system takes
// (Alt, Windows, input-method keys): never assigned to a button.
bool KeyIsRefused(uint8_t code);
