#include "tools/sim/talk_log.h"

#include "core/savedata/config_data.h"
#include "core/story/story_text.h"
#include "platform/input.h"

namespace sim {

namespace {

constexpr int kAttackAssign = 4;  // the ATTACK row of the key assignment

bool InteractiveReadState(int32_t state) { return state >= kTalkFirstBlock && state < kTalkClosing; }

bool AutomaticReadState(int32_t state) {
  return state >= 2 && state < kAutoTalkEnd && state % kAutoTalkBlockFrames == 2;
}

}  // namespace

void TalkLog::beforeFrame() {
  const StoryText& st = STORY_TEXT;
  // kTalkStart lasts exactly one frame, so a talk begun between two frames
  // is seen here once.
  if (st.talkState == kTalkStart) talks_.push_back({st.path, st.talkMode, {}});
  stateBefore_ = st.talkState;
  previousBefore_ = st.previousTalkState;
  modeBefore_ = st.talkMode;

  const bool answering = autoClose_ && st.talkMode == kTalkInteractive && InteractiveReadState(st.talkState);
  // Alternate held and released: only a fresh press advances a block.
  const bool hold = answering && !attackHeld_;
  if (hold || attackHeld_) platform::input::setKey(ConfigData.keyAssign[kAttackAssign], hold);
  attackHeld_ = hold;
}

void TalkLog::afterFrame() {
  const StoryText& st = STORY_TEXT;
  // A talk an object began inside the frame has already left kTalkStart:
  // the talk step ran after the world update. One begun over a running talk
  // shows as a state that went back: the talk states only ever count up.
  const bool begunOver = stateBefore_ != kTalkIdle && st.talkState != kTalkIdle && st.talkState < stateBefore_;
  if ((stateBefore_ == kTalkIdle && st.talkState != kTalkIdle) || begunOver)
    talks_.push_back({st.path, st.talkMode, {}});
  if (talks_.empty() || stateBefore_ == kTalkIdle || begunOver) return;
  // Whether the talk step read a block in this frame, by its own rule.
  bool read = false;
  if (modeBefore_ == kTalkInteractive)
    read =
        InteractiveReadState(stateBefore_) && stateBefore_ != previousBefore_ && st.previousTalkState == stateBefore_;
  else
    read = AutomaticReadState(stateBefore_) && (st.talkState != stateBefore_ || st.revealFrames == 0);
  if (!read || st.talkLine < 0 || st.talkLine > 1) return;
  talks_.back().blocks.push_back({st.talkLine, std::u16string(st.lines[st.talkLine].data())});
}

}  // namespace sim
