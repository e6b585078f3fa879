// Room 711, the heaviest room of the final area: six rising floors carrying
// the player up through 1000 orbs. Goals: the tick under 1 ms; the frame at
// 1280 x 960 under 4 ms and under 100 GL draws.
#include "bench/scene_bench.h"
#include "core/world/obj_table.h"
#include "objects/obj_orb.h"
#include "player/my_status.h"

namespace {

int CountOrbs() {
  int n = 0;
  for (const OBJ_STATUS* obj : OBJ_TABLE) n += obj != nullptr && obj->alive && dynamic_cast<const OBJ_MAL2*>(obj);
  return n;
}

float entryY = 0;

// He takes the orbs he rises through: most of them must be left, and he
// must be on the floors, never below where he came in.
std::string NotRoom711() {
  if (CountOrbs() < 500) return "only " + std::to_string(CountOrbs()) + " orbs";
  if (!(gamePlayer.y <= entryY)) return "the player fell below the floors";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  bench::Scene scene{"room711_bench", "room 711, six rising floors through 1000 orbs", 711, 1, 123};
  // The floors reach the warps to room 712 some 280 frames after the entry
  // (60 of them played by the entry itself): 200 timed frames an entry.
  scene.setUp = [] { entryY = gamePlayer.y; };
  scene.playerRuns = false;
  scene.settleFrames = 0;
  scene.framesPerEntry = 200;
  scene.check = NotRoom711;
  bench::RunSceneBench(scene, bench::HalvesFrom(argc, argv));
  return 0;
}
