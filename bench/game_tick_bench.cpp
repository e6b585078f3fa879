// Ticks of the headless game in room 100 with the player running and
// no drawing: the player, the world, the chips, the sprite bookkeeping, the
// overlay's timers and the contact pass. Fails, printing no figure, unless
// every tick ran the world and the player kept running. No floor:
// the figure stands alone. Goal: under 0.03 ms per tick.
#include "bench/game_bench_setup.h"

namespace {

constexpr int kWarmup = 200;
constexpr int kSamples = 300;
constexpr int kTicksPerSample = 20;

}  // namespace

int main() {
  bench::RunningGame game(platform::Backend::Headless);
  drawThisFrame = 0;
  bench::Runner runner;
  bench::WorldWatch warmup;
  for (int i = 0; i < kWarmup; ++i) {
    runner.Step();
    warmup.Frame();
  }
  warmup.Check();
  bench::WorldWatch watch;
  bench::Series ticks("room 100 tick, player running", kTicksPerSample);
  for (int s = 0; s < kSamples; ++s)
    ticks.Add(bench::Time([&] {
      for (int i = 0; i < kTicksPerSample; ++i) {
        runner.Step();
        watch.Frame();
      }
    }));
  // He runs 5 pixels a frame where nothing stops him.
  watch.Check(2.0f * kSamples * kTicksPerSample);

  bench::PrintHeader("game_tick_bench: headless game frames of room 100, no drawing, the world running");
  bench::PrintFigure(ticks, "< 0.03 ms");
  return 0;
}
