// Laser bits, laser liners, the shield walker and its laser in the walled
// test room.
#include <gtest/gtest.h>

#include <cmath>

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "enemies/laser_bits.h"
#include "enemies/laser_box.h"
#include "enemies/laser_liner.h"
#include "enemies/shield.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// A still object whose only hit sprite is a shot blocker.
class Blocker : public OBJ_STATUS {
 public:
  Blocker(float worldX, float worldY) : OBJ_STATUS(1) { hitSprites[0] = MakeHitSprite(worldX, worldY, 0x80800, 12); }
};

// World x of every live effect of the definition.
std::vector<float> EffectXs(int32_t def) {
  std::vector<float> xs;
  for (const EffectSlot& e : EFFECT_SLOT) {
    const nobra::Sprite& s = nobra::SpritePool[e.sprite];
    if (!e.used || !s.active || s.defIndex != def) continue;
    xs.push_back(WrapIntoRing(gameMap.ScreenToWorld(s.pos.x, s.pos.y).x, static_cast<float>(gameMap.circumference)));
  }
  return xs;
}

// A laser-bit beam fired from one world point toward another.
void FireBitBeam(PlanePoint from, PlanePoint to, uint8_t dashProof = 0) {
  const RingPoint a = gameMap.ProjectToRing(from.x, from.y);
  const RingPoint b = gameMap.ProjectToRing(to.x, to.y);
  SpawnObject<ENE_LASERBIT_SHOT>(a.screenX, a.screenY, std::atan2(b.screenX - a.screenX, b.screenY - a.screenY),
                                 dashProof);
}

void ReadyPlayer() {
  gamePlayer.life = 100;
  gamePlayer.moveBox.halfWidth = 10;
  gamePlayer.moveBox.halfHeight = 30;
  nobra::SpritePool[kPlayerPicture].collisionWord = kWordPlayerBody;
}

TEST_F(EnemyTest, LaserBitBeamEndsAtWallOrBlocker) {
  struct Case {
    const char* what;
    bool blocker;
    float endX;  // where the impact lies
  };
  const Case cases[] = {{"at the right wall's face", false, kRightWall * 40.0f}, {"at a blocker", true, 770}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    // The beam runs straight on the screen, so it leaves a world row as the
    // row bends round the ring: the player stands on the beam's own line,
    // grown until he spans several of its segments.
    const RingPoint from = gameMap.ProjectToRing(660, 340);
    const RingPoint to = gameMap.ProjectToRing(800, 340);
    const PlanePoint on = gameMap.ScreenToWorld(from.screenX + 0.4f * (to.screenX - from.screenX),
                                                from.screenY + 0.4f * (to.screenY - from.screenY));
    PutPlayerBody(on.x, on.y);
    nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
    body.scale = {30, 30};
    nobra::ComputeSpriteTransform(body, true);
    ReadyPlayer();
    if (c.blocker) SpawnObject<Blocker>(770, 340);
    FireBitBeam({660, 340}, {800, 340});
    const std::vector<float> impacts = EffectXs(302);
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_NEAR(impacts[0], c.endX, 4);
    const std::vector<float> segments = EffectXs(336);
    EXPECT_GE(segments.size(), 2u);
    // The segment that met the blocker may reach past its centre, none further.
    for (float x : segments) EXPECT_LT(x, c.endX + 12) << "no segment beyond the end";
    EXPECT_EQ(gamePlayer.life, 90) << "hit once though the beam crosses him with several segments";
  }
}

