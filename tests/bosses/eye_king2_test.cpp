// The second eye king in the arena: its attack cycle, the record its
// satellite eyes earn, its death and the laser's hit point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bosses/eye_king2/eye_king2.h"
#include "bosses/eye_king2/eye_king2_shots.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "objects/item_pickups.h"
#include "objects/obj_floor.h"
#include "player/attack_kind.h"
#include "player/my_status.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/support/object_probe.h"

namespace bosstest {
namespace {

using enemytest::TestAttack;

// Centre of tile column 28 at 40 units a tile: 1120 + 20 = 1140. The row works the same way, 160 +
// 20 = 180, and BossInFight spawns the boss by the same tile numbers.
constexpr float kBossX = 28 * 40 + 20;
constexpr float kBossY = 4 * 40 + 20;

class EyeKing2Test : public BossTest {
 protected:
  // The boss with its doors and floor wall, the player standing to its
  // left, and the whole intro run.
  BOSS_EYEKING2* BossInFight() {
    // The boss takes its place in tiles, while the player below is placed in world units. Doors
    // and wall are linked before the first Step, so the boss has them for its whole intro.
    BOSS_EYEKING2* boss = SpawnObject<BOSS_EYEKING2>(28.0f, 4.0f);
    PlaceDoors(boss->doorObjects);
    wall = SpawnObject<OBJ_FLOORWALL>(30.0f, 11.0f, 0.0f, 0.0f, 2, uint8_t{0}, 0);
    boss->floorWall = ObjRef::Of(wall);
    PutPlayerBody(kBossX - 140, kStandingY);
    gamePlayer.jumpState = 0;
    gamePlayer.animState = 0;
    // Stops at the first fighting frame, so a test starts at the very beginning of phase 2. The
    // cap ends the wait if the intro never finishes.
    for (int i = 0; i < 200 && boss->state != kEyeStateFighting; ++i) Step();
    EndStoryTalk();
    return boss;
  }

