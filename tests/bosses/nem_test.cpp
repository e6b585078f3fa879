// The tree boss: where the core stands, the appearance that keeps it out of
// reach, the tree of 60 nodes it grows, the damage a node's fall passes up
// and the floor of 1 it stops at, the cascade of a root, the ring cadence
// without a tree, and the death that hands the battle on.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "bosses/nem/nem.h"
#include "bosses/nem/nem_child.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "engine/sprite_hit.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/nem_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using bosstest::kNemPlayerX;
using bosstest::kNemStandingY;

class NemCoreTest : public bosstest::NemTest {};

TEST_F(NemCoreTest, StandsBesideThePlayerOnTheSideHeFaces) {
  struct Case {
    uint32_t moveFlags;
    float x;
  };
  for (const Case& c : {Case{0, kNemPlayerX + 200}, Case{kMoveFacingLeft, kNemPlayerX - 200}}) {
    gamePlayer.moveFlags = c.moveFlags;
    auto* nem = SpawnObject<BOSS_NEM>();
    ASSERT_NE(nem, nullptr);
    EXPECT_EQ(nem->x, c.x);
    EXPECT_EQ(nem->y, kNemStandingY);
    EXPECT_EQ(nem->life, 8100);
    EXPECT_EQ(nobra::SpritePool[nem->mainSprite].color.a, 0) << "unseen until frame 60";
    nem->alive = 0;
    Step();
  }
}

TEST_F(NemCoreTest, UntouchableAndHarmlessWhileItAppears) {
  SpawnCore();
  PutPlayer(core->x, core->y);
  const int32_t playerLife = gamePlayer.life;
  for (int t = 0; t < 180; ++t) {
    auto* attack = SpawnObject<enemytest::TestAttack>(kAttackSlash, 50, 1, core->x, core->y, 20);
    Step();
    attack->alive = 0;
  }
  EXPECT_EQ(core->life, 8100);
  EXPECT_EQ(gamePlayer.life, playerLife) << "the player walks through it";
  EXPECT_EQ(nobra::SpritePool[core->mainSprite].color.a, 1);
  EXPECT_EQ(core->lightSprite, 0u) << "the light is gone at 120";
  EXPECT_FALSE(gamePlayer.gaugeTarget);
  Step();
  EXPECT_EQ(core->fightPhase, kNemFighting);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), core);
  EXPECT_EQ(gamePlayer.gaugeFullHp, 8100);
}

TEST_F(NemCoreTest, GrowsFourBranchesOfFifteenNodesDepthFirst) {
  GrowTree();
  const std::vector<BOSS_NEM_CHILD*> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 60u);
  std::map<int32_t, int> lives;
  int32_t total = 0;
  for (BOSS_NEM_CHILD* n : nodes) {
    lives[n->depth] += 1;
    EXPECT_EQ(n->fullLife, BOSS_NEM_CHILD::FullLifeAt(n->depth));
    total += n->fullLife;
  }
  EXPECT_EQ(lives, (std::map<int32_t, int>{{0, 4}, {1, 8}, {2, 16}, {3, 32}}));
  EXPECT_EQ(total, 16000);
  // Branch by branch in pre-order: each root followed by its 14 descendants,
  // the first child's subtree before the second's.
  const int32_t colours[] = {kNemRed, kNemGreen, kNemBlue, kNemYellow};
  const int32_t preorderDepths[] = {0, 1, 2, 3, 3, 2, 3, 3, 1, 2, 3, 3, 2, 3, 3};
  for (int b = 0; b < 4; ++b) {
    for (int i = 0; i < 15; ++i) {
      BOSS_NEM_CHILD* n = nodes[static_cast<size_t>(b * 15 + i)];
      EXPECT_EQ(n->colourType, colours[b]) << b << " " << i;
      EXPECT_EQ(n->depth, preorderDepths[i]) << b << " " << i;
    }
    EXPECT_EQ(core->roots[static_cast<size_t>(b)].get(), nodes[static_cast<size_t>(b * 15)]);
  }
  // Each node stands 160 pixels from its parent (a root from the core).
  for (BOSS_NEM_CHILD* n : nodes) {
    const OBJ_STATUS* p = n->hasParent ? n->parent.get() : core;
    ASSERT_NE(p, nullptr);
    const float px = n->hasParent ? static_cast<const BOSS_NEM_CHILD*>(p)->offsetX : 0;
    const float py = n->hasParent ? static_cast<const BOSS_NEM_CHILD*>(p)->offsetY : 0;
    EXPECT_NEAR(std::hypot(n->offsetX - px, n->offsetY - py), 160, 0.01f);
  }
}

