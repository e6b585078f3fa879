// The oracle's sun-blast event played through the whole program in room
// 311: a whole-screen blast over the point where the player came in locks
// him, the oracle talks, the screen is squeezed away and the room is entered
// again with the player back on his entry tile and a new oracle waiting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "guardians/characters/oracle.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr int kDikLeft = 0xCB;
constexpr int32_t kEntryTileX = 53;
constexpr int32_t kEntryTileY = 56;

TEST(OracleEvent, ASunBlastOnTheEntryPointReentersTheRoomAtTheEntryTile) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(311, kEntryTileX, kEntryTileY);
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_TRUE(program.stepUntil([] { return gamePlayer.jumpState == 0; }, 60));
  const float entryX = gamePlayer.x, entryY = gamePlayer.y;
  const std::vector<ENE_ORACLE*> oracles = test::FindObjects<ENE_ORACLE>();
  ASSERT_EQ(oracles.size(), 1u);
  ENE_ORACLE* oracle = oracles[0];

  // He walks off; the blast covers the point he came in at.
  test::InputScript walk;
  walk.hold(program.framesRun(), 30, kDikLeft);
  program.stepFrames(30, walk);
  ASSERT_LT(gamePlayer.x, entryX - 40);
  ATTACK_OBJ* blast = test::SpawnAttack({kAttackSunBlast, entryX, entryY, 30, 30, 2, 100});
  ASSERT_NE(blast, nullptr);
  // Held over the entry point rather than following the player.
  nobra::Sprite& circle = nobra::SpritePool[blast->mainSprite];
  circle.parent = 0;
  circle.pos = nobra::SpritePool[oracle->hitSprites[0]].pos;
  program.setAutoCloseTalks(true);
  ASSERT_TRUE(program.stepUntil([oracle] { return oracle->eventTimer > 0; }, 3));
  EXPECT_EQ(SaveData.byte(kSaveByteOracleEvent), 2);

  bool squeezed = false;
  ASSERT_TRUE(program.stepUntil(
      [&] {
        squeezed |= captureTarget == 1;
        return ROOM_CHANGE.timer > 0;
      },
      600));
  EXPECT_TRUE(squeezed);
  ASSERT_EQ(program.talks().size(), 1u);
  const std::string& script = program.talks()[0].script;
  EXPECT_EQ(script.substr(script.size() - 7), "/o1.sty");

  ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer == 0; }, 200));
  program.stepFrames(60);
  EXPECT_EQ(SaveData.roomId, 311);
  const std::vector<ENE_ORACLE*> again = test::FindObjects<ENE_ORACLE>();
  ASSERT_EQ(again.size(), 1u) << "the room was built again";
  EXPECT_EQ(again[0]->eventTimer, 0);
  EXPECT_EQ(SaveData.byte(kSaveByteOracleTouched), 0);
  EXPECT_EQ(captureTarget, 0);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_NEAR(gamePlayer.x, kEntryTileX * 40 + 20, 1) << "back on the entry tile";
  EXPECT_EQ(static_cast<int>(std::floor(gamePlayer.y / 40)), static_cast<int>(std::floor(entryY / 40)));
}

}  // namespace
