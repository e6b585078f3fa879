// How a journey wins each fight. The player is put down where the fight's
// room lets him in and walks at it until it wakes; its intro runs with its
// talks answered; once it is under way the one liberty a journey takes is
// taken: the life of what must fall is forced down to its last point. Then
// the player strikes: where it floats out of his reach he is put beside its
// hit point, facing it, and slashes from there. The fight's own death does
// the rest (doors, flags, segments, records), and the step ends when its
// defeat is written and the player is his own again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "bosses/divide_gate/divide_gate.h"
#include "bosses/eater/eater.h"
#include "bosses/eternal2/eternal2.h"
#include "bosses/flower/flower.h"
#include "bosses/machinery/machinery.h"
#include "bosses/machinery/machinery_guardians.h"
#include "bosses/morve/morve.h"
#include "bosses/morve/morve_black_hole.h"
#include "bosses/morve/morve_segment.h"
#include "bosses/morvecore/morvecore.h"
#include "bosses/morvecore/morvecore_platforms.h"
#include "bosses/nem/nem.h"
#include "bosses/snake/snake.h"
#include "bosses/tzs/tzs.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/scene/scene_state.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "guardians/eternal/eternal.h"
#include "guardians/genntou/genntou.h"
#include "guardians/shadow_gate/shadow_gate.h"
#include "player/my_status.h"
#include "player/player_equipment.h"
#include "tests/support/object_probe.h"
#include "tools/sim/journey_play.h"

namespace sim::journey {

namespace {

// A fight whose way to what must fall no map holds (it hangs over floors
// that move with the fight): it steers him itself, a frame at a time, with
// keys alone.
class OwnPilot {
 public:
  virtual ~OwnPilot() = default;
  // The keys for this frame.
  virtual std::vector<int>& keys(OBJ_STATUS& fight) = 0;
};

std::unique_ptr<OwnPilot> MakeCoreClimber();

struct FightRule {
  const char* className;
  // Put down here (tiles of its room) and walking toward it until it wakes.
  float enterTileX, enterTileY;
  // The byte of the game record its defeat writes; a byte that counts the
  // stages of a battle is read with the stage its defeat reaches, in the
  // second half of the number (88 + (3 << 16): byte 88 at 3 or beyond).
  int defeat;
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
  // A fight of many stages won its own way once under way, in place of the
  // targets above.
  bool (*own)(Play& play, const ObjRef& fight) = nullptr;
  // For a fight with keys: what stands open to his blows now (default: the
  // targets above that are open), and everything that can take a blow at
  // all, for counting the blows landed (default: the targets).
  void (*aims)(OBJ_STATUS& fight, std::vector<OBJ_STATUS*>& open, std::vector<OBJ_STATUS*>& all) = nullptr;
  // With nothing open, he goes to it rather than away (a wreck to search).
  bool approachWhenIdle = false;
  // What must fall creeps toward him by itself: out of his reach above him,
  // he waits on a floor at its height for it to come, rather than going
  // after it.
  bool comesToHim = false;
  // For a fight with keys: a pilot of its own, in place of the one that
  // goes at what stands open.
  std::unique_ptr<OwnPilot> (*ownPilot)() = nullptr;
  // Where he strikes a target that no shape of it on the screen shows the
  // way to (default: AimAt); false for the default.
  bool (*aimAt)(const OBJ_STATUS& target, Aim& aim) = nullptr;
  // Blows landed on what no life shows (counted hits), for the report.
  int (*countedHits)() = nullptr;
  // A fight whose defeat waits on him after its fall (a wreck to search):
  // whether it has fallen, and what he has not done since, for a fight with
  // keys that ends with the fall but not the defeat.
  bool (*fell)(OBJ_STATUS& fight) = nullptr;
  const char* leftAfterFall = nullptr;
};

// An enter tile of this says the fight comes to him: he stays where he is.
constexpr float kWhereHeStands = -1;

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
  if (lantern == nullptr) return target.state != kCandleUnlit;
  return lantern->state == ENE_GENNTOU::kExposed;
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

// The battle's stage once the tree has fallen.
constexpr int kTreeFallenStage = 3;

// Where a slash at the black hole reaches it: far in toward the ring's
// centre, well inside the arena.
constexpr float kBlackHoleReach = 200;

bool WaitAway(Play& play, const ObjRef& fight) { return WaitAwayFrom(play, fight.get()); }

// The tree boss grows beside the player on the battle map; its core falls
// once it fights.
bool TreeFights(OBJ_STATUS& fight) { return static_cast<BOSS_NEM&>(fight).fightPhase == kNemFighting; }

// The final boss runs its eight phases by itself. Each of its bars falls to
// a blow once it can be struck (in the later bars too: it dashes about, but
// never out of a slash's reach for long); the scripted collapse runs its
// course; then each ring segment it opens with a stab is broken by a blow in
// its open time, and three blows on the black hole end the battle.
bool FinalBossPhases(Play& play, const ObjRef& fight) {
  auto boss = [&fight] { return fight.getAs<BOSS_MORVE>(); };
  auto phase = [&] { return boss() ? boss()->phase() : 255; };
  for (int tries = 0; phase() < 5; ++tries) {
    if (tries > 600) return play.fail("the final boss's bars do not fall");
    BOSS_MORVE* b = boss();
    if (b->hitCooldown != 0 || b->guardFrames != 0) {
      if (!play.frames(kStrikeFrames)) return false;
      continue;
    }
    b->life = 1;
    if (!StrikeFromBeside(play, b->x, b->y, tries)) return false;
  }
  // The scripted collapse runs its course.
  for (int waited = 0; phase() < 6; waited += kStrikeFrames) {
    if (waited > 3000) return play.fail("the black-hole fight never began");
    if (!WaitAway(play, fight)) return false;
  }
  // It stabs the guarded segment nearest to it; whichever opens is struck.
  auto segmentsLeft = [&] {
    int left = 0;
    if (BOSS_MORVE* b = boss())
      for (const ObjRef& r : b->segments) left += r.get() != nullptr && r.get()->state != BOSS_MORVE_SEGMENT::kBroken;
    return left;
  };
  for (int tries = 0; segmentsLeft() > 0; ++tries) {
    if (tries > 1500) return play.fail(std::to_string(segmentsLeft()) + " ring segments never break");
    OBJ_STATUS* open = nullptr;
    for (const ObjRef& r : boss()->segments)
      if (OBJ_STATUS* s = r.get(); s && s->state == BOSS_MORVE_SEGMENT::kOpen && *s->hitCooldown() == 0) open = s;
    if (open == nullptr) {
      if (!WaitAway(play, fight)) return false;
      continue;
    }
    if (!StrikeFromBeside(play, open->x, open->y, tries)) return false;
  }
  // The ending is its last phase.
  for (int tries = 0; phase() < 7; ++tries) {
    if (tries > 600) return play.fail("the black hole takes no blow");
    OBJ_STATUS* hole = nullptr;
    ForEachObjectNamed("BOSS_MORVE_BLACKHOLE", [&](OBJ_STATUS& o) { hole = &o; });
    if (hole == nullptr || *hole->hitCooldown() != 0) {
      if (!WaitAway(play, fight)) return false;
      continue;
    }
    // It sits at the ring's centre: his slash reaches it from the heart of
    // the ring, where its grip cannot yet hold him.
    if (!StrikeFromBeside(play, gamePlayer.x, kBlackHoleReach, tries)) return false;
  }
  return true;
}

// With keys: its bars take his blows whenever it can be struck; in the
// black-hole fight the segments it opens, and then the black hole (whose
// life is no life but the clock of its grip: its blows are its count of
// hits).
void FinalBossAims(OBJ_STATUS& fight, std::vector<OBJ_STATUS*>& open, std::vector<OBJ_STATUS*>& all) {
  auto& boss = static_cast<BOSS_MORVE&>(fight);
  all.push_back(&boss);
  OBJ_STATUS* hole = nullptr;
  ForEachObjectNamed("BOSS_MORVE_BLACKHOLE", [&](OBJ_STATUS& o) { hole = &o; });
  bool standing = false;
  for (const ObjRef& r : boss.segments)
    if (OBJ_STATUS* s = r.get()) {
      all.push_back(s);
      standing |= s->state != BOSS_MORVE_SEGMENT::kBroken;
      if (s->state == BOSS_MORVE_SEGMENT::kOpen) open.push_back(s);
    }
  const int phase = boss.phase();
  // A blow while it guards would heal it: he waits the guard out.
  if (phase >= 1 && phase <= 4 && boss.hitCooldown == 0 && boss.guardFrames == 0) open.push_back(&boss);
  if (phase == 6 && !standing && hole) open.push_back(hole);
}

// The black hole sits at the ring's very middle, at no height of the room,
// and its grip reaches five times as far out from there as the shape a
// blow can strike (both in units of the ring's picture). The picture grows
// his body and his slashes with the height he flies at, by the same factor
// as his distance from the middle: once the ring has shrunk with its
// segments, there is a band of heights where his upward slash reaches in to
// the struck shape while his body stays out of the grip. The middle of that
// band (on the picture's scale), or NaN while the ring is too wide for one.
float BlackHoleStrikeHeight() {
  constexpr float kGrip = 5000, kStruck = 1000;
  // His body's radius and how far above his point the upward slash reaches
  // (its circle's middle and radius), each with some room to spare.
  constexpr float kBody = 13 + 5;
  constexpr float kUpReach = 40 + 50 - 5;
  const float r = gameMap.radius;
  if (r <= kUpReach || gameMap.columns <= 0) return std::nanf("");
  const float outOfGrip = kGrip / (r - kBody);
  const float inReach = kStruck / (r - kUpReach);
  if (inReach < outOfGrip * 1.1f) return std::nanf("");
  const float growth = 1 + 2 * std::numbers::pi_v<float> / static_cast<float>(gameMap.columns);
  return 40 * std::log(std::sqrt(outOfGrip * inReach)) / std::log(growth);
}

// Out of the grip with room to spare, while the ring is still too wide for
// a strike.
float BlackHoleWaitHeight() {
  constexpr float kSafeGrip = 7500;
  const float r = gameMap.radius;
  const float growth = 1 + 2 * std::numbers::pi_v<float> / static_cast<float>(std::max(gameMap.columns, 1));
  return 40 * std::log(kSafeGrip / std::max(r - 13, 1.0f)) / std::log(growth);
}

// He strikes the black hole from under it, where he is: at the band's
// height; while a blow would not count (it has not woken to them, or is
// still shaken by the last), he holds himself there.
bool BlackHoleAim(const OBJ_STATUS& target, Aim& aim) {
  if (dynamic_cast<const BOSS_MORVE_BLACKHOLE*>(&target) == nullptr) return false;
  const float strike = BlackHoleStrikeHeight();
  aim.x = gamePlayer.x;
  aim.y = std::isnan(strike) ? BlackHoleWaitHeight() : strike;
  aim.radius = 0;
  aim.shown = true;
  aim.fromBelow = true;
  aim.wait = std::isnan(strike) || SaveData.byte(kSaveByteBlackHoleHits) < 2 ||
             *const_cast<OBJ_STATUS&>(target).hitCooldown() != 0;
  return true;
}

// The black hole's counted hits: its count starts at 2 once it wakes.
int BlackHoleHits() { return std::max(0, SaveData.byte(kSaveByteBlackHoleHits) - 2); }

bool FinalBossFights(Play& play, const ObjRef& fight) {
  // The final boss's fight is the one a journey cannot stand its ground in:
  // it holds and throws the player, its sun strikes him while he is held,
  // and only a player who dodges lives through it. There the journey takes
  // a second liberty, the one the battle's own test takes: his LIFE is kept
  // up.
  play.keepAlive(true);
  const bool won = FinalBossPhases(play, fight);
  play.keepAlive(false);
  return won;
}

// The core fight's director leads round after round; in each, a core lit
// in the colour of the round can be struck, its life forced to its last
// point. The fall that starts the collapse is its defeat.
constexpr uint32_t kLitCoreWord = 0x20004;

bool CoreFightUnderWay(OBJ_STATUS& fight) { return static_cast<BOSS_MORVECORE&>(fight).fightState >= 10; }

bool LitCore(const BOSS_MORVECORE_CORE& core) {
  return core.life > 0 && nobra::SpritePool[core.mainSprite].collisionWord == kLitCoreWord;
}

void CoreAims(OBJ_STATUS& fight, std::vector<OBJ_STATUS*>& open, std::vector<OBJ_STATUS*>& all) {
  auto& director = static_cast<BOSS_MORVECORE&>(fight);
  for (int32_t row = 0; row < morvecore::kRows; ++row)
    for (int32_t k = 0; k < morvecore::kColumns; ++k)
      if (BOSS_MORVECORE_CORE* core = director.Core(row, k)) {
        all.push_back(core);
        if (LitCore(*core)) open.push_back(core);
      }
}

bool CoreFights(Play& play, const ObjRef& fight) {
  for (int tries = 0;; ++tries) {
    BOSS_MORVECORE* director = fight.getAs<BOSS_MORVECORE>();
    if (director == nullptr || director->fightState == 200) return true;
    if (tries > 2000) return play.fail("the cores' rounds do not end");
    BOSS_MORVECORE_CORE* lit = nullptr;
    for (int32_t row = 0; row < morvecore::kRows && lit == nullptr; ++row)
      for (int32_t k = 0; k < morvecore::kColumns; ++k)
        if (BOSS_MORVECORE_CORE* core = director->Core(row, k);
            core && core->life > 0 && core->hitCooldown == 0 &&
            nobra::SpritePool[core->mainSprite].collisionWord == kLitCoreWord)
          lit = core;
    if (lit == nullptr) {
      if (!play.frames(kStrikeFrames)) return false;
      continue;
    }
    lit->life = 1;
    if (!StrikeFromBeside(play, lit->x, lit->y, tries)) return false;
  }
}

// The machinery teleports out of his blows (its hit cooldown runs through
// each vanishing), and its two guardians float after him and strike him the
// while: he takes them on whenever it stands closed to his blows, and their
// fall brings its life down to its last third.
void MachineryAims(OBJ_STATUS& fight, std::vector<OBJ_STATUS*>& open, std::vector<OBJ_STATUS*>& all) {
  auto& machinery = static_cast<BOSS_MACHINERY&>(fight);
  all.push_back(&machinery);
  if (machinery.fightPhase < kMachineryDying && machinery.hitCooldown == 0) open.push_back(&machinery);
  for (OBJ_STATUS* guardian :
       {static_cast<OBJ_STATUS*>(machinery.swordBearer()), static_cast<OBJ_STATUS*>(machinery.shieldBearer())})
    if (guardian != nullptr && guardian->life > 0 && guardian->state != kGuardianFallen &&
        (guardian->state == kGuardianFighting || guardian->state == kGuardianAlone)) {
      all.push_back(guardian);
      open.push_back(guardian);
    }
}

// The machinery has fallen once it dies, though its defeat waits for the
// search of its wreck.
bool MachineryFell(OBJ_STATUS& fight) { return static_cast<BOSS_MACHINERY&>(fight).fightPhase >= kMachineryDying; }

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
    {"BOSS_EYEKING2", 20, 23, kSaveByteEyeKing2Beaten},
    {"ENE_ETERNAL", 23, 14, kSaveByteEternalBeaten, nullptr, nullptr, nullptr, nullptr, nullptr, EternalLowest},
    {"ENE_GENNTOU", 22, 15, kSaveByteGenntouBeaten, CandlesBurn, CandlesAndLantern, CandleOrLantern, LanternOpen},
    {"BOSS_ETERNAL2", 26, 10, kSaveByteEternal2Beaten, Eternal2Fights},
    {"BOSS_DIVIDEGATE", 6, 20, kSaveByteDivideGateBeaten, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, false, true},
    {"BOSS_TZS", 6, 16, kSaveByteTzsBeaten, TzsFights},
    {"BOSS_FLOWER", 1, 11, kSaveByteFlowerBeaten, FlowerFights},
    {"BOSS_EATER", 1, 11, kSaveByteEaterBeaten, EaterFights},
    {"BOSS_SNAKE_CONTROL", 1, 15, kSaveByteSnakeBeaten, SnakesAwake, TwoHeads, Head, HeadArmed},
    {"BOSS_MORVECORE", 2, 16, kSaveByteCollapseActive, CoreFightUnderWay, nullptr, nullptr, nullptr, nullptr, nullptr,
     CoreFights, CoreAims, false, false, MakeCoreClimber},
    {"BOSS_NEM", kWhereHeStands, 0, kSaveByteFinalFightStage + (kTreeFallenStage << 16), TreeFights},
    {"BOSS_MORVE", kWhereHeStands, 0, kSaveByteGameCleared, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     FinalBossFights, FinalBossAims, false, false, nullptr, BlackHoleAim, BlackHoleHits},
    {"BOSS_MACHINERY", 20, 13, kSaveByteMachineryBeaten, nullptr, nullptr, nullptr, nullptr, SearchTheWreck, nullptr,
     nullptr, MachineryAims, true, false, nullptr, nullptr, nullptr, MachineryFell, "its wreck was not reached"},
};

const FightRule* FindFight(std::string_view name) {
  for (const FightRule& f : kFights)
    if (name == f.className) return &f;
  return nullptr;
}

}  // namespace

