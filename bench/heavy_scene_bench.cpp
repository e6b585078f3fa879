// A crowded room: room 100 with about 2,000 eyes walking and firing, 4,500
// long-lived effects and some 6,500 sprites in all. Times a headless tick
// (the whole game frame with headless drawing) and the drawing of one frame
// through the real GL device (SDL_VIDEODRIVER=offscreen for no window).
// Targets: the tick under 1 ms; the frame in under 100 GL draws and 2 ms of
// main-thread time.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game_bench_setup.h"
#include "core/map/map_data.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "enemies/eye.h"
#include "engine/sprite.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "platform/gfx.h"
#include "player/my_status.h"

namespace {

constexpr int kEyes = 1990;
constexpr int kEffects = 4500;

void FillTheRoom() {
  // Eyes on every floor tile of the rows above the start floor, round the
  // whole ring; a full table simply stops them.
  for (int i = 0; i < kEyes; ++i) {
    const float column = static_cast<float>(i % gameMap.columns);
    const float row = static_cast<float>(4 + (i / gameMap.columns) % 28);
    SpawnObject<ENE_EYE>(column, row, i % 2);
  }
  for (int i = 0; i < kEffects; ++i) {
    const float angle = 0.0014f * static_cast<float>(i);
    SpawnEffectSprite(1000000, 302, 1, {320 + 200 * std::sin(angle), 240 + 180 * std::cos(angle), 0.3f});
  }
}

int ActiveSprites() {
  int n = 0;
  for (const nobra::Sprite& s : nobra::SpritePool) n += s.active != 0;
  return n;
}

void KeepThePlayerAlive() { gamePlayer.life = gamePlayer.lifeMax = 100000; }

void BM_HeavyTick(benchmark::State& state) {
  bench::RunningGame game(platform::Backend::Headless);
  FillTheRoom();
  drawThisFrame = 1;  // the headless device still sees every draw call
  for (auto _ : state) {
    KeepThePlayerAlive();
    sceneId = RunGameFrame();
    if (sceneId != kSceneGameFrame) state.SkipWithError("left the game frame");
  }
  state.counters["sprites"] = ActiveSprites();
}
BENCHMARK(BM_HeavyTick)->Unit(benchmark::kMicrosecond);

void BM_HeavyFrameDrawing(benchmark::State& state) {
  bench::RunningGame game(platform::Backend::Real);
  FillTheRoom();
  KeepThePlayerAlive();
  RunGameFrame();
  worldFrozen = 1;
  for (auto _ : state) {
    DrawGameFrame();
    platform::gfx::finish();
  }
  worldFrozen = 0;
  state.counters["sprites"] = ActiveSprites();
  state.counters["GL draws"] = platform::gfx::lastFrameDraws();
}
BENCHMARK(BM_HeavyFrameDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