  // Replaced by each BossInFight. The death test watches its speed to see the finale set it
  // moving.
  OBJ_FLOORWALL* wall = nullptr;
};

TEST_F(EyeKing2Test, TheCycleRunsItsSixPhasesAtTheirLengthsAndAnEyeRingOpensTheSummons) {
  BOSS_EYEKING2* boss = BossInFight();
  ASSERT_EQ(boss->fightPhase, 2);
  EXPECT_EQ(boss->hitSprites[0] != boss->mainSprite, true);
  // The phase numbers are not in running order: 2, 3, 9, 5, 6, 8 and then 2 again, 1275 frames for
  // one round.
  struct Phase {
    uint8_t phase;
    int frames;
  } expected[] = {{2, 120}, {3, 240}, {9, 255}, {5, 120}, {6, 240}, {8, 300}};
  for (const Phase& p : expected) {
    // A wrong phase ends the test here, since the lengths of the later ones would then mean
    // nothing.
    ASSERT_EQ(boss->fightPhase, p.phase);
    // Keep the player out of every shot's way: this is about the order.
    gamePlayer.life = 1000;
    int frames = 0;
    // Eyes from an earlier ring may still be alive, so the six new ones are measured against the
    // count at the start of the phase.
    const int before = test::CountObjects<BOSS_EYEKING2_BITEYE>();
    while (boss->fightPhase == p.phase && frames < 400) {
      Step();
      ++frames;
      if ((p.phase == 2 || p.phase == 5) && frames == 1) {
        EXPECT_EQ(test::CountObjects<BOSS_EYEKING2_BITEYE>(), before + 6) << int{p.phase};
      }
      // The laser comes with the 61st frame of phase 8, which is why the laser test below sets the
      // counter to 60 and steps once.
      if (p.phase == 8 && frames == 61) {
        EXPECT_EQ(test::CountObjects<BOSS_EYEKING2_LASER>(), 1);
      }
    }
    EXPECT_EQ(frames, p.frames) << int{p.phase};
  }
  EXPECT_EQ(boss->fightPhase, 2);
  EXPECT_NEAR(boss->y, 640, 0.5f) << "the laser ends with the glide back up";
}

TEST_F(EyeKing2Test, FiftyEyesDestroyedEarnTheRecordAndTheDeathRunsItsFrames) {
  // The limit is exactly 50; the second case misses it by one eye.
  struct Case {
    int eyes;
    uint8_t record;
  } cases[] = {{50, 1}, {49, 0}};
  for (const Case& c : cases) {
    // The case before leaves both values changed, and a leftover 1 would hide a finale that wrote
    // nothing.
    SaveManager.records[15] = 0;
    SaveData.byte(kSaveByteEyeKing2Beaten) = 0;
    SaveData.byte(kSaveByteEyeKingBeaten) = 1;
    BOSS_EYEKING2* boss = BossInFight();
    // Eyes the harness strikes once they have grown: each counts, whatever
    // its mode.
    for (int done = 0; done < c.eyes;) {
      // The last batch is cut to what remains, so 49 runs as 10, 10, 10, 10 and 9 and the total is
      // met exactly.
      const int batch = std::min(10, c.eyes - done);
      std::vector<BOSS_EYEKING2_BITEYE*> eyes;
      for (int i = 0; i < batch; ++i) {
        // The eyes stand in a row 30 apart, from 400 to 130 left of the boss, which leaves room
        // for each small attack to meet its own eye and keeps the blows away from the boss.
        auto* eye = SpawnObject<BOSS_EYEKING2_BITEYE>(kBossX - 400 + 30.0f * i, kBossY, 0.0f, uint8_t{0}, boss);
        ASSERT_NE(eye, nullptr);
        eye->mode = 2;
        eye->counter = -30;
        eyes.push_back(eye);
      }
      Step(8);
      for (BOSS_EYEKING2_BITEYE* eye : eyes) {
        // One attack for each eye, with the cooldown cleared so that a single Step is enough to
        // destroy the whole batch.
        eye->hitCooldown = 0;
        SpawnObject<TestAttack>(kAttackSlash, 200, 5, eye->x, eye->y, 5.0f);
      }
      Step();
      done += batch;
      // The attacks are ended after that one frame; left alive, they could strike something that
      // comes later.
      for (TestAttack* a : test::FindObjects<TestAttack>()) a->alive = 0;
      Step(2);
    }
    // An eye that bursts on its own counts nothing.
    auto* lone = SpawnObject<BOSS_EYEKING2_BITEYE>(kBossX, kBossY - 200, 0.0f, uint8_t{0}, boss);
    // Sent straight to its burst with no attack near it, so the count checked below must stay at
    // the number struck.
    lone->mode = 5;
    Step();
    EXPECT_EQ(boss->eyesDestroyed, c.eyes);

    // With 1 life left a single blow fells the boss, whatever the fight before it did.
    boss->life = 1;
    boss->hitCooldown = 0;
    TestAttack* blow = SpawnObject<TestAttack>(kAttackSlash, 200, 5, boss->x, boss->y, 20.0f);
    Step();
    blow->alive = 0;
    Step();
    ASSERT_EQ(boss->fightPhase, kEyeKing2Dying);
    EXPECT_EQ(boss->state, kEyeStateDying);
    // The dying phase has only been chosen so far; its first own frame is this one, and that is
    // when the eyes go.
    Step();
    EXPECT_EQ(test::CountObjects<BOSS_EYEKING2_BITEYE>(), 0) << "the eyes die with their boss";
    while (boss->counter < 179) Step();
    EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
    EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
    Step();
    EXPECT_NE(std::string(STORY_TEXT.path).find("/b14.sty"), std::string::npos) << "at dying frame 180";
    // Talk and finale are two separate frames: at 180 the story opens and nothing is saved, and
    // one Step later the save byte, the record and the wall all change together.
    EXPECT_EQ(SaveData.byte(kSaveByteEyeKing2Beaten), 0);
    Step();
    EXPECT_EQ(SaveData.byte(kSaveByteEyeKing2Beaten), 1) << "finale at 181";
    // Smaller y is higher, so a speed of -2 sends the wall upwards.
    EXPECT_FLOAT_EQ(wall->velocityY, -2);
    EXPECT_EQ(SaveManager.records[15], c.record);
    EndStoryTalk();
    // From 181 these 28 steps reach frame 209, the last with the boss still there. The next Step
    // is 210, which removes it and leaves the item.
    Step(28);
    EXPECT_EQ(test::CountObjects<ITEM_SEGMENT>(), 0);
    Step();
    EXPECT_EQ(test::CountObjects<BOSS_EYEKING2>(), 0) << "removed at dying frame 210";
    EXPECT_EQ(test::CountObjects<ITEM_SEGMENT>(), 1);
    EXPECT_EQ(gamePlayer.scriptedInput, 0u);
    ClearWorld();
  }
}

TEST_F(EyeKing2Test, TheLaserHitPointFollowsThePlayerOnlyWhileItFires) {
  BOSS_EYEKING2* boss = BossInFight();
  boss->fightPhase = 8;
  boss->counter = 60;
  Step();
  auto lasers = test::FindObjects<BOSS_EYEKING2_LASER>();
  ASSERT_EQ(lasers.size(), 1u);
  // The laser removes itself during the loop, so a handle is kept to tell when the pointer and its
  // sprite may no longer be read.
  const ObjRef handle = ObjRef::Of(lasers[0]);
  BOSS_EYEKING2_LASER* laser = lasers[0];
  const nobra::Sprite& hit = nobra::SpritePool[laser->mainSprite];
  std::vector<int> live;
  for (int c = 1; c < 185 && handle; ++c) {
    // The player walks across under the beam.
    PutPlayerBody(kBossX - 200 + c, kStandingY);
    // Read before the Step, because this is the frame number the Step is about to handle.
    const int32_t frame = laser->counter;
    Step();
    if (!handle) break;
    if (laser->state == 0) {
      live.push_back(frame);
      const nobra::Sprite& body = nobra::SpritePool[11];
      // The hit point should be the foot of the perpendicular from the player's body to the beam.
      // u is how far along the beam he is: with the origin at (0, 0), direction (0, 1) and a body
      // at (30, 200), u is 200 and the foot is (0, 200). This needs a direction of length 1.
      const float u = (body.pos.x - laser->originX) * laser->dirX + (body.pos.y - laser->originY) * laser->dirY;
      EXPECT_NEAR(hit.pos.x, laser->originX + u * laser->dirX, 0.5f) << frame;
      EXPECT_NEAR(hit.pos.y, laser->originY + u * laser->dirY, 0.5f) << frame;
    }
  }
  // An empty list would mean that the checks in the loop never ran, and front and back may not be
  // called on one.
  ASSERT_FALSE(live.empty());
  EXPECT_GE(live.front(), 60);
  EXPECT_LE(live.back(), 149);
  EXPECT_EQ(test::CountObjects<BOSS_EYEKING2_LASER>(), 0) << "gone at its frame 180";
}

// Something for an eye's beam to start from that is not an eye, so the
// beam keeps the angle it was fired at.
class Post : public OBJ_STATUS {
 public:
  Post(float worldX, float worldY) : OBJ_STATUS(0) {
    x = worldX;
    y = worldY;
  }
};

// A screen angle from one world point toward another.
float ScreenAngle(float fromX, float fromY, float toX, float toY) {
  // Both points are projected first, since a shot flies in the ring plane and a plain difference
  // of world x would give the wrong direction.
  const RingPoint a = gameMap.ProjectToRing(fromX, fromY);
  const RingPoint b = gameMap.ProjectToRing(toX, toY);
  // x comes before y in the call, so an angle of 0 points along growing screenY and a quarter turn
  // along growing screenX.
  return std::atan2(b.screenX - a.screenX, b.screenY - a.screenY);
}

// The satellite eyes' needle and short beam and the fire bomb, each fired at
// a standing player: when they first hurt him and how, what becomes of them
// then, and when nothing of them is left.
TEST_F(EyeKing2Test, TheNeedleTheEyesBeamAndTheFireBombHurtAndEndTheirOwnWays) {
  constexpr float kPlayerX = 800;
  struct Case {
    const char* what;
    std::function<void()> fire;
    int hurtFrom, hurtBy;  // frames of the first hurt
    int32_t cost;
    int32_t stun;
    std::set<int32_t> flames;  // variants of the flames seen
    int goneBy;                // frames after the first hurt
    std::function<void()> afterHurt;
  };
  const Case cases[] = {
      {"needle",
       [] {
         SpawnObject<BOSS_EYEKING2_BITEYE_SHOT1>(kPlayerX - 120, kStandingY,
                                                 ScreenAngle(kPlayerX - 120, kStandingY, kPlayerX, kStandingY));
       },
       1,
       15,
       20,
       60,
       {},
       31,
       [this] {
         // Popped on the player; the next frame its picture starts to shrink
         // to nothing with the fade.
         Step();
         // The step just taken is the first after the hurt. The needle must still exist here,
         // popped but not yet removed.
         const std::vector<BOSS_EYEKING2_BITEYE_SHOT1*> needles = test::FindObjects<BOSS_EYEKING2_BITEYE_SHOT1>();
         ASSERT_EQ(needles.size(), 1u);
         EXPECT_EQ(needles[0]->state, 2);
         // A reference, so the values read after the next steps are current, while width and
         // length keep the size from before the shrinking.
         const nobra::Sprite& picture = nobra::SpritePool[needles[0]->mainSprite];
         const float width = picture.scale.x, length = picture.scale.y;
         Step(15);
         // After 15 frames half the size is left, which fits an even shrink over 30 frames; the
         // margin is a twentieth of the full size.
         EXPECT_NEAR(picture.scale.x, width / 2, width / 20);
         EXPECT_NEAR(picture.scale.y, length / 2, length / 20);
         EXPECT_EQ(picture.speed, 0);
       }},
      {"eye's beam",
       [] {
         const Post* post = SpawnObject<Post>(kPlayerX - 150, kStandingY);
         SpawnObject<BOSS_EYEKING2_BITEYE_LASER>(post->x, post->y, ScreenAngle(post->x, post->y, kPlayerX, kStandingY),
                                                 post);
       },
       61,
       61,
       2,
       4,
       {},
       120,
       [] {
         // at throws when there is no beam, so the test fails here instead of reading past an
         // empty list.
         const BOSS_EYEKING2_BITEYE_LASER* beam = test::FindObjects<BOSS_EYEKING2_BITEYE_LASER>().at(0);
         int segments = 0;
         // A zero marks a segment without a sprite; only the others are counted.
         for (uint32_t sprite : beam->segments) segments += sprite != 0;
         EXPECT_EQ(segments, 24);
       }},
      {"fire bomb",
       [] { SpawnObject<BOSS_EYEKING2_SHOT2>(kPlayerX + 80, kStandingY - 120, 0.0f, -3.0f); },
       1,
       80,
       30,
       60,
       {1, 2, 3},
       16,
       [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    PutPlayerBody(kPlayerX, kStandingY);
    gamePlayer.life = 100;
    // The hurt of the case before leaves him invulnerable for some frames, which could hide or
    // delay the first hit of this one.
    gamePlayer.invulnFrames = 0;
    c.fire();
    std::set<int32_t> flames;
    int hurt = 0;
    // The loop ends at the first loss of life, so cost and stun are read on that very frame. If
    // nothing hits, hurt stays 0 and fails the lower bound of 1 or more.
    for (int frame = 1; frame <= 200 && !hurt; ++frame) {
      Step();
      // Gathered frame by frame, because a flame may come and go between two checks.
      for (const BOSS_EYEKING2_SHOT3* flame : test::FindObjects<BOSS_EYEKING2_SHOT3>()) flames.insert(flame->variant);
      if (gamePlayer.life < 100) hurt = frame;
    }
    EXPECT_GE(hurt, c.hurtFrom);
    EXPECT_LE(hurt, c.hurtBy);
    EXPECT_EQ(100 - gamePlayer.life, c.cost);
    EXPECT_EQ(gamePlayer.invulnFrames, c.stun);
    c.afterHurt();
    int gone = 0;
    // Waits for the last ESHOT_OBJ rather than for one named shot, so whatever else of that type
    // is still about counts as well.
    while (!test::FindObjects<ESHOT_OBJ>().empty() && gone < 300) {
      Step();
      ++gone;
      for (const BOSS_EYEKING2_SHOT3* flame : test::FindObjects<BOSS_EYEKING2_SHOT3>()) flames.insert(flame->variant);
    }
    EXPECT_LE(gone, c.goneBy) << "frames after the first hurt";
    EXPECT_EQ(flames, c.flames);
  }
}

}  // namespace
}  // namespace bosstest
