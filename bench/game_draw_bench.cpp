// The drawing of one in-game frame of room 100 through the real GL device
// (run with SDL_VIDEODRIVER=offscreen for no window), world frozen so that
// only the drawing is measured; each frame is waited for, so the time is the
// frame's, not only the main thread's.
#include <benchmark/benchmark.h>

#include "bench/game_bench_setup.h"
#include "core/world/session_globals.h"
#include "game/app/game_frame.h"
#include "platform/gfx.h"

namespace {

void BM_DrawGameFrame(benchmark::State& state) {
  bench::RunningGame game(platform::Backend::Real);
  worldFrozen = 1;
  for (auto _ : state) {
    DrawGameFrame();
    platform::gfx::finish();
  }
  worldFrozen = 0;
}
BENCHMARK(BM_DrawGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
