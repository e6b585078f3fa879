// The final battle as played: from room 711, where the player rides a
// rising floor into a warp, through room 712's arrival with its director,
// the tree boss beaten by his blows, the ring widened by 600 pixels, the
// final boss's bars worn down by his blows (and its fighters' shots), to its
// last three phases, each timed frame by frame for its whole length: phase
// 5, the scripted collapse (the background shattering and falling into the
// black hole); phase 6, the black-hole fight, the segments broken by his
// blows as they open and the black hole struck; phase 7, the ending with its
// sparkles. The goal: the frame at 640 x 480 under 16.7 ms (60 a second).
#include <string>

#include "bench/played_scene.h"
#include "bosses/morve/morve.h"
#include "bosses/morve/morve_segment.h"
#include "bosses/nem/nem.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/world/obj_table.h"
#include "player/my_status.h"

namespace {

using sim::journey::ForEachObjectNamed;
using sim::journey::kStrikeFrames;
using sim::journey::Play;
using sim::journey::StrikeFromBeside;
using sim::journey::WaitAwayFrom;

constexpr int32_t kWidening = 600;
// The ending asks for the endings at this count of phase 7.
constexpr int32_t kEndingRequested = 780;
// Where a slash at the black hole reaches it: far in toward the ring's
// centre, well inside the arena.
constexpr float kBlackHoleReach = 200;
// The fewest sprites the played phases reach at their heaviest; fewer
// means the route left something out of the scene.
constexpr int kLeastMostSprites[] = {1500, 1600, 1200};

uint8_t Stage() { return SaveData.byte(kSaveByteFinalFightStage); }

OBJ_STATUS* Find(const char* className) {
  OBJ_STATUS* found = nullptr;
  ForEachObjectNamed(className, [&](OBJ_STATUS& o) {
    if (found == nullptr) found = &o;
  });
  return found;
}

struct Battle {
  ObjRef boss;
  int32_t widened = 0;  // the ring's circumference once the world has widened