bool WaitAwayFrom(Play& play, const OBJ_STATUS* boss) {
  if (boss == nullptr) return play.frames(kStrikeFrames);
  const float dx = gameMap.WrapDeltaX(boss->x, gamePlayer.x);
  const float dy = gamePlayer.y - boss->y;
  const int keys[] = {dx >= 0 ? kRight : kLeft, dy >= 0 ? kDown : kUp};
  return play.frames(kStrikeFrames, keys);
}

// One slash from beside the target's middle, facing it: the player is put
// there (in the air if it floats) and presses ATTACK.
bool StrikeFromBeside(Play& play, float x, float y, int attempt) {
  MY_STATUS& p = gamePlayer;
  // A knocked-back player strikes nothing until he has landed; one held
  // longer (something has caught him) strikes at the next attempt.
  for (int i = 0; i < 300 && (p.moveFlags & (kMoveHurt | kMoveHurtLanded)) != 0; ++i)
    if (!play.frame()) return false;
  if ((p.moveFlags & (kMoveHurt | kMoveHurtLanded)) != 0) return true;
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

// After a fight the player is his own again, unless it ended the game.
bool SettleUnlessEnded(Play& play) { return endingRequest != 0 || sceneId != kSceneGameFrame || play.settle(3000); }

namespace {

// The first live object of the class, waited for a while: a fight that
// something else brings in may take a moment to come. Null (the step failed)
// when it never does.
OBJ_STATUS* AwaitFirstNamed(Play& play, std::string_view className) {
  OBJ_STATUS* found = nullptr;
  auto find = [&] {
    found = nullptr;
    ForEachObjectNamed(className, [&](OBJ_STATUS& obj) {
      if (found == nullptr) found = &obj;
    });
    return found != nullptr;
  };
  if (!find() && !play.until(find, 1200, className)) return nullptr;
  return found;
}

// Whether the fight's defeat is written in the game record.
bool Defeated(const FightRule& rule) { return SaveData.byte(rule.defeat & 0xFFFF) >= std::max(1, rule.defeat >> 16); }

}  // namespace

bool WinFight(Play& play, std::string_view className) {
  const std::string name(className);
  OBJ_STATUS* found = AwaitFirstNamed(play, className);
  if (found == nullptr) return false;
  const FightRule* rule = FindFight(className);
  if (rule == nullptr) return play.fail("the journey knows no way to win against " + name);
  const ObjRef fight = ObjRef::Of(found);
  auto won = [rule] { return Defeated(*rule); };

  // The walk in, until it wakes and its intro has run.
  const bool walksIn = rule->enterTileX != kWhereHeStands;
  if (walksIn && !play.putDown(rule->enterTileX, rule->enterTileY)) return false;
  auto underWay = [&] {
    OBJ_STATUS* f = fight.get();
    return f != nullptr && (rule->underWay ? rule->underWay(*f) : GaugeShows(*f));
  };
  const int toward = gameMap.WrapDeltaX(gamePlayer.x, found->x) >= 0 ? kRight : kLeft;
  // He walks at it, jumping whatever step stops him.
  float lastX = gamePlayer.x;
  int stuck = 0;
  for (int i = 0; i < 3000 && !underWay(); ++i) {
    const bool walking = walksIn && (gamePlayer.scriptedInput & kScriptedButtons) == 0 && i < 600;
    stuck = gamePlayer.x == lastX ? stuck + 1 : 0;
    lastX = gamePlayer.x;
    const bool jumping = walking && stuck >= 6 && stuck % 30 < 20;
    const int keys[] = {toward, kJump};
    if (!play.frame(walking ? std::span<const int>(keys, jumping ? 2 : 1) : std::span<const int>())) return false;
    if (fight.get() == nullptr) return play.fail(name + " went before its fight began");
  }
  if (!underWay()) return play.fail(name + "'s fight did not begin");

  if (rule->own) return rule->own(play, fight) && play.until(won, 3000, name + "'s defeat") && SettleUnlessEnded(play);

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
      if (frames >= 3000) return play.fail("the player's blows do not reach " + ClassNameOf(*current(k)));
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
  return SettleUnlessEnded(play);
}

}  // namespace sim::journey

