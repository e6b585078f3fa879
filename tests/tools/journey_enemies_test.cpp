// What a journey's walk has seen of the enemies about him goes with each
// enemy, not with the memory it stood in.
#include "tools/sim/journey_enemies.h"

#include <gtest/gtest.h>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "core/world/world.h"
#include "tests/support/one_block.h"

namespace {

class EnemyInOneBlock : public OBJ_STATUS, public test::InOneBlock<EnemyInOneBlock> {
 public:
  EnemyInOneBlock() { life = 100; }
};

EnemyInOneBlock* EnemyAt(float x, float y) {
  EnemyInOneBlock* enemy = SpawnObject<EnemyInOneBlock>();
  if (enemy != nullptr) {
    enemy->x = x;
    enemy->y = y;
  }
  return enemy;
}

// The old enemy, freed by something other than his blows (the marks of one
// his blow fells are dropped then), and a new one in its memory.
EnemyInOneBlock* AnotherInItsMemory(EnemyInOneBlock* old, float x, float y) {
  DeleteObjectInSlot(old->tableSlot);
  EnemyInOneBlock* next = EnemyAt(x, y);
  EXPECT_EQ(static_cast<const void*>(next), EnemyInOneBlock::block());
  return next;
}

TEST(JourneyEnemies, ANewEnemyWhereAMovingOneStoodIsNotTakenToMove) {
  sim::journey::EnemyMarks marks;
  EnemyInOneBlock* first = EnemyAt(400, 300);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(marks.seeMoving(*first, false)) << "seen once";
  first->x = 410;
  ASSERT_TRUE(marks.seeMoving(*first, false));

  EnemyInOneBlock* turret = AnotherInItsMemory(first, 400, 500);
  // A turret that never moves: taken for the old one, it would have moved
  // from where that one was, or moved already.
  EXPECT_FALSE(marks.seeMoving(*turret, false));
  EXPECT_FALSE(marks.seeMoving(*turret, false)) << "it stands still";
  ClearWorld();
}

TEST(JourneyEnemies, ANewEnemyWhereOneHeGaveUpOnStoodIsStruck) {
  sim::journey::EnemyMarks marks;
  EnemyInOneBlock* shell = EnemyAt(400, 300);
  ASSERT_NE(shell, nullptr);
  for (int blow = 0; blow < sim::journey::EnemyMarks::kUnharmedBlows; ++blow) {
    EXPECT_FALSE(marks.givenUp(*shell)) << blow << " blows";
    marks.striking(*shell);
    marks.struck(*shell);
  }
  ASSERT_TRUE(marks.givenUp(*shell));

  EnemyInOneBlock* next = AnotherInItsMemory(shell, 400, 300);
  EXPECT_FALSE(marks.givenUp(*next));
  // A blow that harms it resets the count of those that do not.
  marks.striking(*next);
  next->life -= 10;
  marks.struck(*next);
  for (int blow = 1; blow < sim::journey::EnemyMarks::kUnharmedBlows; ++blow) {
    marks.striking(*next);
    marks.struck(*next);
  }
  EXPECT_FALSE(marks.givenUp(*next)) << "one blow harmed it";
  marks.striking(*next);
  marks.struck(*next);
  EXPECT_TRUE(marks.givenUp(*next));
  ClearWorld();
}

}  // namespace
