// Room 711 as the player rides it: six floors rise from the room's bottom as
// soon as it is built, carrying him up through 1000 orbs of LIFE and SEIN
// into the warps to room 712. Every frame of the climb is timed, from the
// entry to the warp. The goal: the frame at 640 x 480 under 16.7 ms.
#include <string>

#include "bench/played_scene.h"
#include "core/world/obj_table.h"
#include "objects/obj_orb.h"
#include "player/my_status.h"

namespace {

// He takes some of the orbs he rises through: most of them must be left.
constexpr int kLeastOrbs = 500;

int CountOrbs() {
  int n = 0;
  for (const OBJ_STATUS* obj : OBJ_TABLE) n += obj != nullptr && obj->alive && dynamic_cast<const OBJ_MAL2*>(obj);
  return n;
}

void RideTheFloors(bench::PlayedGame& game, bench::Stretches& stretches) {
  sim::journey::Play& play = game.Play();
  const float entryY = gamePlayer.y;
  auto climbing = [] { return SaveData.roomId == 711 && ROOM_CHANGE.timer <= 0; };
  game.stretchOf = [&]() -> bench::Stretch* { return climbing() ? stretches[0].get() : nullptr; };
  game.check = [&]() -> std::string {
    if (CountOrbs() < kLeastOrbs) return "only " + std::to_string(CountOrbs()) + " orbs";
    if (!(gamePlayer.y <= entryY)) return "the player fell below the floors";
    return {};
  };
  // He stands on his floor; it carries him into a warp.
  bench::Require(play.until([] { return SaveData.roomId == 712; }, 1200, "the warp to room 712"), play, "the climb");
  game.stretchOf = nullptr;
  if (stretches[0]->Played() < 200)
    bench::Fail("the climb lasted only " + std::to_string(stretches[0]->Played()) + " frames");
}

}  // namespace

int main(int argc, char** argv) {
  bench::PlayedScene scene{"room711_bench", "room 711, six rising floors through 1000 orbs", 711, 1, 123};
  scene.stretches = {"the climb"};
  scene.route = RideTheFloors;
  bench::RunPlayedBench(scene, bench::PlayedOptionsFrom(argc, argv));
  return 0;
}
