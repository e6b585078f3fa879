// Room 113's switch puzzle and room 114's chasing creature in a running game.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/contact_tests.h"
#include "core/world/room_change.h"
#include "game/app/scenes.h"
#include "objects/obj_gate.h"
#include "objects/obj_switch.h"
#include "player/my_status.h"
#include "rooms/stage1/room_114.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

using Tiles = std::set<std::pair<int, int>>;

// Room 113's walls of group 2 and group 3.
const Tiles kGroup2Walls = {{8, 8},   {8, 9},   {8, 10}, {14, 4}, {14, 5}, {14, 6}, {24, 15}, {24, 16},
                            {28, 12}, {28, 13}, {34, 4}, {34, 5}, {38, 6}, {0, 12}, {0, 13}};
const Tiles kGroup3Walls = {{4, 8},   {4, 9},  {4, 10}, {4, 12},  {4, 13},  {8, 18}, {8, 19},  {12, 4}, {12, 5},
                            {12, 6},  {28, 4}, {28, 5}, {28, 6},  {34, 8},  {34, 9}, {34, 10}, {38, 8}, {38, 9},
                            {38, 10}, {38, 4}, {38, 5}, {38, 18}, {38, 19}, {0, 15}, {0, 16}};

std::pair<int, int> TileOf(const OBJ_STATUS& obj) {
  return {static_cast<int>(std::floor(obj.x / 40)), static_cast<int>(std::floor(obj.y / 40))};
}

struct OpenGates {
  int inGroup2 = 0, inGroup3 = 0, elsewhere = 0;
};

OpenGates CountOpenGates() {
  OpenGates n;
  for (const OBJ_GATE* gate : test::FindObjects<OBJ_GATE>()) {
    if (!gate->open()) continue;
    const auto at = TileOf(*gate);
    if (kGroup2Walls.contains(at))
      ++n.inGroup2;
    else if (kGroup3Walls.contains(at))
      ++n.inGroup3;
    else
      ++n.elsewhere;
  }
  return n;
}

OBJ_SWITCH* SwitchAt(int tileX, int tileY) {
  for (OBJ_SWITCH* s : test::FindObjects<OBJ_SWITCH>())
    if (TileOf(*s) == std::make_pair(tileX, tileY)) return s;
  return nullptr;
}

// One slash meeting a switch, as the contact pass would deliver it.
void Strike(OBJ_SWITCH& s) {
  ATTACK_OBJ* slash = test::SpawnAttack({.kind = kAttackSlash, .x = s.x, .y = s.y, .frames = 1});
  ASSERT_NE(slash, nullptr);
  s.OnContact(slash, s.mainSprite, slash->mainSprite);
}

class Stage1Puzzles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.start()); }
  test::GameProgram program;
};

TEST_F(Stage1Puzzles, Room113OpensOneGroupsWallsWhileItsSwitchRuns) {
  program.enterNewGame(113, 16, 10);
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_EQ(test::CountObjects<OBJ_GATE>(), 65);
  ASSERT_EQ(test::CountObjects<OBJ_SWITCH>(), 16);
  EXPECT_EQ(CountOpenGates().inGroup2 + CountOpenGates().inGroup3 + CountOpenGates().elsewhere, 0);

  // A group-2 switch opens its 15 tiles and nothing of the other groups.
  OBJ_SWITCH* blue = SwitchAt(11, 19);
  ASSERT_NE(blue, nullptr);
  Strike(*blue);
  ASSERT_TRUE(program.stepUntil([] { return CountOpenGates().inGroup2 > 0; }, 5));
  OpenGates open = CountOpenGates();
  EXPECT_EQ(open.inGroup2, 15);
  EXPECT_EQ(open.inGroup3 + open.elsewhere, 0);
  ASSERT_TRUE(program.stepUntil([] { return CountOpenGates().inGroup2 == 0; }, 260));
  program.stepFrames(31);  // its rest

  // (2, 5): all 25 group-3 tiles for its 60 frames, then 30 frames of rest.
  OBJ_SWITCH* red = SwitchAt(2, 5);
  ASSERT_NE(red, nullptr);
  Strike(*red);
  ASSERT_TRUE(program.stepUntil([] { return CountOpenGates().inGroup3 > 0; }, 5));
  open = CountOpenGates();
  EXPECT_EQ(open.inGroup3, 25);
  EXPECT_EQ(open.inGroup2 + open.elsewhere, 0);
  const int opened = program.framesRun();
  ASSERT_TRUE(program.stepUntil([] { return CountOpenGates().inGroup3 == 0; }, 100));
  EXPECT_NEAR(program.framesRun() - opened, 60, 1);
  EXPECT_EQ(red->timer(), -30);
  ASSERT_TRUE(program.stepUntil([&] { return red->timer() == 0; }, 40));
  EXPECT_EQ(CountOpenGates().inGroup3, 0);
}

TEST_F(Stage1Puzzles, Room112MarksItsDashSealsOnEveryEntry) {
  program.enterNewGame(112, 4, 23);
  SaveData.byte(kSaveByteDashSealSeen) = 0;
  program.stepFrames(2);
  EXPECT_EQ(SaveData.byte(kSaveByteDashSealSeen), 1);
  EXPECT_EQ(test::CountObjectsByClass()["OBJ_DASHSEAL"], 4);
}

