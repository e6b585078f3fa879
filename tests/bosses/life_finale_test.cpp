// The event of the time-stopped Life room, stepped in the arena (floor at
// row 12, so a standing player is at y 446): where it starts, what it waits
// for, the tear's strips and what it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "guardians/life/life_finale.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"

namespace bosstest {
namespace {

constexpr int kFinaleStage = 85;
// Centre of tile column 25, the column the event is spawned at: 25 * 40 + 20 = 1020.
constexpr float kEventX = 25 * 40 + 20;

class LifeFinaleTest : public BossTest {
 protected:
  // The player starts each test on the ground and standing, the two things the event waits for
  // before it talks, so a test has to change them to hold it back.
  void SetUp() override {
    BossTest::SetUp();
    SaveData.byte(kSaveByteTimeStop) = 1;
    gamePlayer.jumpState = kJumpReady;
    gamePlayer.animState = kAnimStand;
  }
  // These globals outlive the spawned objects. They are reset here, before the base class tears
  // down, so that a test that stops early on an ASSERT does not hand a locked player or a pending
  // room change to the next one.
  void TearDown() override {
    gamePlayer.scriptedInput = 0;
    captureTarget = 0;
    ROOM_CHANGE = {};
    BossTest::TearDown();
  }
  // The stage byte must be written before the spawn, because the event picks its starting step
  // from it as it is created.
  ENE_LIFEGAME2* Event(int stage) {
    SaveData.byte(kFinaleStage) = static_cast<uint8_t>(stage);
    return SpawnObject<ENE_LIFEGAME2>(25.0f, 12.0f, ObjRef());
  }
  static std::string Script() { return STORY_TEXT.path; }
};

TEST_F(LifeFinaleTest, ItResumesByTheSavedStageAndShowsTheFigureOnlyThen) {
  struct Case {
    int stage;
    int32_t step;
    float alpha;
  };
  for (Case c : {Case{0, 0, 0}, Case{1, 5000, 1}, Case{2, 6000, 1}}) {
    ENE_LIFEGAME2* e = Event(c.stage);
    ASSERT_TRUE(e && e->alive);
    // Read with no Step in between, so this is the step chosen at creation.
    EXPECT_EQ(e->counter, c.step) << c.stage;
    EXPECT_EQ(nobra::SpritePool[e->mainSprite].color.a, c.alpha) << c.stage;
    EXPECT_EQ(e->x, kEventX);
    EXPECT_EQ(e->y, 500);
    e->alive = 0;
    Step();
  }
}

TEST_F(LifeFinaleTest, ThePlayerInsideTheZoneIsLockedAndTalkedToOnceHeStands) {
  struct Case {
    float dx, y;
    bool starts;
  };
  // Both ranges exclude their ends: the event starts for x between 860 and 1180 and y between 240
  // and 640. Each limit on y is paired with a value one unit inside it.
  const Case cases[] = {{-160, 446, false}, {160, 446, false}, {-159, 446, true}, {0, 240, false},
                        {0, 241, true},     {0, 640, false},   {0, 639, true}};
  for (Case c : cases) {
    ENE_LIFEGAME2* e = Event(0);
    // A case that started the event leaves its input lock behind in this global, and the next case
    // may expect 0.
    gamePlayer.scriptedInput = 0;
    PutPlayerBody(kEventX + c.dx, c.y);
    Step();
    EXPECT_EQ(e->counter, c.starts ? 500 : 0) << c.dx << "," << c.y;
    EXPECT_EQ(gamePlayer.scriptedInput, c.starts ? kScriptedButtons : 0u) << c.dx << "," << c.y;
    e->alive = 0;
    Step();
  }

  ENE_LIFEGAME2* e = Event(0);
  PutPlayerBody(kEventX - 100, 446);
  gamePlayer.jumpState = kJumpAirborne;
  // The first update takes the event from 0 to 500; the other two show that it stays there.
  Step(3);
  EXPECT_EQ(e->counter, 500) << "waits while he is in the air";
  gamePlayer.jumpState = kJumpReady;
  gamePlayer.animState = kAnimWalk;
  Step();
  EXPECT_EQ(e->counter, 500) << "and while he is not standing";
  gamePlayer.animState = kAnimStand;
  Step();
  EXPECT_EQ(e->counter, 1000);
  EXPECT_NE(Script().find("ex0.sty"), std::string::npos);
}

TEST_F(LifeFinaleTest, TheFigureStretchesInFacingThePlayer) {
  for (float side : {-1.0f, 1.0f}) {
    ENE_LIFEGAME2* e = Event(0);
    PutPlayerBody(kEventX + 100 * side, 446);
    // One update each for 0 to 500, 500 to 1000 and 1000 to 1001.
    Step(3);
    ASSERT_EQ(e->counter, 1001);
    const nobra::Sprite& s = nobra::SpritePool[e->mainSprite];
    EXPECT_EQ(s.color.a, 1);
    // The figure is mirrored by a negative x scale, so the sign tells which way it faces, and the
    // size below is compared without its sign.
    EXPECT_EQ(std::signbit(s.scaleTarget.x), side < 0) << side;
    EXPECT_GT(std::fabs(s.scale.x), 0);
    EXPECT_EQ(CAMERA_TARGET.targetY, 580);
    // Halfway between the two: with the player at 920 the camera aims at 970, with him at 1120 at
    // 1070.
    EXPECT_EQ(CAMERA_TARGET.targetX, kEventX + 50 * side);
    e->alive = 0;
    Step();
  }
}

TEST_F(LifeFinaleTest, AtTheRiftBothDistancesMustBeUnder30) {
  struct Case {
    float dx, dy;
    bool tears;
  };
  // The rift is at (510, 450) and each axis is tested by itself: (29, 29) is about 41 away in a
  // straight line and still tears.
  for (Case c : {Case{30, 0, false}, Case{0, 30, false}, Case{-29, -29, true}, Case{29, 29, true}}) {
    ENE_LIFEGAME2* e = Event(2);
    PutPlayerBody(510 + c.dx, 450 + c.dy);
    Step();
    EXPECT_EQ(e->counter >= 8000, c.tears) << c.dx << "," << c.dy;
    e->alive = 0;
    Step();
    EXPECT_EQ(captureTarget, 0);
  }
}

// From the rift to the room change, talks and the item window left to the
// scenario test.
TEST_F(LifeFinaleTest, TheTearSwapsTheStripsThenTimeRestartsAndThePlayerLeaves) {
  // Set so that the checks below can see the tear stop a running collapse and its countdown.
  SaveData.byte(kSaveByteCollapseActive) = 1;
  escapeCountdown = 500;
  ENE_LIFEGAME2* e = Event(2);
  PutPlayerBody(510, 450);
  Step(2);
  ASSERT_EQ(e->counter, 9000);
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons | kScriptedKeepPicture);
  EXPECT_EQ(captureTarget, 1);
  EXPECT_EQ(escapeCountdown, 0);
  EXPECT_EQ(SaveData.byte(kSaveByteCollapseActive), 0);
  EXPECT_EQ(gamePlayer.velocityY, -1.0f);
  // The two outer strips and the pair on either side of the middle.
  for (int i : {0, 39, 40, 79}) {
    const nobra::Sprite& s = nobra::SpritePool[kLifeTearFirstSprite + i];
    EXPECT_TRUE(s.active);
    EXPECT_EQ(s.defIndex, kLifeTearFirstDef + i);
    EXPECT_EQ(s.pos.x, ENE_LIFEGAME2::StripStartX(i));
  }
  EXPECT_EQ(nobra::SpritePool[kLifeTearBackSprite].scale.x, 160);

