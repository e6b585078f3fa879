// The eye king in the arena: its pictures, its intro values, its attack
// cycle and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/collision_category.h"
#include "core/world/effect_slot.h"
#include "core/world/session_globals.h"
#include "enemies/enemy_frame.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "guardians/eye_king/eye_king.h"
#include "guardians/eye_king/eye_king_shots.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

// Tiles are 40 pixels wide, so tile (28, 4), where these tests spawn the king, has its centre at
// (1140, 180). Change these two together with the spawn arguments.
constexpr float kKingX = 28 * 40 + 20;
constexpr float kKingY = 4 * 40 + 20;

class EyeKingTest : public BossTest {
 protected:
  // The king with its doors, the player standing `offset` to its side, and
  // the whole intro run.
  EYE_KING* KingInFight(float offset = -140) {
    // The doors and the player have to be in place before the first step, because the intro starts
    // from the player's position. The negative default offset puts him 140 pixels to the king's
    // left.
    EYE_KING* king = SpawnObject<EYE_KING>(28.0f, 4.0f);
    PlaceDoors(king->doorObjects);
    PutPlayerBody(kKingX + offset, kStandingY);
    gamePlayer.jumpState = 0;
    // The cap of 200 steps ends the loop even if the intro never finishes. In that case fightPhase
    // is still 0 on return, which a caller can assert on.
    for (int i = 0; i < 200 && king->fightPhase == 0; ++i) Step();
    EndStoryTalk();
    return king;
  }
};

TEST_F(EyeKingTest, ItCutsItsTwoPicturesAndSleepsAsABlackShape) {
  EYE_KING* king = SpawnObject<EYE_KING>(28.0f, 4.0f);
  ASSERT_NE(king, nullptr);
  struct Cut {
    int32_t def;
    float half;
    float radius;
  } cuts[] = {{kDefEyeKing, 40, 20}, {kDefEyeKingBomb, 20, 15}};
  // Vertex 0 is the upper left corner and vertex 3 the lower right. A half size of 40 therefore
  // means an 80 by 80 quad from (-40, 40) to (40, -40), and the bomb's is 40 by 40.
  for (const Cut& c : cuts) {
    const nobra::SpriteDef& def = nobra::SpriteDefTable[static_cast<size_t>(c.def)];
    EXPECT_EQ(def.texture, 6);
    EXPECT_FLOAT_EQ(def.vertices[0].x, -c.half) << c.def;
    EXPECT_FLOAT_EQ(def.vertices[0].y, c.half) << c.def;
    EXPECT_FLOAT_EQ(def.vertices[3].x, c.half) << c.def;
    EXPECT_FLOAT_EQ(def.vertices[3].y, -c.half) << c.def;
    EXPECT_EQ(def.hitRadius, c.radius);
    EXPECT_EQ(def.capsuleHalfLen, c.radius);
    EXPECT_EQ(def.capsule, 0);
  }
  // This is a reference into the sprite pool, so the checks after Step read the updated sprite and
  // not a copy from the spawn.
  const nobra::Sprite& body = nobra::SpritePool[king->mainSprite];
  // The sprite's scale is its own size times the ring projection's scale at the king's place. That
  // size is 2 at the spawn and 4 after the first step.
  const float s = gameMap.ProjectToRing(kKingX, kKingY).scale;
  EXPECT_FLOAT_EQ(body.scale.x, 2 * s);
  EXPECT_EQ(body.collisionWord, kWordEnemy);
  EXPECT_EQ(king->life, 2000);
  Step();
  EXPECT_FLOAT_EQ(body.scale.x, 4 * s);
  EXPECT_EQ(body.color.r, 0);
  EXPECT_EQ(king->hitCooldown, 0) << "counted down by the pass after the asleep step set it";
}

