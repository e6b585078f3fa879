#pragma once
// Watches STORY_TEXT around each game frame: records every talk begun (its
// script and the blocks the talk step read, in order) and, when asked,
// answers interactive talks the way a player does, with one ATTACK press
// for every block shown.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct TalkBlock {
  int32_t line;  // 0 the player's balloon, 1 the speaker's
  std::u16string text;
};

struct ShownTalk {
  std::string script;  // the path as loaded, such as "data/story/b1.sty"
  uint8_t mode;
  std::vector<TalkBlock> blocks;
};

class TalkLog {
 public:
  // Around every game frame, before the keys are read and after the frame.
  void beforeFrame();
  void afterFrame();

  void setAutoClose(bool on) { autoClose_ = on; }
  const std::vector<ShownTalk>& talks() const { return talks_; }

 private:
  std::vector<ShownTalk> talks_;
  bool autoClose_ = false;
  bool attackHeld_ = false;
  int32_t stateBefore_ = 0;
  int32_t previousBefore_ = -1;
  uint8_t modeBefore_ = 0;
};

}  // namespace sim
