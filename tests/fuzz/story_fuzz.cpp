// A story script as a talk shows it: loaded into the script buffer (masked or
// plain by the first byte of the input, the rest is the file), started as an
// interactive or automatic talk and stepped with its balloons drawn on the
// headless device: the first blocks revealed letter by letter, the rest
// skipped through.
#include <cstdint>
#include <span>

#include "core/input/buttons.h"
#include "core/story/story_script.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "engine/graphics.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "game/overlay/talk_step.h"
#include "platform/window.h"
#include "player/my_status.h"
#include "tests/fuzz/fuzz_platform.h"

namespace {

constexpr int kSteps = 200;
constexpr int kRevealedBlocks = 3;
constexpr int kFramesPerBlock = 16;

bool OpenDevice() {
  fuzz::UseHeadlessBackends();
  if (!platform::window::create("Morvetalna", 640, 480, false)) return false;
  nobra::InitGraphicsDefaults();
  if (!nobra::OpenGraphics() || nobra::CreateGraphicsDevice(0, 0x40, 640, 480) != 0) return false;
  nobra::CreateFonts(1);
  nobra::ResetSpritePool();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool ready = OpenDevice();
  if (!ready) return 0;
  ClearStoryText();
  StoryText& st = STORY_TEXT;
  FillStoryScript(st.script, std::span(data + 1, size - 1), (data[0] & 1) != 0);
  const uint8_t mode = (data[0] & 2) != 0 ? kTalkAutomatic : kTalkInteractive;
  st.BeginTalk(nullptr, data[0] >> 2, 100, 300, 500, 150, mode);
  for (int step = 0; step < kSteps && st.talkState != kTalkIdle; ++step) {
    const int block = (step - kTalkFirstBlock) / kFramesPerBlock;
    const bool revealing = step >= kTalkFirstBlock && block < kRevealedBlocks;
    buttonsPressed = revealing && (step - kTalkFirstBlock) % kFramesPerBlock == kFramesPerBlock - 1 ? kButtonAttack : 0;
    buttonsHeld = revealing ? buttonsPressed : kButtonItem;
    RunTalkStep(gamePlayer, false);
  }
  buttonsHeld = buttonsPressed = 0;
  worldFrozen = 0;
  return 0;
}