namespace sim::journey {

// ---- A fight with keys alone.

// Frames JUMP is held for a full jump, and how high above his point a
// slash from its top reaches.
constexpr int kJumpHold = 12;
constexpr float kJumpReach = 260;
// How deep under a thing he looks for a floor to reach it from: as deep as
// a jump's slash reaches.
constexpr int kClimbRows = static_cast<int>(kJumpReach / 40) + 1;

Aim AimAt(const OBJ_STATUS& target) {
  const MY_STATUS& p = gamePlayer;
  Aim best{target.x, target.y, 0};
  float bestDistance = std::fabs(gameMap.WrapDeltaX(p.x, target.x)) + std::fabs(target.y - p.y);
  bool found = false;
  auto consider = [&](uint32_t index) {
    if (index == 0 || index >= nobra::SpritePool.size()) return;
    const nobra::Sprite& s = nobra::SpritePool[index];
    if (!s.active || !(ReactsTo(s.collisionWord) & kCatPlayerAttack) || !(Categories(s.collisionWord) & kCatStruckBody))
      return;
    float sx = s.world.m[3][0], sy = s.world.m[3][1];
    if (s.def && s.def->capsule) {
      sx = s.worldCapsule[0] + s.worldCapsule[2] / 2;
      sy = s.worldCapsule[1] + s.worldCapsule[3] / 2;
    }
    const PlanePoint w = gameMap.ScreenToWorld(sx, sy);
    const float wx = p.x + gameMap.WrapDeltaX(p.x, w.x);
    const float d = std::fabs(wx - p.x) + std::fabs(w.y - p.y);
    if (!found || d < bestDistance) {
      found = true;
      bestDistance = d;
      // A sprite turned to face left has a negative scale, and its radius
      // comes out negative with it.
      best = {wx, w.y, std::min(std::fabs(s.worldHitRadius) + std::fabs(s.worldCapsuleHalfLen), 20.0f)};
    }
  };
  consider(target.mainSprite);
  for (uint32_t i = 0; i < target.hitSpriteCount; ++i) consider(target.hitSprites[i]);
  best.shown = found;
  return best;
}

namespace {

// What a player does at a fight, one frame at a time: goes to what stands
// open, faces it and slashes (up at what is above him, jumping at what
// floats), jumps what stops his walk, and keeps away from the fight while
// nothing stands open.
class FightPilot {
 public:
  // The keys for this frame, toward `aim` (or, with none, away from or, when
  // `approach`, toward the fight at `rest`).
  std::vector<int>& keys(const Aim* aim, const OBJ_STATUS* rest, bool approach, bool waitUnder = false) {
    const MY_STATUS& p = gamePlayer;
    keys_.clear();
    const bool grounded = p.jumpState <= 0 && (p.moveFlags & (kMoveRising | kMoveFalling)) == 0;
    const bool stuckNow = std::fabs(p.x - lastX_) < 0.5f;
    lastX_ = p.x;
    // Knocked back in the final battle's flight, where he never lands and
    // so nothing else ends it, he recovers with DASH, pressed anew and
    // held. (On his feet the landing ends it soon enough, and a recovery
    // only throws him back into what struck him.)
    if ((p.moveFlags & kMoveHurt) != 0 && InFinalFlight()) {
      attackHeld_ = false;
      if (knocked_++ % 16 != 0) keys_.push_back(kDash);
      return keys_;
    }
    knocked_ = 0;
    if (aim == nullptr) {
      if (!approach) attackHeld_ = false;
      if (rest == nullptr) return keys_;
      const float dx = gameMap.WrapDeltaX(p.x, rest->x);
      const float wanted = approach ? 0 : 220;
      if (std::fabs(std::fabs(dx) - wanted) > 30) {
        const bool toward = approach ? true : std::fabs(dx) > wanted;
        walk((dx >= 0) == toward ? kRight : kLeft, stuckNow);
        // Slashing his way through what the fight has left in his way.
        if (approach) attack();
      }
      return keys_;
    }
    const float dx = gameMap.WrapDeltaX(p.x, aim->x);
    const float dy = aim->y - p.y;
    const float adx = std::fabs(dx);
    const int toward = dx >= 0 ? kRight : kLeft;
    const int away = dx >= 0 ? kLeft : kRight;
    const float r = aim->radius;
    if (InFinalFlight()) return fly(*aim, dx, dy, r);
    // The slash's box: 10 to 110 pixels ahead, 10 above and below his
    // point; the upward one 40 either side, up to 90 above.
    const bool sideReach = adx + r >= 10 && adx - r <= 110 && std::fabs(dy) <= 20 + r;
    const bool upReach = adx - r <= 40 && dy + r >= -90 && dy - r <= 10;
    const bool upSideReach = adx + r >= 10 && adx - r <= 70 && dy + r >= -70 && dy - r <= -10;
    if (sideReach || upReach || upSideReach) {
      if (upReach && !sideReach) {
        keys_.push_back(kUp);
      } else if (upSideReach && !sideReach) {
        keys_.push_back(kUp);
        keys_.push_back(toward);
      } else {
        keys_.push_back(toward);
      }
      attack();
      return keys_;
    }
    attackHeld_ = false;
    if (dy < -90 - r && adx < (waitUnder ? 30 : 80)) {
      // It floats above: up under it and into the air, slashing once he
      // is level with it (the checks above). What comes to him he meets
      // with a jump straight up, off no ledge.
      jump(grounded);
      if (adx > 20 && !waitUnder) keys_.push_back(toward);
      return keys_;
    }
    jumpFrames_ = 0;
    // Out of reach above him, and coming: he waits where he stands.
    if (waitUnder && dy < -90 - r && grounded) return keys_;
    if (dy > 50 + r && adx < 120) {
      // It is below, under the floor he stands on: along the floor to its
      // end and down, the other way once a wall stops him.
      if (descend_ == 0) descend_ = dx >= 0 ? 1 : -1;
      if (stuckNow && stuck_ >= 10) {
        descend_ = -descend_;
        stuck_ = 0;
      }
      stuck_ = stuckNow ? stuck_ + 1 : 0;
      keys_.push_back(descend_ > 0 ? kRight : kLeft);
      return keys_;
    }
    descend_ = 0;
    if (adx < 10 && r < 10) {
      keys_.push_back(away);
      return keys_;
    }
    walk(toward, stuckNow);
    return keys_;
  }

  // In the final battle he flies where the arrows point: level with it,
  // a slash's length beside it, and slashing.
  std::vector<int>& fly(const Aim& aim, float dx, float dy, float r) {
    const float adx = std::fabs(dx);
    const int toward = dx >= 0 ? kRight : kLeft;
    const int away = dx >= 0 ? kLeft : kRight;
    if (aim.fromBelow) return flyUnder(aim, dy);
    if (adx > 80) keys_.push_back(toward);
    if (adx < 30) keys_.push_back(away);
    if (dy < -8) keys_.push_back(kUp);
    if (dy > 8) keys_.push_back(kDown);
    if (adx + r >= 10 && adx - r <= 110 && std::fabs(dy) <= 20 + r) {
      // Facing it as he slashes: the arrow toward it, and no other.
      std::erase_if(keys_, [](int k) { return k == kLeft || k == kRight || k == kUp || k == kDown; });
      keys_.push_back(toward);
      attack();
    } else {
      attackHeld_ = false;
    }
    return keys_;
  }

  // Holding himself at the aim's height, out of the way of what the black
  // hole draws in and throws out, and slashing upward from there. The
  // battle's pull draws him in all the while, in his slash too: he strikes
  // from the outer half of the band, and flies out again after.
  std::vector<int>& flyUnder(const Aim& aim, float dy) {
    const int side = Dodge();
    if (side != 0) keys_.push_back(side);
    if (!aim.wait && dy > -40 && dy < 10) {
      attackHeld_ = !attackHeld_;
      keys_.push_back(kUp);
      if (attackHeld_) keys_.push_back(kAttack);
      return keys_;
    }
    attackHeld_ = false;
    if (dy < -4) keys_.push_back(kUp);
    if (dy > -4) keys_.push_back(kDown);
    return keys_;
  }

  // The side to fly to, away from what is about to reach his height beside
  // him: the shots that rise in toward the black hole from below and the
  // vortices it throws out from above; 0 with none.
  static int Dodge() {
    const MY_STATUS& p = gamePlayer;
    float nearest = 0;
    int side = 0;
    auto consider = [&](const OBJ_STATUS& o, float reach, float ahead) {
      const float dx = gameMap.WrapDeltaX(p.x, o.x);
      const float coming = o.y - p.y;
      if (std::fabs(dx) >= reach || !(ahead > 0 ? coming > -20 && coming < ahead : coming < 20 && coming > ahead))
        return;
      if (side == 0 || std::fabs(dx) < nearest) {
        nearest = std::fabs(dx);
        side = dx > 0 ? kLeft : kRight;
      }
    };
    ForEachObjectNamed("BOSS_MORVE_BHSHOT2", [&](OBJ_STATUS& o) { consider(o, 70, -160); });
    ForEachObjectNamed("BOSS_MORVE_BHSHOT1", [&](OBJ_STATUS& o) { consider(o, 24, 120); });
    return side;
  }

  // Walking one way, jumping what stops him.
  std::vector<int>& walkOn(int key) {
    keys_.clear();
    const bool stuckNow = std::fabs(gamePlayer.x - lastX_) < 0.5f;
    lastX_ = gamePlayer.x;
    walk(key, stuckNow);
    return keys_;
  }

 private:
  void attack() {
    attackHeld_ = !attackHeld_;
    if (attackHeld_) keys_.push_back(kAttack);
  }
  // A full jump: JUMP pressed anew from the ground and held to the top.
  void jump(bool grounded) {
    if (jumpFrames_ == 0 && !grounded) return;
    if (jumpFrames_ < kJumpHold) keys_.push_back(kJump);
    jumpFrames_ = grounded && jumpFrames_ > kJumpHold ? 0 : jumpFrames_ + 1;
  }
  // Walking, with a jump over whatever holds him back.
  void walk(int key, bool stuckNow) {
    keys_.push_back(key);
    stuck_ = stuckNow ? stuck_ + 1 : 0;
    if (stuck_ >= 6 && stuck_ % 30 < 20) keys_.push_back(kJump);
  }