TEST_F(NemCoreTest, TheStampAndTheWholeScreenNeverHurtTheCoreOrANode) {
  GrowTree();
  BOSS_NEM_CHILD* leaf = NodesAt(3).front();
  for (OBJ_STATUS* target : {static_cast<OBJ_STATUS*>(core), static_cast<OBJ_STATUS*>(leaf)}) {
    for (int32_t kind : {kAttackStamp, kAttackSunBlast, kAttackSlash}) {
      const int32_t before = target->life;
      auto* attack = SpawnObject<enemytest::TestAttack>(kind, 40, 0, target->x, target->y, 10);
      Step();
      attack->alive = 0;
      Step(2);
      EXPECT_EQ(before - target->life, kind == kAttackSlash ? 40 : 0) << kind;
    }
  }
}

// What a node's fall by damage takes from the nodes above it and from the
// core, which a fall never brings below 1.
TEST_F(NemCoreTest, AFallenLeafTakes50FromEachAncestorAndTheCoreDownTo1) {
  GrowTree();
  const std::vector<BOSS_NEM_CHILD*> nodes = Nodes();
  // In a branch's pre-order, leaves 3 and 4 hang on node 2, leaf 6 on node 5;
  // nodes 2 and 5 hang on node 1, which hangs on the root.
  struct Case {
    const char* what;
    size_t leaf;
    size_t parent;
    int32_t parentLife;
    int32_t coreLife;
    int32_t parentAfter;
    int32_t coreAfter;
  };
  const Case cases[] = {
      {"plain", 3, 2, 200, 8100, 150, 8050},
      {"a parent at 30 drops to 1", 4, 2, 30, 8100, 1, 8050},
      {"the core at 50 stays at 1", 6, 5, 200, 50, 150, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BOSS_NEM_CHILD* leaf = nodes[c.leaf];
    BOSS_NEM_CHILD* parent = nodes[c.parent];
    ASSERT_EQ(leaf->parent.get(), parent);
    nodes[0]->life = 1400;
    nodes[1]->life = 500;
    parent->life = c.parentLife;
    core->life = c.coreLife;
    auto* attack = SpawnObject<enemytest::TestAttack>(kAttackSlash, 100, 10, leaf->x, leaf->y, 5);
    Step();
    attack->alive = 0;
    ASSERT_LE(leaf->life, 0);
    Step();
    EXPECT_EQ(leaf->phase, kNodeDead);
    EXPECT_EQ(parent->life, c.parentAfter);
    EXPECT_EQ(nodes[1]->life, 450);
    EXPECT_EQ(nodes[0]->life, 1350);
    EXPECT_EQ(core->life, c.coreAfter);
  }
}

TEST_F(NemCoreTest, ANodeBroughtTo1ByItsChildrenFallsAtTheNextHit) {
  GrowTree();
  BOSS_NEM_CHILD* parent = NodesAt(2).front();
  parent->life = 30;
  for (BOSS_NEM_CHILD* n : Nodes())
    if (n->parent.get() == parent) n->life = 0;
  Step(2);
  EXPECT_EQ(parent->life, 1);
  EXPECT_NE(parent->phase, kNodeDead);
  auto* attack = SpawnObject<enemytest::TestAttack>(kAttackKnife, 1, 10, parent->x, parent->y, 5);
  Step();
  attack->alive = 0;
  Step();
  EXPECT_EQ(parent->phase, kNodeDead);
}

TEST_F(NemCoreTest, ARootFallsWithItsWholeBranchWhichTakesNothingFromTheCore) {
  GrowTree();
  const std::vector<BOSS_NEM_CHILD*> nodes = Nodes();
  std::vector<ObjRef> branch;
  for (int i = 0; i < 15; ++i) branch.push_back(ObjRef::Of(nodes[static_cast<size_t>(i)]));
  nodes[0]->life = 0;
  // Each level goes at the latest a frame after the one above it.
  Step(4);
  for (const ObjRef& ref : branch) {
    auto* n = ref.getAs<BOSS_NEM_CHILD>();
    ASSERT_NE(n, nullptr) << "a fallen node stays in the table";
    EXPECT_EQ(n->phase, kNodeDead);
    EXPECT_EQ(n->state, 255);
    EXPECT_EQ(n->life, n->depth == 0 ? 0 : n->fullLife) << "carried off, not destroyed";
    EXPECT_EQ(nobra::SpritePool[n->mainSprite].color.a, 0);
    EXPECT_EQ(nobra::SpritePool[n->linkSprite].color.a, 0);
  }
  EXPECT_EQ(core->life, 8100 - 700) << "the root's own half, none of its branch's";
  EXPECT_EQ(test::CountObjects<BOSS_NEM_CHILD>(), 60);
  for (int i = 15; i < 60; ++i) EXPECT_NE(nodes[static_cast<size_t>(i)]->phase, kNodeDead);

  // Once the core dies every node goes; nothing reads a node that is gone.
  const ObjRef coreRef = ObjRef::Of(core);
  core->life = 0;
  Step(101);
  EXPECT_FALSE(coreRef);
  EXPECT_EQ(test::CountObjects<BOSS_NEM_CHILD>(), 0);
  for (const ObjRef& ref : branch) EXPECT_FALSE(ref);
}

TEST_F(NemCoreTest, TheNodesAloneLeaveTheCoreAt100AndItsRingComesEvery181Frames) {
  GrowTree();
  for (int32_t depth = 3; depth >= 0; --depth) {
    for (BOSS_NEM_CHILD* n : NodesAt(depth)) n->life = 0;
    Step();
  }
  Step();
  for (BOSS_NEM_CHILD* n : Nodes()) EXPECT_EQ(n->phase, kNodeDead);
  EXPECT_EQ(core->life, 100) << "the last blow must land on the core";

  // With the tree gone a cycle starts over at frame 180 and the tree never
  // turns again.
  while (core->counter != 0) Step();
  std::vector<int32_t> starts;
  for (int frame = 0; frame < 600; ++frame) {
    if (core->counter == 0) starts.push_back(frame);
    EXPECT_EQ(core->treeSpin, 0);
    Step();
  }
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 181, 362, 543}));
}

