// How a journey wins each fight. The player is put down where the fight's
// room lets him in and walks at it until it wakes; its intro runs with its
// talks answered; once it is under way the one liberty a journey takes is
// taken: the life of what must fall is forced down to its last point. Then
// the player strikes: where it floats out of his reach he is put beside its
// hit point, facing it, and slashes from there. The fight's own death does
// the rest (doors, flags, segments, records), and the step ends when its
// defeat is written and the player is his own again.
#include <cmath>

#include "bosses/divide_gate/divide_gate.h"
#include "bosses/eater/eater.h"
#include "bosses/eternal2/eternal2.h"
#include "bosses/flower/flower.h"
#include "bosses/machinery/machinery.h"
#include "bosses/snake/snake.h"
#include "bosses/tzs/tzs.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "guardians/eternal/eternal.h"
#include "guardians/genntou/genntou.h"
#include "guardians/shadow_gate/shadow_gate.h"
#include "player/my_status.h"
#include "tests/support/object_probe.h"
#include "tools/sim/journey_play.h"

namespace sim::journey {

namespace {

struct FightRule {
  const char* className;
  // Put down here (tiles of its room) and walking toward it until it wakes.
  float enterTileX, enterTileY;
  // The byte of the game record its defeat writes.
  int defeatByte;
  // Under way: the fight has begun and can be struck (default: its gauge
  // shows and the player has his buttons).
  bool (*underWay)(OBJ_STATUS& fight) = nullptr;
  // What must fall, in order: how many, and the k-th of them, null once it
  // is gone (default: the fight itself). Parts are asked for anew each
  // frame, since some live inside their fight.
  int (*targetCount)(OBJ_STATUS& fight) = nullptr;
  OBJ_STATUS* (*target)(OBJ_STATUS& fight, int k) = nullptr;
  // A target that only a stage of the fight lays open (default: always).
  bool (*open)(OBJ_STATUS& target) = nullptr;
  // What the player does once all has fallen for the defeat to be written
  // (default: nothing).
  bool (*afterwards)(Play& play) = nullptr;
  // The lowest life the target lets itself be put at (default: 1).
  int32_t (*lowest)(OBJ_STATUS& target) = nullptr;
};

bool GaugeShows(OBJ_STATUS& fight) {
  return gamePlayer.gaugeTarget.get() == &fight && (gamePlayer.scriptedInput & kScriptedButtons) == 0;
}

int One(OBJ_STATUS&) { return 1; }
OBJ_STATUS* Itself(OBJ_STATUS& fight, int) { return &fight; }

// The guardian of room 110 has no gauge: its fight is on once its two
// shadows have come.
bool ShadowsCame(OBJ_STATUS& fight) {
  auto& gate = static_cast<SHADOW_GATE&>(fight);
  return (gate.state & kShadowAwake) != 0 && gate.clones[0].alive != 0;
}

// The lantern of room 302 hides behind its candles: they go first, and the
// lantern stands open once they are out.
bool CandlesBurn(OBJ_STATUS& fight) { return static_cast<ENE_GENNTOU&>(fight).state == ENE_GENNTOU::kCandles; }
int CandlesAndLantern(OBJ_STATUS&) { return kGenntouCandleCount + 1; }
OBJ_STATUS* CandleOrLantern(OBJ_STATUS& fight, int k) {
  auto& lantern = static_cast<ENE_GENNTOU&>(fight);
  if (k < kGenntouCandleCount) return lantern.Candle(k);
  return &lantern;
}
bool LanternOpen(OBJ_STATUS& target) {
  auto* lantern = dynamic_cast<ENE_GENNTOU*>(&target);
  return lantern == nullptr || lantern->state == ENE_GENNTOU::kExposed;
}

// The guardian of room 207 holds its life at a floor until its second phase
// has begun.
int32_t EternalLowest(OBJ_STATUS& target) {
  auto& eternal = static_cast<ENE_ETERNAL&>(target);
  return (eternal.state & ENE_ETERNAL::kStateSecondPhase) ? 1 : ENE_ETERNAL::kLifeFloor;
}

bool Eternal2Fights(OBJ_STATUS& fight) {
  return static_cast<BOSS_ETERNAL2&>(fight).state == kEternal2Fighting && GaugeShows(fight);
}

// The machinery dies into a wreck that waits for the player to come and
// search it.
bool SearchTheWreck(Play& play) {
  auto wreckWaits = [] {
    bool waits = false;
    ForEachObjectNamed("BOSS_MACHINERY",
                       [&](OBJ_STATUS& o) { waits |= static_cast<BOSS_MACHINERY&>(o).fightPhase == kMachineryWreck; });
    return waits;
  };
  return play.until(wreckWaits, 600, "the wreck") && play.putDownAt(kMachineryWreckX - 40, 13 * 40 + 6) &&
         play.until([] { return SaveData.byte(kSaveByteMachineryBeaten) != 0; }, 600, "the wreck's search");
}

// The bosses of stage 4 and the three-bit boss show no gauge: their fights
// are on once they have left their first phases.
bool EaterFights(OBJ_STATUS& fight) { return static_cast<BOSS_EATER&>(fight).fightPhase >= kEaterFans; }
bool FlowerFights(OBJ_STATUS& fight) { return static_cast<BOSS_FLOWER&>(fight).fightPhase >= kFlowerRushForward; }
bool TzsFights(OBJ_STATUS& fight) { return static_cast<BOSS_TZS&>(fight).fightPhase >= kTzsAtBit0; }

// The twin snakes fall by their heads, which only the lanes they are armed
// in lay open.
bool SnakesAwake(OBJ_STATUS& fight) { return static_cast<BOSS_SNAKE_CONTROL&>(fight).fightPhase != kSnakesWaiting; }
int TwoHeads(OBJ_STATUS&) { return 2; }
OBJ_STATUS* Head(OBJ_STATUS& fight, int k) {
  return &static_cast<BOSS_SNAKE_CONTROL&>(fight).heads[static_cast<size_t>(k)];
}
bool HeadArmed(OBJ_STATUS& target) { return target.state == kSnakeArmed; }

const FightRule kFights[] = {
    {"SHADOW_GATE", 30, 14, kSaveByteShadowGateBeaten, ShadowsCame},
    {"EYE_KING", 20, 11, kSaveByteEyeKingBeaten},
    {"BOSS_EYEKING2", 20, 24, kSaveByteEyeKing2Beaten},
    {"ENE_ETERNAL", 23, 14, kSaveByteEternalBeaten, nullptr, nullptr, nullptr, nullptr, nullptr, EternalLowest},
    {"ENE_GENNTOU", 22, 15, kSaveByteGenntouBeaten, CandlesBurn, CandlesAndLantern, CandleOrLantern, LanternOpen},
    {"BOSS_ETERNAL2", 26, 10, kSaveByteEternal2Beaten, Eternal2Fights},
    {"BOSS_DIVIDEGATE", 6, 20, kSaveByteDivideGateBeaten},
    {"BOSS_TZS", 6, 16, kSaveByteTzsBeaten, TzsFights},
    {"BOSS_FLOWER", 1, 11, kSaveByteFlowerBeaten, FlowerFights},
    {"BOSS_EATER", 1, 11, kSaveByteEaterBeaten, EaterFights},
    {"BOSS_SNAKE_CONTROL", 1, 15, kSaveByteSnakeBeaten, SnakesAwake, TwoHeads, Head, HeadArmed},
    {"BOSS_MACHINERY", 20, 13, kSaveByteMachineryBeaten, nullptr, nullptr, nullptr, nullptr, SearchTheWreck},
};

const FightRule* FindFight(std::string_view name) {
  for (const FightRule& f : kFights)
    if (name == f.className) return &f;
  return nullptr;
}

}  // namespace

// One slash from beside the target's middle, facing it: the player is put
// there (in the air if it floats) and presses ATTACK.
bool StrikeFromBeside(Play& play, float x, float y, int attempt) {
  MY_STATUS& p = gamePlayer;
  // A knocked-back player strikes nothing until he has landed.
  if ((p.moveFlags & (kMoveHurt | kMoveHurtLanded)) != 0 &&
      !play.until([&p] { return (p.moveFlags & (kMoveHurt | kMoveHurtLanded)) == 0; }, 300, "the player's landing"))
    return false;
  const float side = attempt % 2 == 0 ? -1.0f : 1.0f;
  // The slash reaches 60 pixels ahead at the height of his point.
  p.x = p.hurtProbe.x = x + side * 56;
  p.y = p.hurtProbe.y = y;
  p.velocityX = p.velocityY = 0;
  p.pushX = p.pushY = 0;
  p.platformSlot = -1;
  // Facing it: the direction toward it held with the slash.
  const int toward = side < 0 ? kRight : kLeft;
  const int keys[] = {toward, kAttack};
  return play.frame(keys) && play.frames(kStrikeFrames - 1);
}

bool WinFight(Play& play, std::string_view className) {
  OBJ_STATUS* found = nullptr;
  ForEachObjectNamed(className, [&](OBJ_STATUS& obj) {
    if (found == nullptr) found = &obj;
  });
  const std::string name(className);
  if (found == nullptr) return play.fail("no " + name + " here");
  const FightRule* rule = FindFight(className);
  if (rule == nullptr) return play.fail("the journey knows no way to win against " + name);
  const ObjRef fight = ObjRef::Of(found);
  const int defeat = rule->defeatByte;
  auto won = [defeat] { return SaveData.byte(defeat) != 0; };

  // The walk in, until it wakes and its intro has run.
  if (!play.putDown(rule->enterTileX, rule->enterTileY)) return false;
  auto underWay = [&] {
    OBJ_STATUS* f = fight.get();
    return f != nullptr && (rule->underWay ? rule->underWay(*f) : GaugeShows(*f));
  };
  const int toward = gameMap.WrapDeltaX(gamePlayer.x, found->x) >= 0 ? kRight : kLeft;
  // He walks at it, jumping whatever step stops him.
  float lastX = gamePlayer.x;
  int stuck = 0;
  for (int i = 0; i < 3000 && !underWay(); ++i) {
    const bool walking = (gamePlayer.scriptedInput & kScriptedButtons) == 0 && i < 600;
    stuck = gamePlayer.x == lastX ? stuck + 1 : 0;
    lastX = gamePlayer.x;
    const bool jumping = walking && stuck >= 6 && stuck % 30 < 20;
    const int keys[] = {toward, kJump};
    if (!play.frame(walking ? std::span<const int>(keys, jumping ? 2 : 1) : std::span<const int>())) return false;
    if (fight.get() == nullptr) return play.fail(name + " went before its fight began");
  }
  if (!underWay()) return play.fail(name + "'s fight did not begin");

  // What must fall, its life forced to its last point, struck until it
  // falls.
  const auto count = rule->targetCount ? rule->targetCount : One;
  const auto targetOf = rule->target ? rule->target : Itself;
  auto current = [&](int k) -> OBJ_STATUS* {
    OBJ_STATUS* f = fight.get();
    if (f == nullptr || k >= count(*f)) return nullptr;
    OBJ_STATUS* t = targetOf(*f, k);
    return t != nullptr && t->alive != 0 && t->life > 0 ? t : nullptr;
  };
  for (int k = 0; fight.get() != nullptr && k < count(*fight.get()) && !won(); ++k) {
    for (int frames = 0; current(k) != nullptr && !won(); frames += kStrikeFrames) {
      if (frames >= 3000) return play.fail("the player's blows do not reach " + test::ClassName(*current(k)));
      OBJ_STATUS& t = *current(k);
      if (rule->open && !rule->open(t)) {
        if (!play.frames(kStrikeFrames)) return false;
        continue;
      }
      t.life = rule->lowest ? rule->lowest(t) : 1;
      if (!StrikeFromBeside(play, t.x, t.y, frames / kStrikeFrames)) return false;
    }
  }
  if (rule->afterwards && !rule->afterwards(play)) return false;
  if (!play.until(won, 3000, name + "'s defeat")) return false;
  return play.settle(3000);
}

}  // namespace sim::journey
