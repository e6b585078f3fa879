// The guardian sword's attacks: the swing's three frames against the player
// alone, the swing shot's charge and wear, the thrown sword's harmless draw
// and its sweep, and the double slash that cuts the screen until its sword
// falls and then mends it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bosses/machinery/machinery_blocks.h"
#include "bosses/machinery/machinery_parts.h"
#include "bosses/machinery/machinery_swords.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "objects/stage_sprites.h"
#include "platform/crt_random.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/machinery_arena.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

class MachinerySwordsTest : public MachineryTest {
 protected:
  // The player standing at x, with his ring scale read as the game sets it.
  void StandPlayer(float x) {
    PutPlayer(x, kMachineryStandingY);
    gamePlayer.ringScale = RingScaleAt(kMachineryStandingY);
    gamePlayer.life = 200;
  }
  // A flying sword whose path runs through the player's picture at
  // `throughAt` of its 800 k, heading along the ring's angle there + turn.
  BOSS_MACHINERY_S_SWORD* ThrowAt(float turn, float throughAt) {
    const nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
    const float k = gamePlayer.ringScale;
    const float a = ProjectToRing(gamePlayer.x, gamePlayer.y).angle + turn;
    const float back = throughAt * 800 * k;
    return SpawnObject<BOSS_MACHINERY_S_SWORD>(picture.pos.x - back * std::sin(a), picture.pos.y - back * std::cos(a),
                                               a);
  }
};

TEST_F(MachinerySwordsTest, ASwingLastsThreeUpdatesAndItsCapsuleHurtsThePlayer) {
  StandPlayer(600);
  // A blade 100 above him pointing down at him, as the sword's picture
  // would stand.
  const int32_t blade = nobra::AllocSprite();
  nobra::InitSpriteAt(blade, kDefGuardianSword, 0x10028, 1);
  PlaceSpriteOnRing(static_cast<uint32_t>(blade), 600, kMachineryStandingY - 100, 0.4f);
  ObjRef ref = ObjRef::Of(SpawnObject<BOSS_MACHINERY_SWORDMAN_SWORD_SWING>(static_cast<uint32_t>(blade)));
  Step();
  EXPECT_EQ(gamePlayer.life, 170) << "its capsule reaches down 100 onto him";
  Step();
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(MachinerySwordsTest, ASwingShotChargesUntouchableThenAttacksWearItDown) {
  struct Case {
    int32_t power;
    int hits;  // blows of that power after the charge before it bursts
  };
  for (const Case c : {Case{50, 1}, Case{20, 3}}) {
    ClearWorld();
    const RingPoint at = ProjectToRing(600, 300);
    auto* shot = SpawnObject<BOSS_MACHINERY_SWORDMAN_SWORD_SWINGSHOT>(at.screenX, at.screenY, 0.0f);
    ObjRef ref = ObjRef::Of(shot);
    auto strike = [&] {
      auto* attack = SpawnObject<TestAttack>(kAttackSlash, c.power, 1, shot->x, shot->y, 30.0f);
      Step();
      attack->alive = 0;
    };
    strike();
    Step(99);
    EXPECT_EQ(shot->life, 50) << "charging, nothing reaches it";
    EXPECT_EQ(shot->state, 0);
    Step();
    EXPECT_EQ(shot->state, 1);
    for (int i = 0; i < c.hits; ++i) strike();
    Step();
    EXPECT_FALSE(ref) << c.power;
  }
}

TEST_F(MachinerySwordsTest, AThrownSwordDrawsItsPathHarmlesslyThenSweepsItHurtingOnce) {
  StandPlayer(600);
  auto* sword = ThrowAt(0.6f, 0.5f);
  ObjRef ref = ObjRef::Of(sword);
  const nobra::Sprite& s = nobra::SpritePool[sword->mainSprite];
  const float k = sword->unit;
  Step(60);
  EXPECT_EQ(gamePlayer.life, 200) << "the path crosses him harmlessly";
  EXPECT_NEAR(std::hypot(s.pos.x - sword->startX, s.pos.y - sword->startY), 800 * k, 0.5f);
  Step();
  EXPECT_EQ(sword->state, 1);
  Step(5);
  EXPECT_EQ(gamePlayer.life, 180);
  EXPECT_EQ(sword->state, kSpent) << "spent by him";
  Step(2);
  ASSERT_TRUE(ref) << "it finishes its sweep";
  EXPECT_NEAR(std::hypot(s.pos.x - sword->startX, s.pos.y - sword->startY), 800 * k, 0.5f);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(gamePlayer.life, 180);
}

TEST_F(MachinerySwordsTest, AThrownSwordBreaksTheBlocksItSweepsThrough) {
  StandPlayer(620);
  const float a = ProjectToRing(620, 340).angle;
  SpawnObject<BOSS_MACHINERY_BLOCK>(620.0f, 340.0f);
  Step(31);
  PutPlayer(620, -400);
  // Down the ring's radius through the block.
  const RingPoint from = ProjectToRing(620, 80);
  SpawnObject<BOSS_MACHINERY_S_SWORD>(from.screenX, from.screenY, a);
  Step(61);
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_BLOCK>(), 1) << "the drawn path breaks nothing";
  Step();
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_BLOCK>(), 0);
  EXPECT_EQ(test::CountObjects<BOSS_MACHINERY_BLOCK_SHOT>(), 4);
}

