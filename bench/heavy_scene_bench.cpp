// A crowded room: room 100 with about 2,000 eyes walking, 4,500 long-lived
// effects and some 6,500 sprites in all, the world running. Goals: the tick
// under 1 ms; the frame at 1280 x 960 under 4 ms and under 100 GL draws.
#include <cmath>

#include "bench/scene_bench.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "enemies/eye.h"
#include "engine/sprite.h"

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

std::string NotCrowded() {
  int eyes = 0, sprites = 0;
  for (const OBJ_STATUS* obj : OBJ_TABLE) eyes += obj != nullptr && obj->alive && dynamic_cast<const ENE_EYE*>(obj);
  for (const nobra::Sprite& s : nobra::SpritePool) sprites += s.active != 0;
  if (eyes < 1900) return "only " + std::to_string(eyes) + " eyes";
  if (sprites < 6000) return "only " + std::to_string(sprites) + " sprites";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  bench::Scene scene{"heavy_scene_bench", "room 100 with 1990 eyes, 4500 effects, 6500 sprites"};
  scene.setUp = FillTheRoom;
  scene.check = NotCrowded;
  bench::RunSceneBench(scene, bench::HalvesFrom(argc, argv));
  return 0;
}
