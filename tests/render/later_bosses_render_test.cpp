// Bosses of the later stages drawn by the in-game frame in their stand-in
// arenas (tests/support/boss_arenas.h), each in the middle of an attack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/eater/eater.h"
#include "bosses/flower/flower.h"
#include "bosses/snake/snake.h"
#include "bosses/tzs/tzs.h"
#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/boss_arenas.h"
#include "tests/support/map_fixture.h"

namespace {

class LaterBossRender : public test::GameFrameRender {
 protected:
  // The room entered at the tile, its map replaced by the arena and its own
  // objects cleared, the player standing where he arrived.
  void EnterArena(int32_t room, const std::vector<std::string>& arena, int32_t tileX, int32_t tileY) {
    SaveData.roomId = room;
    SaveData.saveTileX = tileX;
    SaveData.saveTileY = tileY;
    play(1);
    ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::RoomFromRows(arena)));
    for (OBJ_STATUS* obj : OBJ_TABLE)
      if (obj) obj->alive = 0;
    RunFrames(30, false);
  }

  static void RunFrames(int frames, bool drawLast = true) {
    for (int i = 0; i < frames; ++i) {
      drawThisFrame = drawLast && i + 1 == frames;
      gamePlayer.life = gamePlayer.lifeMax;
      ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
    }
  }
};

// Tackle frame 100: plunging with its blue afterimages, the shots of the
// last fan flying out below it with their trails.
TEST_F(LaterBossRender, TheEaterPlungingAfterAFan) {
  EnterArena(405, test::EaterArena(), 19, test::kEaterArenaFloorRow - 1);
  auto* eater = SpawnObject<BOSS_EATER>(20.0f, 2.0f);
  ASSERT_TRUE(eater && eater->alive);
  CAMERA_TARGET = {eater->x, 330, -1};
  RunFrames(2, false);
  ASSERT_NE(eater->fightPhase, kEaterWaiting);
  for (int i = 0; i < 800 && !(eater->fightPhase == kEaterTackle && eater->counter == 100); ++i) RunFrames(1, false);
  RunFrames(1);
  test::expectPicture("eater_tackle");
}

// Forward rush frame 90: the petals cutting with their red afterimages,
// the bits glowing round the spinning core, the first shots bouncing.
TEST_F(LaterBossRender, TheFlowerInItsRush) {
  EnterArena(402, test::FlowerArena(), 21, test::kFlowerArenaFloorRow - 1);
  auto* flower = SpawnObject<BOSS_FLOWER>(23.0f, 6.0f);
  ASSERT_TRUE(flower && flower->alive);
  CAMERA_TARGET = {flower->x, 330, -1};
  RunFrames(2, false);
  ASSERT_NE(flower->fightPhase, kFlowerDormant);
  for (int i = 0; i < 400 && !(flower->fightPhase == kFlowerRushForward && flower->counter == 90); ++i)
    RunFrames(1, false);
  RunFrames(1);
  test::expectPicture("flower_rush");
}

// Both snakes out in their columns, firing their first walls of shots: the
// guides running out along every row with their dotted trails.
TEST_F(LaterBossRender, TheTwinSnakesFiring) {
  EnterArena(404, test::SnakeArena(), 10, test::kSnakeArenaFloorRow - 1);
  auto* snakes = SpawnObject<BOSS_SNAKE_CONTROL>(22.0f, 10.0f);
  ASSERT_TRUE(snakes && snakes->alive);
  // On the left snake's lane.
  CAMERA_TARGET = {620, 420, -1};
  RunFrames(2, false);
  gamePlayer.x = snakes->x - 60;
  for (int i = 0; i < 300 && !(snakes->heads[0].step == kSnakeFiring && snakes->heads[0].counter == 12); ++i)
    RunFrames(1, false);
  RunFrames(1);
  test::expectPicture("twin_snakes_firing");
}

// The three-bit boss among its bits, beside the bit it has flown to, that
// bit's two heaven gates setting out and dropping their shots.
TEST_F(LaterBossRender, TheThreeBitBossAmongItsBits) {
  EnterArena(314, test::TzsArena(), 18, test::kTzsArenaFloorRow - 1);
  auto* tzs = SpawnObject<BOSS_TZS>(27.0f, 13.0f);
  ASSERT_TRUE(tzs && tzs->alive);
  CAMERA_TARGET = {1100, 460, -1};
  RunFrames(2, false);
  gamePlayer.x = tzs->x - 150;
  for (int i = 0; i < 400 && !(tzs->fightPhase >= kTzsAtBit0 && tzs->counter == tzs->moveFrames + 12); ++i)
    RunFrames(1, false);
  RunFrames(1);
  test::expectPicture("three_bit_boss_gates");
}

}  // namespace
