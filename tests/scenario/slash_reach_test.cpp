// The player's own slash (the ATTACK key, his own attack object) against
// every boss, guardian and enemy of the game, each in its own room of the
// stand-in data set: he stands on the room's floor beside it, turns toward
// it and slashes, and the blow must lower its life (or do what a blow does
// to it). A hit circle made too small, a target left out of the attacks'
// categories or a reach that falls short fails here for the whole game at
// once. What brings a fight to where a blow counts may be forced, and a foe
// that never comes within a slash's reach of any place he can stand (it
// keeps its distance, or rides high over the arena) is held beside him at
// a distance where only its own hit circle lets the blow land; what he
// presses is his own. The hatcher of the final area is left out: nothing
// touches it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bosses/divide_gate/divide_gate.h"
#include "bosses/eater/eater.h"
#include "bosses/eternal2/eternal2.h"
#include "bosses/eye_king2/eye_king2.h"
#include "bosses/flower/flower.h"
#include "bosses/machinery/machinery.h"
#include "bosses/machinery/machinery_guardians.h"
#include "bosses/morve/morve.h"
#include "bosses/morve/morve_black_hole.h"
#include "bosses/morve/morve_fighter.h"
#include "bosses/morve/morve_segment.h"
#include "bosses/morvecore/morvecore.h"
#include "bosses/nem/nem.h"
#include "bosses/observer/observer.h"
#include "bosses/observer/observer_conversation.h"
#include "bosses/snake/snake.h"
#include "bosses/tzs/tzs.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/collision_category.h"
#include "core/world/hit_timers.h"
#include "core/world/obj_table.h"
#include "enemies/dark_eye.h"
#include "enemies/doppel.h"
#include "enemies/epitaph.h"
#include "enemies/ex_blue.h"
#include "enemies/ex_green.h"
#include "enemies/ex_red.h"
#include "enemies/ex_snow.h"
#include "enemies/ex_yellow.h"
#include "enemies/eye.h"
#include "enemies/eye_tank.h"
#include "enemies/flak.h"
#include "enemies/gatefire.h"
#include "enemies/laser_bits.h"
#include "enemies/laser_box.h"
#include "enemies/laser_liner.h"
#include "enemies/living_sword.h"
#include "enemies/lotus.h"
#include "enemies/pak.h"
#include "enemies/shadow.h"
#include "enemies/shadow_sword.h"
#include "enemies/shield.h"
#include "enemies/snow.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "guardians/eternal/eternal.h"
#include "guardians/eye_king/eye_king.h"
#include "guardians/genntou/genntou.h"
#include "guardians/shadow_gate/shadow_gate.h"
#include "player/my_status.h"
#include "player/shotnormal_obj.h"
#include "tests/support/game_program.h"
#include "tests/support/keys.h"
#include "tests/support/object_probe.h"

