// The drawing of one in-game frame of room 100 through the real GL device
// (run with SDL_VIDEODRIVER=offscreen for no window), world frozen so that
// only the drawing is measured; each frame is waited for, so the time is the
// frame's, not only the main thread's. The argument is the window mode: 1 is
// a 640 x 480 window, 4 one of 1280 x 960 (target: under 4 ms on a software
// rasteriser with 8 threads).
#include <benchmark/benchmark.h>

#include "bench/game_bench_setup.h"
#include "core/world/session_globals.h"
#include "game/app/game_frame.h"
#include "platform/gfx.h"

namespace {

void BM_DrawGameFrame(benchmark::State& state) {
  bench::RunningGame game(platform::Backend::Real, static_cast<int32_t>(state.range(0)));
  worldFrozen = 1;
  for (auto _ : state) {
    DrawGameFrame();
    platform::gfx::finish();
  }
  worldFrozen = 0;
}
BENCHMARK(BM_DrawGameFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
