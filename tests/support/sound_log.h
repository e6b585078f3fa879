#pragma once
// Records every sound start request while it lives (whether or not the
// slot holds a sound), by slot.
#include <array>

#include "engine/sound.h"

namespace test {

class SoundLog {
 public:
  SoundLog() {
    counts_.fill(0);
    current_ = this;
    nobra::SoundStartObserver = [](int slot) {
      if (current_ != nullptr && slot >= 0 && slot < 64) ++current_->counts_[slot];
    };
  }
  ~SoundLog() {
    nobra::SoundStartObserver = nullptr;
    current_ = nullptr;
  }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  int starts(int slot) const { return counts_[slot]; }

 private:
  std::array<int, 64> counts_{};
  static inline SoundLog* current_ = nullptr;
};

}  // namespace test
