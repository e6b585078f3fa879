// Wherever the ice swordsman's coffin catches the player in room 313, what
// the fight does to him from the catch on (the block that holds him and
// lifts him, the smash that breaks it and carries him to a wall, the
// impact's knock-back) leaves him in no cell that stops him and inside the
// ring's rows, alive and his own again once it is over.
//
// The catch is the set-up: he stands on a floor of the built map (every
// half column of every floor), the boss floats on one side of him at a
// height of its band, its stray blades and ice are cleared, and a coffin cast
// at him closes at once. From there the fight's own code runs; nothing of his
// is moved. Outside its smash phase the boss is held in its coffin phase past
// the cast, so that it throws nothing but the smash and each catch's
// aftermath is that catch's own. His LIFE is topped up every frame, as a
// keep-life journey's is, so only the map can end him: the fall-out rule's
// game over below the last row.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "bosses/eternal2/eternal2.h"
#include "bosses/eternal2/eternal2_coffin.h"
#include "bosses/eternal2/eternal2_ice.h"
#include "bosses/eternal2/eternal2_swords.h"
#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/world/world.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikRight = 0xCD;
constexpr float kTile = 40;
// How far the boss floats from him when the coffin catches him; it glides
// to 200 on its own side before it throws.
constexpr float kBossOffset = 200;
// The longest a catch's aftermath may take: hold, smash, impact and the
// knock-back's landing come to some 400 frames.
constexpr int kAftermathFrames = 900;

bool StopsHim(int32_t col, int32_t row) {
  if (row < 0 || row >= gameMap.rows) return false;
  const int32_t c = ((col % gameMap.columns) + gameMap.columns) % gameMap.columns;
  const int32_t i = gameMap.grid[static_cast<size_t>(c * kMapMaxRows + row)];
  return i >= 0 && (gameMap.frontChips[static_cast<size_t>(i)].flags & (CHIP_PLAYER | CHIP_CRUMBLE)) != 0;
}

// Where he can stand: at every half column, each top of a cell that stops
// him with room for his height above it.
struct Stand {
  float x;
  float y;  // his middle, standing
};

std::vector<Stand> StandsOfTheMap() {
  std::vector<Stand> stands;
  for (int32_t k = 0; k < gameMap.columns * 2; ++k) {
    const float x = static_cast<float>(k) * kTile / 2 + 10;
    const auto col = static_cast<int32_t>(std::floor(x / kTile));
    for (int32_t row = 2; row < gameMap.rows; ++row)
      if (StopsHim(col, row) && !StopsHim(col, row - 1) && !StopsHim(col, row - 2))
        stands.push_back({x, static_cast<float>(row) * kTile - 34});
  }
  return stands;
}

// His box is where his own collision left it in this frame: the coffin and
// the smash, which run after him, pin him by his position alone.
std::string InRock() {
  const OBJ_STATUS& box = gamePlayer.moveBox;
  MapHit hit;
  gameMap.CollideBoxWithMap(hit, {box.x, box.y, box.halfWidth, box.halfHeight}, CHIP_PLAYER | CHIP_CRUMBLE);
  std::ostringstream why;
  if (hit.chip) why << "in the cell (" << hit.chip->column << ", " << hit.chip->row << ")";
  if (box.y - box.halfHeight >= static_cast<float>(gameMap.rows) * kTile || box.y + box.halfHeight <= 0)
    why << " outside the ring's rows";
  return why.str();
}

struct Sweep {
  const char* name;
  float bossY;
  float side;  // +1: the boss to his right
};

void PrintTo(const Sweep& s, std::ostream* os) { *os << s.name; }

class Room313Catches : public ::testing::TestWithParam<Sweep> {
 protected:
  // A game in room 313 with the fight begun: he walks up to the boss from
  // the walkway and its talks are read.
  void BeginTheFight() {
    program.reset();
    program = std::make_unique<test::GameProgram>();
    ASSERT_TRUE(program->start());
    program->enterNewGame(313, 26, 10);
    ASSERT_TRUE(program->stepThroughEntry());
    const std::vector<BOSS_ETERNAL2*> bosses = test::FindObjects<BOSS_ETERNAL2>();
    ASSERT_EQ(bosses.size(), 1u);
    boss = bosses[0];
    test::InputScript walk;
    walk.hold(program->framesRun(), 200, kDikRight);
    ASSERT_TRUE(program->stepUntil([this] { return boss->fightPhase != BOSS_ETERNAL2::kWaiting; }, 200, walk));
    program->setAutoCloseTalks(true);
    ASSERT_TRUE(program->stepUntil([this] { return boss->state == kEternal2Fighting; }, 900));
  }

  // Outside the smash phase, its coffin phase past the cast.
  void HoldTheBoss() const {
    if (boss->fightPhase == BOSS_ETERNAL2::kSmash) return;
    boss->fightPhase = BOSS_ETERNAL2::kCoffin;
    boss->counter = 40;
    boss->xSpeed = boss->ySpeed = 0;
  }

