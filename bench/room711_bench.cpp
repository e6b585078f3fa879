// Room 711, the heaviest room of the final area: six rising floors carrying
// the player up through 1000 orbs. The headless tick with the world running
// (target: under 1 ms) and the drawing of one frame through GL in a
// 1280 x 960 window, waited for (target: under 4 ms on a software
// rasteriser with 8 threads). Each fails rather than print a figure when
// the room it times is not the one it names.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_bench_setup.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "objects/obj_orb.h"
#include "platform/gfx.h"
#include "player/my_status.h"

namespace {

int CountOrbs() {
  int n = 0;
  for (const OBJ_STATUS* obj : OBJ_TABLE) n += obj != nullptr && obj->alive && dynamic_cast<const OBJ_MAL2*>(obj);
  return n;
}

// Empty when the game stands in room 711 with most of its orbs (he takes
// those he rises through), the world running;
// otherwise why not.
std::string NotRoom711() {
  if (SaveData.roomId != 711) return "in room " + std::to_string(SaveData.roomId);
  if (worldFrozen) return "the world is frozen";
  if (CountOrbs() < 500) return "only " + std::to_string(CountOrbs()) + " orbs";
  return {};
}

void BM_Room711Tick(benchmark::State& state) {
  bench::RunningGame game(platform::Backend::Headless, 1, 711, 1, 123);
  drawThisFrame = 0;
  const float startY = gamePlayer.y;
  for (auto _ : state) {
    if (RunGameFrame() != kSceneGameFrame) state.SkipWithError("left the game frame");
  }
  if (const std::string why = NotRoom711(); !why.empty()) state.SkipWithError(why.c_str());
  if (!(gamePlayer.y < startY)) state.SkipWithError("the floors did not carry the player up");
  state.counters["orbs"] = CountOrbs();
}
// The floors reach the warps to room 712 some 280 frames after the entry:
// each repetition times 200 ticks of a fresh entry.
BENCHMARK(BM_Room711Tick)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_Room711Frame(benchmark::State& state) {
  bench::RunningGame game(platform::Backend::Real, 4, 711, 1, 123);
  if (const std::string why = NotRoom711(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  worldFrozen = 1;
  for (auto _ : state) {
    DrawGameFrame();
    platform::gfx::finish();
  }
  worldFrozen = 0;
  state.counters["orbs"] = CountOrbs();
}
BENCHMARK(BM_Room711Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
