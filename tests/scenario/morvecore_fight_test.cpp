// The core fight at the top of the tower, played through the whole program
// in room 504's stand-in arena (36 columns round): the player walks in and
// wakes the director, the intro talk is read, and each round's lead is
// spent as soon as it can be hit. The rounds must come red, yellow, green,
// blue, magenta, cyan, then the end (the variant: the seventh round first);
// the fall starts the collapse, opens the way on and, in the variant,
// leaves segment 34 and record 18 for a player whose LIFE never rose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/morvecore/morvecore.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "objects/obj_collapse.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikRight = 0xCD;
constexpr int32_t kRoom = 504;
constexpr uint32_t kWordLit = 0x20004;

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The director room 504's set-up made, with its doors.
BOSS_MORVECORE* CoreFightOfTheRoom() {
  const std::vector<BOSS_MORVECORE*> made = test::FindObjects<BOSS_MORVECORE>();
  return made.size() == 1 ? made[0] : nullptr;
}

struct FightCase {
  bool variant;
  bool lifeRises;
};

class CoreFight : public ::testing::TestWithParam<FightCase> {};

TEST_P(CoreFight, RunsItsRoundsInColourOrderAndFallsIntoTheCollapse) {
  const FightCase c = GetParam();
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(kRoom, 2, 16);
  SaveData.byte(kSaveBytePowerOn) = c.variant ? 1 : 0;
  ASSERT_TRUE(program.stepThroughEntry());
  ClearSaveManager(SaveManager);
  BOSS_MORVECORE* director = CoreFightOfTheRoom();
  ASSERT_NE(director, nullptr);
  ASSERT_EQ(coreVariant, c.variant ? 1 : 0);
  const ObjRef exitDoor = director->exitDoor();

  test::InputScript walk;
  walk.hold(program.framesRun(), 120, kDikRight);
  ASSERT_TRUE(program.stepUntil([&] { return director->counter != 0; }, 120, walk));
  EXPECT_GE(gamePlayer.x, 240) << "woken a whole column from the director";
  // Enough LIFE for the whole fight, so that it only ever falls.
  gamePlayer.life = 1000000;
  program.setAutoCloseTalks(true);
  ASSERT_TRUE(program.stepUntil([&] { return director->fightState == 10; }, 400));
  EXPECT_TRUE(nobra::IsSoundPlaying(1)) << "the fight's music";

  std::vector<int> rounds;  // intro, break and end states in the order they came
  for (int frame = 0; frame < 6000 && director->fightState != 200; ++frame) {
    const uint8_t s = director->fightState;
    if ((s % 10 == 0 || s % 10 == 7 || s == 71 || s == 190) && (rounds.empty() || rounds.back() != s))
      rounds.push_back(s);
    for (int32_t k = 0; k < morvecore::kColumns; ++k) {
      BOSS_MORVECORE_CORE* core = director->Core(0, k);
      if (core && core->life > 0 && nobra::SpritePool[core->mainSprite].collisionWord == kWordLit) core->life = 0;
    }
    if (c.lifeRises && frame == 1000) gamePlayer.life += 100;
    ASSERT_TRUE(program.stepFrame());
  }
  ASSERT_EQ(director->fightState, 200);
  const std::vector<int> colourRounds = {10, 17, 20, 27, 30, 37, 50, 57, 60, 67, 40, 47};
  std::vector<int> expected = colourRounds;
  if (c.variant) {
    expected.insert(expected.end(), {70, 71, 77});
  } else {
    expected.push_back(190);
  }
  EXPECT_EQ(rounds, expected);

  ASSERT_TRUE(program.stepUntil([] { return SaveData.byte(kSaveByteCollapseActive) != 0; }, 800));
  EXPECT_EQ(SaveData.byte(kSaveByteCollapseSealed), 1);
  EXPECT_NEAR(escapeCountdown, kEscapeFrames, 1);
  EXPECT_EQ(test::CountObjects<OBJ_COLLAPSE>(), 1);
  ASSERT_NE(exitDoor.getAs<OBJ_DOOR>(), nullptr);
  EXPECT_EQ(exitDoor.getAs<OBJ_DOOR>()->state, 1) << "the way on is open";
  EXPECT_FALSE(nobra::IsSoundPlaying(1));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_FALSE(gamePlayer.gaugeTarget);

  std::vector<std::string> scripts;
  for (const auto& talk : program.talks()) scripts.push_back(talk.script);
  ASSERT_EQ(scripts.size(), 3u);
  const char* names[2][3] = {{"/b6.sty", "/b61.sty", "/b62.sty"}, {"/b63.sty", "/b64.sty", "/b65.sty"}};
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(EndsWith(scripts[i], names[c.variant][i])) << scripts[i];

  const std::vector<ITEM_SEGMENT*> segments = test::FindObjects<ITEM_SEGMENT>();
  ASSERT_EQ(segments.size(), c.variant ? 1u : 0u);
  if (c.variant) {
    EXPECT_EQ(segments[0]->pickupIndex, 34);
  }
  EXPECT_EQ(SaveManager.records[18], c.variant && !c.lifeRises ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(PlainAndVariant, CoreFight,
                         ::testing::Values(FightCase{false, false}, FightCase{true, false}, FightCase{true, true}),
                         [](const ::testing::TestParamInfo<FightCase>& info) {
                           return std::string(info.param.variant ? "Variant" : "Plain") +
                                  (info.param.lifeRises ? "LifeRose" : "");
                         });

}  // namespace