TEST_F(NemCoreTest, TheTreeTurnsDuringFrames241To360AndTheLinksStretchWithIt) {
  GrowTree();
  while (core->counter != 240) Step();
  const float before = core->treeAngle;
  Step();
  EXPECT_EQ(core->treeAngle, before) << "the spin is set after it is added";
  const float spin = core->treeSpin;
  EXPECT_GE(std::fabs(spin), kTwoPi / 240 * 0.999f);
  EXPECT_LE(std::fabs(spin), 2 * kTwoPi / 240 * 1.001f);
  Step(120);
  EXPECT_NEAR(core->treeAngle - before, 120 * spin, 1e-3f);
  EXPECT_EQ(core->treeSpin, 0);
  for (BOSS_NEM_CHILD* n : Nodes()) {
    const OBJ_STATUS* anchor = n->hasParent ? n->parent.get() : core;
    const nobra::Sprite& a = nobra::SpritePool[anchor->mainSprite];
    const nobra::Sprite& b = nobra::SpritePool[n->mainSprite];
    EXPECT_NEAR(nobra::SpritePool[n->linkSprite].scale.y, std::hypot(a.pos.x - b.pos.x, a.pos.y - b.pos.y) / 24, 1e-3f);
  }
}

TEST_F(NemCoreTest, TouchingTheCoreCosts30AndThrowsThePlayerOff) {
  GrowTree();
  PutPlayer(core->x + 10, core->y + 20);
  const int32_t before = gamePlayer.life;
  Step();
  EXPECT_EQ(before - gamePlayer.life, 30);
  const float a = std::atan2(10.0f, 20.0f);
  EXPECT_NEAR(gamePlayer.velocityX, 8 * std::sin(a), 1e-4f);
  EXPECT_NEAR(gamePlayer.velocityY, 8 * std::cos(a), 1e-4f);
}

