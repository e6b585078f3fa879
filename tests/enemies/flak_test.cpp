// The flak gun and its shell in the walled test room.
#include <gtest/gtest.h>

#include <cmath>

#include "core/map/map_data.h"
#include "core/world/bombl_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "enemies/enemy_frame.h"
#include "enemies/flak.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

constexpr float kDegree = 3.14159265f / 180;

// A gun on the floor (row 9, resting straight up) in the middle of the
// walled stretch.
constexpr float kGunTileX = 12;
constexpr float kGunTileY = 9;

// The turret's angle from its rest direction, in (-pi, pi].
float TurretTurn(const ENE_FLAK& gun) {
  const float rest = nobra::SpritePool[gun.mainSprite].angle + 3.14159265f;
  return AngleDelta(rest, nobra::SpritePool[gun.turretSprite].angle);
}

// The angle from the turret to the player's body in the ring plane.
float AngleToPlayer(const ENE_FLAK& gun) {
  const nobra::Sprite& t = nobra::SpritePool[gun.turretSprite];
  const nobra::Sprite& b = nobra::SpritePool[kPlayerBody];
  return std::atan2(b.pos.x - t.pos.x, b.pos.y - t.pos.y);
}

TEST_F(EnemyTest, FlakTurretKeepsWithin120DegreesAndLocksWithinOne) {
  struct Case {
    const char* where;
    float dx, dy;  // player from the gun, world pixels
    bool inReach;  // within 120 degrees of the rest direction
  };
  const Case cases[] = {
      {"above and to the right", 120, -200, true},
      {"above and to the left", -150, -100, true},
      {"below the floor, a little right", 10, 300, false},
      {"below the floor, a little left", -10, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ClearWorld();
    ENE_FLAK* gun = SpawnObject<ENE_FLAK>(kGunTileX, kGunTileY, 0);
    ASSERT_NE(gun, nullptr);
    PutPlayerBody(gun->x + c.dx, gun->y + c.dy);
    float widest = 0;
    for (int frame = 0; frame < 200; ++frame) {
      Step();
      widest = std::max(widest, std::fabs(TurretTurn(*gun)));
      PutPlayerBody(gun->x + c.dx, gun->y + c.dy);  // a shell may have knocked him
    }
    EXPECT_LE(widest, 120 * kDegree + 1e-4f);
    const float rest = nobra::SpritePool[gun->mainSprite].angle + 3.14159265f;
    const float toPlayer = AngleDelta(rest, AngleToPlayer(*gun));
    if (c.inReach)
      EXPECT_FLOAT_EQ(nobra::SpritePool[gun->turretSprite].angle, AngleToPlayer(*gun)) << "locked on exactly";
    else
      EXPECT_NEAR(TurretTurn(*gun), std::copysign(120 * kDegree, toPlayer), 1e-4f)
          << "pressed against the limit on the player's side";
  }
}

TEST_F(EnemyTest, FlakFiresEvery180CountedFramesAndAHitHoldsTheCycle) {
  ENE_FLAK* gun = SpawnObject<ENE_FLAK>(kGunTileX, kGunTileY, 0);
  PutPlayerBody(gun->x, gun->y - 300);
  Step(120);
  EXPECT_EQ(sounds.starts(kSeFlakFired), 0);
  Step();
  EXPECT_EQ(sounds.starts(kSeFlakFired), 1) << "the first shell 120 frames after the gun appears";
  EXPECT_EQ(test::CountObjects<ENE_FLAK_SHOT>(), 1);
  // Plasma costs twice its power; the 30 flash frames hold the count.
  TestAttack* plasma = SpawnObject<TestAttack>(kAttackPlasmaBeam, 10, 100, gun->x, gun->y);
  Step();
  plasma->alive = 0;
  EXPECT_EQ(gun->life, 480);
  EXPECT_EQ(gun->flashFrames, 30);
  Step(30 + 178);
  EXPECT_EQ(sounds.starts(kSeFlakFired), 1);
  Step();
  EXPECT_EQ(sounds.starts(kSeFlakFired), 2);
}

TEST_F(EnemyTest, ADestroyedFlakStaysDarkAndHarmless) {
  ENE_FLAK* gun = SpawnObject<ENE_FLAK>(kGunTileX, kGunTileY, 0);
  gun->life = 0;
  Step();
  EXPECT_EQ(test::CountObjects<BOMBL_OBJ>(), 1);
  EXPECT_EQ(gun->state, 1);
  PutPlayerBody(gun->x, gun->y);
  SpawnObject<TestAttack>(kAttackSlash, 50, 10, gun->x, gun->y);
  const int32_t life = gamePlayer.life;
  Step(400);
  EXPECT_EQ(gun->alive, 1) << "the wreck stays until the room is left";
  EXPECT_EQ(gun->life, 0) << "nothing strikes it";
  EXPECT_EQ(gamePlayer.life, life) << "and it hurts no one";
  EXPECT_EQ(sounds.starts(kSeFlakFired), 0);
  EXPECT_EQ(test::CountObjects<ENE_FLAK_SHOT>(), 0);
  for (uint32_t part : {gun->mainSprite, gun->turretSprite, gun->barrelSprite, gun->muzzleSprite}) {
    const nobra::Sprite& s = nobra::SpritePool[part];
    EXPECT_TRUE(s.active);
    EXPECT_FLOAT_EQ(s.color.r, 32 / 255.0f);
    EXPECT_FLOAT_EQ(s.color.b, 32 / 255.0f);
  }
}

// A shell that an attack bursts at once: its blast reaches a player who
// never touched the shell, for 10 frames, then it lingers unseen.
TEST_F(EnemyTest, AFlakShellStruckByAnAttackBlastsThePlayerNearby) {
  const RingPoint at = gameMap.ProjectToRing(600, 200);
  ENE_FLAK_SHOT* shell = SpawnObject<ENE_FLAK_SHOT>(at.screenX, at.screenY, at.angle + 3.14159265f);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(sounds.starts(kSeFlakFired), 1);
  TestAttack* attack = SpawnObject<TestAttack>(kAttackKnife, 10, 10, 600.0f, 200.0f);
  PutPlayerBody(640, 200);
  const int32_t life = gamePlayer.life;
  Step();
  EXPECT_EQ(shell->state, 1);
  EXPECT_EQ(gamePlayer.life, life) << "not touched by the shell itself";
  attack->alive = 0;
  Step();
  EXPECT_EQ(sounds.starts(kSeFlakBurst), 1);
  EXPECT_EQ(nobra::SpritePool[shell->mainSprite].collisionWord, kWordPlayerOnlyShot);
  EXPECT_EQ(gamePlayer.life, life - 30);
  EXPECT_FLOAT_EQ(gamePlayer.velocityY, -8);
  EXPECT_EQ(gamePlayer.invulnFrames, 60);
  Step(9);
  EXPECT_EQ(shell->state, 1);
  Step();
  EXPECT_EQ(shell->state, 2) << "the blast hurts for 10 frames";
  Step(50);
  EXPECT_EQ(test::CountObjects<ENE_FLAK_SHOT>(), 0) << "gone 60 frames after it exploded";
}

TEST_F(EnemyTest, AFlakShellThatMeetsNothingExplodesAfter90Frames) {
  // Straight up toward the ring centre through open rows, clear of the
  // player's waiting place.
  const RingPoint at = gameMap.ProjectToRing(300, 200);
  ENE_FLAK_SHOT* shell = SpawnObject<ENE_FLAK_SHOT>(at.screenX, at.screenY, at.angle + 3.14159265f);
  Step(90);
  EXPECT_EQ(shell->state, 0);
  EXPECT_GT(test::CountObjects<EFFECTB_OBJ>(), 0) << "smoke rings behind it";
  Step();
  EXPECT_EQ(shell->state, 1);
  Step();
  EXPECT_EQ(sounds.starts(kSeFlakBurst), 1);
}

}  // namespace
}  // namespace enemytest
