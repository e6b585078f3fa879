#pragma once
// The core fight in an arena shaped like room 504: 36 columns round (the
// cores' columns 240 pixels apart close the ring), a solid ceiling in row 0
// and a floor in row 17, open between. The enemy fixture's stepping, player
// body and test attacks serve here too.
#include <cstdint>

#include "bosses/morvecore/morvecore.h"
#include "core/world/collision_category.h"
#include "core/world/obj_table.h"
#include "tests/enemies/enemy_fixture.h"

namespace bosstest {

constexpr int32_t kCoreArenaColumns = 36;
constexpr int32_t kCoreArenaRows = 18;
constexpr int32_t kCoreArenaFloorRow = 17;
constexpr float kCoreArenaCircumference = kCoreArenaColumns * 40;
// Where a standing player's body is on the arena's floor.
constexpr float kCoreStandingY = kCoreArenaFloorRow * 40 - 34;

class MorvecoreTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override;

  // The director with the two doors the room hands it; the variant fight
  // when asked (the tower's power on).
  BOSS_MORVECORE* Director(bool variant = false);
  // The director brought to the first frame of a state, with its count there.
  void Enter(BOSS_MORVECORE& director, uint8_t state, int32_t count = 0);
  // A player attack of that kind and power on the core's picture for one
  // frame; the life the core lost.
  int32_t Strike(BOSS_MORVECORE_CORE& core, int32_t kind, int32_t power);
  // The LIFE the player loses in one frame with his body at a world point:
  // his hit circle, picture and boxes there, in the given word (his body's
  // normal word unless said).
  int32_t HurtAt(float worldX, float worldY, uint32_t word = kWordPlayerBody);
  // Frames until the director's state is `state` (true), at most maxFrames.
  bool StepUntilState(const BOSS_MORVECORE& director, uint8_t state, int maxFrames);

  ObjRef entry, exit;
};

}  // namespace bosstest
