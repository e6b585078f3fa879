// The fight frame through a small boss that uses every optional step:
// wake measures, the intro's order, the hit rule, the death's frames and
// what a cleared world leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/bombl_obj.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "enemies/enemy_effects.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "guardians/fight_frame.h"
#include "objects/item_pickups.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

// This value has to stay apart from 0, the intro, and from the attack phase numbers, since Update
// and TestContacts choose their branch by it.
constexpr uint8_t kDying = 0xFE;
constexpr int32_t kMusicSlot = 1;

// The lambda is called on the spot, so the constant can be built field by field while the fields
// not set here keep the defaults of FightParams. The frame numbers are compared with the boss's
// counter, and the tests below repeat many of them as literals, so a change here needs one there.
constexpr FightParams kTestFight = [] {
  FightParams p;
  p.wakeDistance = 100;
  p.wakeMeasure = WakeMeasure::kWrapped;
  p.standTest = StandTest::kOnGroundStanding;
  p.talkFrame = 10;
  // The first script plays unless save byte 70 is set, which picks the second. The last two
  // numbers are the balloon heights, 130 for the player's and 270 for the boss's.
  p.introTalk = {"t1.sty", "t1b.sty", 70, 3, 130, 270};
  // Bit d stands for door d, so 0b010 shuts door 1 and leaves doors 0 and 2 open.
  p.closedDoors = 0b010;
  p.musicFrame = 20;
  p.music = "data/bgm/boss2.ogg";
  p.musicLoopStart = 3.334;
  p.gauge = true;
  p.fullLife = 500;
  p.contactPower = 25;
  p.ignoredKinds = IgnoreKind(kAttackStamp);
  // The end is exclusive: with one explosion sound every four frames, the last comes at 16 and
  // none at 20.
  p.explosionEnd = 20;
  p.bombPeriod = 16;
  p.deathTalkStart = 30;
  p.deathTalkFrame = 40;
  // With no second script the flag index is -1, so no save byte is consulted.
  p.deathTalk = {"t2.sty", nullptr, -1, 3, 130, 320};
  p.finaleFrame = 41;
  p.defeatFlag = kSaveByteDivideGateBeaten;
  p.segment = 37;
  // The segment is dropped on the same frame as the removal, so it appears just as the boss goes.
  p.segmentFrame = 50;
  p.record = 12;
  p.removalFrame = 50;
  return p;
}();

// Takes knives three times; earns its record while `earned` is set.
class TestBoss : public FightFrame {
 public:
  // A test can pass its own altered copy of kTestFight to change a single rule of the fight.
  TestBoss(float tileX, float tileY, const FightParams& fight = kTestFight) : FightFrame(1, fight) {
    StartBody(tileX, tileY, 20, 201, kWordEnemy, 1);
  }
  void Update() override {
    // This comes first so that life lost in the previous step's contact pass starts the dying in
    // this update, before any phase code runs. The body is placed and the flash applied last,
    // after the phase has done its work.
    EnterDyingWhenSpent(kDying);
    UpdatePlayerDx();
    if (fightPhase == 0) {
      FacePlayer();
      // RunIntro returns true on the step that starts the fight and false on those before it.
      if (RunIntro()) fightPhase = 1;
    } else if (fightPhase == kDying) {
      RunDying();
    }
    PlaceBody(1);
    RunHitFlash(*this, mainSprite);
  }
  void TestContacts() override {
    // A dying boss takes no part in contacts, so nothing can hit it while the death frames run.
    if (fightPhase != kDying) TestContactsAfterCooldown(*this);
  }
  // Lets a test call CaptureWorld from outside, so that it can check that clearing the world puts
  // captureTarget back to 0.
  void Capture() { CaptureWorld(1); }

  bool earned = true;

 protected:
  FightPoint IntroCameraPoint() const override { return {x, 440}; }
  bool RecordEarned() const override { return earned; }
  // The result multiplies the attack's power, so a knife of power 10 costs 30 life.
  int32_t DamageTimes(int32_t kind) const override { return kind == kAttackKnife ? 3 : 1; }
};

