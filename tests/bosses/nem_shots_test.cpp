// The tree boss's shots, each made by hand beside a core (and for the beams
// a node) that stand by: what a touch costs and where it throws the player,
// the windows in which the beams hurt, the blue beam's reach along its
// length, the green dart's two aims and its end by a blow, and how every
// shot winds down with its owner.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/nem/nem.h"
#include "bosses/nem/nem_child.h"
#include "bosses/nem/nem_parts.h"
#include "bosses/nem/nem_shots.h"
#include "core/map/map_data.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/nem_fixture.h"
#include "tests/support/object_probe.h"

namespace {

using bosstest::kNemPlayerX;
using bosstest::kNemStandingY;

class NemShotsTest : public bosstest::NemTest {
 protected:
  void SetUp() override {
    NemTest::SetUp();
    // At x 100, standing by: it neither grows its tree nor fires.
    PutPlayer(static_cast<float>(bosstest::kMorveCircumference) - 100, kNemStandingY);
    SpawnCore();
    ASSERT_NE(core, nullptr);
    core->fightPhase = kNemDone;
    PutPlayer(kNemPlayerX, kNemStandingY - 400);
  }

  // A node of the colour at the core's side, standing by as a burst node
  // does (it fires nothing); its state word is the red and blue beams'
  // signal.
  BOSS_NEM_CHILD* StandingNode(int32_t colour) {
    auto* node = SpawnObject<BOSS_NEM_CHILD>(0.0f, colour, 3, core, nullptr);
    EXPECT_NE(node, nullptr);
    if (node) node->phase = kNodeDead;
    return node;
  }

  // The player put at a point of the ring plane.
  void PutPlayerAtPlane(float px, float py) {
    const PlanePoint w = ScreenToWorld(px, py);
    PutPlayer(w.x, w.y);
  }

  // One frame with a fresh player where he stands: the life he lost.
  int32_t TouchCost() {
    gamePlayer.life = 1000;
    gamePlayer.velocityX = gamePlayer.velocityY = 0;
    PutPlayer(gamePlayer.x, gamePlayer.y);
    Step();
    return 1000 - gamePlayer.life;
  }

