#pragma once
// Records every sound start request while it lives (whether or not the
// slot holds a sound), by slot, and every load and unload request in order
// (starts are only counted, so that steady frames record without allocating).
// Logs nest: every living log records, and they are meant to end in the
// reverse order of their start.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sound.h"

namespace test {

struct SoundEvent {
  enum Kind { Load, Unload };
  Kind kind;
  std::string path;  // loads only
  double loopStart = 0;

  bool operator==(const SoundEvent&) const = default;
};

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
    nobra::SoundLoadObserver = [](int slot, std::string_view path, double loopStart) {
      if (slot < 0 || slot >= 64) return;
      for (SoundLog* log = current_; log != nullptr; log = log->outer_)
        log->events_[slot].push_back({SoundEvent::Load, std::string(path), loopStart});
    };
    nobra::SoundUnloadObserver = [](int slot) {
      if (slot < 0 || slot >= 64) return;
      for (SoundLog* log = current_; log != nullptr; log = log->outer_)
        log->events_[slot].push_back({SoundEvent::Unload, {}, 0});
    };
  }
  ~SoundLog() {
    current_ = outer_;
    if (current_ == nullptr) {
      nobra::SoundStartObserver = nullptr;
      nobra::SoundLoadObserver = nullptr;
      nobra::SoundUnloadObserver = nullptr;
    }
  }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  int starts(int slot) const { return counts_[slot]; }
  // Loads and unloads of the slot, in order.
  const std::vector<SoundEvent>& events(int slot) const { return events_[slot]; }
  void clear() {
    counts_.fill(0);
    for (auto& e : events_) e.clear();
  }

 private:
  std::array<int, 64> counts_{};
  std::array<std::vector<SoundEvent>, 64> events_{};
  SoundLog* outer_ = nullptr;
  static inline SoundLog* current_ = nullptr;
};

}  // namespace test