TEST_F(EyeKingTest, TheIntroPansBetweenThemAndTalksFromTheKingsSide) {
  EYE_KING* king = SpawnObject<EYE_KING>(28.0f, 4.0f);
  PlaceDoors(king->doorObjects);
  PutPlayerBody(kKingX - 150, kStandingY);
  Step(2);
  // The x target is the midpoint of the two: the player at 990 and the king at 1140 give 1065.
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetX, kKingX - 75);
  EXPECT_FLOAT_EQ(CAMERA_TARGET.targetY, kKingY + 120);
  // The loop stops right after the step that takes talkState out of idle, so the counter checked
  // next is the one that step left behind.
  for (int i = 0; i < 100 && STORY_TEXT.talkState == kTalkIdle; ++i) Step();
  EXPECT_EQ(king->counter, 62);
  EXPECT_NE(std::string(STORY_TEXT.path).find("/b1.sty"), std::string::npos);
  // The player is on the left: his balloon too.
  EXPECT_EQ(STORY_TEXT.balloonAnchor[0][0], 200);
  EXPECT_EQ(STORY_TEXT.balloonAnchor[0][1], 210);
  EXPECT_EQ(STORY_TEXT.balloonAnchor[1][0], 440);
  EXPECT_EQ(STORY_TEXT.balloonAnchor[1][1], 190);
  EXPECT_LT(nobra::SpritePool[king->mainSprite].scale.y, 0) << "facing him";
}

TEST_F(EyeKingTest, TheAttackCycleRunsItsFourPhasesWithTheirShots) {
  EYE_KING* king = KingInFight();
  ASSERT_EQ(king->fightPhase, 1);
  // Far to its left now: the first strafe stops 120 short of him.
  PutPlayerBody(kKingX - 500, kStandingY);

  struct Phase {
    uint8_t phase;
    int frames;
    // Each row gives a phase's length in steps and the number of new shots of each type during it.
    // Phase 4, for example, lasts 360 steps and makes 14 homing shots and one beam.
    int fans, bombs, homing, beams;
  } expected[] = {{1, 240, 24, 0, 0, 0}, {2, 255, 0, 11, 0, 0}, {3, 240, 24, 0, 0, 0}, {4, 360, 0, 0, 14, 1}};
  // The set is kept across the phases, so a shot still flying when the next phase begins is not
  // counted a second time.
  std::set<uint64_t> seen;
  for (const Phase& p : expected) {
    ASSERT_EQ(king->fightPhase, p.phase);
    int fans = 0, bombs = 0, homing = 0, beams = 0, frames = 0;
    float charged = 0;
    // The limit of 400 lies above the longest phase, 360 steps, so a phase that never ends fails
    // the frame count instead of looping forever.
    while (king->fightPhase == p.phase && frames < 400) {
      // Counter and position are read before the step. The checks below go by the counter the step
      // started from, and by how far that step moved the king.
      const int32_t c = king->counter;
      const float before = king->x;
      Step();
      ++frames;
      fans += CountNew<EYE_KING_SHOT1>(seen);
      bombs += CountNew<EYE_KING_SHOT2>(seen);
      homing += CountNew<EYE_KING_SHOT4>(seen);
      beams += CountNew<EYE_KING_SHOT5>(seen);
      if (p.phase == 1 && c == 39) {
        EXPECT_NEAR(WrapDeltaX(gamePlayer.x, king->x), 120, 0.01f);
      }
      // Counters 120 to 174 are 55 steps, so a sum of -2200 means an average of 40 pixels to the
      // left per step. The moves are added one by one because a single wrapped difference over the
      // whole charge could fold round the ring.
      if (p.phase == 2 && c >= 120 && c < 175) charged += WrapDeltaX(before, king->x);
    }
    EXPECT_EQ(frames, p.frames) << int{p.phase};
    EXPECT_EQ(fans, p.fans) << int{p.phase};
    EXPECT_EQ(bombs, p.bombs) << int{p.phase};
    EXPECT_EQ(homing, p.homing) << int{p.phase};
    EXPECT_EQ(beams, p.beams) << int{p.phase};
    EXPECT_FLOAT_EQ(king->xSpeed, 0) << "every phase ends at rest";
    if (p.phase == 2) {
      EXPECT_FLOAT_EQ(charged, -2200) << "charging at the player on its left";
    }
    if (p.phase == 2 || p.phase == 4) {
      // The height it returns to is 160, which is 20 pixels above the centre of its spawn tile.
      EXPECT_FLOAT_EQ(king->y, 160) << "back up at the end";
    }
  }
  EXPECT_EQ(king->fightPhase, 1);
}

