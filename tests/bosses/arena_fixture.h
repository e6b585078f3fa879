#pragma once
// Bosses of the later stages in their stand-in arenas (tests/support/
// boss_arenas.h), on the enemy fixture's stepping, player body and test
// attacks.
#include <array>
#include <cstdint>

#include "bosses/fight_frame.h"
#include "core/map/map_file.h"
#include "core/world/obj_table.h"
#include "tests/enemies/enemy_fixture.h"

namespace bosstest {

class ArenaTest : public enemytest::EnemyTest {
 protected:
  void LoadArena(const MapFileRecord& room);
  // The player's body and picture (which bosses aim at) at a world point.
  void PutPlayer(float worldX, float worldY);
  // Two doors standing at (column, row) each, door 0 open and door 1 shut as
  // a boss room makes them, written into the fight's first door fields.
  void PlaceDoors(FightFrame& fight, float column0, float column1, float row);
  // 1 open, 0 shut, -1 gone.
  int doorState(int i) const;

  std::array<ObjRef, 2> doors;
};

}  // namespace bosstest