  std::vector<int> keys_;
  float lastX_ = 0;
  int stuck_ = 0;
  int jumpFrames_ = 0;
  int descend_ = 0;
  int knocked_ = 0;
  bool attackHeld_ = false;
};

// The blows that land: each frame a thing that can fall loses life counts
// one. (Not the start of its hit cooldown: some start it themselves, as the
// machinery does each time it vanishes.)
class BlowCounter {
 public:
  // Parts that live inside their fight (not in the object table) last as
  // long as it does.
  void note(const std::vector<OBJ_STATUS*>& all, const ObjRef& fight) {
    for (const Mark& before : marks_) {
      OBJ_STATUS* o = before.inside ? (fight.get() ? before.part : nullptr) : before.ref.get();
      // A part that went with the frame went to his blow.
      if (o == nullptr) {
        blows_ += before.life > 0;
        continue;
      }
      blows_ += o->life < before.life;
    }
    marks_.clear();
    for (OBJ_STATUS* o : all) {
      const ObjRef ref = ObjRef::Of(o);
      marks_.push_back({ref, o, ref.get() != o, o->life});
    }
  }
  int blows() const { return blows_; }

 private:
  struct Mark {
    ObjRef ref;
    OBJ_STATUS* part;
    bool inside;
    int32_t life;
  };
  std::vector<Mark> marks_;
  int blows_ = 0;
};

// The targets of the rule's table, as aims: those alive, and of them those
// open.
void TableAims(const FightRule& rule, OBJ_STATUS& fight, std::vector<OBJ_STATUS*>& open,
               std::vector<OBJ_STATUS*>& all) {
  if (rule.aims) return rule.aims(fight, open, all);
  const int n = rule.targetCount ? rule.targetCount(fight) : 1;
  for (int k = 0; k < n; ++k) {
    OBJ_STATUS* t = rule.target ? rule.target(fight, k) : &fight;
    if (t == nullptr || t->alive == 0 || t->life <= 0) continue;
    all.push_back(t);
    if (!rule.open || rule.open(*t)) open.push_back(t);
  }
}

// The core fight: the core that leads a round hangs high over the floor,
// among the small platforms the cores send out onto the ring and call back
// with the rounds, each row of cores turning its own way. The lead sends its
// own six out as it lights: he climbs toward one of them from which a slash
// reaches it (or to a floor under its path, to jump at it as it comes over),
// a jump at a time: from where he stands, to the best floor a full jump lands
// him on from some point of his own, or that a further hop leads on from.
// Knocked off, he recovers in the air with DASH and steers back; kept from
// the lead too long, he leaves his floor to look again from lower down.
// In the harder fight (the power on) each lead guards itself with a circle
// that strikes him: he keeps out of it, on his floors and in his jumps
// (and out of the blast of its lighting), climbs with dashes straight up
// after his jump to the lead's side pair of platforms, the only ones
// outside its guard, and strikes standing there; the leads that hang by
// the ceiling, whose side pair he cannot get onto, he strikes from under
// their path, reaching them with dashes after his jump, let go short of
// the guard. He gives up a floor his jumps keep missing.
class CoreClimber : public OwnPilot {
 public:
  std::vector<int>& keys(OBJ_STATUS& fight) override {
    keys_.clear();
    auto& director = static_cast<BOSS_MORVECORE&>(fight);
    const MY_STATUS& p = gamePlayer;
    const bool grounded = p.jumpState <= 0 && (p.moveFlags & (kMoveRising | kMoveFalling)) == 0;
    ++frame_;
    const BOSS_MORVECORE_CORE* lead = Lead(director);
    if (lead == nullptr) {
      attackHeld_ = false;
      return keys_;
    }
    ReadFloors(director);
    ReadGuards(director);
    if (lead->life != lifeBefore_) lastProgress_ = frame_;
    lifeBefore_ = lead->life;
    const float leadX = p.x + gameMap.WrapDeltaX(p.x, lead->x);
    const float leadDrift = lead == leadBefore_ ? gameMap.WrapDeltaX(leadXBefore_, lead->x) : 0;
    leadBefore_ = lead;
    leadXBefore_ = lead->x;
    // Striking from where he stands.
    if (grounded && (LitCore(*lead))) {
      if (const Slash* slash = Reaching(p.x, p.y, leadX, lead->y)) {
        strike(*slash, leadX);
        return keys_;
      }
    }
    // Knocked away: DASH pressed at once and held recovers him in the air
    // as soon as the knock lets him; then he steers back where he stood.
    // Not after a hard knock (he would be far off by then), nor after a
    // second knock soon after the first: something there keeps striking, and
    // he falls out of it instead.
    if (p.moveFlags & kMoveHurt) {
      if (!wasHurt_) {
        recover_ = std::fabs(p.velocityX) <= 4 && lastStood_ != nullptr && frame_ - lastKnock_ > 90;
        lastKnock_ = frame_;
      }
      wasHurt_ = true;
      climbDash_ = false;
      if (recover_) keys_.push_back(kDash);
      target_ = lastStood_;
      strikeJump_ = false;
      jumpFrames_ = 12;
      airKey_ = 0;
      return keys_;
    }
    wasHurt_ = false;
    if (!grounded) return strikeJump_ ? jumpStrike(leadX, lead->y) : air();
    climbDash_ = false;
    airDashHeld_ = false;
    attackHeld_ = false;
    strikeJump_ = false;
    jumpFrames_ = 0;
    const int here = Here();
    if (here != kGround) lastStood_ = floors_[static_cast<size_t>(here)].obj;
    // A jump for another floor that brought him back where he took off
    // (something over him the run of it missed): after a few, he gives
    // that floor up a while.
    const void* standing =
        here == kGround ? static_cast<const void*>(&kTheGround) : floors_[static_cast<size_t>(here)].obj;
    if (coreVariant && jumpedFrom_ != nullptr) {
      missedJumps_ = standing == jumpedFrom_ ? missedJumps_ + 1 : 0;
      if (missedJumps_ >= 3) {
        givenUp_ = jumpedFor_;
        givenUpUntil_ = frame_ + 600;
        missedJumps_ = 0;
      }
      jumpedFrom_ = nullptr;
    }
    // On a lead's own platform under its side pair, its guard striking him
    // there (its other platforms wall him in): on toward the lead and off
    // the platform's inner end, through the guard (once struck, it lets him
    // by a while).
    if (here != kGround && GuardedFloor(static_cast<size_t>(here)))
      for (const Guard& g : guards_)
        if (g.obj == floors_[static_cast<size_t>(here)].core) {
          keys_.push_back(gameMap.WrapDeltaX(p.x, g.x) > 0 ? kRight : kLeft);
          return keys_;
        }
    // A platform of the lead's own (or a floor a hop from one) within his
    // jump, from which a slash reaches it standing: there he lands blow
    // after blow, where under its path he lands one a pass. (In the harder
    // fight only its side pair, once the blast of its lighting is over.)
    if (LitCore(*lead) && frame_ >= strikeFloorsAfter_ && (!coreVariant || lead->counter >= kBlastUntil)) {
      climb(here, *lead, true);
      if (planned_) return keys_;
    }
    // Under it, within a jump's upward slash: he waits for it to come over
    // him and jumps at it, then lands back where he stood.
    const float hereDrift = here == kGround ? 0 : floors_[static_cast<size_t>(here)].drift;
    if (LitCore(*lead) && JumpReaches(p.y, lead->y) &&
        (coreVariant
             ? ClearColumn(p.x, p.y + kFeet, lead->y, hereDrift, lead)
             : here == kGround || ClearAbove(p.x, p.y + kFeet, floors_[static_cast<size_t>(here)].core, lead))) {
      const float drift = leadDrift - hereDrift;
      // Where it will be by the top of his jump.
      const float ahead =
          gameMap.WrapDeltaX(p.x, lead->x) + drift * (coreVariant ? StrikeFrames(p.y - lead->y) : kStrikeRiseFrames);
      if (std::fabs(ahead) < 30 && jumpReleased_) {
        keys_.push_back(kJump);
        jumpFrames_ = 1;
        jumpReleased_ = false;
        strikeJump_ = true;
        slashed_ = false;
        chained_ = false;
        dashing_ = dashHeld_ = false;
        origin_ = here == kGround ? nullptr : floors_[static_cast<size_t>(here)].obj;
        return keys_;
      }
      // Near: he keeps under it.
      if (std::fabs(ahead) < 80) {
        jumpReleased_ = true;
        if (here == kGround && std::fabs(ahead) > 10) walkToward(ahead);
        if (here != kGround) return stay(here);
        return keys_;
      }
    }
    jumpReleased_ = true;
    // The harder fight's red, blue and seventh rounds: the grey cores'
    // flames, their beams or their lane lines knock him about on and over
    // their platforms; he keeps to the room's floor under the lead and
    // strikes from there (off any platform he finds himself on).
    if (coreVariant && (lead->coreState == kRedLead || lead->coreState == kBlueLead ||
                        (lead->coreState >= kSeventhLeads && lead->coreState <= kSeventhLeads + 5))) {
      const float ahead = gameMap.WrapDeltaX(p.x, lead->x);
      if (here != kGround) {
        const Floor& f = floors_[static_cast<size_t>(here)];
        const float off = gameMap.WrapDeltaX(f.x, p.x);
        keys_.push_back(off > 0 ? kRight : kLeft);
        return keys_;
      }
      if (std::fabs(ahead) > 10) walkToward(ahead);
      return keys_;
    }
    return climb(here, *lead);
  }

 private:
  // A platform near him as a jump sees it: across from him, how far its
  // top is above his feet, its depth and half width, its drift a frame;
  // whether the jump is for it, and which it is.
  struct Near {
    float x, rise, depth, halfWidth, drift;
    bool target;
    const OBJ_STATUS* obj;
  };
  struct Floor {
    const OBJ_STATUS* obj;
    const BOSS_MORVECORE_CORE* core;
    float x, top;
    // How far it moved round the ring since the frame before.
    float drift = 0;
    // Whether he fits standing on it (Standable), once asked this frame:
    // -1 not yet.
    mutable int8_t standable = -1;
  };
  // A slash as it reaches from his point, facing right: its circle's
  // middle and radius (mirrored facing left); `up` and `side` the keys that
  // give it.
  struct Slash {
    float x, y, radius;
    bool up, side;
  };
  static constexpr Slash kSlashes[] = {{60, 0, 35, false, true}, {40, -40, 35, true, true}, {0, -40, 50, true, false}};
  static constexpr float kCoreRadius = 30;
  // What the slash must overlap the core by for a blow he counts on.
  static constexpr float kSlashMargin = 10;
  // The upward slash's action, the one that chains into the slash up ahead.
  static constexpr int32_t kUpSlash = 3;
  // The guard a lead core raises in the harder fight hurts within this of
  // its middle: he strikes from outside it.
  static constexpr float kShieldReach = 60 + 25;
  // Where the guard strikes his body (its circle and his), as he keeps out
  // of it on his way: a little more than it, for the steps of a frame.
  static constexpr float kGuardReach = 60 + 9 + 6;
  // His box, and where his feet are below his point.
  static constexpr float kHalfWidth = 10;
  static constexpr float kFeet = 34;
  static constexpr int kGround = -1;
  // The bottom of the arena's ceiling (its top row of the map).
  static constexpr float kCeilingY = 40;
  // The states of the red and the blue core leading their rounds, and the
  // first of the six coloured cores' in the seventh.
  static constexpr int kRedLead = 10;
  static constexpr int kBlueLead = 50;
  static constexpr int kSeventhLeads = 70;