TEST_F(EyeKingTest, TheSunBlastNeverHurtsItAndAHitFlashesItRed) {
  EYE_KING* king = KingInFight();
  // The attack's arguments are kind, power, rehit interval and position. It sits on the king for
  // three steps with a power of 100, so a single counted hit would show as 1900.
  TestAttack* blast = SpawnObject<TestAttack>(kAttackSunBlast, 100, 5, king->x, king->y);
  Step(3);
  EXPECT_EQ(king->life, 2000);
  blast->alive = 0;
  // The rehit interval of 50 is longer than the steps left in this test, so the slash takes its
  // 100 only once.
  SpawnObject<TestAttack>(kAttackSlash, 100, 50, king->x, king->y);
  Step();
  EXPECT_EQ(king->life, 1900);
  EXPECT_TRUE(king->state & kStateFlashing);
  Step();
  EXPECT_EQ(nobra::SpritePool[king->mainSprite].color.g, 0) << "red while bit 1 of the countdown (30) is set";
  Step();
  // A step later the countdown is at 29, binary 11101, where bit 1 is clear; at 30, binary 11110,
  // it was set.
  EXPECT_EQ(nobra::SpritePool[king->mainSprite].color.g, 1);
}

TEST_F(EyeKingTest, FallingMidChargeItStopsWhereItIsAndTheFinaleGrantsItsRecordOnlyAfterTheEternal) {
  struct Case {
    uint8_t eternalBeaten;
    uint8_t recordsDisabled;
    uint8_t record;
  } cases[] = {{1, 0, 1}, {0, 0, 0}, {1, 1, 0}};
  // The record needs both conditions, the Eternal beaten and records not disabled, so only the
  // first case expects 1. The save bytes are written anew for each case because the cases share
  // them.
  for (const Case& c : cases) {
    SaveManager.records[10] = 0;
    SaveData.byte(kSaveByteEternalBeaten) = c.eternalBeaten;
    SaveData.byte(kSaveByteRecordsDisabled) = c.recordsDisabled;
    SaveData.byte(kSaveByteEyeKingBeaten) = 0;
    EYE_KING* king = KingInFight();
    ASSERT_EQ(gamePlayer.gaugeTarget.get(), king);
    // The king is put straight into the part of phase 2 where it charges, counters 120 to 174.
    // After five more steps it is still moving when its life is taken.
    king->fightPhase = 2;
    king->counter = 125;
    Step(5);
    king->life = 0;
    const float x = king->x;
    const int explosions = sounds.starts(15);
    // After 119 steps the flag is still 0 and the door still shut. The 120th step removes the
    // king, sets the flag and opens the doors.
    Step(119);
    EXPECT_EQ(king->x, x) << "the charge moves no more";
    EXPECT_EQ(king->fightPhase, kEyeKingDying);
    EXPECT_EQ(SaveData.byte(kSaveByteEyeKingBeaten), 0);
    EXPECT_EQ(door(0)->state, 0);
    EXPECT_EQ(nobra::SpritePool[king->mainSprite].targetColor.r, 0) << "blacked out from dying frame 60";
    Step();
    EXPECT_EQ(test::CountObjects<EYE_KING>(), 0) << "removed at dying frame 120";
    // Thirty sounds over 120 dying frames average one every four. The count is taken as a
    // difference because the sound counter keeps running from case to case.
    EXPECT_EQ(sounds.starts(15) - explosions, 30);
    EXPECT_EQ(SaveData.byte(kSaveByteEyeKingBeaten), 1);
    for (int d = 0; d < 3; ++d) EXPECT_EQ(door(d)->state, 1);
    EXPECT_FALSE(gamePlayer.gaugeTarget);
    EXPECT_EQ(SaveManager.records[10], c.record);
    ClearWorld();
  }
}

}  // namespace
}  // namespace bosstest
