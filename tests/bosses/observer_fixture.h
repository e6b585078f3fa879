#pragma once
// The observer's room in small: 50 columns around the ring and 24 rows, open
// down to the floor of row 23 (the observer stands on it at column 24, its
// cannons beside it), so the arena rows 6, 9, 12 and 15 are free. The enemy
// fixture's stepping, player body and test attacks serve here too.
#include <cstdint>

#include "bosses/observer/observer.h"
#include "tests/enemies/enemy_fixture.h"

namespace observertest {

constexpr int32_t kRoomColumns = 50;
constexpr int32_t kRoomRows = 24;
constexpr int32_t kFloorRow = 23;
constexpr float kObserverTileX = 24;
constexpr float kObserverTileY = 22;
// Where a standing player's body is (his box's half height is 34).
constexpr float kStandingY = kFloorRow * 40 - 34;

class ObserverTest : public enemytest::EnemyTest {
 protected:
  void SetUp() override;

  // The observer at its place in room 103, as the room's set-up makes it.
  BOSS_OBSERVER* MakeObserver();
  // The player's body beside the observer (dx to its right), standing.
  void PlayerBeside(const BOSS_OBSERVER& o, float dx = 20);
};

}  // namespace observertest