// A dash carries the player through enemy shots, a beam among them, but not
// through a dash-proof beam: the beam fired down through him in the middle of
// his dash, tested by its own trace.
TEST_F(EnemyTest, OnlyADashProofBeamHurtsADashingPlayer) {
  SaveData.byte(kSaveByteEquipDash1) = 1;
  for (const uint8_t dashProof : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(dashProof ? "dash-proof" : "plain");
    ClearWorld();
    ResetPlayer();
    PlacePlayer(400, kFloorTop - 40);
    buttonsHeld = buttonsPressed = 0;
    for (int i = 0; i < 60 && gamePlayer.jumpState != kJumpReady; ++i) StepWithPlayer();
    buttonsHeld = buttonsPressed = kButtonRight | kButtonDash;
    StepWithPlayer();
    buttonsPressed = 0;
    StepWithPlayer(2);
    ASSERT_TRUE(gamePlayer.moveFlags & kMoveDashing);
    const int32_t life = gamePlayer.life;
    FireBitBeam({gamePlayer.x, gamePlayer.y - 80}, {gamePlayer.x, kFloorTop}, dashProof);
    EXPECT_EQ(gamePlayer.life, dashProof ? life - 10 : life);
  }
}

// The walker's own shield, not a stand-in, ends a beam fired at its face.
TEST_F(EnemyTest, AShieldWalkersShieldStopsALaserBitBeam) {
  ASSERT_NE(SpawnObject<ENE_SHIELD>(12.0f, 9.0f, 0), nullptr);
  Step(2);
  const std::vector<ENE_SHIELD_SHIELD*> shields = test::FindObjects<ENE_SHIELD_SHIELD>();
  ASSERT_EQ(shields.size(), 1u);
  const float face = shields[0]->x;
  FireBitBeam({600, 350}, {540, 350});
  const std::vector<float> impacts = EffectXs(302);
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_NEAR(impacts[0], face, 12);
  for (float x : EffectXs(336)) EXPECT_GT(x, face - 12) << "no segment beyond the shield";
}

TEST_F(EnemyTest, LaserLinerPushesBackShocksThroughBlinkAndStopsInTimeStop) {
  // A fence from tile (10, 6) down to the floor; the player walks in from the left.
  ENE_LASERLINER* liner = SpawnObject<ENE_LASERLINER>(10.0f, 6.0f, 0, uint8_t{0});
  ASSERT_NE(liner, nullptr);
  for (uint32_t word : {kWordPlayerBody, kWordPlayerBlinking}) {
    SCOPED_TRACE(word);
    PutPlayerBody(418, 360);
    ReadyPlayer();
    nobra::SpritePool[kPlayerBody].collisionWord = word;
    nobra::SpritePool[kPlayerPicture].collisionWord = word;
    gamePlayer.shockFrames = 0;
    gamePlayer.velocityX = gamePlayer.lastMoveX = 3;
    gamePlayer.pushX = 0;
    Step();
    EXPECT_EQ(gamePlayer.pushX, 3) << "moved by his own step once more";
    EXPECT_LT(gamePlayer.velocityX, 0) << "knocked back to the side he came from";
    EXPECT_EQ(gamePlayer.shockFrames, 8);
  }
  SaveData.byte(kSaveByteTimeStop) = 1;
  ReadyPlayer();
  PutPlayerBody(418, 360);
  gamePlayer.shockFrames = 0;
  ClearWorld();
  SpawnObject<ENE_LASERLINER>(10.0f, 6.0f, 0, uint8_t{0});
  Step(3);
  EXPECT_EQ(test::CountObjects<ENE_LASERLINER_SHOT>(), 0);
  EXPECT_EQ(gamePlayer.shockFrames, 0);
  SaveData.byte(kSaveByteTimeStop) = 0;
}

TEST(ShieldLegs, KneeStaysFiniteAndBonesKeepTheirLengthsForAnyFoot) {
  // The walk's own poses, feet out of reach, at the hip, beside and over it.
  const float feet[][2] = {{-4, -37},   {20, -43}, {0, 0},    {0, 200}, {-300, -40}, {1e6f, 1e6f},
                           {0.001f, 0}, {3, 40},   {-46, -6}, {-5, -3}, {30, 0},     {0, -4.5f}};
  for (const auto& f : feet) {
    float dx = f[0], dy = f[1], kx = 0, ky = 0;
    ENE_SHIELD::SolveKnee(dx, dy, kx, ky);
    ASSERT_TRUE(std::isfinite(kx) && std::isfinite(ky)) << f[0] << ", " << f[1];
    EXPECT_NEAR(std::hypot(kx, ky), 26, 0.05f) << "the shin keeps its length";
    EXPECT_NEAR(std::hypot(dx - kx, dy - ky), 22, 0.05f) << "the thigh keeps its length";
  }
}