  while (e->counter < 9131) Step();
  for (int i = 0; i < kLifeTearStrips; ++i) {
    const nobra::Sprite& s = nobra::SpritePool[kLifeTearFirstSprite + i];
    // The order is reversed: strip 0 ends where strip 79 began, and 39 and 40 change places.
    ASSERT_NEAR(s.pos.x, ENE_LIFEGAME2::StripStartX(79 - i), 0.02) << i;
    EXPECT_NEAR(s.angle, 3.14159f, 1e-3) << i;
    // This blend leaves the background times one minus the strip's colour, so over white each
    // strip shows as its negative.
    EXPECT_EQ(s.srcBlend, nobra::kBlendZero);
    EXPECT_EQ(s.dstBlend, nobra::kBlendInvSrcColor);
  }
  EXPECT_EQ(nobra::SpritePool[kLifeTearBackSprite].color.r, 1) << "the background has turned white";

  while (e->counter < 9312) Step();
  EXPECT_NE(Script().find("ex4.sty"), std::string::npos);
  EXPECT_EQ(STORY_TEXT.itemWindowIndex, 51);
  EXPECT_EQ(SaveData.byte(kSaveByteLifegame2Done), 1);
  EXPECT_EQ(SaveData.byte(kSaveByteEquipMorvetalna), 1);
  // The event's results are already saved while time still stands; the next update restarts time
  // and asks for the room change.
  EXPECT_EQ(SaveData.byte(kSaveByteTimeStop), 1);
  Step();
  EXPECT_EQ(SaveData.byte(kSaveByteTimeStop), 0);
  EXPECT_EQ(ROOM_CHANGE.timer, kRoomChangeFrames);
  EXPECT_EQ(ROOM_CHANGE.room, 700);
  EXPECT_EQ(ROOM_CHANGE.x, 340);
  EXPECT_EQ(ROOM_CHANGE.y, 206);
  EXPECT_EQ(CAMERA_TARGET.panFrames, 0);

  // The world cleared with the room gives everything back.
  ClearWorld();
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(captureTarget, 0);
  // The range reaches beyond the 80 strips, so the slots after them must be free too.
  for (int i = kLifeTearFirstSprite; i < kLifeTearFirstSprite + 100; ++i) ASSERT_FALSE(nobra::SpritePool[i].active);
}

}  // namespace
}  // namespace bosstest
