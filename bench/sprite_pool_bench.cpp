// One frame of the sprite pool: UpdateSprites then FillSpriteVertices over a
// full pool (7499 active sprites, a tenth of them children), on one core.
// Target: under 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include "engine/sprite.h"
#include "engine/sprite_draw.h"

using namespace nobra;

namespace {

void FillPool() {
  ResetSpritePool();
  ResetSpriteDefs();
  DefineSprite(1, 3, 32, 32, 0);
  SetSpriteDefPivot(16, 16, 1);
  SpriteDefTable[1].hitRadius = 12;
  DefineSprite(2, 3, 32, 32, 0);
  SpriteDefTable[2].frameTime = 4;
  SpriteDefTable[2].nextDef = 1;
  SpriteDefTable[1].frameTime = 4;
  SpriteDefTable[1].nextDef = 2;
  pixelSpace = 1;
  for (int32_t i = 1; i < kSpriteCount; ++i) {
    CurrentPos = {static_cast<float>(i % 640), static_cast<float>(i % 480), static_cast<float>(i % 7)};
    InitSpriteAt(i, 1 + i % 2, 0x10001, 1);
    Sprite& s = SpritePool[i];
    s.spin = 0.01f * (i % 5);
    s.speed = 0.5f;
    s.vel = {0.1f, -0.1f, 0};
    s.fadeFrames = 1 << 30;
    s.targetColor = {0, 0, 0, 0};
    // Every tenth sprite hangs off the one before it.
    if (i % 10 == 0) {
      s.parent = i - 1;
      s.pos = {8, 0, 0};
    }
  }
}

void BM_UpdateAndFillFullPool(benchmark::State& state) {
  FillPool();
  for (auto _ : state) {
    UpdateSprites();
    FillSpriteVertices(kSpriteCount);
    benchmark::DoNotOptimize(SpriteVertices.data());
  }
}
BENCHMARK(BM_UpdateAndFillFullPool)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
