// Room 317, the most crowded room of its stage: 450 objects, a lattice of
// 413 fire walls with 35 hidden markers among them. Goals: the tick under 1 ms; the frame at
// 1280 x 960 under 4 ms and under 100 GL draws.
#include "bench/scene_bench.h"
#include "core/world/obj_table.h"
#include "objects/obj_firewall.h"

namespace {

std::string NotRoom317() {
  int walls = 0;
  for (const OBJ_STATUS* obj : OBJ_TABLE)
    walls += obj != nullptr && obj->alive && dynamic_cast<const OBJ_FIREWALL*>(obj);
  if (walls < 400) return "only " + std::to_string(walls) + " fire walls";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  bench::Scene scene{"room317_bench", "room 317, 413 fire walls and 35 hidden markers", 317, 38, 36};
  scene.check = NotRoom317;
  bench::RunSceneBench(scene, bench::HalvesFrom(argc, argv));
  return 0;
}