class FightFrameTest : public BossTest {
 protected:
  // A boss on row 8 at column 20 (x 820), the player standing on the floor
  // `offset` pixels to its right, the doors written into the boss.
  TestBoss* MakeBoss(float offset = 60) {
    // Column 20 has its centre at 20 * 40 + 20 = 820. The default offset of 60 keeps the player
    // inside the wake distance of 100, and the two zeroed states let him pass the standing test at
    // once.
    TestBoss* boss = SpawnObject<TestBoss>(20.0f, 8.0f);
    PlaceDoors(boss->doorObjects);
    PutPlayerBody(boss->x + offset, kStandingY);
    gamePlayer.jumpState = 0;
    gamePlayer.animState = 0;
    return boss;
  }
  // Steps until the boss is in its first attack phase.
  void RunIntro(TestBoss* boss) {
    for (int i = 0; i < 100 && boss->fightPhase == 0; ++i) Step();
    // A failed ASSERT returns from this helper alone. The calling test carries on, with the
    // failure recorded.
    ASSERT_EQ(boss->fightPhase, 1);
    // No overlay runs here to read the talk through.
    EndStoryTalk();
  }
  void StepUntilCounter(TestBoss* boss, int32_t counter) {
    // Stops as soon as the counter reads the given value. In the intro, the event set for that
    // frame has not run yet and comes with the next step.
    for (int i = 0; i < 200 && boss->counter != counter; ++i) Step();
    ASSERT_EQ(boss->counter, counter);
  }
};

TEST_F(FightFrameTest, TheWakeDistanceIsMeasuredRawOrAroundTheRing) {
  constexpr float kRing = kArenaColumns * 40;
  // The boss stands at x 820 on column 20 and at x 20 on column 0. The wake test includes the
  // limit itself: 920 is 100 away and wakes it, while 719.5 is 100.5 away and does not.
  struct Case {
    WakeMeasure measure;
    float bossTileX;
    float playerX;
    bool wakes;
  } cases[] = {
      {WakeMeasure::kRaw, 20, 920, true},         // exactly the distance
      {WakeMeasure::kRaw, 20, 920.5f, false},     //
      {WakeMeasure::kRaw, 0, kRing - 40, false},  // 60 across the seam
      {WakeMeasure::kWrapped, 0, kRing - 40, true}, {WakeMeasure::kWrapped, 20, 719.5f, false},
  };
  for (const Case& c : cases) {
    FightParams fight = kTestFight;
    fight.wakeMeasure = c.measure;
    fight.wakeDistance = 100;
    TestBoss* boss = SpawnObject<TestBoss>(c.bossTileX, 8.0f, fight);
    PutPlayerBody(c.playerX, kStandingY);
    Step();
    EXPECT_EQ(boss->counter, c.wakes ? 1 : 0) << c.bossTileX << " " << c.playerX;
    EXPECT_EQ(gamePlayer.scriptedInput, c.wakes ? kScriptedButtons : 0u);
    const nobra::Sprite& body = nobra::SpritePool[boss->mainSprite];
    if (c.wakes)
      EXPECT_EQ(body.fadeFrames, 59) << "fading in from black";
    else
      EXPECT_EQ(body.color.r, 0) << "a black shape while asleep";
    ClearWorld();
    // The buttons are a global of the player's, so they are freed by hand to keep one case from
    // deciding the next.
    gamePlayer.scriptedInput = 0;
  }
}