  BOSS_MORVE* Boss() const { return boss.getAs<BOSS_MORVE>(); }
  int Phase() const { return Boss() != nullptr ? Boss()->phase() : -1; }
};

int StandingSegments(const BOSS_MORVE& b) {
  int n = 0;
  for (const ObjRef& r : b.segments) n += r.get() != nullptr && r.get()->state != BOSS_MORVE_SEGMENT::kBroken;
  return n;
}

// What must hold in a measured frame: the director still runs the room, the
// ring is the widened one (or shrunk from it as the segments fall).
std::string NotThePlayedScene(const Battle& battle) {
  if (SaveData.roomId != 712) return "the game is in room " + std::to_string(SaveData.roomId);
  if (Find("CTLSTAGE_712") == nullptr) return "room 712's director is gone";
  const BOSS_MORVE* b = battle.Boss();
  if (b == nullptr) return "no final boss";
  const int32_t c = gameMap.circumference;
  if (b->phase() < 6 && c != battle.widened)
    return "the ring is " + std::to_string(c) + " pixels round, not the widened " + std::to_string(battle.widened);
  if (b->phase() >= 6 && (c > battle.widened || c < 600)) return "the ring is " + std::to_string(c) + " pixels round";
  return {};
}

// His blow at what stands at (x, y). What he strikes throws him when he
// touches it, and the battle's pull can hold a thrown player in the air for
// good: he is put down beside it again as he was before the throw, as he
// is put there for every blow (his LIFE is kept full in any case).
bool Strike(Play& play, float x, float y, int& tries) {
  gamePlayer.moveFlags &= ~(kMoveHurt | kMoveHurtLanded);
  return StrikeFromBeside(play, x, y, tries++);
}

void PlayTheBattle(bench::PlayedGame& game, bench::Stretches& stretches) {
  Play& play = game.Play();
  Battle battle;
  game.stretchOf = [&]() -> bench::Stretch* {
    const int phase = battle.Phase();
    return phase >= 5 && phase <= 7 ? stretches[static_cast<size_t>(phase - 5)].get() : nullptr;
  };
  game.check = [&] { return NotThePlayedScene(battle); };

  // Room 711: he stands on a rising floor, which carries him into a warp.
  bench::Require(play.until([] { return SaveData.roomId == 712 && ROOM_CHANGE.timer <= 0; }, 1200, "room 712"), play,
                 "the climb through room 711");
  // The director stops the floors, lifts him to the battle map and brings
  // the tree boss; its talk is read.
  bench::Require(play.until([] { return Stage() >= 2; }, 3000, "the tree boss's fight"), play, "room 712's arrival");
  const int32_t before = gameMap.circumference;
  BOSS_NEM* tree = static_cast<BOSS_NEM*>(Find("BOSS_NEM"));
  if (tree == nullptr) bench::Fail("no tree boss came");
  const ObjRef treeRef = ObjRef::Of(tree);
  bench::Require(play.until(
                     [&] {
                       const BOSS_NEM* t = treeRef.getAs<BOSS_NEM>();
                       return t == nullptr || t->fightPhase == kNemFighting;
                     },
                     1200, "the tree boss's fight"),
                 play, "the tree boss");
  int tries = 0;
  while (Stage() < 3) {
    if (tries > 2000) bench::Fail("the tree boss does not fall to his blows");
    const BOSS_NEM* t = treeRef.getAs<BOSS_NEM>();
    const bool open = t != nullptr && t->fightPhase == kNemFighting && t->hitCooldown == 0;
    bench::Require(open ? Strike(play, t->x, t->y, tries) : play.frames(kStrikeFrames), play, "the tree boss's fight");
    if (!open) ++tries;
  }

  // The world widens around a talk; then the final boss comes.
  bench::Require(play.until([] { return Find("BOSS_MORVE") != nullptr; }, 3000, "the final boss"), play,
                 "the widening");
  battle.boss = ObjRef::Of(Find("BOSS_MORVE"));
  battle.widened = gameMap.circumference;
  if (battle.widened != before + kWidening)
    bench::Fail("the ring widened from " + std::to_string(before) + " to " + std::to_string(battle.widened));

  // Its bars fall to his blows, struck whenever it takes one (a blow while it
  // guards would heal it), and to its fighters' shots.
  for (const int from = game.FramesRun(); battle.Phase() >= 0 && battle.Phase() < 5;) {
    if (game.FramesRun() - from > 30000)
      bench::Fail("the final boss's bars do not fall (phase " + std::to_string(battle.Phase()) + ")");
    const BOSS_MORVE* b = battle.Boss();
    const bool open = b->hitCooldown == 0 && b->guardFrames == 0 && (gamePlayer.scriptedInput & kScriptedButtons) == 0;
    bench::Require(open ? Strike(play, b->x, b->y, tries) : play.frame(), play, "the final boss's bars");
  }
  if (battle.Phase() != 5) bench::Fail("the final boss is gone before its collapse");
  // The collapse runs its course while he holds off its pull.
  for (int waited = 0; battle.Phase() == 5; waited += kStrikeFrames) {
    if (waited > 4000) bench::Fail("the collapse does not end");
    bench::Require(WaitAwayFrom(play, battle.Boss()), play, "the collapse");
  }
  // The black-hole fight: each segment it stabs open is broken by a blow in
  // its open time; then three blows on the black hole.
  for (tries = 0; battle.Phase() == 6; ++tries) {
    if (tries > 6000) bench::Fail("the black-hole fight does not end");
    const BOSS_MORVE* b = battle.Boss();
    OBJ_STATUS* target = nullptr;
    float x = 0, y = 0;
    for (const ObjRef& r : b->segments)
      if (OBJ_STATUS* s = r.get(); s && s->state == BOSS_MORVE_SEGMENT::kOpen && *s->hitCooldown() == 0) {
        target = s;
        x = s->x;
        y = s->y;
      }
    if (target == nullptr && StandingSegments(*b) == 0) {
      OBJ_STATUS* hole = Find("BOSS_MORVE_BLACKHOLE");
      if (hole != nullptr && *hole->hitCooldown() == 0) {
        target = hole;
        x = gamePlayer.x;
        y = kBlackHoleReach;
      }
    }
    bench::Require(target != nullptr ? Strike(play, x, y, tries) : WaitAwayFrom(play, b), play, "the black-hole fight");
  }
  // The ending takes his controls; it plays out until it asks for the
  // endings.
  bench::Require(play.until([&] { return battle.Phase() != 7 || battle.Boss()->counter >= kEndingRequested; }, 1000,
                            "the ending's request"),
                 play, "the ending");
  if (battle.Phase() != 7) bench::Fail("the battle left phase 7 early");
  game.stretchOf = nullptr;

  for (size_t i = 0; i < stretches.size(); ++i)
    if (stretches[i]->MostSprites() < kLeastMostSprites[i])
      bench::Fail(stretches[i]->Name() + " reached only " + std::to_string(stretches[i]->MostSprites()) + " sprites");
}

}  // namespace

int main(int argc, char** argv) {
  bench::PlayedScene scene{"final_battle_bench", "the final battle from room 711's climb", 711, 1, 123};
  scene.stretches = {"phase 5, the collapse", "phase 6, the black-hole fight", "phase 7, the ending"};
  scene.route = PlayTheBattle;
  bench::RunPlayedBench(scene, bench::PlayedOptionsFrom(argc, argv));
  return 0;
}
