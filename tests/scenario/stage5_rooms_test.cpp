// The stage-5 rooms played through the main loop: room 506's colour gates as
// its switches are struck, room 514's change after a sun blast, and the
// escape route from the core's room out to room 106.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bosses/morvecore/morvecore.h"
#include "core/map/map_data.h"
#include "core/map/map_hooks.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "enemies/pak.h"
#include "game/app/scenes.h"
#include "objects/obj_collapse.h"
#include "objects/obj_colorswitch.h"
#include "objects/obj_door.h"
#include "objects/obj_mapchanger.h"
#include "player/my_status.h"
#include "tests/scenario/door_walk.h"
#include "tests/support/attack_spawner.h"
#include "tests/support/game_program.h"
#include "tests/support/object_probe.h"

namespace {

constexpr float TileCentre(double t) { return static_cast<float>(t * 40 + 20); }

// Each slash at the first controller's switch at (17, 35) moves that
// controller on by one, so its sixteen gates swap between the lines open in
// state 0 and those open in state 1; the other controllers' gates stay as
// they are, the fourth's shut for good.
TEST(Stage5Scenario, Room506sSwitchStruckEightTimesSwapsOnlyItsOwnGates) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  // Under the switch, on the lower corridor's floor.
  program.enterNewGame(506, 17, 37);
  ASSERT_TRUE(program.stepThroughEntry());
  ASSERT_EQ(sceneId, kSceneGameFrame);
  // The slashes follow the player: the paks' needles must not knock him away.
  for (ENE_PAK* pak : test::FindObjects<ENE_PAK>()) pak->alive = 0;

  const std::vector<OBJ_SWITCH2_CTR*> controllers = test::FindObjects<OBJ_SWITCH2_CTR>();
  ASSERT_EQ(controllers.size(), 4u);
  std::map<const OBJ_SWITCH2_CTR*, std::vector<OBJ_GATE2*>> gatesOf;
  for (OBJ_GATE2* g : test::FindObjects<OBJ_GATE2>())
    gatesOf[static_cast<const OBJ_SWITCH2_CTR*>(OBJ_TABLE[static_cast<size_t>(g->controllerIndex)])].push_back(g);
  ASSERT_EQ(gatesOf[controllers[0]].size(), 16u);
  ASSERT_EQ(gatesOf[controllers[3]].size(), 8u);

  const auto expectGates = [&](int32_t firstState) {
    for (size_t c = 0; c < controllers.size(); ++c) {
      const int32_t state = c == 0 ? firstState : 0;
      EXPECT_EQ(controllers[c]->state, state) << "controller " << c;
      for (const OBJ_GATE2* g : gatesOf[controllers[c]])
        EXPECT_EQ(g->open(), g->openState == state) << "controller " << c << ", gate at " << g->x << ", " << g->y;
    }
  };
  program.stepFrames(2);
  expectGates(0);
  for (int hit = 1; hit <= 8; ++hit) {
    SCOPED_TRACE(hit);
    ASSERT_NE(test::SpawnAttack({kAttackSlash, TileCentre(17), TileCentre(35), 30, 30, 4}), nullptr);
    // The strike, then the switch's rest for the slash's re-hit interval.
    program.stepFrames(16);
    expectGates(hit % 2);
  }
}

OBJ_DOOR* DoorTo(int32_t room) {
  for (OBJ_DOOR* d : test::FindObjects<OBJ_DOOR>())
    if (d->destRoom == room) return d;
  return nullptr;
}

// The pictures the map loads, by path, while it lives.
class TextureLoads {
 public:
  TextureLoads() {
    original_ = mapHooks.loadTexture;
    log_ = &paths;
    mapHooks.loadTexture = [](int32_t slot, const char* path, int32_t mips) {
      log_->push_back(path);
      return original_(slot, path, mips);
    };
  }
  ~TextureLoads() { mapHooks.loadTexture = original_; }
  std::vector<std::string> paths;

 private:
  static inline std::vector<std::string>* log_ = nullptr;
  static inline bool (*original_)(int32_t, const char*, int32_t) = nullptr;
};

