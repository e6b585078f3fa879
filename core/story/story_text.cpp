#include "core/story/story_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/resources/texture_slots.h"
#include "core/resources/unusable_file.h"
#include "core/savedata/config_data.h"
#include "engine/sprite_def.h"
#include "platform/files.h"

StoryText STORY_TEXT{};

namespace {

constexpr float kPortraitWidth = 112;
constexpr float kPortraitHeight = 128;
constexpr int32_t kPortraitCellsPerColumn = 8;
constexpr float kPortraitCellStep = 128;

void DefinePortrait(int32_t def, int32_t cell, bool mirrored) {
  PortraitCell c = PortraitCellCorner(cell);
  nobra::BuildSpriteDef(nobra::SpriteDefTable[def], kSlotFace, {c.x, c.y}, nobra::Vec2{kPortraitWidth, kPortraitHeight},
                        mirrored ? nobra::kMirrorU : 0);
}

}  // namespace

PortraitCell PortraitCellCorner(int32_t cell) {
  // Columns of eight, 128 pixels apart both ways although a cell is 112 wide.
  return {static_cast<float>(cell / kPortraitCellsPerColumn) * kPortraitCellStep,
          static_cast<float>(cell % kPortraitCellsPerColumn) * kPortraitCellStep};
}

void StoryText::LoadStoryScript(std::string_view name) {
  const char* folder = ConfigData.language == 0 ? "data/story/" : "data/story_e/";
  // Names that do not fit are cut; the file then simply is not found.
  std::snprintf(path, sizeof path, "%s%.*s", folder, static_cast<int>(name.size()), name.data());
  bool masked = std::string_view(path).find(".sty") != std::string_view::npos;
  // An oversized file is read only as far as the buffer goes; the one byte
  // more tells it from a file that fills the buffer exactly.
  constexpr size_t kScriptBytes = kStoryScriptUnits * 2;
  static std::array<uint8_t, kScriptBytes + 1> bytes;
  size_t size = 0;
  std::FILE* f = platform::files::openRead(path);
  if (f) {
    size = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  FillStoryScript(script, std::span(bytes).first(std::min(size, kScriptBytes)), masked);
  // A talk on what could not be read ends at once; the line says why.
  if (!f)
    ReportUnusableFile(path, "missing or unreadable");
  else if (size > kScriptBytes)
    ReportUnusableFile(path, "longer than 32768 bytes; its start is read");
  else if (size % 2 != 0)
    ReportUnusableFile(path, "odd length; all but its last byte is read");
  else if (script[1] == 0)
    ReportUnusableFile(path, "empty");
}

void StoryText::BeginTalk(const OBJ_STATUS* talker, int32_t portrait, float line0X, float line0Y, float line1X,
                          float line1Y, uint8_t mode) {
  DefinePortrait(kDefPlayerPortrait, 0, line1X <= line0X);
  DefinePortrait(kDefSpeakerPortrait, portrait, line1X > line0X);
  speaker = ObjRef::Of(talker);
  talkState = kTalkStart;
  balloonAnchor[0][0] = line0X;
  balloonAnchor[0][1] = line0Y;
  balloonAnchor[1][0] = line1X;
  balloonAnchor[1][1] = line1Y;
  talkMode = mode;
}

int32_t StoryText::ReadTalkLine(int32_t restart) {
  if (restart == 0) readPos = 1;
  if (readPos < 0 || readPos >= static_cast<int32_t>(kStoryScriptUnits)) readPos = kStoryScriptUnits;
  char16_t marker = script[static_cast<size_t>(readPos)];
  if (marker == 0) return -1;
  int32_t target = marker == u'1' ? 1 : 0;
  ReadStoryBlock(script, readPos, lines[target]);
  revealFrames = 0;
  return target;
}

void ClearStoryText() { STORY_TEXT = StoryText{}; }

void EndStoryTalk() {
  STORY_TEXT.talkState = kTalkIdle;
  STORY_TEXT.speaker.reset();
  STORY_TEXT.previousTalkState = -1;
}

void ShowBanner(std::string_view text) {
  size_t n = std::min(text.size(), sizeof STORY_TEXT.bannerText - 1);
  std::memcpy(STORY_TEXT.bannerText, text.data(), n);
  STORY_TEXT.bannerText[n] = '\0';
  // The length as drawn: a text with an early NUL is that much shorter.
  STORY_TEXT.bannerTimer = static_cast<int32_t>(std::strlen(STORY_TEXT.bannerText)) + 64;
}

void OpenItemWindow(int32_t index) {
  STORY_TEXT.itemWindowIndex = index;
  STORY_TEXT.itemWindowFrames = 1;
}