TEST_F(FightFrameTest, TheIntroWaitsForAStandingPlayerThenTalksShutsDoorsAndStartsTheFight) {
  TestBoss* boss = MakeBoss();
  // The boss wakes and takes the buttons on the first step, then stays at counter 1 until the
  // player is both on the ground and in his standing pose. The two conditions are lifted one at a
  // time to show that each holds the intro by itself.
  gamePlayer.jumpState = kJumpAirborne;
  Step(30);
  EXPECT_EQ(boss->counter, 1) << "held while the player is in the air";
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  EXPECT_EQ(CAMERA_TARGET.panFrames, 0);
  gamePlayer.jumpState = 0;
  gamePlayer.animState = kAnimWalk;
  Step(5);
  EXPECT_EQ(boss->counter, 1) << "and while he is not in his standing pose";
  gamePlayer.animState = 0;
  Step();
  EXPECT_EQ(boss->counter, 2);
  EXPECT_EQ(CAMERA_TARGET.targetX, boss->x);
  EXPECT_EQ(CAMERA_TARGET.targetY, 440);
  EXPECT_EQ(CAMERA_TARGET.panFrames, 60);

  // Attacks are held off from here to the fight's start.
  SpawnObject<TestAttack>(kAttackSlash, 10, 5, boss->x, boss->y);
  // At counter 10 the talk is still idle; the step that starts from 10 begins it.
  StepUntilCounter(boss, 10);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  Step();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkStart);
  // Only the last six characters are compared, the length of "t1.sty", so the folder in front of
  // the name does not matter.
  EXPECT_EQ(std::string(STORY_TEXT.path).substr(std::strlen(STORY_TEXT.path) - 6), "t1.sty");
  // The player stands to the right: his balloon on the right.
  EXPECT_EQ(STORY_TEXT.balloonAnchor[0][0], 440);
  EXPECT_EQ(STORY_TEXT.balloonAnchor[0][1], 130);
  EXPECT_EQ(STORY_TEXT.balloonAnchor[1][0], 200);
  EXPECT_EQ(STORY_TEXT.balloonAnchor[1][1], 270);
  EXPECT_EQ(STORY_TEXT.speaker.get(), boss);
  EXPECT_EQ(door(1)->state, 1);
  // The doors and the camera follow one step after the talk begins, which is why door 1 was still
  // open just above. The camera now goes back to the player in 30 frames, half the time of the pan
  // to the boss.
  Step();
  EXPECT_EQ(door(0)->state, 1);
  EXPECT_EQ(door(1)->state, 0) << "the closed-doors mask";
  EXPECT_EQ(door(2)->state, 1);
  EXPECT_EQ(CAMERA_TARGET.targetX, gamePlayer.x);
  EXPECT_EQ(CAMERA_TARGET.panFrames, 30);

  const int musicStarts = sounds.starts(kMusicSlot);
  StepUntilCounter(boss, 20);
  EXPECT_EQ(boss->life, 500);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), nullptr);
  // The step that starts from counter 20 does the whole handover: phase 1, counter back to 0,
  // music, buttons returned and the gauge tied to the boss.
  Step();
  EXPECT_EQ(boss->fightPhase, 1);
  EXPECT_EQ(boss->counter, 0);
  EXPECT_EQ(sounds.starts(kMusicSlot), musicStarts + 1);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), boss);
  EXPECT_EQ(gamePlayer.gaugeFullHp, 500);
  // The waiting attack has power 10 and a rehit interval of 5, so it counts once within these two
  // steps and leaves 490.
  Step(2);
  EXPECT_EQ(boss->life, 490) << "the first pass after the intro lets the attack through";
}

TEST_F(FightFrameTest, AnEventFlagChoosesTheOtherScript) {
  // Byte 70 is the flag index given in kTestFight's introTalk.
  SaveData.byte(70) = 1;
  TestBoss* boss = MakeBoss(-60);
  StepUntilCounter(boss, 11);
  EXPECT_EQ(std::string(STORY_TEXT.path).substr(std::strlen(STORY_TEXT.path) - 7), "t1b.sty");
  // The player stands to the left this time.
  EXPECT_EQ(STORY_TEXT.balloonAnchor[0][0], 200);
  EXPECT_EQ(STORY_TEXT.balloonAnchor[1][0], 440);
}