  static void ClearStrayAttacks() {
    for (OBJ_STATUS* obj : test::FindObjects<OBJ_STATUS>())
      if (dynamic_cast<Eternal2Blade*>(obj) || dynamic_cast<BOSS_ETERNAL2_ICE*>(obj)) obj->alive = 0;
  }

  bool Step() {
    gamePlayer.life = gamePlayer.lifeMax;
    HoldTheBoss();
    return program->stepFrame() && sceneId == kSceneGameFrame;
  }

  // One catch standing at `at`; what went wrong, or empty.
  std::string CatchAt(const Stand& at) {
    std::ostringstream fault;
    // He stands there, his own, before the coffin comes.
    ClearStrayAttacks();
    gamePlayer.x = at.x;
    gamePlayer.y = at.y;
    gamePlayer.velocityX = gamePlayer.velocityY = 0;
    bool standing = false;
    for (int n = 0; n < 300 && !standing; ++n) {
      if (!Step()) return "lost before the catch";
      standing = gamePlayer.jumpState == 0 && gamePlayer.animState == 0 && (gamePlayer.moveFlags & kMoveHurt) == 0 &&
                 gamePlayer.invulnFrames == 0 && std::fabs(gamePlayer.x - at.x) < 1 &&
                 std::fabs(gamePlayer.y - at.y) < 1;
    }
    if (!standing) return "could not stand there";
    boss->x = WrapIntoRing(at.x + GetParam().side * kBossOffset, static_cast<float>(gameMap.circumference));
    boss->y = GetParam().bossY;
    auto* coffin = SpawnObject<BOSS_ETERNAL2_KOLTSO>(ObjRef::Of(boss));
    if (!coffin) return "no coffin";
    coffin->counter = BOSS_ETERNAL2_KOLTSO::kCloseFrame;
    const ObjRef held = ObjRef::Of(coffin);
    bool caught = false;
    for (int n = 0; n < kAftermathFrames; ++n) {
      if (!Step()) {
        fault << "game over in frame " << n << " after the cast, at " << gamePlayer.x << ", " << gamePlayer.y;
        return fault.str();
      }
      if (const auto* c = held.getAs<BOSS_ETERNAL2_KOLTSO>()) caught |= c->holding();
      const std::string rock = InRock();
      if (!rock.empty()) {
        fault << rock << " in frame " << n << " after the cast, at " << gamePlayer.x << ", " << gamePlayer.y;
        return fault.str();
      }
      const bool over = caught && boss->fightPhase != BOSS_ETERNAL2::kSmash &&
                        test::CountObjects<BOSS_ETERNAL2_ICESMASH>() == 0 &&
                        test::CountObjects<BOSS_ETERNAL2_KOLTSO>() == 0 && gamePlayer.scriptedInput == 0 &&
                        (gamePlayer.moveFlags & kMoveHurt) == 0 && gamePlayer.jumpState <= 0;
      if (over) return "";
    }
    return caught ? "not his own again" : "not caught";
  }

  std::unique_ptr<test::GameProgram> program;
  BOSS_ETERNAL2* boss = nullptr;
};

TEST_P(Room313Catches, LeaveHimInNoRockAndInTheRing) {
  ASSERT_NO_FATAL_FAILURE(BeginTheFight());
  const std::vector<Stand> stands = StandsOfTheMap();
  ASSERT_GT(stands.size(), 72u);
  for (const Stand& at : stands) {
    const std::string fault = CatchAt(at);
    EXPECT_EQ(fault, "") << "caught at " << at.x << ", " << at.y;
    // A game over ends the game: the next catch is made in a new one.
    if (sceneId != kSceneGameFrame) {
      ASSERT_NO_FATAL_FAILURE(BeginTheFight());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Room313, Room313Catches,
    ::testing::Values(Sweep{"TheBossHighToHisRight", BOSS_ETERNAL2::kHighest, 1},
                      Sweep{"TheBossHighToHisLeft", BOSS_ETERNAL2::kHighest, -1},
                      Sweep{"TheBossMidwayToHisRight", (BOSS_ETERNAL2::kDriftTop + BOSS_ETERNAL2::kDriftBottom) / 2, 1},
                      Sweep{"TheBossMidwayToHisLeft", (BOSS_ETERNAL2::kDriftTop + BOSS_ETERNAL2::kDriftBottom) / 2, -1},
                      Sweep{"TheBossLowToHisRight", BOSS_ETERNAL2::kLowest, 1},
                      Sweep{"TheBossLowToHisLeft", BOSS_ETERNAL2::kLowest, -1}),
    [](const ::testing::TestParamInfo<Sweep>& info) { return std::string(info.param.name); });

}  // namespace
