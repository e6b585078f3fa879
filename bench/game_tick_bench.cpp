// Ticks of the headless game in room 100 with the player running right and
// no drawing: the player, the world, the chips, the sprite bookkeeping and
// the contact pass. Target: well under 1 ms per tick.
#include <benchmark/benchmark.h>

#include "bench/game_bench_setup.h"
#include "game/app/scenes.h"

namespace {

void BM_HeadlessTickRunning(benchmark::State& state) {
  bench::RunningGame game(platform::Backend::Headless);
  drawThisFrame = 0;
  buttonsHeld = kButtonRight;
  for (auto _ : state) {
    sceneId = RunGameFrame();
    if (sceneId != kSceneGameFrame) state.SkipWithError("left the game frame");
  }
  buttonsHeld = 0;
}
BENCHMARK(BM_HeadlessTickRunning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
