// The final boss's heaviest stretches on the battle map of room 712: phase 5
// while the 950 wedges of the shattered background fall into the black hole,
// phase 6 with the six segments standing and the black-hole shots rising,
// and phase 7 with its 1000 sparkles. For each, the headless tick with the
// world running (target: under 1 ms) and the drawing of one frame through GL
// in a 1280 x 960 window, waited for (target: under 4 ms on a software
// rasteriser with 8 threads). Each fails rather than print a figure when the
// fight is not where it names.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_bench_setup.h"
#include "bosses/morve/morve.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/game_frame.h"
#include "game/app/scenes.h"
#include "platform/gfx.h"
#include "player/my_status.h"

namespace {

// Where a stretch starts: the phase and its counter, and the frames run
// from there before the timing (so the pieces fall, the segments stand).
struct Stretch {
  uint8_t phase;
  int32_t counter;
  int32_t leadIn;
};
constexpr Stretch kFalling{5, 1090, 420};  // timed from counter 1510
constexpr Stretch kSegments{6, 0, 400};    // from phase 5 at 1975: segments made, sinking
constexpr Stretch kSparkles{7, 0, 210};    // every sparkle out

int Sprites(const BOSS_MORVE& boss) {
  int n = 0;
  for (uint32_t s : boss.pieceSprite) n += s != 0;
  return n;
}

// One game frame with the player kept alive and any talk read at once.
bool Frame() {
  StoryText& st = STORY_TEXT;
  if (st.talkMode == kTalkInteractive && st.talkState >= kTalkFirstBlock && st.talkState < kTalkClosing)
    st.talkState = kTalkClosing;
  gamePlayer.life = gamePlayer.lifeMax;
  return RunGameFrame() == kSceneGameFrame;
}

// The boss made on the battle map in place of the room's own battle, set at
// the stretch and run through its lead-in; null (with the reason) when the
// fight is not there.
BOSS_MORVE* EnterStretch(const Stretch& at, std::string& why) {
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj) obj->alive = 0;
  gameMap.LoadRoom(713);
  gamePlayer.x = 1000;
  gamePlayer.y = 1646;
  SaveData.byte(kSaveByteFinalFightStage) = 3;
  auto* boss = SpawnObject<BOSS_MORVE>();
  if (!boss) {
    why = "no boss";
    return nullptr;
  }
  boss->fightPhase = at.phase;
  boss->counter = at.counter;
  if (at.phase == 6) {
    boss->fightPhase = 5;
    boss->counter = 1975;
  }
  for (int i = 0; i < at.leadIn; ++i)
    if (!Frame()) {
      why = "left the game frame";
      return nullptr;
    }
  if (boss->phase() != at.phase) why = "in phase " + std::to_string(boss->phase());
  if (worldFrozen) why = "the world is frozen";
  return why.empty() ? boss : nullptr;
}

// The stretch entered, or the benchmark skipped with the reason.
BOSS_MORVE* EnterOrSkip(benchmark::State& state, const Stretch& at) {
  drawThisFrame = 0;
  std::string why;
  BOSS_MORVE* boss = EnterStretch(at, why);
  if (!boss) state.SkipWithError(why.c_str());
  return boss;
}

void Tick(benchmark::State& state, const Stretch& at) {
  bench::RunningGame game(platform::Backend::Headless, 1, 712, 20, 121);
  BOSS_MORVE* boss = EnterOrSkip(state, at);
  if (!boss) return;
  const int sprites = Sprites(*boss);
  for (auto _ : state)
    if (!Frame()) state.SkipWithError("left the game frame");
  if (worldFrozen) state.SkipWithError("the world froze");
  state.counters["pieces"] = sprites;
  state.counters["objects"] = [] {
    int n = 0;
    for (const OBJ_STATUS* obj : OBJ_TABLE) n += obj != nullptr;
    return n;
  }();
}

void Draw(benchmark::State& state, const Stretch& at) {
  bench::RunningGame game(platform::Backend::Real, 4, 712, 20, 121);
  BOSS_MORVE* boss = EnterOrSkip(state, at);
  if (!boss) return;
  state.counters["pieces"] = Sprites(*boss);
  worldFrozen = 1;
  for (auto _ : state) {
    DrawGameFrame();
    platform::gfx::finish();
  }
  worldFrozen = 0;
}

void BM_FallingPiecesTick(benchmark::State& state) { Tick(state, kFalling); }
void BM_SegmentsTick(benchmark::State& state) { Tick(state, kSegments); }
void BM_SparklesTick(benchmark::State& state) { Tick(state, kSparkles); }
void BM_FallingPiecesFrame(benchmark::State& state) { Draw(state, kFalling); }
void BM_SparklesFrame(benchmark::State& state) { Draw(state, kSparkles); }
// The stretches last a few hundred frames: each repetition times 200 ticks
// of a fresh entry.
BENCHMARK(BM_FallingPiecesTick)->Iterations(200)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SegmentsTick)->Iterations(200)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SparklesTick)->Iterations(200)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FallingPiecesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SparklesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
