// The final area's creatures, turrets and their shots in the walled test
// room. Rows 0-5 are open all round the ring; the lone block stands at
// column 15, row 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/map/map_data.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world_services.h"
#include "enemies/enemy_frame.h"
#include "enemies/ex_blue.h"
#include "enemies/ex_green.h"
#include "enemies/ex_red.h"
#include "enemies/ex_yellow.h"
#include "engine/sprite.h"
#include "player/my_status.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/object_probe.h"

namespace enemytest {
namespace {

// Creatures are spawned with tile column and row, but most shots with world or screen pixels, so
// both forms are needed. Row 3 has its middle at 3 * 40 + 20 = 140.
constexpr float kOpenRow = 3;  // tile row with nothing around it
constexpr float kOpenY = kOpenRow * 40 + 20;
constexpr int32_t kSeGuard = 26;
constexpr int32_t kSeFan = 20;
constexpr int32_t kSeSpark = 16;

// Each slot adds 0 or 1. The sprite is looked up only for a slot in use, as the test of used comes
// first and cuts the rest short.
int EffectsOf(int32_t def) {
  int n = 0;
  for (const EffectSlot& slot : EFFECT_SLOT) n += slot.used && nobra::SpritePool[slot.sprite].defIndex == def;
  return n;
}

// Compares addresses and reads nothing through obj, so it can be asked about an object that has
// already been removed. The answer holds only while no newer object has been given the same
// address.
bool InTable(const OBJ_STATUS* obj) {
  for (const OBJ_STATUS* o : OBJ_TABLE)
    if (o == obj) return true;
  return false;
}

// Adds to the common fixture a player that can be aimed at and a way to time removals. The tests
// spawn an object, run whole frames with Step and then read the object, its sprites, the effect
// slots and the sound counts. A pointer to an object may be read only while the object is still in
// the table.
class ExEnemyTest : public EnemyTest {
 protected:
  // The player's body and his picture (what the creatures aim at).
  void PutPlayer(float worldX, float worldY) {
    PutPlayerBody(worldX, worldY);
    // The body is placed in world coordinates but the picture in screen coordinates, so the same
    // point goes through the ring projection. Moving only the body would leave aimed shots heading
    // for his former place.
    const RingPoint at = ProjectToRing(worldX, worldY);
    nobra::SpritePool[kPlayerPictureSprite].pos = {at.screenX, at.screenY, 0.5f};
  }
  // Updates until the object has left the table; how many it took, or -1.
  int UpdatesUntilGone(const OBJ_STATUS* obj, int limit) {
    // The table is looked at after each frame, so 1 means gone in the very next update. The result
    // -1 says only that the object outlived all the frames allowed, which callers also use to
    // prove that it is still there.
    for (int n = 1; n <= limit; ++n) {
      Step();
      if (!InTable(obj)) return n;
    }
    return -1;
  }
};

TEST_F(ExEnemyTest, ASerpentFadesOutAfterItsFlightOrAtOnceInAWall) {
  struct Case {
    const char* where;
    float x, y;
    int gone;  // the update that removes it
  };
  // The update of removal also tells the cases apart in the branches below. The first start is
  // (620, 260), the middle of the lone block.
  for (const Case c : {Case{"born in the block", 15 * 40 + 20, 6 * 40 + 20, 26},
                       Case{"in open air round the ring", 100, kOpenY, 925}}) {
    // Angle 0 points along growing y and a quarter turn along growing x, so the serpent in the
    // open circles the ring instead of leaving its row.
    auto* serpent = SpawnObject<ENE_EXBLUE_SHOT>(c.x, c.y, c.gone == 26 ? 0.0f : kPi / 2);
    ASSERT_NE(serpent, nullptr);
    // Runs one update fewer than the lifetime and expects the serpent to be there still. The
    // single Step further down must then remove it, which pins the exact update: present after 25,
    // gone in the 26th.
    EXPECT_EQ(UpdatesUntilGone(serpent, c.gone - 1), -1) << c.where;
    if (c.gone == 26) {
      EXPECT_FLOAT_EQ(serpent->y, c.y + 7) << "one step, then still";
      // Folded on the head: every segment sits where the head does.
      const nobra::Vec3 head = nobra::SpritePool[serpent->mainSprite].pos;
      for (int i = 1; i < 9; ++i) {
        const nobra::Vec3 seg = nobra::SpritePool[serpent->hitSprites[i]].pos;
        EXPECT_NEAR(std::hypot(seg.x - head.x, seg.y - head.y), 0, 1e-3) << i;
      }
    } else {
      EXPECT_FLOAT_EQ(serpent->y, kOpenY) << "along the ring at its height";
      EXPECT_EQ(serpent->state, 1) << "fading since update 901";
    }
    Step();
    EXPECT_FALSE(InTable(serpent)) << c.where;
    // The glows are counted one frame after the serpent has gone, not in the frame that removes
    // it. An empty effect table here also gives the next case a fresh start.
    Step();
    EXPECT_EQ(UsedEffects(), 0) << "its glows go with it";
  }
}

// Fired along the ring, the serpent keeps its height while the beam flies off
// along the tangent, gaining height as it leaves the ring's centre.
TEST_F(ExEnemyTest, TheSerpentFollowsTheRingAndTheBeamFliesStraightOnTheScreen) {
  auto* serpent = SpawnObject<ENE_EXBLUE_SHOT>(100.0f, kOpenY, kPi / 2);
  auto* beam = SpawnObject<ENE_EXBLUE_SHOT2>(100.0f, kOpenY, kPi / 2);
  // Heading 0 from the ring is the one direction in which a straight screen line keeps its world
  // x, so this beam shows the straight flight without the drift in x that the tangent brings.
  auto* outward = SpawnObject<ENE_EXBLUE_SHOT2>(300.0f, kOpenY, 0.0f);
  Step(20);
  EXPECT_FLOAT_EQ(serpent->y, kOpenY);
  // 20 updates at 7 pixels along the ring take it from 100 to 240.
  EXPECT_NEAR(serpent->x, 100 + 20 * 7, 1e-3);
  EXPECT_GT(beam->y, kOpenY + 5);
  EXPECT_NEAR(outward->x, 300, 0.01) << "straight out from the centre";
  EXPECT_GT(outward->y, kOpenY + 100);
}

// The beam's tail reaches from its head back to where the head was 23
// updates before (its start while it is younger), three ring scales wide;
// its glows are spread along it, the first near the head.
TEST_F(ExEnemyTest, TheBeamsTailReachesBackTwentyThreeUpdates) {
  auto* beam = SpawnObject<ENE_EXBLUE_SHOT2>(100.0f, kOpenY, kPi / 2);
  ASSERT_NE(beam, nullptr);
  std::vector<nobra::Vec2> heads;
  for (int update = 1; update <= 40; ++update) {
    const nobra::Sprite& head = nobra::SpritePool[beam->mainSprite];
    // Recorded before the update, so heads[k] is the place after k updates and heads[0] is the
    // start. The tail is checked against the head as it was before the latest move, which is why p
    // below is the last entry and not the sprite's present place.
    heads.push_back({head.pos.x, head.pos.y});
    Step();
    // Samples a beam younger than its tail, the first one with a full tail and one well past it.
    // At update 5 the tail runs from heads[4] to heads[0], at 24 from heads[23] to heads[0], at 40
    // from heads[39] to heads[16].
    if (update != 5 && update != 24 && update != 40) continue;
    SCOPED_TRACE(update);
    const nobra::Vec2 p = heads.back();
    const nobra::Vec2 o = heads[static_cast<size_t>(std::max(0, update - 24))];
    // The scale at a point is its distance from the screen origin over the ring's radius, so it is
    // 1 on the ring itself and the tail widens as the beam moves out.
    const float r = std::hypot(p.x, p.y) / RingRadius();
    const float length = std::hypot(o.x - p.x, o.y - p.y);
    const nobra::Sprite& tail = nobra::SpritePool[beam->hitSprites[1]];
    EXPECT_NEAR(tail.pos.x, (o.x + p.x) / 2, 1e-3f);
    EXPECT_NEAR(tail.pos.y, (o.y + p.y) / 2, 1e-3f);
    // The sprite is centred halfway between the two ends and its scale counts from the centre,
    // hence half the length.
    EXPECT_NEAR(tail.scale.y, length / 2, 1e-3f);
    EXPECT_NEAR(tail.scale.x, 3 * r, 1e-4f);
    const nobra::Sprite& first = nobra::SpritePool[beam->glowSprites[0]];
    EXPECT_NEAR(first.pos.x, (o.x + 15 * p.x) / 16, 1e-3f);
    EXPECT_NEAR(first.pos.y, (o.y + 15 * p.y) / 16, 1e-3f);
    EXPECT_NEAR(first.scale.y, length / 32, 1e-3f);
  }
  // Guards the checks above: for a beam that stood still both ends would coincide, and every
  // midpoint and length would match trivially.
  EXPECT_GT(std::hypot(heads[39].x - heads[16].x, heads[39].y - heads[16].y), 100) << "it flew on";
}

TEST_F(ExEnemyTest, ASerpentThrowsThePlayerAwayFromItsMiddleNotItsHead) {
  // After 29 updates the head is at 100 + 29 * 7 = 303, and the next move takes it to 310. The
  // player is put at 270, so head and middle lie on opposite sides of him and the sign of his
  // throw shows which of them was used.
  auto* serpent = SpawnObject<ENE_EXBLUE_SHOT>(100.0f, kOpenY, kPi / 2);
  Step(29);
  // After the next move the head is 40 pixels past him and the body's
  // middle 44 pixels short of him.
  PutPlayer(serpent->x + 7 - 40, kOpenY);
  const int32_t life = gamePlayer.life;
  Step();
  EXPECT_EQ(gamePlayer.life, life - 30);
  EXPECT_FLOAT_EQ(gamePlayer.velocityX, 8) << "toward larger x, ahead of the body's middle";
  EXPECT_FLOAT_EQ(serpent->x, 100 + 30 * 7) << "its own place given back";
}

TEST_F(ExEnemyTest, TurretsWithStaggeredFirstCountersFireInARipple) {
  std::vector<ENE_EXBLUE*> turrets;
  for (int k = 0; k < 9; ++k)
    turrets.push_back(SpawnObject<ENE_EXBLUE>(2.0f + 2 * k, kOpenRow, 0.0f, 0.0f, 0.0f, 45 - 5 * k, 1));
  std::vector<int> firstShot(turrets.size(), 0);
  int secondOfFirst = 0;
  std::vector<const OBJ_STATUS*> seen;
  // The first counter and the frame of the first shot add up to 60 for each turret: 45 + 15, 40 +
  // 20, down to 5 + 55. The next shot follows 60 frames later, so 75 frames are just enough for
  // the first turret's second shot.
  for (int frame = 1; frame <= 75; ++frame) {
    Step();
    for (const ENE_EXBLUE_SHOT2* beam : test::FindObjects<ENE_EXBLUE_SHOT2>()) {
      // A beam is matched to a turret only in the frame it first appears, while it is still at its
      // turret's x.
      if (std::find(seen.begin(), seen.end(), beam) != seen.end()) continue;
      seen.push_back(beam);
      for (size_t k = 0; k < turrets.size(); ++k) {
        // The turrets stand two columns, or 80 pixels, apart, so a tolerance of one pixel can
        // match at most one of them. The difference is taken the short way round the ring.
        if (std::fabs(WrapDeltaX(beam->x, turrets[k]->x)) > 1) continue;
        // Frames count from 1, which leaves 0 free to mean that no shot has been seen yet.
        if (firstShot[k] == 0)
          firstShot[k] = frame;
        else if (k == 0 && secondOfFirst == 0)
          secondOfFirst = frame;
      }
    }
  }
  EXPECT_EQ(firstShot, (std::vector<int>{15, 20, 25, 30, 35, 40, 45, 50, 55}));
  EXPECT_EQ(secondOfFirst, 75);
  EXPECT_EQ(test::CountObjects<ENE_EXBLUE_SHOT>(), 0) << "kind 1 fires beams only";
}

TEST_F(ExEnemyTest, AttacksOnlyMakeATurretsGlowFlicker) {
  auto* turret = SpawnObject<ENE_EXBLUE>(10.0f, kOpenRow, 0.0f, 0.0f, 0.0f, 1, 0);
  // Both attacks overlap the turret in the same frame and carry 100 each, as much together as its
  // 200 life, so an unchanged life at the end shows that neither one counted.
  SpawnObject<TestAttack>(kAttackSlash, 100, 40, turret->x, turret->y);
  SpawnObject<TestAttack>(kAttackKnife, 100, 40, turret->x, turret->y);
  Step();
  EXPECT_EQ(sounds.starts(kSeGuard), 1) << "once a frame however many strike";
  EXPECT_EQ(turret->flashFrames, -30);
  bool darkened = false;
  // The flash runs from -30 up to 0, one per frame. The glow has to go dark in at least one of
  // these frames, hence the result is gathered over the whole loop.
  for (int i = 0; i < 30; ++i) {
    Step();
    darkened |= nobra::SpritePool[turret->glowSprite].srcBlend == nobra::kBlendZero;
  }
  EXPECT_TRUE(darkened);
  EXPECT_EQ(turret->flashFrames, 0);
  EXPECT_EQ(nobra::SpritePool[turret->glowSprite].dstBlend, nobra::kBlendOne) << "ends additive";
  EXPECT_EQ(turret->life, 200);
  EXPECT_TRUE(turret->alive);
}

TEST_F(ExEnemyTest, ATurretBouncesOffWallsWithoutBeingPushedOut) {
  // Moving along the ring on row 8, between the walls at columns 5 and 20.
  auto* turret = SpawnObject<ENE_EXBLUE>(12.0f, 8.0f, 4.0f, 0.0f, 0.0f, 1, 0);
  float lowest = turret->x, highest = turret->x;
  // From x 500 to the right wall at 800 and back to the left one at 240 is 860 pixels. At 4 a
  // frame that takes 215 frames, so 300 cover both walls.
  for (int i = 0; i < 300; ++i) {
    Step();
    lowest = std::min(lowest, turret->x);
    highest = std::max(highest, turret->x);
  }
  // The left wall's face is at 240. The bound lets the centre go 20 pixels past it plus one step
  // of 4, which makes 216; on the right the same sum gives 824. The last check wants the centre
  // nearer to the face than 20 pixels.
  EXPECT_GT(lowest, 6 * 40 - 20 - 4);
  EXPECT_LT(highest, 20 * 40 + 20 + 4);
  EXPECT_LT(lowest, 6 * 40 + 20) << "it reached the left wall";
}

// 16, 15.5, ... 0.5 world pixels a frame: the dash starts one frame after
// it is decided, at the speed of the frame before.
TEST_F(ExEnemyTest, ARedCreaturesDashIs264PixelsLong) {
  auto* red = SpawnObject<ENE_EXRED>(10.0f, kOpenRow);
  PutPlayer(600, kOpenY);
  Step(2);  // wakes, then decides
  ASSERT_EQ(red->state, 2);
  EXPECT_EQ(red->power, 40);
  const auto worldSpeed = [&] {
    const nobra::Sprite& s = nobra::SpritePool[red->mainSprite];
    // The sprite's velocity is in screen pixels and has already been added to its position. Taking
    // it off again gives the place the move began at, and the ring scale there turns the screen
    // speed back into world pixels.
    const float r = std::hypot(s.pos.x - s.vel.x, s.pos.y - s.vel.y) / RingRadius();
    return std::hypot(s.vel.x, s.vel.y) / r;
  };
  float dash = 0;
  // The 32 frames add up to 0.5 * (1 + 2 + ... + 32) = 264. The state and power checked afterwards
  // show that the dash ended with the last of them.
  for (int i = 0; i < 32; ++i) {
    Step();
    dash += worldSpeed();
  }
  EXPECT_NEAR(dash, 264, 0.01);
  EXPECT_EQ(red->state, 1) << "drifting";
  EXPECT_EQ(red->power, 20);
  Step();
  EXPECT_NEAR(worldSpeed(), 1, 1e-3);
}

TEST_F(ExEnemyTest, ARedCreatureStrikesSparksOnlyWhenItIsNotDrifting) {
  for (const int32_t state : {0, 1, 2}) {
    auto* red = SpawnObject<ENE_EXRED>(10.0f, kOpenRow);
    // The state is forced and the contact called by hand with no frame in between, so the
    // creature's own update cannot change the state first.
    red->state = state;
    // Sparks struck for an earlier state may still be alight, so only the growth in their number
    // is tested.
    const int before = EffectsOf(319);
    sounds.clear();
    red->OnContact(&gamePlayer, red->mainSprite, kPlayerHitSprite);
    EXPECT_EQ(EffectsOf(319) > before, state != 1) << "state " << state;
    EXPECT_EQ(sounds.starts(kSeSpark), state != 1 ? 1 : 0) << "state " << state;
    red->alive = 0;
    Step();
  }
}

TEST_F(ExEnemyTest, AGreenCreatureWakesAndWalksTheShortWayAcrossTheSeam) {
  auto* green = SpawnObject<ENE_EXGREEN>(0.0f, kOpenRow);  // x 20
  PutPlayer(1180, kOpenY);                                 // 40 pixels away, across x = 0
  Step();
  EXPECT_EQ(green->state, 1);
  Step(42);
  EXPECT_EQ(test::CountObjects<ENE_EXGREEN_SHOT>(), 1) << "thrown at the start of the cycle";
  const float before = green->x;
  // WrapDeltaX gives the signed way from the first x to the second, so a step across x = 0 stays a
  // small negative number. A plain difference would jump by nearly the whole 1200 pixels of the
  // ring.
  Step();
  // Two pixels within 30 degrees of straight at him, down across the seam.
  const float step = WrapDeltaX(before, green->x);
  EXPECT_LE(step, -2 * std::cos(kPi / 6) + 1e-3);
  EXPECT_GE(step, -2.0f - 1e-3f);
}

TEST_F(ExEnemyTest, AnAttackHitsACreatureOncePerItsRehitInterval) {
  auto* green = SpawnObject<ENE_EXGREEN>(10.0f, kOpenRow);
  SpawnObject<TestAttack>(kAttackSlash, 7, 10, green->x, green->y);
  // A rehit interval of 10 skips ten contact passes, so hits come 11 frames apart. The fourth
  // would fall in frame 34, well after these 25, leaving 100 - 21 = 79.
  Step(25);
  EXPECT_EQ(green->life, 100 - 3 * 7) << "frames 1, 12 and 23";
}

TEST_F(ExEnemyTest, AShellAimsAtThePlayerAndBurstsIntoFragmentsAlongTheLine) {
  PutPlayer(700, kOpenY);
  const RingPoint from = ProjectToRing(300, kOpenY);
  auto* shell = SpawnObject<ENE_EXGREEN_SHOT>(from.screenX, from.screenY, 0.0f);
  Step(41);
  const nobra::Sprite& s = nobra::SpritePool[shell->mainSprite];
  const nobra::Vec3 q = nobra::SpritePool[kPlayerPictureSprite].pos;
  // With x as the first argument the angle is measured from growing y, as the sprites' headings
  // are.
  const float toPlayer = std::atan2(q.x - s.pos.x, q.y - s.pos.y);
  // Copied now because s refers to a pool entry, and once the shell has gone that entry no longer
  // has to hold its angle. The fragments are compared with this value later.
  const float aim = s.angle;
  // The shell need not point at him exactly: a sixtieth of a turn, 6 degrees, is allowed.
  EXPECT_LE(std::fabs(aim - toPlayer), kTwoPi / 60 + 1e-4);
  int marks = 0;  // the shell's afterimages of the same picture last 8 frames
  for (const EffectSlot& slot : EFFECT_SLOT)
    marks += slot.used && slot.framesLeft > 8 && nobra::SpritePool[slot.sprite].defIndex == 304;
  EXPECT_EQ(marks, 64) << "the aiming line";
  Step(40);
  EXPECT_FALSE(InTable(shell));
  const auto fragments = test::FindObjects<ENE_EXGREEN_SHOT2>();
  ASSERT_EQ(fragments.size(), 32u);
  for (const ENE_EXGREEN_SHOT2* f : fragments) {
    // All the fragments keep the shell's heading and differ only in speed, which strings them out
    // along the aiming line.
    EXPECT_FLOAT_EQ(nobra::SpritePool[f->mainSprite].angle, aim);
    EXPECT_GE(f->speed, 4);
    EXPECT_LE(f->speed, 24);
  }
  EXPECT_EQ(sounds.starts(29), 1);
}

TEST_F(ExEnemyTest, AFragmentStopsAndFadesOnWhatItTouches) {
  struct Case {
    const char* what;
    bool player;
  };
  for (const Case c : {Case{"the player", true}, Case{"an attack", false}}) {
    // In the second case the player is moved far above the room, so that only the attack can touch
    // the fragment.
    PutPlayer(600, c.player ? kOpenY : -400);
    const RingPoint at = ProjectToRing(600, kOpenY);
    auto* fragment = SpawnObject<ENE_EXGREEN_SHOT2>(at.screenX, at.screenY, kPi);
    TestAttack* attack = c.player ? nullptr : SpawnObject<TestAttack>(kAttackSlash, 10, 10, 600.0f, kOpenY);
    const int32_t life = gamePlayer.life;
    Step();
    EXPECT_EQ(fragment->counter, 60) << c.what;
    EXPECT_EQ(gamePlayer.life, c.player ? life - 30 : life) << c.what;
    // The attack is withdrawn after the one contact, so the fade that follows comes from that
    // single touch.
    if (attack) attack->alive = 0;
    Step();
    EXPECT_EQ(fragment->power, 0) << c.what;
    // The fragment must leave in exactly the 16th of these updates. Both kinds of touch lead to
    // the same countdown.
    EXPECT_EQ(UpdatesUntilGone(fragment, 16), 16) << c.what;
  }
}

TEST_F(ExEnemyTest, AYellowCreatureFiresItsFanOnlyWithThePlayerWithin300Pixels) {
  for (const float away : {250.0f, 350.0f}) {
    auto* yellow = SpawnObject<ENE_EXYELLOW>(5.0f, kOpenRow);
    // Both cases wake it from the same 150 pixels. Only then is the player moved to the tested
    // distance, so the result depends on the range for firing and not on the range for waking.
    PutPlayer(yellow->x + 150, kOpenY);
    Step();
    ASSERT_EQ(yellow->state, 1);
    PutPlayer(yellow->x + away, kOpenY);
    sounds.clear();
    Step();
    EXPECT_EQ(test::CountObjects<ENE_EXYELLOW_SHOT>(), away < 300 ? 16 : 0) << away;
    EXPECT_EQ(sounds.starts(kSeFan), away < 300 ? 1 : 0) << away;
    for (OBJ_STATUS* o : OBJ_TABLE)
      if (o) o->alive = 0;
    Step();
  }
}

// With the player kept in range, each creature starts its cycle anew every
// 181 frames (yellow: a fan) or 121 (green: a shell; red: a dash).
TEST_F(ExEnemyTest, EachCreatureRepeatsItsCycleAtItsOwnLength) {
  struct Case {
    const char* name;
    int period;
  };
  for (const Case c : {Case{"yellow", 181}, Case{"green", 121}, Case{"red", 121}}) {
    SCOPED_TRACE(c.name);
    ClearWorld();
    OBJ_STATUS* creature = nullptr;
    if (c.name[0] == 'y') creature = SpawnObject<ENE_EXYELLOW>(10.0f, kOpenRow);
    if (c.name[0] == 'g') creature = SpawnObject<ENE_EXGREEN>(10.0f, kOpenRow);
    if (c.name[0] == 'r') creature = SpawnObject<ENE_EXRED>(10.0f, kOpenRow);
    ASSERT_NE(creature, nullptr);
    std::set<uint64_t> seen;
    std::vector<int> starts;
    int32_t state = creature->state;
    for (int frame = 0; frame < 600; ++frame) {
      // He is moved along with the creature each frame, so neither its walking nor a knock can
      // take him out of range.
      PutPlayer(creature->x + 100, creature->y);
      Step();
      bool started = false;
      if (c.name[0] == 'y') started = test::CountNew<ENE_EXYELLOW_SHOT>(seen) > 0;
      if (c.name[0] == 'g') started = test::CountNew<ENE_EXGREEN_SHOT>(seen) > 0;
      // The red creature fires nothing, so its cycle is counted from the frame in which it enters
      // state 2. This compares with the state of the frame before, which is stored just below.
      if (c.name[0] == 'r') started = creature->state == 2 && state != 2;
      state = creature->state;
      // Must come after the count of new shots. Ending them each frame keeps them from piling up
      // over the 600 frames.
      for (OBJ_STATUS* o : OBJ_TABLE)
        if (o && o != creature) o->alive = 0;
      if (started) starts.push_back(frame);
    }
    // Three starts give at least two intervals to compare; with fewer the loop below could pass
    // without checking anything.
    ASSERT_GE(starts.size(), 3u);
    for (size_t k = 1; k < starts.size(); ++k) EXPECT_EQ(starts[k] - starts[k - 1], c.period) << k;
  }
}

TEST_F(ExEnemyTest, AFanShotInAWallIsHarmlessAndOnlyFadesOnceOutOfIt) {
  // Still shots, one in the block and one in the open.
  const RingPoint inWall = ProjectToRing(15 * 40 + 20, 6 * 40 + 20);
  const RingPoint open = ProjectToRing(300, kOpenY);
  auto* walled = SpawnObject<ENE_EXYELLOW_SHOT>(inWall.screenX, inWall.screenY, 0.0f, 0.0f);
  auto* free = SpawnObject<ENE_EXYELLOW_SHOT>(open.screenX, open.screenY, 0.0f, 0.0f);
  Step(2);
  EXPECT_EQ(walled->power, 0) << "harmless from its second frame in the wall";
  EXPECT_EQ(free->power, 30);
  // The shot in the open goes in its 197th update, and two have already run. The walled one,
  // spawned in the same frame, has then had just as many and is still there.
  EXPECT_EQ(UpdatesUntilGone(free, 200), 197 - 2);
  EXPECT_TRUE(InTable(walled)) << "its fade starts over every frame";
}

TEST_F(ExEnemyTest, ACreatureBurstsSilentlyWhenItsLifeIsGone) {
  auto* yellow = SpawnObject<ENE_EXYELLOW>(10.0f, kOpenRow);
  // Life is set directly, without a hit, so no flash or hit sound can mix with what the burst
  // itself makes.
  yellow->life = 0;
  sounds.clear();
  Step();
  EXPECT_FALSE(InTable(yellow));
  EXPECT_EQ(EffectsOf(303), 15);
  EXPECT_EQ(EffectsOf(337), 15);
  EXPECT_EQ(EffectsOf(322), 1);
  for (int slot = 0; slot < 64; ++slot) EXPECT_EQ(sounds.starts(slot), 0) << slot;
}

}  // namespace
}  // namespace enemytest