class Room114 : public Stage1Puzzles {
 protected:
  void SetUp() override {
    Stage1Puzzles::SetUp();
    program.enterNewGame(114, 15, 19);
    ASSERT_TRUE(program.stepThroughEntry());
    creature = test::FindObjects<CTLSTAGE_114>().at(0);
    program.stepFrames(30);  // he lands: the attacks below follow him
  }
  // An attack of that kind held on the creature's hit point for some
  // frames; the contact pass decides what reaches it (the re-hit interval
  // of the test's attacks is 10 frames).
  void Strike(ATTACK_KIND kind, int frames) {
    ASSERT_NE(test::SpawnAttack({.kind = kind, .x = creature->x, .y = creature->y, .frames = frames}), nullptr);
    program.stepFrames(frames + 1);
  }
  void WaitUntilCalm() {
    ASSERT_TRUE(
        program.stepUntil([&] { return creature->state == CTLSTAGE_114::kChasing && creature->life == 0; }, 300));
  }
  // The creature moved onto the player for one frame, as if he had walked
  // into it.
  void TouchThePlayer() {
    creature->x = gamePlayer.x;
    creature->y = gamePlayer.y;
    program.stepFrame();
  }
  CTLSTAGE_114* creature = nullptr;
};

TEST_F(Room114, HitsCountOncePerReHitIntervalAndNeverFromTheStampOrTheWholeScreen) {
  struct Case {
    const char* what;
    ATTACK_KIND kind;
    int frames;
    int32_t state;
  };
  const Case cases[] = {
      {"stamp", kAttackStamp, 30, CTLSTAGE_114::kChasing},
      {"whole screen", kAttackSunBlast, 30, CTLSTAGE_114::kChasing},
      {"one swing", kAttackSlash, 5, 1},
      {"held past one re-hit interval", kAttackSlash, 15, 2},
      {"held past two: the hole", kAttackSlash, 25, CTLSTAGE_114::kHole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaitUntilCalm();
    Strike(c.kind, c.frames);
    EXPECT_EQ(creature->state, c.state);
  }
  // In the hole nothing is tested: an attack held on it neither counts nor
  // holds its sequence back.
  const int32_t counter = creature->counter;
  Strike(kAttackSlash, 30);
  EXPECT_EQ(creature->state, CTLSTAGE_114::kHole);
  EXPECT_EQ(creature->counter, counter + 31);
}

TEST_F(Room114, TwoHitsAndAPauseLeaveTheNextHitAFirstHit) {
  Strike(kAttackSlash, 5);
  program.stepFrames(20);
  Strike(kAttackSlash, 5);
  EXPECT_EQ(creature->state, 2);
  program.stepFrames(61);
  EXPECT_EQ(creature->state, CTLSTAGE_114::kChasing);
  Strike(kAttackSlash, 5);
  EXPECT_EQ(creature->state, 1);
}

// The hole reaches for the player's body only in its frames 140-239, and
// then also while he blinks after a hit.
TEST_F(Room114, TheOpenHoleTouchingThePlayerRestartsTheRoomAtTheEntryTile) {
  for (const bool blinking : {false, true}) {
    SCOPED_TRACE(blinking ? "blinking" : "plain");
    WaitUntilCalm();
    // Where the player stood when the room made this creature.
    const float entryX = creature->halfWidth, entryY = creature->halfHeight;
    Strike(kAttackSlash, 25);
    ASSERT_EQ(creature->state, CTLSTAGE_114::kHole);
    gamePlayer.life = 123;
    while (creature->counter < 139) TouchThePlayer();
    EXPECT_LE(ROOM_CHANGE.timer, 0) << "not open yet";
    if (blinking) gamePlayer.invulnFrames = 100;
    TouchThePlayer();
    EXPECT_EQ(ROOM_CHANGE.timer, kRoomChangeFrames);
    ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer <= 0; }, 40));
    EXPECT_EQ(SaveData.roomId, 114);
    EXPECT_FLOAT_EQ(gamePlayer.x, std::floor(entryX / 40) * 40 + 20);
    EXPECT_FLOAT_EQ(gamePlayer.y, std::floor(entryY / 40) * 40 + 6);
    EXPECT_EQ(gamePlayer.life, 123);
    EXPECT_EQ(sceneId, kSceneGameFrame);
    const std::vector<CTLSTAGE_114*> creatures = test::FindObjects<CTLSTAGE_114>();
    ASSERT_EQ(creatures.size(), 1u) << "a new creature";
    creature = creatures[0];
    ASSERT_TRUE(program.stepThroughEntry());
    program.stepFrames(30);
  }
}

TEST_F(Room114, TheCreatureKeeps120PixelsAwayAndNeverHurts) {
  // Made 80 pixels above him; he has leapt and landed since, within 120.
  EXPECT_FLOAT_EQ(creature->y, creature->halfHeight - 80);
  EXPECT_FLOAT_EQ(creature->x, creature->halfWidth);
  const int32_t life = gamePlayer.life;
  test::InputScript right;
  right.hold(program.framesRun(), 90, 0xCD);
  program.stepFrames(120, right);
  const float dx = WrapDeltaX(creature->x, gamePlayer.x);
  const float dy = gamePlayer.y - creature->y;
  EXPECT_NEAR(std::hypot(dx, dy), 120, 15);
  EXPECT_EQ(gamePlayer.life, life);
}

}  // namespace
