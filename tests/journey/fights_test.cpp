// Every fight the journeys meet, won with keys alone in its own room: the
// player walks in from where the room lets him in, and approaches, jumps,
// slashes and steps away; no boss's life and nothing of the world is
// written, only his LIFE held from the fight's waking to its defeat (a bot's
// skill is not what is tested; that the fight can be won in its room is),
// and in one fight LIFE taken from him on his way in, which helps him not.
// Each fight is a test case of its own, so that none runs long.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/savedata/save_data.h"
#include "core/scene/scene_state.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "platform/crt_random.h"
#include "player/my_status.h"
#include "tests/journey/journey_fixture.h"

namespace {

struct KeysFight {
  const char* journey;  // in tests/journey/fights/
  const char* name;
  const char* className;
  int fights = 1;  // fight steps in the journey
  // His LIFE once it has fallen, where nothing but the fight can hurt him
  // (-1: not checked): what he came in with, less the walk's cost, neither
  // refilled nor spent.
  int lifeAfter = -1;
  // LIFE the test takes from him as he first walks toward it, before it
  // wakes: his LIFE is held from the waking, so what the walk in cost him
  // stays lost.
  int walkInCost = 0;
};

void PrintTo(const KeysFight& f, std::ostream* os) { *os << f.journey; }

class FightWithKeys : public ::testing::TestWithParam<KeysFight> {};

TEST_P(FightWithKeys, IsWonInItsOwnRoomBySlashesThatLand) {
  const KeysFight& f = GetParam();
  test::GameProgram program;
  bool walkCostTaken = f.walkInCost == 0;
  const auto costTheWalk = [&] {
    if (walkCostTaken || (gamePlayer.scriptedInput & kScriptedButtons) != 0 || gamePlayer.velocityX == 0) return;
    gamePlayer.life -= f.walkInCost;
    walkCostTaken = true;
  };
  const test::JourneyOutcome outcome =
      test::PlayJourney(program, test::JourneyScript(std::string("fights/") + f.journey), costTheWalk);
  for (const sim::FightReport& r : outcome.fights)
    std::printf("fight %s room %d: %d frames, %d blows, %d damage%s\n", r.className.c_str(), r.room, r.frames, r.blows,
                r.damage, r.keptLife ? " (LIFE held)" : "");
  ASSERT_TRUE(outcome.done) << outcome.error;
  ASSERT_EQ(outcome.fights.size(), static_cast<size_t>(f.fights));
  EXPECT_EQ(outcome.fights[0].className, f.className);
  for (const sim::FightReport& r : outcome.fights) EXPECT_GT(r.blows, 0) << r.className << " fell to no blow of his";
  EXPECT_TRUE(walkCostTaken) << "he never walked toward it";
  if (f.lifeAfter >= 0) {
    EXPECT_GT(outcome.fights[0].damage, 0) << "nothing of the fight reached him";
    EXPECT_EQ(gamePlayer.life, f.lifeAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Fights, FightWithKeys,
                         ::testing::Values(KeysFight{"shadow_gate.journey", "ShadowGate", "SHADOW_GATE"},
                                           KeysFight{"eye_king.journey", "EyeKing", "EYE_KING", 1, 90, 30},
                                           KeysFight{"eternal.journey", "IceSwordsman", "ENE_ETERNAL"},
                                           KeysFight{"divide_gate.journey", "DivideGate", "BOSS_DIVIDEGATE"},
                                           KeysFight{"eternal2.journey", "SecondSwordsman", "BOSS_ETERNAL2"},
                                           KeysFight{"genntou.journey", "Lantern", "ENE_GENNTOU"},
                                           KeysFight{"tzs.journey", "ThreeBits", "BOSS_TZS"},
                                           KeysFight{"flower.journey", "Flower", "BOSS_FLOWER"},
                                           KeysFight{"eater.journey", "Eater", "BOSS_EATER"},
                                           KeysFight{"snakes.journey", "TwinSnakes", "BOSS_SNAKE_CONTROL"},
                                           KeysFight{"machinery.journey", "Machinery", "BOSS_MACHINERY"},
                                           KeysFight{"cores.journey", "Cores", "BOSS_MORVECORE"},
                                           KeysFight{"nem.journey", "TreeBoss", "BOSS_NEM"}),
                         [](const ::testing::TestParamInfo<KeysFight>& info) { return std::string(info.param.name); });

// What a game shows in each frame from its entry on: where he stands, his
// LIFE, the random stream, and where every sprite stands whatever its index
// in the pool.
class GameFrames {
 public:
  // After each frame. Some of what a run holds goes on from game to game by
  // design, as it goes on from room to room: the random stream, seeded once
  // at the start, and where the object table, the effect slots and the sprite
  // pool next look for a free place, which decides the order objects move
  // in. A second game would begin from where the first (and the title) left
  // them: every game is entered with the same.
  void afterFrame() {
    if (sceneId == kSceneEnterGame) {
      platform::crtSrand(kEntrySeed);
      objectSlotHint = 0;
      effectSlotHint = 0;
      nobra::AllocSpriteCursor = nobra::kSpriteAllocFirst;
      lines_.clear();
      return;
    }
    char line[160];
    std::snprintf(line, sizeof line, "room %d player %.3f %.3f life %d rand 0x%08x sprites 0x%016llx", SaveData.roomId,
                  gamePlayer.x, gamePlayer.y, gamePlayer.life, platform::crtRandState(),
                  static_cast<unsigned long long>(SpritesWhereverTheyStand()));
    lines_.emplace_back(line);
  }
  // Since the last game was entered.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  static constexpr uint32_t kEntrySeed = 0x5eed;

  static uint64_t SpritesWhereverTheyStand() {
    uint64_t sum = 0;
    for (const nobra::Sprite& s : nobra::SpritePool) {
      if (!s.active) continue;
      uint64_t h = 0xcbf29ce484222325ull;
      for (float f : {s.pos.x, s.pos.y, s.pos.z}) h = (h ^ std::bit_cast<uint32_t>(f)) * 0x100000001b3ull;
      sum += h;
    }
    return sum;
  }

  std::vector<std::string> lines_;
};

// The eye king's fight as the second game of a run: after a fight won in
// another game and a return to the title; and after a game over in his room,
// which enters the archive again. Either plays frame for frame as the fight
// does in a run of its own: nothing of the first game is left for it to
// read.
TEST(FightInASecondGame, PlaysAsInARunOfItsOwn) {
  constexpr const char* kArchive = "archive 1 118 20 11\n";
  constexpr const char* kFight = "fight EYE_KING keep-life\n";
  GameFrames alone;
  test::JourneyOutcome aloneOutcome;
  int aloneLife = 0;
  {
    test::GameProgram program;
    aloneOutcome = test::PlayJourney(program, std::string(kArchive) + "load 1\n" + kFight, [&] { alone.afterFrame(); });
    ASSERT_TRUE(aloneOutcome.done) << aloneOutcome.error;
    ASSERT_EQ(aloneOutcome.fights.size(), 1u);
    aloneLife = gamePlayer.life;
  }
  const std::string firstGames[] = {
      std::string("archive 0 110 30 14\n") + kArchive + "load 0\nfight SHADOW_GATE keep-life\ntitle\nload 1\n",
      std::string(kArchive) +
          "set life=10\nload 1\nuntil scene game-over within 3000 holding RIGHT\nuntil scene game within 1200\n",
  };
  for (const std::string& first : firstGames) {
    SCOPED_TRACE(first);
    GameFrames second;
    test::GameProgram program;
    const test::JourneyOutcome outcome = test::PlayJourney(program, first + kFight, [&] { second.afterFrame(); });
    ASSERT_TRUE(outcome.done) << outcome.error;
    const sim::FightReport& a = aloneOutcome.fights[0];
    const sim::FightReport& b = outcome.fights.back();
    EXPECT_EQ(b.className, "EYE_KING");
    EXPECT_EQ(b.frames, a.frames);
    EXPECT_EQ(b.blows, a.blows);
    EXPECT_EQ(b.damage, a.damage);
    EXPECT_EQ(gamePlayer.life, aloneLife);
    ASSERT_EQ(second.lines().size(), alone.lines().size());
    for (size_t i = 0; i < alone.lines().size(); ++i)
      ASSERT_EQ(second.lines()[i], alone.lines()[i]) << "frame " << i << " of the game";
  }
}

}  // namespace
