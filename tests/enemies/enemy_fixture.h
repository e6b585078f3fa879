#pragma once
// Enemies in a small walled room with the start-up sprite definitions, the
// player (his body sprite placed by hand, not updated unless asked), player
// attacks made to measure, and frames stepped in the in-game order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "player/attack_obj.h"
#include "tests/support/headless_platform.h"
#include "tests/support/sound_log.h"

namespace enemytest {

// 30 columns, 12 rows. Row 10 and below are solid floor; walls stand in
// columns 5 and 20 on rows 6-9, so a body floating on row 8 paces between
// x = 260 and x = 780. A lone block floats at column 15, row 6, with open
// cells under it. Columns 25-27 have no floor: the bottom is open.
constexpr int32_t kColumns = 30;
constexpr int32_t kRows = 12;
constexpr int32_t kLeftWall = 5;
constexpr int32_t kRightWall = 20;
constexpr int32_t kFloorRow = 10;
constexpr int32_t kPitColumn = 26;
constexpr int32_t kBlockColumn = 15;
constexpr int32_t kBlockRow = 6;
constexpr float kFloorTop = kFloorRow * 40;

// A started sprite of definition 300 (an invisible circle) of the given
// radius at a world point, its hit shape computed.
uint32_t MakeHitSprite(float worldX, float worldY, uint32_t word, float radius);

// A player attack at a point: an invisible hit circle of the given radius
// in the attack's category (the stamp also in 0x40). It stays until ended.
class TestAttack : public ATTACK_OBJ {
 public:
  TestAttack(int32_t attackKind, int32_t attackPower, int32_t rehit, float worldX, float worldY, float radius = 20);
};

// An object code of a map cell.
struct CellObject {
  int32_t code;
  int32_t column;
  int32_t row;
};

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One in-game frame without the player's update: the world, the sprites
  // with their transforms, the contact pass.
  void Step(int frames = 1);
  // The same with the player's own update first.
  void StepWithPlayer(int frames = 1);
  // The player's body (sprite 11) at a world point, in normal state.
  void PutPlayerBody(float worldX, float worldY);
  // The player standing in the air at a world point, ready to fall.
  void PlacePlayer(float worldX, float worldY);
  // The room loaded again with one cell's object code, the objects of map
  // cells made as the program makes them.
  void ReloadRoomWith(CellObject object);

  int Objects() const;
  int UsedEffects() const;

  test::HeadlessPlatform env;
  test::SoundLog sounds;
};

}  // namespace enemytest