TEST_F(FightFrameTest, HitsCountByKindOncePerRehitInterval) {
  struct Case {
    int32_t kind;
    int32_t lost;
  } cases[] = {{kAttackSlash, 10}, {kAttackKnife, 30}, {kAttackStamp, 100}};
  // The slash and the knife lose 10 * 1 and 10 * 3, and the second attack is then held off. A
  // stamp is ignored and starts no cooldown, so the second attack lands for 100. The cooldown left
  // is the rehit interval of the attack that counted, 20 or 5.
  for (const Case& c : cases) {
    TestBoss* boss = MakeBoss();
    RunIntro(boss);
    // Two attacks in the same pass: the second finds the first's cooldown,
    // unless the first was of an ignored kind.
    SpawnObject<TestAttack>(c.kind, 10, 20, boss->x, boss->y);
    SpawnObject<TestAttack>(kAttackSlash, 100, 5, boss->x, boss->y);
    Step();
    EXPECT_EQ(boss->life, 500 - c.lost) << c.kind;
    EXPECT_EQ(boss->hitCooldown, c.kind == kAttackStamp ? 5 : 20);
    ClearWorld();
  }
}

TEST_F(FightFrameTest, LifeBelowZeroShowsOnTheGaugeUntilTheDyingStarts) {
  TestBoss* boss = MakeBoss();
  RunIntro(boss);
  boss->life = 5;
  SpawnObject<TestAttack>(kAttackKnife, 10, 100, boss->x, boss->y);
  Step();
  // The knife costs 3 * 10, and 5 - 30 is -25: life is not clamped at zero.
  EXPECT_EQ(boss->life, -25);
  EXPECT_EQ(boss->fightPhase, 1) << "the next update starts the dying";
  EXPECT_EQ(gamePlayer.gaugeTarget.get(), boss);
  Step();
  EXPECT_EQ(boss->fightPhase, kDying);
  // The update that enters the dying also runs its first frame, so the counter already reads 1.
  EXPECT_EQ(boss->counter, 1);
}

TEST_F(FightFrameTest, TheDeathRunsItsStepsAtTheirFrames) {
  struct Case {
    bool earned;
    uint8_t recordsDisabled;
    uint8_t record;
  } cases[] = {{true, 0, 1}, {false, 0, 0}, {true, 1, 0}};
  for (const Case& c : cases) {
    SaveManager.records[12] = 0;
    SaveData.byte(kSaveByteRecordsDisabled) = c.recordsDisabled;
    SaveData.byte(kSaveByteDivideGateBeaten) = 0;
    TestBoss* boss = MakeBoss();
    boss->earned = c.earned;
    RunIntro(boss);
    boss->life = 0;
    // The position is saved now because the boss is gone when the segment is compared with it.
    const float bossX = boss->x;
    const float bossY = boss->y;
    const int explosions = sounds.starts(15);
    int bombs = 0;
    for (int frame = 1; frame < 50; ++frame) {
      Step();
      // A bomb outlives the step that made it, so it is counted only while its own counter is 1;
      // otherwise the same bomb would add up over several steps.
      for (BOMBL_OBJ* b : test::FindObjects<BOMBL_OBJ>()) bombs += b->counter == 1;
      // After step n of the death the counter reads n and the event for n has already happened.
      // This differs from the intro, where the event for frame 10 comes in the step after the
      // counter reaches 10.
      const int32_t counter = boss->counter;
      if (counter == 30) {
        EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons) << "the death talk takes the buttons";
        EXPECT_EQ(gamePlayer.gaugeTarget.get(), nullptr);
        EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
      }
      if (counter == 40) {
        EXPECT_EQ(STORY_TEXT.talkState, kTalkStart);
        EXPECT_EQ(std::string(STORY_TEXT.path).substr(std::strlen(STORY_TEXT.path) - 6), "t2.sty");
        EXPECT_EQ(STORY_TEXT.balloonAnchor[1][1], 320);
        EXPECT_EQ(SaveData.byte(kSaveByteDivideGateBeaten), 0);
        EXPECT_EQ(door(1)->state, 0);
      }
      // The finale is one frame after the talk starts. The flag, the doors, the fade and the
      // record come together here, and none of them waits for the talk to be read.
      if (counter == 41) {
        EXPECT_EQ(SaveData.byte(kSaveByteDivideGateBeaten), 1);
        for (int d = 0; d < 3; ++d) EXPECT_EQ(door(d)->state, 1);
        EXPECT_EQ(SCREEN_FADE.fadeLeft, 30);
        EXPECT_EQ(SCREEN_FADE.fadeFrom, 0x80FFFFFFu);
        EXPECT_EQ(SaveManager.records[12], c.record);
      }
    }
    EXPECT_EQ(boss->counter, 49);
    EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
    Step();
    EXPECT_EQ(test::CountObjects<TestBoss>(), 0) << "removed at 50";
    EXPECT_EQ(sounds.starts(15) - explosions, 5) << "dying frames 0, 4, 8, 12 and 16";
    EXPECT_EQ(bombs, 3) << "at 16, 32 and 48";
    EXPECT_EQ(gamePlayer.scriptedInput, 0u) << "given back at the removal";
    const auto segments = test::FindObjects<ITEM_SEGMENT>();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0]->x, bossX);
    EXPECT_EQ(segments[0]->y, bossY);
    ClearWorld();
  }
}

