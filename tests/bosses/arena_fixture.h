#pragma once
// What the fights that run in an arena of their own share: the arena drawn
// in text rows, the player's body and picture put at a point, and open doors
// standing on the floor, written into the fight as the room's set-up writes
// them. The enemy fixture's stepping, player body and test attacks serve
// here too.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/world/obj_table.h"
#include "tests/enemies/enemy_fixture.h"

namespace bosstest {

class ArenaTest : public enemytest::EnemyTest {
 protected:
  // The rows as maptest::RoomFromRows reads them.
  void LoadArena(const std::vector<std::string>& rows);
  // The player's body and picture (which shots and swords aim at) at a world
  // point.
  void PutPlayer(float worldX, float worldY);
  // Open doors at the tile columns on the tile row, into the fight's fields
  // in that order.
  void PlaceDoors(std::array<ObjRef, 4>& into, float tileRow, std::initializer_list<float> columns);
  // The door's state word, -1 once it is gone.
  int doorState(int i) const;

 private:
  std::array<ObjRef, 4> doors_;
};

}  // namespace bosstest
