/*
 * Draws the lines of the current talk and advances it by one frame. RunTalkStep picks the runner
 * by talkMode, and both use STORY_TEXT.talkState as their clock: the state selects the script
 * block, ReadTalkLine returns the line that spoke or -1 at the end, and the state advances only
 * after drawing.
 */
#include "game/overlay/talk_step.h"

#include "core/input/buttons.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "game/overlay/talk_balloon.h"
#include "player/my_status.h"

namespace {

int32_t SpriteOf(const OBJ_STATUS* obj) { return obj ? static_cast<int32_t>(obj->mainSprite) : 0; }

bool LineEmpty(int32_t line) { return STORY_TEXT.lines[line][0] == 0; }

// The line that spoke last is revealed; the other stays shown in full.
void DrawBothLines(const MY_STATUS& player, int32_t spoke) {
  const int32_t playerSprite = SpriteOf(&player);
  const int32_t speakerSprite = SpriteOf(STORY_TEXT.speaker.get());
  // The line that spoke is drawn last, so it covers the other where they overlap.
  if (spoke == 1) {
    if (!LineEmpty(0)) DrawTalkBalloon(playerSprite, 0, true);
    if (!LineEmpty(1)) DrawTalkBalloon(speakerSprite, 1, false);
  } else {
    if (!LineEmpty(1)) DrawTalkBalloon(speakerSprite, 1, true);
    if (!LineEmpty(0)) DrawTalkBalloon(playerSprite, 0, false);
  }
}

void EmptyLines() {
  STORY_TEXT.lines[0][0] = 0;
  STORY_TEXT.lines[1][0] = 0;
}

void RunInteractive(const MY_STATUS& player, bool paused) {
  StoryText& st = STORY_TEXT;
  if (st.talkState >= kTalkFirstBlock && st.talkState < kTalkClosing) {
    // A block is read once, when its state differs from the one stored in the previous frame.
    if (st.talkState != st.previousTalkState) st.talkLine = st.ReadTalkLine(st.talkState - kTalkFirstBlock);
    if (st.talkLine == -1)
      st.talkState = kTalkClosing;
    else
      DrawBothLines(player, st.talkLine);
  }
  if (st.talkState == kTalkStart) {
    worldFrozen = 1;
    EmptyLines();
  }
  // Stored before the advance below; stored after it, the next block would look already read.
  st.previousTalkState = st.talkState;
  if (!paused) {
    st.revealFrames += 1;
    // States outside the blocks pass by themselves, one a frame.
    if (st.talkState < kTalkFirstBlock || st.talkState >= kTalkClosing || (buttonsPressed & kButtonAttack) ||
        (buttonsHeld & kButtonItem))
      st.talkState += 1;
  }
  if (st.talkState == kTalkClosed) {
    worldFrozen = 0;
    st.talkState = kTalkIdle;
    st.previousTalkState = -1;
  }
}

void RunAutomatic(const MY_STATUS& player, bool paused) {
  StoryText& st = STORY_TEXT;
  if (st.talkState >= 2 && st.talkState < kAutoTalkEnd) {
    // With blocks of 240 frames, states 2 and 242 read blocks 0 and 1.
    if (st.talkState % kAutoTalkBlockFrames == 2) st.talkLine = st.ReadTalkLine(st.talkState / kAutoTalkBlockFrames);
    if (st.talkLine == -1)
      st.talkState = kAutoTalkEnd;
    else
      DrawBothLines(player, st.talkLine);
  }
  if (st.talkState == kTalkStart) EmptyLines();
  if (!paused) {
    st.talkState += 1;
    st.revealFrames += 1;
  }
  // Outside the pause test, so a script that has ended goes idle even while paused.
  if (st.talkState >= kAutoTalkEnd) st.talkState = kTalkIdle;
}

}  // namespace

void RunTalkStep(const MY_STATUS& player, bool paused) {
  if (STORY_TEXT.talkState == kTalkIdle) return;
  if (STORY_TEXT.talkMode == kTalkInteractive)
    RunInteractive(player, paused);
  else
    RunAutomatic(player, paused);
}