// A sun blast where the player stands on the doors' tile starts all four
// changers at once; 61 frames after it the chip set and the background
// change, the white flash starts and the doors swap, in one frame; a second
// blast changes nothing more.
TEST(Stage5Scenario, Room514ChangesItsPicturesAndSwapsItsDoorsAfterASunBlast) {
  test::GameProgram program;
  ASSERT_TRUE(program.start());
  program.enterNewGame(514, 20, 29);
  ASSERT_TRUE(program.stepThroughEntry());
  OBJ_DOOR* on = DoorTo(515);
  OBJ_DOOR* back = DoorTo(513);
  ASSERT_TRUE(on && back);
  EXPECT_EQ(on->x, back->x);
  EXPECT_EQ(on->state, 0);
  EXPECT_EQ(back->state, 1);

  TextureLoads loads;
  const auto blast = [] {
    return test::SpawnAttack({.kind = kAttackSunBlast, .x = gamePlayer.x, .y = gamePlayer.y, .frames = 2});
  };
  ASSERT_NE(blast(), nullptr);
  program.stepFrames(kChangerDelayFrames);
  EXPECT_TRUE(loads.paths.empty());
  EXPECT_EQ(on->state, 0);
  program.stepFrames(1);
  EXPECT_EQ(loads.paths, (std::vector<std::string>{"data/pic/chip7.png", "data/pic/bg7.png"}));
  EXPECT_EQ(SCREEN_FADE.fadeFrom, 0xffffffffu);
  EXPECT_EQ(on->state, 1) << "the way on to 515 is open";
  EXPECT_EQ(back->state, 0) << "the way back to 513 is shut";

  ASSERT_NE(blast(), nullptr);
  program.stepFrames(kChangerDelayFrames + 10);
  EXPECT_EQ(loads.paths.size(), 2u);
  EXPECT_EQ(on->state, 1);
  EXPECT_EQ(back->state, 0);
}

class EscapeRoute : public test::DoorWalk {
 protected:
  // Stands the player on a door of the room he is in.
  void StandOn(int tileX, int tileY) {
    gamePlayer.x = gamePlayer.hurtProbe.x = static_cast<float>(tileX * 40 + 20);
    gamePlayer.y = gamePlayer.hurtProbe.y = static_cast<float>(tileY * 40 + 6);
    gamePlayer.velocityX = gamePlayer.velocityY = 0;
    program->stepFrames(2);
  }
};

// After the core's fall: the open exit of room 504 leads into 518; each
// room of the route is silent, makes its collapse, leaves the countdown
// running on from the room before and lands the player in front of its
// shut door back; the last door leads out to room 106.
TEST_F(EscapeRoute, FromTheCoresRoomThroughRooms518To521OutToRoom106) {
  StartAt({504, 18, 16}, {kSaveByteCollapseSealed, kSaveByteCollapseActive});
  // The fall: the director's part done by hand.
  for (BOSS_MORVECORE* director : test::FindObjects<BOSS_MORVECORE>()) director->alive = 0;
  OBJ_DOOR* exit = DoorTo(518);
  ASSERT_NE(exit, nullptr);
  OpenDoor(ObjRef::Of(exit));
  escapeCountdown = 6000;
  ASSERT_NO_FATAL_FAILURE(GoThrough(test::kDikDown, {518, 2, 5}));

  const struct {
    int room;
    int backTo;
    test::DoorEnd door;  // the way on
    test::DoorEnd lands;
  } route[] = {
      {518, 504, {518, 5, 23}, {519, 5, 5}},
      {519, 518, {519, 9, 35}, {520, 15, 32}},
      {520, 519, {520, 15, 4}, {521, 36, 23}},
      {521, 520, {521, 39, 5}, {106, 53, 12}},
  };
  float countdown = 6000;
  for (const auto& r : route) {
    SCOPED_TRACE(r.room);
    ASSERT_EQ(SaveData.roomId, r.room);
    EXPECT_EQ(test::CountObjects<OBJ_COLLAPSE>(), 1);
    EXPECT_EQ(currentStageMusic, 0);
    EXPECT_GT(escapeCountdown, 0);
    EXPECT_LT(escapeCountdown, countdown) << "counted down on, never set anew";
    countdown = escapeCountdown;
    ASSERT_NE(DoorTo(r.backTo), nullptr);
    EXPECT_EQ(DoorTo(r.backTo)->state, 0) << "the way back is shut";
    StandOn(r.door.tileX, r.door.tileY);
    ASSERT_NO_FATAL_FAILURE(GoThrough(test::kDikDown, r.lands));
  }
  EXPECT_EQ(SaveData.roomId, 106);
  EXPECT_LT(escapeCountdown, countdown);
}

}  // namespace
