#pragma once
// Records every sound start request while it lives (whether or not the
// slot holds a sound), by slot. Logs nest: every living log records, and
// they are meant to end in the reverse order of their start.
#include <array>

#include "engine/sound.h"

namespace test {

class SoundLog {
 public:
  SoundLog() {
    counts_.fill(0);
    outer_ = current_;
    current_ = this;
    nobra::SoundStartObserver = [](int slot) {
      if (slot < 0 || slot >= 64) return;
      for (SoundLog* log = current_; log != nullptr; log = log->outer_) ++log->counts_[slot];
    };
  }
  ~SoundLog() {
    current_ = outer_;
    if (current_ == nullptr) nobra::SoundStartObserver = nullptr;
  }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  int starts(int slot) const { return counts_[slot]; }

 private:
  std::array<int, 64> counts_{};
  SoundLog* outer_ = nullptr;
  static inline SoundLog* current_ = nullptr;
};

}  // namespace test