TEST_F(EnemyTest, ShieldLaserLeavesFlamesOnOddFramesThatHurtAfter50) {
  const RingPoint from = gameMap.ProjectToRing(420, 300);
  const RingPoint to = gameMap.ProjectToRing(420, 420);
  const float down = std::atan2(to.screenX - from.screenX, to.screenY - from.screenY);
  PutPlayerBody(420, -400);
  SpawnObject<ENE_SHIELD_LASER>(from.screenX, from.screenY, down, 2, uint8_t{0});
  EXPECT_EQ(test::CountObjects<ENE_SHIELD_LASERSHOT>(), 0);
  SpawnObject<ENE_SHIELD_LASER>(from.screenX, from.screenY, down, 3, uint8_t{1});
  const std::vector<ENE_SHIELD_LASERSHOT*> flames = test::FindObjects<ENE_SHIELD_LASERSHOT>();
  ASSERT_EQ(flames.size(), 1u);
  ENE_SHIELD_LASERSHOT* flame = flames[0];
  EXPECT_EQ(flame->side, 0) << "a floor struck from above burns upward";
  PutPlayerBody(420, kFloorTop - 10);
  ReadyPlayer();
  Step(49);
  EXPECT_EQ(gamePlayer.life, 100) << "only glowing";
  for (int i = 0; i < 10 && gamePlayer.life == 100; ++i) {
    PutPlayerBody(flame->x, flame->y);
    Step();
  }
  EXPECT_EQ(gamePlayer.life, 97);
}

// Armour that attacks only ring flashes blue while bit 0x2 of its count is
// set and white otherwise, the count running down from 30: the laser box,
// the laser-bit hub, the liner and the walker's shield alike.
TEST_F(EnemyTest, ArmouredLaserEnemiesFlashBlueOnTheSameFrames) {
  struct Case {
    const char* what;
    OBJ_STATUS* (*spawn)();
  };
  const Case cases[] = {
      {"laser box", [] { return static_cast<OBJ_STATUS*>(SpawnObject<ENE_LASERBOX>(12.0f, 7.0f, 0, 0, 0.0f)); }},
      {"laser-bit hub",
       [] { return static_cast<OBJ_STATUS*>(SpawnObject<ENE_LASERBIT_C>(12.0f, 7.0f, 0.0f, 0, 0, 0)); }},
      {"laser liner", [] { return static_cast<OBJ_STATUS*>(SpawnObject<ENE_LASERLINER>(12.0f, 7.0f, 0, uint8_t{0})); }},
      {"shield",
       [] {
         SpawnObject<ENE_SHIELD>(12.0f, 9.0f, 0);
         return static_cast<OBJ_STATUS*>(test::FindObjects<ENE_SHIELD_SHIELD>().at(0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    OBJ_STATUS* armour = c.spawn();
    ASSERT_TRUE(armour && armour->alive);
    Step();
    const nobra::Sprite& picture = nobra::SpritePool[armour->mainSprite];
    const PlanePoint at = gameMap.ScreenToWorld(picture.world.m[3][0], picture.world.m[3][1]);
    SpawnObject<TestAttack>(kAttackSlash, 10, 100, at.x, at.y, 4.0f);
    Step();
    for (int32_t count = 30; count > 0; --count) {
      Step();
      const bool blue = picture.color.r == 0 && picture.color.b == 1;
      EXPECT_EQ(blue, (count & 0x2) != 0) << count;
    }
  }
}

}  // namespace
}  // namespace enemytest