  void ExpectThrownFrom(float x, float y, float speed) {
    const float a = std::atan2(gamePlayer.x - x, gamePlayer.y - y);
    EXPECT_NEAR(gamePlayer.velocityX, speed * std::sin(a), 1e-3f);
    EXPECT_NEAR(gamePlayer.velocityY, speed * std::cos(a), 1e-3f);
  }
};

TEST_F(NemShotsTest, ACoreShotHurtsAtItsBirthPlaceUntilItsTrailIsLaid) {
  const float bornX = 1500;
  const float bornY = kNemStandingY;
  auto* shot = SpawnObject<BOSS_NEM_CORESHOT>(bornX, bornY, 0.0f, uint8_t{0}, core);
  ASSERT_NE(shot, nullptr);
  Step(20);
  PutPlayer(bornX, bornY);
  EXPECT_EQ(TouchCost(), 30) << "the head is 40 pixels on, its invisible copies are not";
  ExpectThrownFrom(shot->x, shot->y, 8);
  Step(80);
  PutPlayer(bornX, bornY);
  EXPECT_EQ(TouchCost(), 0) << "every copy laid along its path";
}

TEST_F(NemShotsTest, ACoreShotCurvesAway165DegreesThenShrinksAndGoesAt720) {
  auto* shot = SpawnObject<BOSS_NEM_CORESHOT>(1500.0f, kNemStandingY, 0.0f, uint8_t{1}, core);
  const ObjRef ref = ObjRef::Of(shot);
  Step(660);
  EXPECT_NEAR(shot->heading, 660 * kTwoPi / 1440, 1e-3f);
  const float x = shot->x;
  Step(59);
  EXPECT_EQ(shot->x, x) << "it shrinks in place";
  EXPECT_TRUE(ref);
  Step(2);
  EXPECT_FALSE(ref);

  // The core's death cuts a flight short: straight to the shrinking.
  shot = SpawnObject<BOSS_NEM_CORESHOT>(1500.0f, kNemStandingY, 0.0f, uint8_t{0}, core);
  const ObjRef cut = ObjRef::Of(shot);
  Step(10);
  core->state = nem::kStateDying;
  Step(1);
  EXPECT_EQ(shot->counter, 661);
  Step(60);
  EXPECT_FALSE(cut);
}

TEST_F(NemShotsTest, TheRedBeamHarmlessForItsFirst60FramesAndGoneWithItsNode) {
  BOSS_NEM_CHILD* node = StandingNode(kNemRed);
  auto* beam = SpawnObject<BOSS_NEM_REDSHOT>(node);
  ASSERT_NE(beam, nullptr);
  const ObjRef ref = ObjRef::Of(beam);
  Step(1);
  // On the rod, 30 of its units beyond the node on the line from the core.
  const nobra::Vec3 n = nobra::SpritePool[node->mainSprite].pos;
  const nobra::Vec3 c = nobra::SpritePool[core->mainSprite].pos;
  const float d = std::hypot(n.x - c.x, n.y - c.y);
  const float k = 30 * nobra::SpritePool[beam->mainSprite].scale.x / d;
  PutPlayerAtPlane(n.x + (n.x - c.x) * k, n.y + (n.y - c.y) * k);
  Step(57);
  EXPECT_EQ(TouchCost(), 0) << "fading in";
  Step(1);
  EXPECT_EQ(TouchCost(), 30);
  ExpectThrownFrom(beam->x, beam->y, 8);
  node->state = nem::kStateDying;
  Step(1);
  EXPECT_FALSE(ref) << "taken with its node at once";
}

TEST_F(NemShotsTest, TheBlueBeamHurtsFrom60To199WhereThePlayerStandsAcrossIt) {
  BOSS_NEM_CHILD* node = StandingNode(kNemBlue);
  const nobra::Vec3 at = nobra::SpritePool[node->mainSprite].pos;
  auto* beam = SpawnObject<BOSS_NEM_BLUESHOT>(at.x, at.y, kPi / 2, node);
  ASSERT_NE(beam, nullptr);
  const ObjRef ref = ObjRef::Of(beam);
  Step(1);
  ASSERT_GT(beam->length, 0);
  const auto alongBeam = [beam, this](float h) {
    PutPlayerAtPlane(beam->startX + h * beam->dirSin, beam->startY + h * beam->dirCos);
  };
  alongBeam(beam->length / 2);
  Step(58);
  EXPECT_EQ(TouchCost(), 0) << "frame 59: still aiming";
  EXPECT_EQ(TouchCost(), 1) << "frame 60";
  ExpectThrownFrom(beam->x, beam->y, -1);
  EXPECT_LT(gamePlayer.velocityX * (beam->x - gamePlayer.x) + gamePlayer.velocityY * (beam->y - gamePlayer.y), 0.1f)
      << "drawn toward the beam, if at all";
  struct Case {
    const char* where;
    float h;
    int32_t cost;
  };
  const Case cases[] = {
      {"before its start", -3, 0},
      {"just inside its start", 3, 1},
      {"just inside its end", beam->length - 3, 1},
      {"beyond its end", beam->length + 3, 0},
  };
  for (const Case& c : cases) {
    alongBeam(c.h);
    Step(1);  // the hit point follows him
    EXPECT_EQ(TouchCost(), c.cost) << c.where;
  }
  alongBeam(beam->length / 2);
  while (beam->counter < 200) Step(1);
  EXPECT_EQ(TouchCost(), 0) << "shrinking";
  Step(30);
  EXPECT_FALSE(ref);
}

TEST_F(NemShotsTest, ABlueBeamWhoseNodeDiesBefore60NeverHurts) {
  BOSS_NEM_CHILD* node = StandingNode(kNemBlue);
  const nobra::Vec3 at = nobra::SpritePool[node->mainSprite].pos;
  auto* beam = SpawnObject<BOSS_NEM_BLUESHOT>(at.x, at.y, 0.0f, node);
  const ObjRef ref = ObjRef::Of(beam);
  Step(30);
  node->state = nem::kStateDying;
  PutPlayerAtPlane(beam->startX + beam->length / 2 * beam->dirSin, beam->startY + beam->length / 2 * beam->dirCos);
  int32_t lost = 0;
  for (int i = 0; i < 40 && ref; ++i) lost += TouchCost();
  EXPECT_EQ(lost, 0);
  EXPECT_FALSE(ref) << "shrunk and gone";
}

TEST_F(NemShotsTest, TheGreenDartAimsAtThePlayersPictureAt80And160Only) {
  const RingPoint from = ProjectToRing(1200, kNemStandingY - 100);
  auto* dart = SpawnObject<BOSS_NEM_GREENSHOT>(from.screenX, from.screenY, 0.0f, core);
  ASSERT_NE(dart, nullptr);
  const ObjRef ref = ObjRef::Of(dart);
  const nobra::Sprite& picture = nobra::SpritePool[kPlayerPicture];
  const nobra::Sprite& s = nobra::SpritePool[dart->mainSprite];
  const auto aimed = [&] { return std::atan2(picture.pos.x - s.pos.x, picture.pos.y - s.pos.y); };
  // Each place out of reach of the dash it sets off.
  PutPlayer(1900, kNemStandingY - 700);
  Step(80);
  PutPlayer(400, kNemStandingY - 800);
  Step(1);
  EXPECT_NEAR(s.angle, aimed(), 1e-4f);
  const float firstAim = s.angle;
  PutPlayer(1900, kNemStandingY - 800);
  Step(79);
  ASSERT_TRUE(ref);
  EXPECT_EQ(s.angle, firstAim) << "no correction on the way";
  Step(1);
  EXPECT_NEAR(s.angle, aimed(), 1e-4f);
}

TEST_F(NemShotsTest, AnyBlowButTheStampEndsAGreenDart) {
  for (int32_t kind : {kAttackStamp, kAttackSlash, kAttackKnife}) {
    SCOPED_TRACE(kind);
    const RingPoint from = ProjectToRing(1200, kNemStandingY - 100);
    auto* dart = SpawnObject<BOSS_NEM_GREENSHOT>(from.screenX, from.screenY, 0.0f, core);
    Step(70);
    auto* attack = SpawnObject<enemytest::TestAttack>(kind, 1, 10, dart->x, dart->y, 20);
    Step(1);
    attack->alive = 0;
    EXPECT_EQ(dart->counter >= BOSS_NEM_GREENSHOT::kFadeFrame, kind != kAttackStamp) << dart->counter;
    dart->alive = 0;
    Step(1);
  }
}

TEST_F(NemShotsTest, TheGreenAndYellowShotsCost20AndNudgeThePlayerAt4) {
  const RingPoint from = ProjectToRing(1200, kNemStandingY - 100);
  auto* dart = SpawnObject<BOSS_NEM_GREENSHOT>(from.screenX, from.screenY, 0.0f, core);
  Step(61);  // at rest after its first dash
  PutPlayer(dart->x + 3, dart->y + 2);
  EXPECT_EQ(TouchCost(), 20);
  ExpectThrownFrom(dart->x, dart->y, 4);
  EXPECT_GE(dart->counter, BOSS_NEM_GREENSHOT::kFadeFrame) << "the touch ends it too";

  auto* orb = SpawnObject<BOSS_NEM_YELLOWSHOT>(600.0f, kNemStandingY - 300, 1.0f, core);
  Step(1);
  PutPlayer(orb->x + 10, orb->y + 10);
  EXPECT_EQ(TouchCost(), 20);
  ExpectThrownFrom(orb->x, orb->y, 4);
}

TEST_F(NemShotsTest, AYellowOrbLivesOut601FramesUnlessTheCoreDies) {
  auto* orb = SpawnObject<BOSS_NEM_YELLOWSHOT>(600.0f, kNemStandingY - 300, 1.0f, core);
  const ObjRef ref = ObjRef::Of(orb);
  int frames = 0;
  while (ref && frames < 700) {
    // Nothing stops it: the player in its way, a blow on it.
    if (frames == 100) PutPlayer(orb->x, orb->y);
    if (frames == 200) SpawnObject<enemytest::TestAttack>(kAttackSlash, 50, 10, orb->x, orb->y, 20);
    Step(1);
    ++frames;
  }
  EXPECT_EQ(frames, 601);

  orb = SpawnObject<BOSS_NEM_YELLOWSHOT>(600.0f, kNemStandingY - 300, 1.0f, core);
  const ObjRef cut = ObjRef::Of(orb);
  Step(5);
  core->state = nem::kStateDying;
  Step(1);
  EXPECT_FALSE(cut);
}

}  // namespace
