// The eternal's fight in room 207, played through the whole program: the
// player comes in by the entrance, walks up and wakes the guardian the room
// placed, is ringed while it talks (the rings gone at intro frame 80), the
// entrance shuts behind him with the way on still shut, and the music
// starts; brought into its second phase and felled by a knife, its death
// talk runs, its summons are gone, and its finale opens both doors and
// writes flag 57 and record 11.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/session_globals.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "guardians/eternal/eternal.h"
#include "guardians/eternal/eternal_rings.h"
#include "guardians/eternal/eternal_swords.h"
#include "objects/obj_door.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikRight = 0xCD;
constexpr int kMusicSlot = 1;
// Where room 106's door lands: the entrance, 18 tiles left of the guardian.
constexpr int32_t kEntryTileX = 23;
constexpr int32_t kEntryTileY = 14;

int Summons() {
  return test::CountObjects<EternalSword>() + test::CountObjects<ENE_ETERNAL_SWORD_ICE>() +
         test::CountObjects<ENE_ETERNAL_KOLTSO>() + test::CountObjects<ENE_ETERNAL_KNIGHT>();
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(EternalFight, FromTheWakeThroughTheRingsAndTheTalkToAKnifeFinale) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(207, kEntryTileX, kEntryTileY);
  SaveManager.records[11] = 0;
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  ENE_ETERNAL* eternal = test::FindObjects<ENE_ETERNAL>().at(0);
  ASSERT_EQ(test::CountObjects<ENE_ETERNAL>(), 1);
  // Copied: the guardian is deleted before the doors are last looked at.
  const auto doors = eternal->doorObjects;
  ASSERT_TRUE(doors[0] && doors[1]);
  EXPECT_EQ(doors[0].getAs<OBJ_DOOR>()->destRoom, 106) << "the entrance first";
  EXPECT_EQ(doors[1].getAs<OBJ_DOOR>()->destRoom, 500);
  auto doorState = [&](size_t i) { return doors[i].getAs<OBJ_DOOR>()->state; };

  EXPECT_EQ(doorState(0), 1);
  EXPECT_EQ(doorState(1), 0) << "the way on is shut while it stands";

  test::InputScript walk;
  walk.hold(program.framesRun(), 200, kDikRight);
  ASSERT_TRUE(program.stepUntil([&] { return eternal->counter != 0; }, 200, walk));
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);

  program.setAutoCloseTalks(true);
  int mostRings = 0;
  bool ringsAfter80 = false;
  ASSERT_TRUE(program.stepUntil(
      [&] {
        const int rings = test::CountObjects<ENE_ETERNAL_KOLTSO>();
        mostRings = std::max(mostRings, rings);
        if (eternal->fightPhase == 0 && eternal->counter > 80 && rings > 0) ringsAfter80 = true;
        return eternal->fightPhase == ENE_ETERNAL::kSwordCircle;
      },
      400));
  EXPECT_EQ(mostRings, 4);
  EXPECT_FALSE(ringsAfter80);
  ASSERT_EQ(program.talks().size(), 1u);
  EXPECT_TRUE(EndsWith(program.talks()[0].script, "/b2.sty"));
  EXPECT_EQ(worldFrozen, 0);
  EXPECT_EQ(doorState(0), 0) << "the entrance shuts behind him";
  EXPECT_EQ(doorState(1), 0);
  EXPECT_TRUE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), eternal);
  EXPECT_EQ(gamePlayer.gaugeFullHp, 2600);

  // Swords come while it fights; then its second phase is taken as given
  // and one knife ends it.
  program.stepFrames(120);
  eternal->state |= ENE_ETERNAL::kStateSecondPhase;
  eternal->life = 1;
  ATTACK_OBJ* knife = test::SpawnAttack({kAttackKnife, eternal->x, eternal->y, 20, 20, 5, 100});
  ASSERT_NE(knife, nullptr);
  nobra::Sprite& circle = nobra::SpritePool[knife->mainSprite];
  circle.parent = 0;
  circle.pos = nobra::SpritePool[eternal->mainSprite].pos;
  ASSERT_TRUE(program.stepUntil([&] { return eternal->fightPhase == ENE_ETERNAL::kDying; }, 10));
  int dyingFrames = 1;
  int lastSummonFrame = 0;
  while (test::CountObjects<ENE_ETERNAL>() > 0 && dyingFrames < 400) {
    if (Summons() > 0) lastSummonFrame = dyingFrames;
    program.stepFrame();
    ++dyingFrames;
  }
  EXPECT_LT(lastSummonFrame, 150);
  EXPECT_EQ(Summons(), 0);
  ASSERT_EQ(program.talks().size(), 2u);
  EXPECT_TRUE(EndsWith(program.talks()[1].script, "/b22.sty"));
  EXPECT_EQ(doorState(0), 1);
  EXPECT_EQ(doorState(1), 1);
  EXPECT_EQ(SaveData.byte(kSaveByteEternalBeaten), 1);
  EXPECT_EQ(SaveManager.records[11], 1) << "every blow was a knife";
  EXPECT_FALSE(gamePlayer.gaugeTarget);
  EXPECT_FALSE(nobra::IsSoundPlaying(kMusicSlot));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

}  // namespace
