// How a journey wins each fight: where the player stands to wake it, when
// the fight is under way, which part's life is forced low (the one liberty
// a journey takes), where his own blows reach it, and what says it is won.
#include <cmath>
#include <vector>

#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "player/my_status.h"
#include "tools/sim/journey_play.h"

namespace sim::journey {

namespace {

struct FightRule {
  const char* className;
  // Where the player is put down to wake it (tiles of its room).
  float wakeTileX, wakeTileY;
  // The byte of the game record its defeat sets.
  int defeatByte;
};

constexpr FightRule kFights[] = {
    {"", 0, 0, -1},
};

const FightRule* FindFight(std::string_view name) {
  for (const FightRule& f : kFights)
    if (name == f.className) return &f;
  return nullptr;
}

}  // namespace

bool WinFight(Play& play, std::string_view className) {
  std::vector<OBJ_STATUS*> found;
  ForEachObjectNamed(className, [&](OBJ_STATUS& obj) { found.push_back(&obj); });
  if (found.empty()) return play.fail("no " + std::string(className) + " here");
  const FightRule* rule = FindFight(className);
  if (rule == nullptr) return play.fail("the journey knows no way to win against " + std::string(className));
  return play.fail("not yet");
}

}  // namespace sim::journey
