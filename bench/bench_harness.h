#pragma once
// What the benchmarks share: clocks, samples and their medians, the way a
// figure is printed beside its floor, and the refusal to print a figure for
// something that did not run.
//
// Two clocks are read for every sample: the wall clock and the CPU time of
// the calling (main) thread. On a loaded machine the wall figures stretch
// with the load; the main thread's CPU much less. Neither counts other
// threads (a software rasteriser's workers): only the wall clock sees them.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

inline double ClockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
inline double WallMs() { return ClockMs(CLOCK_MONOTONIC); }
inline double ThreadCpuMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }

// Prints why there is no figure and ends the program with a failure.
[[noreturn]] inline void Fail(const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "FAILED, no figure: %s\n", why.c_str());
  std::exit(1);
}

struct Sample {
  double wallMs = 0, cpuMs = 0;
};

// Runs fn once and says how long it took, both ways.
template <typename Fn>
Sample Time(Fn&& fn) {
  const double wall = WallMs(), cpu = ThreadCpuMs();
  fn();
  return {WallMs() - wall, ThreadCpuMs() - cpu};
}

// The samples of one thing measured, each for `per` units of work (ticks,
// frames), so that the figures read per unit.
class Series {
 public:
  explicit Series(std::string name, int per = 1) : name_(std::move(name)), per_(per) {}
  void Add(const Sample& s) { samples_.push_back({s.wallMs / per_, s.cpuMs / per_}); }
  const std::string& Name() const { return name_; }
  size_t Count() const { return samples_.size(); }
  double MedianWall() const { return Median(&Sample::wallMs); }
  double MedianCpu() const { return Median(&Sample::cpuMs); }

 private:
  double Median(double Sample::*field) const {
    if (samples_.empty()) return 0;
    std::vector<double> v;
    for (const Sample& s : samples_) v.push_back(s.*field);
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  std::string name_;
  int per_;
  std::vector<Sample> samples_;
};

// The load average over the last minute, for the record of a run.
inline double LoadAverage() {
  double load[1] = {-1};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

inline void PrintHeader(const char* what) {
  std::printf("%s\n", what);
  std::printf("  load average %.1f; CPU is the main thread's alone, medians throughout\n", LoadAverage());
}

// One figure: "<name>  <wall> ms wall  <cpu> ms CPU  (goal ...)".
inline void PrintFigure(const Series& s, const char* goal = nullptr) {
  std::printf("  %-38s %8.4f ms wall  %8.4f ms CPU", s.Name().c_str(), s.MedianWall(), s.MedianCpu());
  if (goal != nullptr) std::printf("   goal %s", goal);
  std::printf("\n");
}

// A figure beside its floor, taken in turn in the same run.
inline void PrintAgainstFloor(const Series& s, const Series& floor) {
  std::printf("  %-38s %8.4f ms wall  %8.4f ms CPU\n", floor.Name().c_str(), floor.MedianWall(), floor.MedianCpu());
  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("  %-38s %8.2f x wall    %8.2f x CPU\n", "ratio to the floor", ratio(s.MedianWall(), floor.MedianWall()),
              ratio(s.MedianCpu(), floor.MedianCpu()));
}

}  // namespace bench
