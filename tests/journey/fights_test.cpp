// Every fight the journeys meet, won with keys alone in its own room: the
// player walks in from where the room lets him in, and approaches, jumps,
// slashes and steps away; no boss's life and nothing of the world is
// written, only his LIFE held from the fight's waking to its defeat (a bot's
// skill is not what is tested; that the fight can be won in its room is),
// and in one fight LIFE taken from him on his way in, which helps him not.
// Each fight is a test case of its own, so that none runs long.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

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

}  // namespace
