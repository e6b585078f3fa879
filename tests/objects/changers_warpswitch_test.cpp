// The room changers a sun blast sets going, and the warp switch that keeps
// byte 59 of the game record.
#include <gtest/gtest.h>

#include "core/savedata/save_bytes.h"
#include "core/world/screen_fade.h"
#include "engine/sprite.h"
#include "objects/obj_door.h"
#include "objects/obj_mapchanger.h"
#include "objects/obj_warpswitch.h"
#include "tests/objects/world_frame_fixture.h"
#include "tests/support/map_fixture.h"

namespace objectstest {
namespace {

using RoomChangerTest = ObjectsTest;
using WarpSwitchTest = ObjectsTest;

constexpr int32_t kDefBolt = 340;

bool Loaded(const maptest::HookLog& log, int32_t slot, const std::string& path) {
  for (const auto& [s, p] : log.textures)
    if (s == slot && p == path) return true;
  return false;
}

// Two doors on one tile: the blast shuts one and opens the other, and the
// room takes chip set 7 and background 7, 60 frames after the blast.
TEST_F(RoomChangerTest, ASunBlastChangesTheRoomSixtyFramesLater) {
  maptest::RecordedHooks hooks;
  auto* shut = SpawnObject<OBJ_DOOR>(30.0f, 10.0f, uint8_t{1}, 515, 3.0f, 4.0f, 120, uint8_t{1});
  auto* opened = SpawnObject<OBJ_DOOR>(30.0f, 10.0f, uint8_t{1}, 516, 3.0f, 4.0f, 121, uint8_t{0});
  auto* chips = SpawnObject<OBJ_MAPCHANGER_CHIP>(0);
  auto* background = SpawnObject<OBJ_MAPCHANGER_BG>(0);
  auto* closer = SpawnObject<OBJ_DOORCHANGER>(shut, 0);
  auto* opener = SpawnObject<OBJ_DOORCHANGER>(opened, 1);
  ASSERT_TRUE(shut && opened && chips && background && closer && opener);

  StillAttack* slash = Attack(kAttackSlash, p.x, p.y, 10, 30);
  Frame();
  slash->alive = 0;
  EXPECT_EQ(chips->state + background->state + closer->state + opener->state, 0) << "only a sun blast";

  StillAttack* blast = Attack(kAttackSunBlast, p.x, p.y, 60, 30);
  Frame();
  blast->alive = 0;
  const RoomChanger* changers[] = {chips, background, closer, opener};
  for (const RoomChanger* changer : changers) EXPECT_EQ(changer->state, kChangerStruck);
  Frames(kChangerDelayFrames - 1);
  EXPECT_TRUE(hooks.log().textures.empty());
  EXPECT_EQ(shut->state, 1);
  Frame();
  EXPECT_TRUE(Loaded(hooks.log(), 4, "data/pic/chip7.png"));
  EXPECT_TRUE(Loaded(hooks.log(), 10, "data/pic/bg7.png"));
  EXPECT_EQ(SCREEN_FADE.fadeFrom, 0xffffffffu) << "a white flash";
  EXPECT_EQ(shut->state, 0);
  EXPECT_EQ(opened->state, 1);

  const size_t loads = hooks.log().textures.size();
  StillAttack* again = Attack(kAttackSunBlast, p.x, p.y, 60, 30);
  Frames(kChangerDelayFrames + 5);
  again->alive = 0;
  EXPECT_EQ(hooks.log().textures.size(), loads) << "once per visit";
}

// A door that is gone by the time of the change is left alone.
TEST_F(RoomChangerTest, ADoorChangerWhoseDoorIsGoneDoesNothing) {
  auto* door = SpawnObject<OBJ_DOOR>(30.0f, 10.0f, uint8_t{1}, 515, 3.0f, 4.0f, 120, uint8_t{1});
  auto* closer = SpawnObject<OBJ_DOORCHANGER>(door, 0);
  door->alive = 0;
  closer->state = kChangerStruck;
  Frames(kChangerDelayFrames + 2);
  EXPECT_EQ(closer->state, kChangerDone);
  auto* none = SpawnObject<OBJ_DOORCHANGER>(nullptr, 1);
  none->state = kChangerStruck;
  Frames(kChangerDelayFrames + 2);
  EXPECT_EQ(none->state, kChangerDone);
}

TEST_F(WarpSwitchTest, OnlySlashesKnivesCompanionsAndBurstsTurnItOver) {
  struct Case {
    ATTACK_KIND kind;
    bool toggles;
  };
  const Case cases[] = {
      {kAttackSlash, true},       {kAttackStamp, false},      {kAttackSealBreaker, false},
      {kAttackKnife, true},       {kAttackCross, false},      {kAttackPlasmaBeam, false},
      {kAttackSunBlast, false},   {kAttackForceField, false}, {kAttackCrossCompanion, true},
      {kAttackPlasmaBurst, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearWorld();
    SaveData.byte(kSaveByteWarpSwitchOn) = 0;
    auto* sw = SpawnObject<OBJ_WARPSWITCH>(20.0f, 10.0f);
    ASSERT_NE(sw, nullptr);
    EXPECT_FLOAT_EQ(sw->headY(), 360) << "80 above the bottom of its tile";
    StillAttack* attack = Attack(c.kind, sw->x, sw->headY(), 9);
    Frame();
    EXPECT_EQ(SaveData.byte(kSaveByteWarpSwitchOn), c.toggles ? 1 : 0);
    EXPECT_EQ(sw->cooldown, c.toggles ? 9 : 0);
    EXPECT_EQ(attack->answered, c.toggles ? 1 : 0);
  }
}

// Two attacks on it in one frame turn it once; the next turn waits for the
// re-hit interval and turns it back.
TEST_F(WarpSwitchTest, ItTurnsOverOncePerRehitInterval) {
  auto* sw = SpawnObject<OBJ_WARPSWITCH>(20.0f, 10.0f);
  StillAttack* first = Attack(kAttackSlash, sw->x, sw->headY(), 12);
  StillAttack* second = Attack(kAttackKnife, sw->x + 5, sw->headY(), 12);
  Frame();
  EXPECT_EQ(SaveData.byte(kSaveByteWarpSwitchOn), 1);
  EXPECT_EQ(first->answered + second->answered, 1);
  Frames(12);
  EXPECT_EQ(SaveData.byte(kSaveByteWarpSwitchOn), 1);
  Frame();
  EXPECT_EQ(SaveData.byte(kSaveByteWarpSwitchOn), 0);
}

// Lightning joins its sparks while the byte is set, from its first frame.
TEST_F(WarpSwitchTest, ItShowsTheByteAsItStands) {
  SaveData.byte(kSaveByteWarpSwitchOn) = 1;
  auto* on = SpawnObject<OBJ_WARPSWITCH>(20.0f, 10.0f);
  Frame();
  EXPECT_EQ(EffectsShowing(kDefBolt), 12);
  ClearWorld();
  SaveData.byte(kSaveByteWarpSwitchOn) = 0;
  auto* off = SpawnObject<OBJ_WARPSWITCH>(20.0f, 10.0f);
  Frames(2);
  EXPECT_EQ(EffectsShowing(kDefBolt), 0);
  EXPECT_EQ(EffectsShowing(306), 6) << "unjoined sparks on odd frames only";
  ASSERT_TRUE(on && off);
}

}  // namespace
}  // namespace objectstest