  // Whether a core leads a round (lit, or gathering light to).
  static bool Leading(const BOSS_MORVECORE_CORE& core) {
    const int state = core.coreState;
    return (state % 10 == 0 && state >= 10 && state <= 60) || (state >= 70 && state <= 75);
  }
  // The round's lead: the lit core (the nearest of them in the last round),
  // or the one gathering light to lead the next.
  static const BOSS_MORVECORE_CORE* Lead(BOSS_MORVECORE& director) {
    const BOSS_MORVECORE_CORE* best = nullptr;
    float bestDistance = 0;
    for (int32_t k = 0; k < morvecore::kColumns; ++k) {
      const BOSS_MORVECORE_CORE* core = director.Core(0, k);
      if (core == nullptr || core->life <= 0) continue;
      if (!Leading(*core)) continue;
      const float d = std::fabs(gameMap.WrapDeltaX(gamePlayer.x, core->x)) + std::fabs(core->y - gamePlayer.y) +
                      (LitCore(*core) ? 0 : 10000);
      if (best == nullptr || d < bestDistance) {
        best = core;
        bestDistance = d;
      }
    }
    return best;
  }

  void ReadFloors(BOSS_MORVECORE& director) {
    before_.swap(floors_);
    floors_.clear();
    for (int32_t row = 0; row < morvecore::kRows; ++row)
      for (int32_t k = 0; k < morvecore::kColumns; ++k)
        if (const BOSS_MORVECORE_CORE* core = director.Core(row, k))
          for (const ObjRef& r : core->floorSlots)
            if (const OBJ_STATUS* f = r.get(); f != nullptr && f->mainSprite != 0) {
              const nobra::Sprite& s = nobra::SpritePool[f->mainSprite];
              if (s.active && (s.collisionWord & kCatFloor)) floors_.push_back({f, core, f->x, f->y - f->halfHeight});
            }
    // The platforms come in the same order frame after frame, as long as
    // none comes or goes.
    for (size_t i = 0; i < floors_.size(); ++i) {
      Floor& f = floors_[i];
      const Floor* before = i < before_.size() && before_[i].obj == f.obj ? &before_[i] : nullptr;
      for (size_t j = 0; j < before_.size() && before == nullptr; ++j)
        if (before_[j].obj == f.obj) before = &before_[j];
      if (before != nullptr) f.drift = gameMap.WrapDeltaX(before->x, f.x);
    }
  }

  // The guards of the harder fight's leads (up from their lighting until
  // their life is spent), where they are and how far they moved round the
  // ring since the frame before.
  struct Guard {
    const OBJ_STATUS* obj;
    float x, y, drift;
    // More it strikes within while the lead lights (its blast).
    float extra;
  };
  // The blast of a lead's lighting strikes within 120 of it, for 60 frames
  // from its 180th: he keeps out of it from a while before (knocked into
  // the pocket between a lead's platforms, he has no way out).
  static constexpr float kBlastExtra = 120 - 60 + 30;
  static constexpr int kBlastFrom = 120;
  static constexpr int kBlastUntil = 240;
  void ReadGuards(BOSS_MORVECORE& director) {
    guardsBefore_.swap(guards_);
    guards_.clear();
    if (!coreVariant) return;
    // A lead raises its guard as it lights and keeps it while it has life:
    // he keeps out of where it will be from the round's start.
    for (int32_t k = 0; k < morvecore::kColumns; ++k) {
      const BOSS_MORVECORE_CORE* core = director.Core(0, k);
      if (core == nullptr || core->life <= 0 || !Leading(*core)) continue;
      const bool blast = core->counter >= kBlastFrom && core->counter < kBlastUntil;
      Guard g{core, core->x, core->y, 0, blast ? kBlastExtra : 0.0f};
      for (const Guard& b : guardsBefore_)
        if (b.obj == core) g.drift = gameMap.WrapDeltaX(b.x, core->x);
      guards_.push_back(g);
    }
  }
  // Whether his point at (x, y) is within a guard's strike, `after` frames
  // on, each guard drifting on as it drifted.
  bool Guarded(float x, float y, int after = 0, float reach = kGuardReach) const {
    for (const Guard& g : guards_)
      if (std::hypot(gameMap.WrapDeltaX(x, g.x) + g.drift * static_cast<float>(after), g.y - y) < reach + g.extra)
        return true;
    return false;
  }

  // The slash that reaches the core at (cx, cy) from his point (x, y),
  // facing it; null when none does (or he would stand in its guard).
  static const Slash* Reaching(float x, float y, float cx, float cy) {
    const float dx = cx - x, dy = cy - y;
    if (coreVariant && std::hypot(dx, dy) < kShieldReach) return nullptr;
    const float facing = dx >= 0 ? 1.0f : -1.0f;
    for (const Slash& s : kSlashes)
      if (std::hypot(dx - facing * s.x, dy - s.y) < s.radius + kCoreRadius - kSlashMargin) return &s;
    return nullptr;
  }

  // Frames from the jump to where his upward slash meets what hangs over
  // him, about.
  static constexpr float kStrikeRiseFrames = 14;
  // How much higher than a jump his dashes straight up carry him (the
  // harder fight's leads hang higher; the plain one keeps to his jump):
  // some 110 pixels each, of three.
  static float DashRise() {
    const MY_STATUS& p = gamePlayer;
    return coreVariant ? 110.0f * static_cast<float>(std::min(3, p.dashCharges)) : 0.0f;
  }
  // The frames to his slash for a core `above` his point, dashes included.
  static float StrikeFrames(float above) { return kStrikeRiseFrames + std::max(0.0f, above - 200) / 9; }
  // Whether a jump from his point y, with the upward slash near its top,
  // reaches a core at cy above him (and one lower than that is reached
  // standing or from the side).
  static bool JumpReaches(float y, float cy) {
    const float above = y - cy;
    return above > 110 && above < 176 + 40 + 50 + kCoreRadius - 2 * kSlashMargin + DashRise();
  }
  // Whether the way straight up from feet at (x, top) to a core at cy is
  // clear of every platform but the core's own, each drifting on (against
  // his own floor's `drift`) over the frames he rises.
  bool ClearColumn(float x, float top, float cy, float drift, const BOSS_MORVECORE_CORE* between) const {
    const float frames = StrikeFrames(top - kFeet - cy);
    for (const Floor& g : floors_) {
      if (g.core == between || g.top > top - 8 || g.top + 2 * g.obj->halfHeight < cy + 60) continue;
      // When he passes its height, about.
      const float t = frames * std::clamp((top - g.top) / (top - kFeet - cy), 0.0f, 1.0f);
      const float at = gameMap.WrapDeltaX(x, g.x) + (g.drift - drift) * t;
      if (std::fabs(at) < g.obj->halfWidth + kHalfWidth + 6) return false;
    }
    return true;
  }

  // Whether a jump straight up from feet at (x, top) rises clear of the
  // platforms over him: those of the core `of` only (when given; they stay
  // where they are round it), those of `between` never (he rises between
  // them to its middle).
  bool ClearAbove(float x, float top, const BOSS_MORVECORE_CORE* of, const BOSS_MORVECORE_CORE* between) const {
    for (const Floor& g : floors_)
      if ((of == nullptr || g.core == of) && g.core != between && g.top < top - 8 && g.top > top - 176 - 2 * kFeet &&
          std::fabs(gameMap.WrapDeltaX(x, g.x)) < 30)
        return false;
    return true;
  }

  // In a jump at the core: level under it, the upward slash once it is
  // within its reach, then back down onto the platform he left.
  std::vector<int>& jumpStrike(float coreX, float coreY) {
    const MY_STATUS& p = gamePlayer;
    // What he still rises once he lets go of JUMP or DASH, about.
    constexpr float kCoast = 55;
    // Short of the guard: the jump let go, the dash not taken or let go,
    // where the rise left carries him to just under it.
    const bool shortOfGuard = coreVariant && p.y - kCoast > coreY + kGuardReach + 15;
    if (jumpFrames_ > 0 && jumpFrames_ < 12 && (!coreVariant || shortOfGuard)) {
      keys_.push_back(kJump);
      ++jumpFrames_;
    } else {
      jumpFrames_ = 12;
    }
    const float dx = coreX - p.x;
    if (!slashed_ && p.actionFrames == 0 && p.velocityY <= 2) {
      const float dy = coreY - p.y;
      const bool reaches = std::hypot(dx, dy + 40) < 50 + kCoreRadius - kSlashMargin;
      // Too low still at the top of his jump: a dash straight up, pressed
      // anew, held until the rise left reaches.
      const bool going = dashing_ && p.dashFrame > 0 && (p.moveFlags & kMoveDashing);
      const bool canStart = p.velocityY > -4 && p.dashFrame == 0 && p.dashesUsed < p.dashCharges && !dashHeld_;
      if (coreVariant && !reaches && shortOfGuard && (going || canStart)) {
        dashing_ = true;
        dashHeld_ = true;
        keys_.push_back(kUp);
        keys_.push_back(kDash);
        return keys_;
      }
      dashing_ = false;
      dashHeld_ = false;
      if (std::fabs(dx) > 4) keys_.push_back(dx > 0 ? kRight : kLeft);
      if (reaches) {
        keys_.push_back(kUp);
        keys_.push_back(kAttack);
        slashed_ = true;
      }
      return keys_;
    }
    // The upward slash chains into the slash up and ahead, ATTACK pressed
    // anew once its window opens (the core's cooldown from the first blow is
    // over by then) while the core is within that slash's reach; meanwhile
    // he steers to have the core that far ahead on the side he faces (the
    // slash keeps the facing of the one before).
    if (coreVariant && slashed_ && !chained_ && p.actionId == kUpSlash && p.actionFrames > 0) {
      const float facing = (p.moveFlags & kMoveFacingLeft) ? -1.0f : 1.0f;
      const Slash& ahead = kSlashes[1];
      const float off = dx - facing * ahead.x;
      if (std::fabs(off) > 4) keys_.push_back(off > 0 ? kRight : kLeft);
      if (p.actionFrames <= p.comboFrame &&
          std::hypot(off, coreY - p.y - ahead.y) < ahead.radius + kCoreRadius - kSlashMargin) {
        keys_.push_back(kUp);
        keys_.push_back(kAttack);
        chained_ = true;
      }
      return keys_;
    }
    const Floor* back = nullptr;
    for (const Floor& f : floors_)
      if (f.obj == origin_) back = &f;
    if (back != nullptr) {
      const float bx = gameMap.WrapDeltaX(p.x, back->x);
      if (std::fabs(bx) > 3) keys_.push_back(bx > 0 ? kRight : kLeft);
    }
    return keys_;
  }