// The core's body is its picture's circle of radius 20 at the core's size,
// 2.4 times the ring scale: the player's body laid along the ring plane just
// inside that reach is hurt, just outside it is not.
TEST_F(NemCoreTest, ItsBodyHurtsWithinItsPicturesRadiusAtItsSize) {
  GrowTree();
  const nobra::Sprite& own = nobra::SpritePool[core->mainSprite];
  nobra::Sprite reach = own;
  reach.worldHitRadius = 20 * 2.4f * RingScaleAt(core->y);
  nobra::Sprite& body = nobra::SpritePool[kPlayerHitSprite];
  const nobra::Vec3 bodyAt = body.pos;
  int hurt = 0, spared = 0;
  for (float d = 0.5f * reach.worldHitRadius; d < 2 * reach.worldHitRadius; d += reach.worldHitRadius / 256) {
    body.pos = {own.world.m[3][0] + d, own.world.m[3][1], bodyAt.z};
    nobra::ComputeSpriteTransform(body, true);
    body.collisionWord = kWordPlayerBody;  // not blinking
    gamePlayer.life = 100;
    gamePlayer.invulnFrames = 0;
    core->TestContacts();
    const bool touched = gamePlayer.life < 100;
    EXPECT_EQ(touched, nobra::SpriteShapesOverlap(reach, body)) << d << " px from its centre";
    (touched ? hurt : spared) += 1;
  }
  EXPECT_GT(hurt, 0);
  EXPECT_GT(spared, 0);
  body.pos = bodyAt;
  nobra::ComputeSpriteTransform(body, true);
}

TEST_F(NemCoreTest, ItsDeathHandsTheBattleOnWithADashAtFrame99) {
  GrowTree();
  core->life = 0;
  const ObjRef ref = ObjRef::Of(core);
  std::map<int, uint32_t> inputs;
  int hits = 0;
  for (int frame = 1; frame <= 100; ++frame) {
    const int before = sounds.starts(15);
    Step();
    hits += sounds.starts(15) - before;
    inputs[frame] = gamePlayer.scriptedInput;
    if (frame < 100) {
      EXPECT_EQ(SaveData.byte(kSaveByteFinalFightStage), 0) << frame;
      EXPECT_TRUE(ref) << frame;
    }
  }
  EXPECT_EQ(inputs[97], 0u);
  EXPECT_EQ(inputs[98], 0x10000u);
  EXPECT_EQ(inputs[99], 0x10040u);
  EXPECT_EQ(inputs[100], 0u);
  EXPECT_EQ(hits, 13);
  EXPECT_EQ(SaveData.byte(kSaveByteFinalFightStage), 3);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(gamePlayer.gaugeTarget);
  EXPECT_EQ(test::CountObjects<BOSS_NEM_CHILD>(), 0);
}

}  // namespace