TEST_F(FightFrameTest, AClearedWorldLeavesNothingHeldByTheFight) {
  struct Case {
    const char* when;
    int frames;            // from the boss's making
    uint32_t someoneElse;  // scriptedInput written by another after it
    uint32_t scriptedAfter;
  } cases[] = {
      {"waiting for the player to land", 5, 0, 0},
      {"during the pan", 3, 0, 0},
      {"in the fight", 25, 0, 0},
      {"with the buttons taken by another since", 5, 0x10001, 0x10001},
  };
  // The cases stop the fight at different points: five steps with the player in the air stay at
  // counter 1 with the buttons held, three steps are inside the 60-frame pan, and 25 are past the
  // start of the fight at step 21, with the gauge tied.
  for (const Case& c : cases) {
    TestBoss* boss = MakeBoss();
    if (c.frames == 5) gamePlayer.jumpState = kJumpAirborne;
    boss->Capture();
    Step(c.frames);
    // Clearing the world may take back only what the boss itself wrote, so a different value found
    // there has to survive.
    if (c.someoneElse) gamePlayer.scriptedInput = c.someoneElse;
    ClearWorld();
    EXPECT_EQ(gamePlayer.scriptedInput, c.scriptedAfter) << c.when;
    EXPECT_EQ(CAMERA_TARGET.panFrames, 0) << c.when;
    EXPECT_FALSE(gamePlayer.gaugeTarget) << c.when;
    EXPECT_EQ(captureTarget, 0) << c.when;
    gamePlayer.scriptedInput = 0;
    gamePlayer.jumpState = 0;
  }
}

TEST_F(FightFrameTest, ABossBroughtDownInItsIntroGivesTheButtonsBackWhenRemoved) {
  FightParams fight = kTestFight;
  // Setting both frames to -1 leaves the death talk out. The buttons held during the dying are
  // then the ones taken by the intro, and the removal has to give them back.
  fight.deathTalkStart = fight.deathTalkFrame = -1;
  TestBoss* boss = SpawnObject<TestBoss>(20.0f, 8.0f, fight);
  PutPlayerBody(boss->x + 60, kStandingY);
  gamePlayer.jumpState = kJumpAirborne;
  Step(2);
  ASSERT_EQ(boss->counter, 1);
  ASSERT_EQ(boss->hitCooldown, 0) << "waiting for the player to land holds no cooldown";
  // The slash's power of 10 brings the life of 10 to exactly 0, which is enough to start the
  // dying.
  boss->life = 10;
  SpawnObject<TestAttack>(kAttackSlash, 10, 100, boss->x, boss->y);
  for (int i = 0; i < 60 && test::CountObjects<TestBoss>() > 0; ++i) {
    Step();
    // The count is checked again after the step because the step that removes the boss also frees
    // the buttons. The limit of 60 leaves room for the removal at dying frame 50.
    if (test::CountObjects<TestBoss>() > 0) {
      EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
    }
  }
  EXPECT_EQ(test::CountObjects<TestBoss>(), 0);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

}  // namespace
}  // namespace bosstest