  // Which floor he stands on: one of the platforms, or the room's floor.
  int Here() const {
    const OBJ_STATUS* ridden = gamePlayer.RiddenFloor();
    for (size_t i = 0; i < floors_.size(); ++i)
      if (floors_[i].obj == ridden) return static_cast<int>(i);
    return kGround;
  }
  float XOf(int node) const { return node == kGround ? gamePlayer.x : floors_[static_cast<size_t>(node)].x; }

  // Nothing to climb to: he keeps to the middle of his platform, or on the
  // floor under the lead.
  std::vector<int>& stay(int here) {
    // Within a guard's strike: off the floor, away from it.
    if (here != kGround && GuardedFloor(static_cast<size_t>(here))) {
      for (const Guard& g : guards_)
        if (std::hypot(gameMap.WrapDeltaX(gamePlayer.x, g.x), g.y - gamePlayer.y) < kGuardReach + g.extra + 40) {
          keys_.push_back(gameMap.WrapDeltaX(gamePlayer.x, g.x) > 0 ? kLeft : kRight);
          return keys_;
        }
    }
    // Kept from the lead too long (a row that never brings him nearer):
    // off the platform toward it, to look again from lower down.
    // Where platforms close round him that way, he tries the other way
    // and jumps out.
    if (here != kGround && frame_ - lastProgress_ > kPatience && leadBefore_ != nullptr) {
      const int stale = frame_ - lastProgress_ - kPatience;
      const float ahead = gameMap.WrapDeltaX(gamePlayer.x, leadBefore_->x);
      keys_.push_back((ahead > 0) == (stale / 90 % 2 == 0) ? kRight : kLeft);
      if (stale % 90 >= 45 && stale % 90 < 57) keys_.push_back(kJump);
      return keys_;
    }
    const float dx = gameMap.WrapDeltaX(gamePlayer.x, XOf(here));
    if (here != kGround && std::fabs(dx) > 6) keys_.push_back(dx > 0 ? kRight : kLeft);
    return keys_;
  }

  // Along the floor toward what lies `ahead` round the ring; held up by
  // something standing on the floor (an obelisk of the cyan round), he goes
  // the other way round a while.
  void walkToward(float ahead) {
    const MY_STATUS& p = gamePlayer;
    if (frame_ < otherWayUntil_) ahead = -ahead;
    const int key = ahead > 0 ? kRight : kLeft;
    const float moved = gameMap.WrapDeltaX(walkX_, p.x);
    walkX_ = p.x;
    blocked_ = (key == kRight ? moved < 1 : moved > -1) ? blocked_ + 1 : 0;
    if (blocked_ > 20) {
      blocked_ = 0;
      otherWayUntil_ = frame_ < otherWayUntil_ ? 0 : frame_ + 300;
    }
    keys_.push_back(key);
  }

  // The worth below which a floor is one to strike the lead from standing,
  // or a hop from one.
  static constexpr float kStrikeFloorWorth = 100;
  // How good a floor is to strike the lead from (lower is better): one
  // from which a slash reaches it standing best, one under its path next
  // (a jump's upward slash reaches it as it comes over), then the nearer
  // to the lead's own lowest platforms the better.
  float Worth(float x, float top, const BOSS_MORVECORE_CORE* core, const BOSS_MORVECORE_CORE& lead) const {
    const float px = gamePlayer.x + gameMap.WrapDeltaX(gamePlayer.x, x);
    const float lx = px + gameMap.WrapDeltaX(px, lead.x);
    const float across = std::fabs(lx - px);
    if (core == &lead && Reaching(px, top - kFeet, lx, lead.y) != nullptr) return across / 10;
    if (JumpReaches(top - kFeet, lead.y) && (core == nullptr || ClearAbove(x, top, core, nullptr)))
      return 100 + across / 2;
    return 1000 + std::fabs(top - (lead.y + 56)) + across / 4;
  }

  // Whether he fits standing on the floor somewhere along it: no other
  // floor in the way of his body over it (a core holding its platforms
  // close stacks them too tightly for that under its upper ones).
  bool Standable(size_t i) const {
    const Floor& f = floors_[i];
    if (f.standable < 0) f.standable = FitsStanding(f, i) ? 1 : 0;
    return f.standable != 0;
  }
  // Whether a guard strikes him wherever he stands on the floor.
  bool GuardedFloor(size_t i) const {
    if (guards_.empty()) return false;
    const Floor& f = floors_[i];
    const float reach = f.obj->halfWidth + kHalfWidth - 4;
    for (const float along : {-reach, 0.0f, reach})
      if (!Guarded(f.x + along, f.top - kFeet, 0, kGuardReach + 6)) return false;
    return true;
  }
  bool FitsStanding(const Floor& f, size_t i) const {
    // Too near the ceiling for his height.
    if (coreVariant && f.top - 2 * kFeet < kCeilingY) return false;
    const float reach = f.obj->halfWidth + kHalfWidth - 4;
    for (const float along : {-reach, 0.0f, reach}) {
      bool clear = !Guarded(f.x + along, f.top - kFeet, 0, kGuardReach + 6);
      for (size_t j = 0; j < floors_.size() && clear; ++j) {
        if (j == i) continue;
        const Floor& g = floors_[j];
        // The heights first: most floors are above or below his body, and
        // the way round the ring is the dearer test.
        if (!(g.top < f.top - 2) || !(g.top + 2 * g.obj->halfHeight > f.top - 2 * kFeet)) continue;
        clear = !(std::fabs(gameMap.WrapDeltaX(f.x, g.x) - along) < g.obj->halfWidth + kHalfWidth);
      }
      if (clear) return true;
    }
    return false;
  }

  // A floor's worth, or that of one a plain hop on from it reaches (a
  // little worse for the hop).
  float Onward(size_t from, const BOSS_MORVECORE_CORE& lead) const {
    const Floor& a = floors_[from];
    float best = Worth(a.x, a.top, a.core, lead);
    for (size_t j = 0; j < floors_.size(); ++j) {
      const Floor& b = floors_[j];
      if (j == from) continue;
      const float rise = a.top - b.top;
      // Out of a jump's reach, or right over it (he would strike it from
      // below).
      if (rise > 150 || rise < -250) continue;
      const float dx = std::fabs(gameMap.WrapDeltaX(a.x, b.x));
      if (dx > 140 || (rise > 20 && dx < b.obj->halfWidth + a.obj->halfWidth) || !Standable(j)) continue;
      best = std::min(best, Worth(b.x, b.top, b.core, lead) + 40);
    }
    return best;
  }

