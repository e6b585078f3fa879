// The core fight in room 504 as played, in its variant (the tower's power
// on, so a seventh round against all six coloured cores follows the six
// colour rounds): the player walks in from the room's way in and wakes it,
// its talk is read, and every core that lights is struck down by his blows.
// Each round is timed frame by frame for its whole length. The goal: the
// frame at 640 x 480 under 16.7 ms (60 a second).
#include <string>

#include "bench/played_scene.h"
#include "bosses/morvecore/morvecore.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "player/my_status.h"

namespace {

using sim::journey::ForEachObjectNamed;
using sim::journey::kStrikeFrames;
using sim::journey::Play;
using sim::journey::StrikeFromBeside;

constexpr uint32_t kLitCoreWord = 0x20004;  // a coloured core that can be struck
constexpr uint8_t kFallState = 200;
constexpr int kMaxFightFrames = 40000;
// The rounds by the tens digit of the director's state, 1-7.
constexpr int kRounds = 7;

BOSS_MORVECORE_CORE* LitCore(const BOSS_MORVECORE& director) {
  for (int32_t row = 0; row < morvecore::kRows; ++row)
    for (int32_t k = 0; k < morvecore::kColumns; ++k)
      if (BOSS_MORVECORE_CORE* core = director.Core(row, k);
          core && core->life > 0 && core->hitCooldown == 0 &&
          nobra::SpritePool[core->mainSprite].collisionWord == kLitCoreWord)
        return core;
  return nullptr;
}

void PlayTheFight(bench::PlayedGame& game, bench::Stretches& stretches) {
  Play& play = game.Play();
  OBJ_STATUS* found = nullptr;
  ForEachObjectNamed("BOSS_MORVECORE", [&](OBJ_STATUS& o) { found = &o; });
  if (found == nullptr) bench::Fail("room 504 has no core fight");
  const ObjRef fight = ObjRef::Of(found);
  auto director = [&] { return fight.getAs<BOSS_MORVECORE>(); };
  auto round = [&] {
    const BOSS_MORVECORE* d = director();
    return d != nullptr ? d->fightState / 10 : 0;
  };
  game.stretchOf = [&]() -> bench::Stretch* {
    const int r = round();
    return r >= 1 && r <= kRounds ? stretches[static_cast<size_t>(r - 1)].get() : nullptr;
  };
  game.check = [&]() -> std::string {
    if (SaveData.roomId != 504) return "the game is in room " + std::to_string(SaveData.roomId);
    if (director() == nullptr) return "the core fight is gone";
    return {};
  };

  // He walks in at it, jumping what stops him, until it takes his buttons.
  const int toward = gameMap.WrapDeltaX(gamePlayer.x, found->x) >= 0 ? sim::journey::kRight : sim::journey::kLeft;
  float lastX = gamePlayer.x;
  int stuck = 0;
  for (int i = 0; i < 600 && director() != nullptr && director()->fightState == 0 &&
                  (gamePlayer.scriptedInput & kScriptedButtons) == 0;
       ++i) {
    stuck = gamePlayer.x == lastX ? stuck + 1 : 0;
    lastX = gamePlayer.x;
    const int keys[] = {toward, sim::journey::kJump};
    const bool jumping = stuck >= 6 && stuck % 30 < 20;
    bench::Require(play.frame(std::span<const int>(keys, jumping ? 2 : 1)), play, "the walk in");
  }
  bench::Require(play.until([&] { return round() >= 1; }, 3000, "the first round"), play, "the core fight's intro");
  // Every core that lights is struck until it falls.
  int tries = 0;
  for (const int from = game.FramesRun(); director() != nullptr && director()->fightState != kFallState;) {
    if (game.FramesRun() - from > kMaxFightFrames)
      bench::Fail("the cores' rounds do not end (state " + std::to_string(director()->fightState) + ")");
    const BOSS_MORVECORE_CORE* lit = LitCore(*director());
    bench::Require(lit != nullptr ? StrikeFromBeside(play, lit->x, lit->y, tries++) : play.frames(kStrikeFrames), play,
                   "the core fight");
  }
  game.stretchOf = nullptr;
  for (const auto& s : stretches)
    if (s->Played() == 0) bench::Fail("the fight never played " + s->Name());
}

}  // namespace

int main(int argc, char** argv) {
  bench::PlayedScene scene{"coreboss_bench", "the core fight of room 504, its variant", 504, 2, 16};
  scene.progress = [](SAVE_DATA& data) { data.byte(kSaveBytePowerOn) = 1; };
  scene.stretches = {"the red round",  "the yellow round",  "the green round",  "the cyan round",
                     "the blue round", "the magenta round", "the seventh round"};
  scene.route = PlayTheFight;
  bench::RunPlayedBench(scene, bench::PlayedOptionsFrom(argc, argv));
  return 0;
}
