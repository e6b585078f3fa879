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
  }
  // An attack of that kind reaches the creature's hit point.
  void Hit(ATTACK_KIND kind) {
    ATTACK_OBJ* attack = test::SpawnAttack({.kind = kind, .x = creature->x, .y = creature->y, .frames = 1});
    ASSERT_NE(attack, nullptr);
    creature->OnContact(attack, creature->mainSprite, attack->mainSprite);
  }
  CTLSTAGE_114* creature = nullptr;
};

TEST_F(Room114, TheCreatureIgnoresTheStampAndTheWholeScreenAndCalmsAfter60Frames) {
  Hit(kAttackStamp);
  Hit(kAttackSunBlast);
  EXPECT_EQ(creature->state, CTLSTAGE_114::kChasing);
  Hit(kAttackSlash);
  EXPECT_EQ(creature->state, 1);
  program.stepFrames(20);
  creature->life = 0;
  Hit(kAttackSlash);
  EXPECT_EQ(creature->state, 2);
  program.stepFrames(61);
  EXPECT_EQ(creature->state, CTLSTAGE_114::kChasing) << "two hits and a pause: the next is a first hit again";
}

TEST_F(Room114, ThreeQuickHitsOpenTheHoleAndItsTouchRestartsTheRoomAtTheEntryTile) {
  // Where the player stood when the room made the creature.
  const float entryX = creature->halfWidth, entryY = creature->halfHeight;
  for (int k = 0; k < 3; ++k) {
    creature->life = 0;
    Hit(kAttackSlash);
    program.stepFrames(10);
  }
  ASSERT_EQ(creature->state, CTLSTAGE_114::kHole);
  // The hole reaches for the player's body only in its frames 140-239.
  EXPECT_EQ(CollisionWordOf(creature->mainSprite), 0x20004u);
  ASSERT_TRUE(program.stepUntil([&] { return creature->counter == 140; }, 200));
  EXPECT_EQ(CollisionWordOf(creature->mainSprite), 0x10010u);

  gamePlayer.life = 123;
  creature->OnContact(PlayerObject, creature->mainSprite, kPlayerHitSprite);
  EXPECT_EQ(ROOM_CHANGE.timer, kRoomChangeFrames);
  ASSERT_TRUE(program.stepUntil([] { return ROOM_CHANGE.timer == 0 || ROOM_CHANGE.timer < 0; }, 40));
  EXPECT_EQ(SaveData.roomId, 114);
  EXPECT_FLOAT_EQ(gamePlayer.x, std::floor(entryX / 40) * 40 + 20);
  EXPECT_FLOAT_EQ(gamePlayer.y, std::floor(entryY / 40) * 40 + 6);
  EXPECT_EQ(gamePlayer.life, 123);
  EXPECT_EQ(test::CountObjects<CTLSTAGE_114>(), 1) << "a new creature";
  EXPECT_EQ(sceneId, kSceneGameFrame);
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
