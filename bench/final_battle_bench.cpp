// The final boss's heaviest stretches on the battle map of room 712: phase 5
// while the 950 wedges of the shattered background fall into the black hole,
// phase 6 with the six segments standing and the black-hole shots rising,
// and phase 7 with its 1000 sparkles. Goals for each: the tick under 1 ms;
// the frame at 1280 x 960 under 4 ms and under 100 GL draws.
#include "bench/scene_bench.h"
#include "bosses/morve/morve.h"
#include "core/map/map_data.h"
#include "core/world/obj_table.h"

namespace {

// Where a stretch starts: the phase and its counter, and the frames run
// from there before the timing (so the pieces fall, the segments stand).
// The collapse draws the player to the boss and holds him there, and the
// ending takes his controls: in those stretches he may stand still.
struct Stretch {
  const char* title;
  uint8_t phase;
  int32_t counter;
  int32_t leadIn;
  bool playerHeld = false;
};
constexpr Stretch kFalling{"phase 5, the 950 wedges falling", 5, 1090, 420, true};  // timed from counter 1510
// From phase 5 at 1975: the segments made, then sinking.
constexpr Stretch kSegments{"phase 6, the segments and the black-hole shots", 5, 1975, 400};
constexpr Stretch kSparkles{"phase 7, the 1000 sparkles", 7, 0, 210, true};  // every sparkle out

ObjRef boss;

// The boss made on the battle map in place of the room's own battle, set at
// the stretch and run through its lead-in with the player kept alive and
// any talk read on.
void EnterStretch(const Stretch& at) {
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (obj) obj->alive = 0;
  gameMap.LoadRoom(713);
  gamePlayer.x = 1000;
  gamePlayer.y = 1646;
  SaveData.byte(kSaveByteFinalFightStage) = 3;
  auto* made = SpawnObject<BOSS_MORVE>();
  if (!made) bench::Fail("no room for the boss");
  made->fightPhase = at.phase;
  made->counter = at.counter;
  boss = ObjRef::Of(made);
  bench::Runner reader(false, true);
  for (int i = 0; i < at.leadIn; ++i) {
    reader.Step();
    if (RunGameFrame() != kSceneGameFrame) bench::Fail("the lead-in left the game frame");
  }
}

std::string NotIn(uint8_t phase) {
  const BOSS_MORVE* b = boss.getAs<BOSS_MORVE>();
  if (!b) return "no boss";
  if (b->phase() != phase) return "the boss is in phase " + std::to_string(b->phase());
  return {};
}

bench::Scene SceneOf(const Stretch& at, uint8_t phase) {
  bench::Scene scene{"final_battle_bench", at.title, 712, 20, 121};
  scene.setUp = [at] { EnterStretch(at); };
  scene.check = [phase] { return NotIn(phase); };
  scene.readTalks = true;
  if (at.playerHeld) scene.minMovePerFrame = 0;
  // The stretches last a few hundred frames: 200 timed frames an entry.
  scene.settleFrames = 0;
  scene.framesPerEntry = 200;
  return scene;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Halves halves = bench::HalvesFrom(argc, argv);
  bench::RunSceneBench(SceneOf(kFalling, 5), halves);
  bench::RunSceneBench(SceneOf(kSegments, 6), halves);
  bench::RunSceneBench(SceneOf(kSparkles, 7), halves);
  return 0;
}