namespace {

using Find = std::function<OBJ_STATUS*()>;
using Ready = std::function<void(OBJ_STATUS&)>;
using Mark = std::function<int64_t(const OBJ_STATUS&)>;

struct Target {
  const char* name;
  int32_t room;
  int32_t tileX, tileY;  // where he stands
  Find find;
  Ready ready = nullptr;  // brings the fight to where a blow counts (every frame)
  Mark mark = nullptr;    // what a blow lowers; LifeAndFlash unless said
  std::vector<int> setBytes = {};
  bool upward = false;  // he slashes with UP held
  int frames = 100;
  int wait = 0;                                      // frames it may take to appear (a hatched creature)
  bool jump = false;                                 // it hovers within a jump's reach: he slashes from his jump
  std::function<void(SAVE_DATA&)> record = nullptr;  // the game record's state besides setBytes
  // Where he turns to: the target's x unless said (a part it holds).
  std::function<float(const OBJ_STATUS&)> aim = nullptr;
  // What carries the fight on while it is awaited (a fight before it won).
  std::function<void()> meanwhile = nullptr;
  // The fight carries him (the battle's pull holds him in the air, the
  // arena's platforms push him along): he fights from where it takes him.
  bool carried = false;
  // Where it stays too far off, he goes up to it on his own keys until it
  // is this close.
  float approach = 0;
};

// The live object of the class nearest the player.
template <class T>
Find Nearest() {
  return []() -> OBJ_STATUS* {
    T* best = nullptr;
    float bestD = 1e9f;
    for (T* t : test::FindObjects<T>()) {
      const float d = std::hypot(WrapDeltaX(gamePlayer.x, t->x), t->y - gamePlayer.y);
      if (d < bestD) bestD = d, best = t;
    }
    return best;
  };
}

// What a blow costs a foe: its life, and its flash, since a foe that
// turns the blow aside (a deflection, a parry, a turret's flicker) flashes
// without losing life.
int64_t LifeAndFlash(const OBJ_STATUS& o) {
  const HitTimers* timers = const_cast<OBJ_STATUS&>(o).hitTimers();
  return int64_t{o.life} * 1000 - (timers ? std::abs(int64_t{timers->flashFrames}) : 0);
}

// A foe that takes no harm and keeps a counter in its life field: only its
// flash when it turns a blow aside.
int64_t Flash(const OBJ_STATUS& o) { return LifeAndFlash(o) - int64_t{o.life} * 1000; }

// The shield walker turns a blow from the front aside with its shield, a
// foe of its own.
int64_t WalkerOrShield(const OBJ_STATUS& walker) {
  int64_t mark = LifeAndFlash(walker);
  for (ENE_SHIELD_SHIELD* shield : test::FindObjects<ENE_SHIELD_SHIELD>())
    if (shield->owner.get() == &walker) mark += LifeAndFlash(*shield) - int64_t{shield->life} * 1000;
  return mark;
}

// The lantern can be hurt once its candles are out: each one is put out as
// it is lit.
void CandlesOut(OBJ_STATUS& lantern) {
  for (const ObjRef& ref : static_cast<ENE_GENNTOU&>(lantern).candleObjects)
    if (OBJ_STATUS* candle = ref.get()) candle->life = 0;
}

// The three-bit boss's bits, held inside it: a blow on any shows.
int64_t BitsMark(const OBJ_STATUS& boss) {
  int64_t mark = 0;
  for (const BOSS_TZS_BIT& bit : static_cast<const BOSS_TZS&>(boss).bits) mark += LifeAndFlash(bit);
  return mark;
}
float FirstBit(const OBJ_STATUS& boss) { return static_cast<const BOSS_TZS&>(boss).bits[0].x; }

// The twin snakes' heads, held inside their controller.
int64_t HeadsMark(const OBJ_STATUS& snakes) {
  int64_t mark = 0;
  for (const BOSS_SNAKE_CORE& head : static_cast<const BOSS_SNAKE_CONTROL&>(snakes).heads) mark += LifeAndFlash(head);
  return mark;
}
float NearestHead(const OBJ_STATUS& snakes) {
  const auto& heads = static_cast<const BOSS_SNAKE_CONTROL&>(snakes).heads;
  const auto d = [](const BOSS_SNAKE_CORE& h) { return std::fabs(WrapDeltaX(gamePlayer.x, h.x)); };
  return d(heads[0]) < d(heads[1]) ? heads[0].x : heads[1].x;
}

// A foe that keeps its distance from the player (the machinery teleports
// 240 pixels or more away, its shield bearer hovers as far off) held beside
// him, at the height it hovers above him: what is tested is that a blow
// which reaches it counts.
Ready HeldBeside(float dx, float dy) {
  return [dx, dy](OBJ_STATUS& foe) {
    foe.x = gamePlayer.x + dx;
    foe.y = gamePlayer.y + dy;
  };
}

// The red round's lead, the first core to lead a round.
OBJ_STATUS* RedCore() {
  const auto directors = test::FindObjects<BOSS_MORVECORE>();
  return directors.empty() ? nullptr : directors[0]->Core(0, 0);
}

// The tree boss once it fights, at the player's height on the battle map.
OBJ_STATUS* FightingTree() {
  for (BOSS_NEM* nem : test::FindObjects<BOSS_NEM>())
    if (nem->fightPhase == kNemFighting) return nem;
  return nullptr;
}

// The tree boss struck down once it fights, as the way to the final boss.
void TreeBossFalls() {
  if (BOSS_NEM* nem = static_cast<BOSS_NEM*>(FightingTree())) nem->life = 0;
}

// The final boss in its first bar, once its opening is over.
OBJ_STATUS* FinalBossInItsFirstBar() {
  for (BOSS_MORVE* boss : test::FindObjects<BOSS_MORVE>())
    if (boss->phase() == 1 && boss->counter > 60) return boss;
  return nullptr;
}

// The final boss's bars cut short (its life taken at once) until the fight
// has come to what is awaited.
void FinalBossBarsCutShort() {
  TreeBossFalls();
  for (BOSS_MORVE* boss : test::FindObjects<BOSS_MORVE>()) {
    if (boss->phase() == 1 && boss->counter > 60) boss->life = 0;
    if (boss->phase() == 3 && boss->counter > 60) boss->life = 1;
    if (boss->phase() == 4 && boss->counter > 300) boss->life = 0;
  }
}

// A fighter of the last bar, once it fights.
OBJ_STATUS* FightingFighter() {
  for (BOSS_MORVE* boss : test::FindObjects<BOSS_MORVE>()) {
    if (boss->phase() != 4) continue;
    for (BOSS_MORVE_NEM* fighter : test::FindObjects<BOSS_MORVE_NEM>())
      if (fighter->phase == BOSS_MORVE_NEM::kFighting) return fighter;
  }
  return nullptr;
}

// A ring segment of the black-hole fight, guarded: a blow glances off it.
OBJ_STATUS* StandingSegment() {
  for (BOSS_MORVE* boss : test::FindObjects<BOSS_MORVE>())
    if (boss->phase() == 6 && boss->counter > 60) return Nearest<BOSS_MORVE_SEGMENT>()();
  return nullptr;
}

void AtHisHeight(OBJ_STATUS& foe) { foe.y = gamePlayer.y; }

// The segments broken (by the player's blows, as the stabs open them)
// until the black hole wakes to count slashes.
void SegmentsBroken() {
  FinalBossBarsCutShort();
  for (BOSS_MORVE_SEGMENT* segment : test::FindObjects<BOSS_MORVE_SEGMENT>())
    segment->state = BOSS_MORVE_SEGMENT::kBroken;
}
OBJ_STATUS* CountingBlackHole() {
  if (SaveData.byte(kSaveByteBlackHoleHits) < 2) return nullptr;
  return Nearest<BOSS_MORVE_BLACKHOLE>()();
}
// A counted slash raises the count of hits.
int64_t HitsCounted(const OBJ_STATUS&) { return -int64_t{SaveData.byte(kSaveByteBlackHoleHits)}; }

// The record of a game in which the observer's next visit is its fight,
// every earlier conversation told.
void ObserverFights(SAVE_DATA& record) {
  record.observerChapter = 6;
  record.observerStage = 0;
  for (int c : {40, 41, 42, 43, 44, 45, 46, 47, 62, 63, 73, 82, 86, 87, 88, 91, 97})
    record.byte(kObserverToldBase + c) = 1;
}

void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

// The entering frame and the float-in up to the frame control returns.
constexpr int kEntryFrames = 1 + 46;

class SlashReach : public ::testing::TestWithParam<Target> {};

TEST_P(SlashReach, HisOwnSlashFromBesideItLands) {
  const Target& t = GetParam();
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.setAutoCloseTalks(true);
  program.enterNewGame(t.room, t.tileX, t.tileY);
  for (int b : t.setBytes) SaveManager.slots[0].byte(b) = SaveData.byte(b) = 1;
  if (t.record) {
    t.record(SaveManager.slots[0]);
    t.record(SaveData);
  }
  // The entry and his landing, kept from harm (a foe's shot could throw
  // him off his place before the test begins).
  const auto unhurt = [] {
    gamePlayer.life = gamePlayer.lifeMax;
    gamePlayer.invulnFrames = 2;
    return false;
  };
  ASSERT_FALSE(program.stepUntil(
      [&] {
        nobra::SpritePool[kPlayerBody].collisionWord = kWordPlayerBlinking;
        return unhurt();
      },
      kEntryFrames));
  ASSERT_EQ(sceneId, kSceneGameFrame);
  OBJ_STATUS* target = t.find();
  for (int frame = 0; frame < t.wait && !target; ++frame) {
    if (t.meanwhile) t.meanwhile();
    ASSERT_FALSE(program.stepUntil(unhurt, 1));
    target = t.find();
  }
  ASSERT_NE(target, nullptr) << "nothing to strike in room " << t.room;
  const ObjRef ref = ObjRef::Of(target);
  ASSERT_TRUE(program.stepUntil([&] { return !unhurt() && (t.carried || gamePlayer.jumpState == 0); }, 300))
      << "he stands";
  const float standX = gamePlayer.x, standY = gamePlayer.y;
  target = ref.get();
  ASSERT_NE(target, nullptr) << "it ended before he stood";
  const Mark mark = t.mark ? t.mark : LifeAndFlash;
  const int64_t before = mark(*target);
  int slashes = 0;
  bool landed = false;
  int64_t previous = before;
  test::InputScript keys;
  for (int frame = 0; frame < t.frames && !landed; ++frame) {
    OBJ_STATUS* now = ref.get();
    if (!now) break;
    // Every 12 frames: a tap toward it where he faces away, then ATTACK.
    const int at = program.framesRun();
    const float toward = WrapDeltaX(gamePlayer.x, t.aim ? t.aim(*now) : now->x);
    if (t.approach > 0 && std::fabs(toward) > t.approach)
      keys.hold(at, 1, toward < 0 ? test::kDikLeft : test::kDikRight);
    const int period = t.jump ? 40 : 12;
    if (frame % period == 0) {
      const bool left = WrapDeltaX(gamePlayer.x, t.aim ? t.aim(*now) : now->x) < 0;
      const bool facingLeft = (gamePlayer.moveFlags & kMoveFacingLeft) != 0;
      if (left != facingLeft) keys.hold(at, 1, left ? test::kDikLeft : test::kDikRight);
      // From a jump, the slash comes near its top.
      const int slashAt = t.jump ? at + 12 : at + 1;
      if (t.jump) keys.hold(at + 1, 16, test::kDikJump);
      if (t.upward) keys.hold(slashAt - 1, 2, test::kDikUp);
      keys.hold(slashAt, 1, test::kDikAttack);
    }
    // Kept from harm: the test is about his reach, not his life.
    unhurt();
    if (t.ready) t.ready(*now);
    ASSERT_EQ(program.stepFrames(1, keys), 1);
    ASSERT_EQ(sceneId, kSceneGameFrame);
    slashes += static_cast<int>(test::FindObjects<SHOTNORMAL_OBJ>().size());
    // A hit shows in the frame it lands: the flash only decays after it.
    if (OBJ_STATUS* o = ref.get()) {
      const int64_t now = mark(*o);
      landed = now < previous;
      previous = now;
    }
  }
  const OBJ_STATUS* last = ref.get();
  EXPECT_TRUE(landed) << t.name << " in room " << t.room << " from (" << standX << ", " << standY << "), at ("
                      << (last ? last->x : 0) << ", " << (last ? last->y : 0) << ") when it ended";
  EXPECT_GT(slashes, 0) << "his own slashes";
  if (!t.carried) {
    EXPECT_LT(std::fabs(WrapDeltaX(standX, gamePlayer.x)), 40) << "he stayed where he stood";
  }
}

const Target kTargets[] = {
    // Enemies.
    {.name = "pak", .room = 301, .tileX = 38, .tileY = 11, .find = Nearest<ENE_PAK>()},
    {.name = "eye", .room = 509, .tileX = 10, .tileY = 33, .find = Nearest<ENE_EYE>(), .frames = 400},
    {.name = "eye tank", .room = 308, .tileX = 16, .tileY = 22, .find = Nearest<EYE_TANK>()},
    {.name = "doppel", .room = 301, .tileX = 11, .tileY = 31, .find = Nearest<ENE_DOPPEL>()},
    {.name = "epitaph", .room = 301, .tileX = 35, .tileY = 19, .find = Nearest<ENE_EPITAPH>()},
    {.name = "shadow", .room = 308, .tileX = 23, .tileY = 30, .find = Nearest<ENE_SHADOW>()},
    {.name = "dark eye", .room = 308, .tileX = 31, .tileY = 9, .find = Nearest<ENE_DARKEYE>(), .frames = 600},
    {.name = "snowball", .room = 307, .tileX = 10, .tileY = 18, .find = Nearest<ENE_SNOW>()},
    {.name = "shield walker",
     .room = 400,
     .tileX = 8,
     .tileY = 8,
     .find = Nearest<ENE_SHIELD>(),
     .mark = WalkerOrShield,
     .frames = 300},
    {.name = "lotus",
     .room = 400,
     .tileX = 39,
     .tileY = 4,
     .find = Nearest<ENE_LOTUS>(),
     .upward = true,
     .frames = 300},
    {.name = "flak", .room = 401, .tileX = 18, .tileY = 34, .find = Nearest<ENE_FLAK>()},
    {.name = "laser box",
     .room = 315,
     .tileX = 28,
     .tileY = 10,
     .find = Nearest<ENE_LASERBOX>(),
     .mark = Flash,
     .frames = 200},
    {.name = "laser liner", .room = 309, .tileX = 40, .tileY = 22, .find = Nearest<ENE_LASERLINER>(), .mark = Flash},
    {.name = "laser-bit centre",
     .room = 401,
     .tileX = 23,
     .tileY = 22,
     .find = Nearest<ENE_LASERBIT_C>(),
     .mark = Flash},
    {.name = "laser bit", .room = 401, .tileX = 23, .tileY = 22, .find = Nearest<ENE_LASERBIT>(), .mark = Flash},
    {.name = "living sword", .room = 510, .tileX = 8, .tileY = 6, .find = Nearest<ENE_LIVINGSWORD>()},
    {.name = "shadow sword", .room = 511, .tileX = 12, .tileY = 18, .find = Nearest<ENE_SHADOWSWORD>(), .frames = 400},
    {.name = "gate fire", .room = 512, .tileX = 17, .tileY = 14, .find = Nearest<ENE_GATEFIRE>()},
    {.name = "red creature", .room = 706, .tileX = 8, .tileY = 79, .find = Nearest<ENE_EXRED>()},
    {.name = "green creature",
     .room = 704,
     .tileX = 57,
     .tileY = 64,
     .find = Nearest<ENE_EXGREEN>(),
     .frames = 200,
     .wait = 3000},
    {.name = "yellow creature", .room = 706, .tileX = 12, .tileY = 79, .find = Nearest<ENE_EXYELLOW>()},
    {.name = "blue turret", .room = 701, .tileX = 33, .tileY = 36, .find = Nearest<ENE_EXBLUE>(), .mark = Flash},
    // Guardians.
    {.name = "eye king", .room = 118, .tileX = 26, .tileY = 11, .find = Nearest<EYE_KING>(), .frames = 600},
    {.name = "shadow gate", .room = 110, .tileX = 41, .tileY = 9, .find = Nearest<SHADOW_GATE>(), .frames = 600},
    {.name = "eternal",
     .room = 207,
     .tileX = 39,
     .tileY = 13,
     .find = Nearest<ENE_ETERNAL>(),
     .frames = 800,
     .jump = true},
    {.name = "lantern guardian",
     .room = 302,
     .tileX = 17,
     .tileY = 15,
     .find = Nearest<ENE_GENNTOU>(),
     .ready = CandlesOut,
     .frames = 900},
    // Bosses.
    {.name = "observer",
     .room = 103,
     .tileX = 24,
     .tileY = 22,
     .find = Nearest<BOSS_OBSERVER>(),
     .frames = 600,
     .record = ObserverFights},
    {.name = "eye king's return",
     .room = 118,
     .tileX = 24,
     .tileY = 20,
     .find = Nearest<BOSS_EYEKING2>(),
     .setBytes = {kSaveByteEyeKingBeaten},
     .frames = 600},
    {.name = "dividing gate",
     .room = 204,
     .tileX = 24,
     .tileY = 20,
     .find = Nearest<BOSS_DIVIDEGATE>(),
     .ready = HeldBeside(90, 0),
     .setBytes = {kSaveByteWarpSwitchOn},
     .frames = 600},
    {.name = "ice swordsman",
     .room = 313,
     .tileX = 33,
     .tileY = 13,
     .find = Nearest<BOSS_ETERNAL2>(),
     .frames = 1200,
     .jump = true},
    {.name = "three-bit boss", .room = 314, .tileX = 24, .tileY = 12, .find = Nearest<BOSS_TZS>(), .frames = 1200},
    {.name = "three-bit boss's bit",
     .room = 314,
     .tileX = 24,
     .tileY = 12,
     .find = Nearest<BOSS_TZS>(),
     .mark = BitsMark,
     .frames = 600,
     .aim = FirstBit},
    {.name = "flower",
     .room = 402,
     .tileX = 22,
     .tileY = 11,
     .find = Nearest<BOSS_FLOWER>(),
     .frames = 1200,
     .jump = true},
    {.name = "snake head",
     .room = 404,
     .tileX = 22,
     .tileY = 18,
     .find = Nearest<BOSS_SNAKE_CONTROL>(),
     .mark = HeadsMark,
     .frames = 1500,
     .jump = true,
     .aim = NearestHead},
    {.name = "eater", .room = 405, .tileX = 19, .tileY = 14, .find = Nearest<BOSS_EATER>(), .frames = 1200},
    // Its introduction makes the player leap away from it.
    {.name = "machinery",
     .room = 407,
     .tileX = 24,
     .tileY = 12,
     .find = Nearest<BOSS_MACHINERY>(),
     .ready = HeldBeside(90, -26),
     .frames = 1200,
     .carried = true},
    {.name = "machinery's sword bearer",
     .room = 407,
     .tileX = 24,
     .tileY = 12,
     .find = Nearest<BOSS_MACHINERY_SWORDMAN>(),
     .frames = 1200,
     .jump = true,
     .carried = true},
    {.name = "machinery's shield bearer",
     .room = 407,
     .tileX = 24,
     .tileY = 12,
     .find = Nearest<BOSS_MACHINERY_GUARDMAN>(),
     .ready = HeldBeside(90, -26),
     .frames = 1200,
     .carried = true},
    // The lead core rides high on the turning rows, where the player climbs
    // its grey cores' platforms; held 100 pixels beside him, only its own
    // hit circle lets the blow land.
    {.name = "core fight's lead",
     .room = 504,
     .tileX = 9,
     .tileY = 16,
     .find = RedCore,
     .ready = HeldBeside(100, 0),
     .frames = 900,
     .carried = true},
    // The battle of room 712, entered from below as room 711's warps bring
    // the player: the tree boss comes to his height once the lift is over.
    {.name = "tree boss",
     .room = 712,
     .tileX = 8,
     .tileY = 123,
     .find = FightingTree,
     .frames = 900,
     .wait = 2400,
     .carried = true,
     .approach = 90},
    {.name = "final boss",
     .room = 712,
     .tileX = 8,
     .tileY = 123,
     .find = FinalBossInItsFirstBar,
     .frames = 1200,
     .wait = 6000,
     .meanwhile = TreeBossFalls,
     .carried = true},
    {.name = "final boss's fighter",
     .room = 712,
     .tileX = 8,
     .tileY = 123,
     .find = FightingFighter,
     .ready = HeldBeside(90, 0),
     .frames = 1200,
     .wait = 8000,
     .meanwhile = FinalBossBarsCutShort,
     .carried = true,
     .approach = 90},
    // The segments turn round the ring at the height it sinks to; one is
    // held at the height where the battle's pull keeps the player.
    {.name = "final boss's ring segment",
     .room = 712,
     .tileX = 8,
     .tileY = 123,
     .find = StandingSegment,
     .ready = AtHisHeight,
     .frames = 1200,
     .wait = 12000,
     .meanwhile = FinalBossBarsCutShort,
     .carried = true,
     .approach = 90},
    {.name = "black hole",
     .room = 712,
     .tileX = 8,
     .tileY = 123,
     .find = CountingBlackHole,
     .mark = HitsCounted,
     .frames = 1500,
     .wait = 16000,
     .meanwhile = SegmentsBroken,
     .carried = true},
    // Stage 7: snowballs strewn over room 705, met in its shaft.
    {.name = "snowball of the final area",
     .room = 705,
     .tileX = 56,
     .tileY = 8,
     .find = Nearest<ENE_EXSNOW>(),
     .frames = 600},
};

INSTANTIATE_TEST_SUITE_P(EveryFoe, SlashReach, ::testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                           std::string name;
                           for (char c : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name + "In" + std::to_string(info.param.room);
                         });

}  // namespace
