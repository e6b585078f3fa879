/*
 * Prepares the arena for the tree boss's tests and finds its nodes for them. The base set-up runs
 * first, then the stage byte and the move flags are cleared; the core comes later, from the test
 * or from GrowTree.
 */
#include "tests/bosses/nem_fixture.h"

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "player/my_status.h"
#include "tests/support/object_probe.h"

namespace bosstest {

void NemTest::SetUp() {
  MorveTest::SetUp();
  SaveData.byte(kSaveByteFinalFightStage) = 0;
  gamePlayer.moveFlags = 0;
}

BOSS_NEM* NemTest::SpawnCore() {
  core = SpawnObject<BOSS_NEM>();
  return core;
}

void NemTest::GrowTree() {
  // A core the test has already made is kept.
  if (!core) SpawnCore();
  ASSERT_NE(core, nullptr);
  // 181 frames of appearance, then the roots finish theirs 120 frames after
  // they were made.
  Step(181 + 60);
  ASSERT_EQ(core->fightPhase, kNemFighting);
}

std::vector<BOSS_NEM_CHILD*> NemTest::Nodes() { return test::FindObjects<BOSS_NEM_CHILD>(); }

std::vector<BOSS_NEM_CHILD*> NemTest::NodesAt(int32_t depth) {
  std::vector<BOSS_NEM_CHILD*> found;
  for (BOSS_NEM_CHILD* n : Nodes())
    if (n->depth == depth) found.push_back(n);
  return found;
}

}  // namespace bosstest
