#pragma once
// STORY_TEXT: the one message-window record. A scene object loads a script
// (LoadStoryScript) and starts a talk on it (BeginTalk); the overlay then
// runs the talk step every frame (talk_step.h). The record also carries the
// overlay's banner and item window.
//
// The speaker is a handle: a talk whose speaker is deleted (an automatic
// talk goes on while the world runs) simply loses its balloon tail.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/story/story_script.h"
#include "core/world/obj_table.h"

constexpr int32_t kStoryPathSize = 64;
constexpr int32_t kBannerTextSize = 64;

// Sprite definitions rebuilt at every talk start.
constexpr int32_t kDefPlayerPortrait = 471;
constexpr int32_t kDefSpeakerPortrait = 472;

// Talk states.
constexpr int32_t kTalkIdle = 0;
constexpr int32_t kTalkStart = 1;
constexpr int32_t kTalkFirstBlock = 30;
constexpr int32_t kTalkClosing = 1000;
constexpr int32_t kTalkClosed = 1030;
constexpr int32_t kAutoTalkBlockFrames = 240;
constexpr int32_t kAutoTalkEnd = 10000;

constexpr uint8_t kTalkAutomatic = 0;
constexpr uint8_t kTalkInteractive = 1;

struct StoryText {
  char path[kStoryPathSize];
  char bannerText[kBannerTextSize];
  int32_t bannerTimer;
  int32_t itemWindowFrames;
  int32_t itemWindowIndex;
  std::array<char16_t, kStoryLineUnits> lines[2];
  ObjRef speaker;
  int32_t talkState;
  int32_t revealFrames;
  float balloonAnchor[2][2];
  StoryScriptBuffer script;
  int32_t readPos;
  uint8_t talkMode;
  // The talk step's memory: the state of its previous call and the line the
  // last read gave.
  int32_t previousTalkState = -1;
  int32_t talkLine;

  // Bare file name such as "b1.sty", looked up in the language's folder.
  // A file that cannot be read leaves the script empty (the talk ends at
  // once); readPos is left alone.
  void LoadStoryScript(std::string_view name);
  // Line 0 is the player's balloon, line 1 the speaker's; `portrait` is the
  // speaker's cell of the face picture.
  void BeginTalk(const OBJ_STATUS* talker, int32_t portrait, float line0X, float line0Y, float line1X, float line1Y,
                 uint8_t mode);
  // The next block into its message line: the line (0 or 1), or -1 at the
  // end. restart 0 reads from the top.
  int32_t ReadTalkLine(int32_t restart);
};

extern StoryText STORY_TEXT;

// Every field to zero (a new game).
void ClearStoryText();
// The talk without its speaker: what a cleared world leaves behind.
void EndStoryTalk();

// Banner contract: the text (cut to 63 characters) and its timer.
void ShowBanner(std::string_view text);
// Item window contract.
void OpenItemWindow(int32_t index);

// Portrait cell b of the face picture: its source corner in pixels.
struct PortraitCell {
  float x, y;
};
PortraitCell PortraitCellCorner(int32_t cell);