  // From where he stands toward a floor better to strike from: the best
  // one a full jump lands him on from some point of his floor; he walks to
  // that point and jumps. Where none is better he waits under the lead's
  // path, or keeps his floor.
  // With `strikeFloors`, only toward a floor from which a slash reaches
  // the lead standing (or one a hop from it), and nothing done (planned_
  // false) where there is none.
  std::vector<int>& climb(int here, const BOSS_MORVECORE_CORE& lead, bool strikeFloors = false) {
    const MY_STATUS& p = gamePlayer;
    planned_ = true;
    if (!strikeFloors && here != kGround && frame_ - lastProgress_ > kPatience) return stay(here);
    const float feet = p.y + kFeet;
    // A floor within a guard's strike is worth leaving for any.
    const float worthHere =
        here != kGround && GuardedFloor(static_cast<size_t>(here))
            ? 1e9f
            : Worth(p.x, feet, here == kGround ? nullptr : floors_[static_cast<size_t>(here)].core, lead);
    // The candidates, best first.
    const int dashes = DashesLeft();
    order_.clear();
    for (size_t i = 0; i < floors_.size(); ++i) {
      const Floor& f = floors_[i];
      if (static_cast<int>(i) == here) continue;
      const float rise = feet - f.top;
      if (rise > MostRise(dashes) || rise < -320 || std::fabs(gameMap.WrapDeltaX(p.x, f.x)) > 220) continue;
      if (!Standable(i) || (f.obj == givenUp_ && frame_ < givenUpUntil_)) continue;
      const float w = Onward(i, lead);
      if (w < worthHere - 30 && (!strikeFloors || w < kStrikeFloorWorth)) order_.push_back({w, static_cast<int>(i)});
    }
    std::sort(order_.begin(), order_.end());
    // How far he may step either way on his floor before he jumps.
    const float span = here == kGround ? 200 : floors_[static_cast<size_t>(here)].obj->halfWidth + kHalfWidth - 3;
    const float middle = here == kGround ? 0 : gameMap.WrapDeltaX(p.x, floors_[static_cast<size_t>(here)].x);
    int tried = 0;
    for (const auto& [w, i] : order_) {
      if (++tried > 6) break;
      const Floor& to = floors_[static_cast<size_t>(i)];
      if (Lands(to, 0, here) && Lands(to, 6, here)) {
        if (!jumpReleased_) {
          jumpReleased_ = true;
          return keys_;
        }
        target_ = to.obj;
        climbDash_ = coreVariant;
        jumpedFrom_ = here == kGround ? static_cast<const void*>(&kTheGround) : floors_[static_cast<size_t>(here)].obj;
        jumpedFor_ = to.obj;
        keys_.push_back(kJump);
        jumpFrames_ = 1;
        jumpReleased_ = false;
        airKey_ = 0;
        lastProgress_ = frame_;
        return keys_;
      }
      // The nearest point of his floor to jump from: the points along it
      // tried nearest first.
      if (starts_.empty() || startsHere_ != here || startsFrame_ != frame_) {
        starts_.clear();
        const float step = here == kGround ? 10.0f : 4.0f;
        for (float d = -span; d <= span; d += step) starts_.push_back(middle + d);
        std::stable_sort(starts_.begin(), starts_.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        startsHere_ = here;
        startsFrame_ = frame_;
      }
      float best = 1e9f;
      for (const float start : starts_)
        if (Lands(to, 0, here, start) && Lands(to, 6, here, start)) {
          best = start;
          break;
        }
      if (best < 1e8f) {
        // Held up on the way (an obelisk of the cyan round on the floor),
        // he gives such floors up a while.
        const int key = best > 0 ? kRight : kLeft;
        const float moved = gameMap.WrapDeltaX(takeOffX_, p.x);
        takeOffX_ = p.x;
        takeOffBlocked_ = (key == kRight ? moved < 1 : moved > -1) ? takeOffBlocked_ + 1 : 0;
        if (strikeFloors && takeOffBlocked_ > 20) {
          takeOffBlocked_ = 0;
          strikeFloorsAfter_ = frame_ + 300;
        }
        keys_.push_back(key);
        return keys_;
      }
    }
    if (strikeFloors) {
      planned_ = false;
      return keys_;
    }
    // Under its path: wait for it there.
    if (JumpReaches(p.y, lead.y)) {
      const float ahead = gameMap.WrapDeltaX(p.x, lead.x);
      if (here == kGround && std::fabs(ahead) > 10) walkToward(ahead);
      if (here != kGround) return stay(here);
      return keys_;
    }
    if (here == kGround) {
      // Toward the lead along the floor.
      const float ahead = gameMap.WrapDeltaX(p.x, lead.x);
      if (std::fabs(ahead) > 60) walkToward(ahead);
      return keys_;
    }
    return stay(here);
  }

  // His rise and fall in a climb jump, a frame at a time as the player's
  // own update moves him: JUMP held 11 frames at 11 pixels a frame, then
  // gravity, a pixel a frame slower each frame (17 at most falling). In the
  // harder fight, where the jump falls short of `want` (his feet's height
  // over where they left), dashes straight up: UP+DASH pressed anew as the
  // rise dies out, 10 pixels a frame without gravity for up to 12 frames,
  // each let go once the rise left after it carries him there. air() keys
  // the same (DashKey).
  static constexpr int kJumpHeld = 12;
  static constexpr int kDashFrames = 12;
  static constexpr float kDashSpeed = 10;
  // What he still rises after a dash ends: 9 pixels, 8, ... 1.
  static constexpr float kDashCoast = 45;
  // How far above the floor he jumps for his dashes carry his feet: a
  // little, for a short time in the air (what knocks him about there).
  static constexpr float kLandMargin = 15;
  // Whether UP+DASH is held in the frame `t` of a jump (1 the first), his
  // feet `h` over where they left rising `up` a frame, `dash` frames into a
  // dash (0: none), DASH held the frame before or not.
  static bool DashKey(int t, float h, float up, int dash, bool dashHeld, int dashesLeft, float want) {
    if (t <= kJumpHeld) return false;
    if (dash > 0 && dash < kDashFrames) return h + kDashCoast < want;
    if (dash > 0 || dashHeld || dashesLeft <= 0) return false;
    return up <= 2 && h + std::max(0.0f, up * (up - 1) / 2) < want;
  }
  struct Rise {
    float h = 0, up = 0;
    int t = 0, dash = 0, dashesLeft = 0;
    bool dashHeld = false;
    // One frame on, his feet kept `ceiling` at most over where they left
    // (his head meets the arena's ceiling there: it stops his rise);
    // whether it was a dash's.
    bool Step(float want, float ceiling) {
      ++t;
      const bool key = DashKey(t, h, up, dash, dashHeld, dashesLeft, want);
      if (key && dash == 0) --dashesLeft;
      if (key) {
        ++dash;
        up = kDashSpeed;
      } else {
        dash = 0;
        up = t <= kJumpHeld - 1 ? 11.0f : std::max(up - 1, -17.0f);
      }
      dashHeld = key;
      h += up;
      if (h > ceiling) {
        h = ceiling;
        up = 0;
      }
      return key;
    }
  };
  // The dashes he has for a jump from where he stands (none in the plain
  // fight; none while a seal holds them).
  static int DashesLeft() {
    const MY_STATUS& p = gamePlayer;
    if (!coreVariant || p.dashFrame >= 100) return 0;
    return std::clamp(p.dashCharges - p.dashesUsed, 0, 3);
  }
  // The most a climb jump rises with `dashes` dashes, with some to spare.
  static float MostRise(int dashes) {
    return dashes == 0 ? 172 : 176 + (kDashFrames * kDashSpeed + kDashCoast) * static_cast<float>(dashes) - kLandMargin;
  }

  // The step he takes toward a platform dx away in the air, as air()
  // steers: clear of it below its top, onto it above.
  static float AirStep(float dx, bool above, float clear) {
    const float adx = std::fabs(dx);
    const float sign = dx >= 0 ? 1.0f : -1.0f;
    if (above) return sign * std::min(5.0f, adx);
    if (adx < clear) return -sign * std::min(5.0f, clear - adx);
    if (adx > clear + 6) return sign * std::min(5.0f, adx - clear - 2);
    return 0;
  }
  // Whether a full jump now, steered as air() steers, lands him on `to`
  // (`offset` pixels farther from him than it is), taken off from `start`
  // pixels along from where he stands, every platform drifting
  // on as it drifted in the last frame, without his box meeting another
  // (or that one from below or the side) on the way.
  bool Lands(const Floor& to, float offset, int here, float start = 0) const {
    const MY_STATUS& p = gamePlayer;
    const float feet = p.y + kFeet;
    const int dashes = DashesLeft();
    const float highest = 260 + (kDashFrames * kDashSpeed + kDashCoast) * static_cast<float>(dashes);
    // The platforms near him are the same for every jump tried this frame
    // from this floor: read once.
    if (nearFrame_ != frame_ || nearHere_ != here) {
      nearFrame_ = frame_;
      nearHere_ = here;
      nearBase_.clear();
      for (size_t i = 0; i < floors_.size(); ++i) {
        const Floor& f = floors_[i];
        const float rise = feet - f.top;
        if (static_cast<int>(i) == here || rise < -340 || rise > highest) continue;
        const float x = gameMap.WrapDeltaX(p.x, f.x);
        if (std::fabs(x) > 260) continue;
        nearBase_.push_back({x, rise, 2 * f.obj->halfHeight, f.obj->halfWidth, f.drift, false, f.obj});
      }
    }
    std::vector<Near>& near = near_;
    near.clear();
    for (const Near& b : nearBase_) {
      near.push_back(b);
      if (b.obj == to.obj) {
        near.back().target = true;
        near.back().x = b.x + (b.x >= 0 ? offset : -offset);
      }
    }
    const Near* aim = nullptr;
    for (const Near& n : near)
      if (n.target) aim = &n;
    if (aim == nullptr) return false;
    const float clear = aim->halfWidth + kHalfWidth + 4;
    if (aim->rise > 8 && std::fabs(aim->x - start) < clear - 2) return false;
    float x = start;
    float tx = aim->x;
    Rise rise;
    rise.dashesLeft = dashes;
    const float want = aim->rise + kLandMargin;
    const float ceiling = coreVariant ? feet - (kCeilingY + 2 * kFeet) : 1e9f;
    for (int t = 1; t < 150; ++t) {
      const float before = rise.h;
      // No steering in a dash, nor in the frame it ends.
      const bool steers = rise.dash == 0;
      const bool dashing = rise.Step(want, ceiling);
      const float now = rise.h;
      if (steers && !dashing) x += AirStep(tx - x, before >= aim->rise, clear);
      for (Near& n : near) n.x += n.drift;
      // A platform's side he runs into (his height as the frame began) puts
      // him back beside it; over its middle, its top or bottom takes him.
      if (coreVariant)
        for (const Near& n : near) {
          const float dx = n.x - x;
          if (std::fabs(dx) < n.halfWidth + kHalfWidth && std::fabs(dx) >= n.halfWidth - 4.5f && before < n.rise &&
              before + 2 * kFeet > n.rise - n.depth)
            x = n.x - (dx > 0 ? 1.0f : -1.0f) * (n.halfWidth + kHalfWidth);
        }
      tx = aim->x;
      if (!guards_.empty() && Guarded(p.x + x, p.y - now, t)) return false;
      const bool falling = now < before;
      for (const Near& n : near) {
        const bool across = std::fabs(n.x - x) < n.halfWidth + kHalfWidth - 1;
        const bool level = now < n.rise && now + 2 * kFeet > n.rise - n.depth;
        if (!across || !level) continue;
        // Feet within its top's last pixels as he falls: he lands on it;
        // his head within its bottom's as he rises: he strikes it. Between
        // the two, its side only pushes him aside.
        if (falling && now > n.rise - 20) return n.target;
        if (!falling && now + 2 * kFeet < n.rise - n.depth + 20) return false;
      }
      if (falling && now < std::min(0.0f, aim->rise) - 20) return false;
    }
    return false;
  }

  // In the air: the jump held to its top, clear of the platform he rises
  // beside, and onto it once his feet are above it.
  std::vector<int>& air() {
    const MY_STATUS& p = gamePlayer;
    if (jumpFrames_ > 0 && jumpFrames_ < 12) {
      keys_.push_back(kJump);
      ++jumpFrames_;
    }
    const Floor* to = nullptr;
    for (const Floor& f : floors_)
      if (f.obj == target_) to = &f;
    if (to == nullptr) {
      if (airKey_ != 0) keys_.push_back(airKey_);
      return keys_;
    }
    // Dashes up where the jump falls short of it, as Lands counts them
    // (his height taken from where his feet are to where they should get).
    const float feet = p.y + kFeet;
    const float want = feet - (to->top - kLandMargin);
    const int dash = (p.moveFlags & kMoveDashing) ? p.dashFrame : 0;
    const int t = jumpFrames_ >= kJumpHeld ? kJumpHeld + 1 : 0;
    if (climbDash_ && DashKey(t, 0, -p.velocityY, dash, airDashHeld_, DashesLeftInAir(), want)) {
      airDashHeld_ = true;
      keys_.push_back(kUp);
      keys_.push_back(kDash);
      return keys_;
    }
    airDashHeld_ = false;
    if (dash > 0) return keys_;
    const float dx = gameMap.WrapDeltaX(p.x, to->x);
    const float step = AirStep(dx, feet <= to->top, to->obj->halfWidth + kHalfWidth + 4);
    if (std::fabs(step) >= 2.5f) keys_.push_back(step > 0 ? kRight : kLeft);
    return keys_;
  }
  // The dashes left him in the air.
  static int DashesLeftInAir() {
    const MY_STATUS& p = gamePlayer;
    if (p.dashFrame >= 100) return 0;
    return std::max(0, p.dashCharges - p.dashesUsed);
  }

  // A slash that reaches it: facing it first (a step), then ATTACK pressed
  // anew, with UP for the slashes that reach upward.
  void strike(const Slash& slash, float coreX) {
    const bool left = (gamePlayer.moveFlags & kMoveFacingLeft) != 0;
    const bool wantLeft = coreX < gamePlayer.x;
    if (slash.side && left != wantLeft && gamePlayer.actionFrames == 0) {
      keys_.push_back(wantLeft ? kLeft : kRight);
      attackHeld_ = false;
      return;
    }
    attackHeld_ = !attackHeld_;
    if (!attackHeld_) return;
    if (slash.up) keys_.push_back(kUp);
    if (slash.side && slash.up) keys_.push_back(wantLeft ? kLeft : kRight);
    keys_.push_back(kAttack);
  }

  std::vector<int> keys_;
  std::vector<Floor> floors_, before_;
  std::vector<Guard> guards_, guardsBefore_;
  mutable std::vector<Near> near_, nearBase_;
  mutable int nearFrame_ = -1;
  mutable int nearHere_ = kGround;
  const OBJ_STATUS* target_ = nullptr;
  int airKey_ = 0;
  const BOSS_MORVECORE_CORE* leadBefore_ = nullptr;
  float leadXBefore_ = 0;
  const OBJ_STATUS* origin_ = nullptr;
  bool strikeJump_ = false;
  bool slashed_ = false;
  bool chained_ = false;
  bool dashing_ = false;
  bool dashHeld_ = false;
  // Whether air() held DASH the frame before; whether the jump he is in
  // may dash on to its floor (a climb jump's).
  bool airDashHeld_ = false;
  bool climbDash_ = false;
  // The floor he last jumped from for another (kTheGround for the room's
  // floor) and the one he jumped for; jumps in a row that landed him back;
  // a floor given up, until when.
  static constexpr char kTheGround = 0;
  const void* jumpedFrom_ = nullptr;
  const OBJ_STATUS* jumpedFor_ = nullptr;
  int missedJumps_ = 0;
  const OBJ_STATUS* givenUp_ = nullptr;
  int givenUpUntil_ = 0;
  int frame_ = 0;
  int jumpFrames_ = 0;
  bool jumpReleased_ = true;
  bool attackHeld_ = false;
  int lifeBefore_ = -1;
  std::vector<std::pair<float, int>> order_;
  bool planned_ = false;
  float takeOffX_ = 0;
  int takeOffBlocked_ = 0;
  int strikeFloorsAfter_ = 0;
  std::vector<float> starts_;
  int startsHere_ = 0;
  int startsFrame_ = -1;
  const OBJ_STATUS* lastStood_ = nullptr;
  bool wasHurt_ = false;
  bool recover_ = false;
  int lastKnock_ = -1000;
  int lastProgress_ = 0;
  // Frames on one floor without a blow before he leaves it.
  static constexpr int kPatience = 900;
  float walkX_ = 0;
  int blocked_ = 0;
  int otherWayUntil_ = 0;
};

std::unique_ptr<OwnPilot> MakeCoreClimber() { return std::make_unique<CoreClimber>(); }

// Frames a fight with keys may take before the step gives up.
constexpr int kFightFrames = 60000;
}  // namespace

bool FightWithKeys(Play& play, std::string_view className, bool keepLife, FightReport& report) {
  report = {};
  report.className = std::string(className);
  report.room = SaveData.roomId;
  report.keptLife = keepLife;
  const int damageBefore = play.damageTaken();
  int frames = 0;
  // With keep-life, his LIFE as it woke: from then to its defeat the fight
  // costs him nothing (his LIFE is kept full, so that no blow of a frame
  // kills him), and at the defeat he has that LIFE again. What the walk in
  // and the way on cost him is his own.
  int lifeAtWaking = -1;
  auto giveBackLife = [&] {
    play.keepAlive(false);
    if (lifeAtWaking >= 0) gamePlayer.life = lifeAtWaking;
    lifeAtWaking = -1;
  };
  auto finish = [&](bool done) {
    report.frames = frames;
    report.damage = play.damageTaken() - damageBefore;
    giveBackLife();
    return done;
  };
  const std::string name(className);
  const FightRule* rule = FindFight(className);
  if (rule == nullptr) return finish(play.fail("the journey knows no way to fight " + name));
  if (!play.settle()) return finish(false);
  OBJ_STATUS* found = AwaitFirstNamed(play, className);
  if (found == nullptr) return finish(false);
  const ObjRef fight = ObjRef::Of(found);
  auto won = [rule] { return Defeated(*rule); };
  auto underWay = [&] {
    OBJ_STATUS* f = fight.get();
    return f != nullptr && (rule->underWay ? rule->underWay(*f) : GaugeShows(*f));
  };

  FightPilot pilot;
  const std::unique_ptr<OwnPilot> own = rule->ownPilot ? rule->ownPilot() : nullptr;
  BlowCounter blows;
  std::vector<OBJ_STATUS*> open, all;
  std::vector<int> none;
  int walkIn = 0;
  int nextClimb = 0;
  int lastBlow = 0;
  int fellAt = -1;
  // He walks at it until it wakes and its intro has run; then fights.
  bool begun = false;
  for (; frames < kFightFrames && !won(); ++frames) {
    const bool his = (gamePlayer.scriptedInput & kScriptedButtons) == 0;
    std::vector<int>* keys = &none;
    begun = begun || underWay();
    OBJ_STATUS* f = fight.get();
    // Its waking takes his buttons for the intro (or, for a fight with no
    // intro, it is under way at once).
    if (keepLife && lifeAtWaking < 0 && (begun || (f != nullptr && !his))) {
      lifeAtWaking = gamePlayer.life;
      play.keepAlive(true);
    }
    open.clear();
    all.clear();
    if (f != nullptr && begun) TableAims(*rule, *f, open, all);
    if (his && f != nullptr && !begun && rule->enterTileX != kWhereHeStands) {
      // The way he faced it as he came in, held (past it, round the ring,
      // if it waits for him to go by) until it wakes.
      if (walkIn == 0) walkIn = gameMap.WrapDeltaX(gamePlayer.x, f->x) >= 0 ? 1 : -1;
      keys = frames < 600 ? &pilot.walkOn(walkIn > 0 ? kRight : kLeft) : &none;
    } else if (his && begun && own != nullptr && f != nullptr) {
      keys = &own->keys(*f);
    } else if (his && begun) {
      const Aim* aim = nullptr;
      Aim nearest;
      float nearestDistance = 0;
      for (OBJ_STATUS* t : open) {
        Aim a;
        if (rule->aimAt == nullptr || !rule->aimAt(*t, a)) a = AimAt(*t);
        // What is level with him first: a climb or a drop costs more than a
        // walk, and what floats above his jump's reach most of all.
        const float up = gamePlayer.y - a.y - a.radius;
        const int32_t* cooldown = t->hitCooldown();
        const float d = std::fabs(gameMap.WrapDeltaX(gamePlayer.x, a.x)) + 3 * std::fabs(a.y - gamePlayer.y) +
                        (up > kJumpReach ? 5000 : 0) + (cooldown && *cooldown != 0 ? 300 : 0);
        if (aim == nullptr || d < nearestDistance) {
          nearest = a;
          nearestDistance = d;
          aim = &nearest;
        }
      }
      // What floats above his jump from here is reached from higher
      // ground: on foot to a floor under it, when there is one.
      // So is what stands above him that his blows have not reached for a
      // while (a floor between them).
      const float above = aim != nullptr ? gamePlayer.y - aim->y : 0;
      if (aim != nullptr && !InFinalFlight() && (above > kJumpReach || (above > 100 && frames - lastBlow > 900)) &&
          frames >= nextClimb) {
        std::vector<WalkGoal> spots;
        if (rule->comesToHim) {
          // Any floor at its height will do, the nearest to him first.
          const float span = static_cast<float>(gameMap.circumference) / 2;
          for (float side = -span; side < span; side += 40)
            for (const WalkGoal& g :
                 StandingSpotsUnder(std::fmod(aim->x + side + 4 * span, 2 * span), aim->y, kClimbRows))
              spots.push_back(g);
          std::stable_sort(spots.begin(), spots.end(), [](const WalkGoal& a, const WalkGoal& b) {
            return std::fabs(gameMap.WrapDeltaX(gamePlayer.x, a.col * 40.0f + 20)) <
                   std::fabs(gameMap.WrapDeltaX(gamePlayer.x, b.col * 40.0f + 20));
          });
        } else {
          for (const float side : {0.0f, -40.0f, 40.0f})
            for (const WalkGoal& g : StandingSpotsUnder(aim->x + side, aim->y, kClimbRows)) spots.push_back(g);
          // The nearest floor under it first.
          std::stable_sort(spots.begin(), spots.end(),
                           [](const WalkGoal& a, const WalkGoal& b) { return a.row < b.row; });
        }
        const int before = play.framesRun();
        const bool climbed = !spots.empty() && TryWalkToAny(play, spots, rule->comesToHim ? 4 : 2);
        if (!play.why().empty()) return finish(false);
        // Finding a way is slow: where there was none he fights on from
        // below a good while before he looks again.
        // (A fight that comes to him keeps him on the move: he tries again
        // soon.)
        nextClimb = frames + (climbed || rule->comesToHim ? 120 : 900);
        frames += play.framesRun() - before;
        if (climbed || play.framesRun() != before) continue;
      }
      keys = &pilot.keys(aim, f, rule->approachWhenIdle, rule->comesToHim);
    }
    if (!play.frame(*keys)) return finish(false);
    // What can fall, as the frame has left it.
    all.clear();
    open.clear();
    if (OBJ_STATUS* g = fight.get(); g != nullptr && begun) TableAims(*rule, *g, open, all);
    blows.note(all, fight);
    const int landed = blows.blows() + (rule->countedHits ? rule->countedHits() : 0);
    if (landed != report.blows) lastBlow = frames;
    report.blows = landed;
    if (OBJ_STATUS* g = fight.get(); fellAt < 0 && g != nullptr && rule->fell != nullptr && rule->fell(*g))
      fellAt = frames;
    if (f != nullptr && fight.get() == nullptr && !begun)
      return finish(play.fail(name + " went before its fight began"));
  }
  if (!won()) {
    const std::string blowsLanded = " (" + std::to_string(report.blows) + " blows landed)";
    const std::string within = " within " + std::to_string(kFightFrames) + " frames";
    if (fellAt >= 0)
      return finish(play.fail(name + " fell to his keys at frame " + std::to_string(fellAt) + ", but " +
                              rule->leftAfterFall + within + blowsLanded));
    return finish(play.fail(name + " did not fall to his keys" + within + blowsLanded));
  }
  giveBackLife();
  return finish(SettleUnlessEnded(play));
}

}  // namespace sim::journey