// A sword as the slash sees it: only its state word.
class StandInSword : public OBJ_STATUS {};

TEST_F(MachinerySwordsTest, TheDoubleSlashCutsSlidesAndMendsTheScreen180FramesAfterItsSwordFalls) {
  platform::crtSrand(3);
  auto* owner = SpawnObject<StandInSword>();
  auto* slash = SpawnObject<BOSS_MACHINERY_S_DSLASH>(ObjRef::Of(owner));
  ObjRef ref = ObjRef::Of(slash);
  const float dx = slash->cutX, dy = slash->cutY;
  EXPECT_EQ(captureTarget, 1);
  // The pieces are the captured screen's quads, in place.
  const nobra::SpriteDef& upperRight = nobra::SpriteDefTable[383];
  EXPECT_FLOAT_EQ(upperRight.vertices[0].x, 320 - dx);
  EXPECT_FLOAT_EQ(upperRight.vertices[0].y, 0);
  EXPECT_FLOAT_EQ(upperRight.vertices[3].x, 640);
  EXPECT_FLOAT_EQ(upperRight.vertices[3].y, -(240 + dy));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(nobra::SpritePool[7302 + k].defIndex, 382 + k);

  Step(5);
  // Every segment lies on its cut.
  int lit = 0;
  for (int i = BOSS_MACHINERY_S_DSLASH::kFirstSegment; i < 7392; ++i) {
    const nobra::Sprite& seg = nobra::SpritePool[i];
    if (!seg.active) continue;
    ++lit;
    const float px = seg.world.m[3][0], py = seg.world.m[3][1];
    const float offVertical = (px - 320) - dx * (py - 240) / 240;
    const float offHorizontal = (py - 240) - dy * (px - 320) / 320;
    EXPECT_LT(std::min(std::fabs(offVertical), std::fabs(offHorizontal)), 0.01f) << i;
  }
  EXPECT_EQ(lit, 80);

  Step(56);
  const float f = slash->life == 0 ? 10 : -10;
  EXPECT_NEAR(nobra::SpritePool[7302].pos.x, f - f * dx / 240, 1e-3);
  EXPECT_NEAR(nobra::SpritePool[7302].pos.y, f * dy / 320 - f, 1e-3);
  EXPECT_NEAR(nobra::SpritePool[7305].pos.x, f * dx / 240 - f, 1e-3);
  Step(100);
  EXPECT_NEAR(nobra::SpritePool[7302].pos.x, f - f * dx / 240, 1e-3) << "they stay apart";

  owner->state = kSpent;
  Step(179);
  EXPECT_TRUE(ref);
  EXPECT_EQ(captureTarget, 1);
  Step();
  EXPECT_FALSE(ref);
  Step();
  EXPECT_EQ(captureTarget, 0);
  EXPECT_EQ(SCREEN_FADE.fadeFrom, 0x80ffffffu);
  EXPECT_EQ(SCREEN_FADE.fadeLeft, 16);
  for (int i = 7302; i < 7402; ++i) EXPECT_FALSE(nobra::SpritePool[i].active) << i;
}

TEST_F(MachinerySwordsTest, ASlashWhoseSwordIsGoneOrWhoseRoomIsLeftGivesTheScreenBack) {
  auto* owner = SpawnObject<StandInSword>();
  ObjRef slash = ObjRef::Of(SpawnObject<BOSS_MACHINERY_S_DSLASH>(ObjRef::Of(owner)));
  Step(10);
  owner->alive = 0;
  Step(181);
  EXPECT_FALSE(slash);
  Step();
  EXPECT_EQ(captureTarget, 0);

  SpawnObject<BOSS_MACHINERY_S_DSLASH>(ObjRef::Of(SpawnObject<StandInSword>()));
  Step(50);
  ClearWorld();
  EXPECT_EQ(captureTarget, 0);
  for (int i = 7302; i < 7402; ++i) EXPECT_FALSE(nobra::SpritePool[i].active) << i;
}

}  // namespace
}  // namespace bosstest
