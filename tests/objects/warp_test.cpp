// Warps: a touch moves the player whatever he does, unless the warp is
// sealed; the second kind may keep his x.
#include "objects/obj_warp.h"

#include "tests/objects/objects_fixture.h"

namespace {

constexpr int32_t kDefSealSpark = 306;
constexpr int32_t kDefSealLine = 340;
constexpr int32_t kDefDarkRing = 309;

class Warps : public objtest::StageObjects {};

TEST_F(Warps, AnOpenWarpTakesThePlayerInAnyStateAndASealedOneNever) {
  struct Case {
    const char* what;
    int32_t sealed;
    int32_t jumpState, animState;
    uint32_t scripted;
    bool moves;
  };
  const Case cases[] = {
      {"standing", 0, 0, kAnimStand, 0, true},
      {"jumping", 0, kJumpAirborne, kAnimRise, 0, true},
      {"dashing", 0, kJumpAirborne, kAnimDash, 0, true},
      {"driven by a script", 0, 0, kAnimWalk, kScriptedButtons | kButtonRight, true},
      {"sealed", 1, 0, kAnimStand, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearWorld();
    // The pending room change is global. Left over from an earlier case, its timer would make the
    // sealed warp look as if it had moved the player.
    ROOM_CHANGE = {};
    // The arguments are the warp's tile, the room it leads to, the tile to arrive on, whether it
    // is sealed, and the scale of its touch.
    OBJ_WARP* warp = SpawnObject<OBJ_WARP>(30.0f, 20.0f, 205, 8.0f, 11.0f, c.sealed, 40.0f);
    PutPlayerAt(warp->x + 30, warp->y);
    gamePlayer.jumpState = c.jumpState;
    gamePlayer.animState = c.animState;
    gamePlayer.scriptedInput = c.scripted;
    warp->TestContacts();
    if (!c.moves) {
      EXPECT_EQ(ROOM_CHANGE.timer, 0);
      continue;
    }
    EXPECT_EQ(ROOM_CHANGE.timer, kRoomChangeFrames);
    EXPECT_EQ(ROOM_CHANGE.room, 205);
    EXPECT_FLOAT_EQ(ROOM_CHANGE.x, 8 * 40 + 20);
    // The arrival height is 446, which is 34 above the tile's lower edge at 480: the player's
    // centre when he stands on that edge. The x of 340 is the middle of column 8.
    EXPECT_FLOAT_EQ(ROOM_CHANGE.y, 11 * 40 + 6);
    for (uint8_t used : SaveData.doorUsed) ASSERT_EQ(used, 0) << "a warp is no door";
  }
}

TEST_F(Warps, TheHitScaleSizesTheTouch) {
  OBJ_WARP* small = SpawnObject<OBJ_WARP>(30.0f, 20.0f, 205, 8.0f, 11.0f, 0, 20.0f);
  OBJ_WARP* large = SpawnObject<OBJ_WARP>(30.0f, 20.0f, 205, 8.0f, 11.0f, 0, 60.0f);
  // At a distance of 50 the player is outside the scale of 20 and inside 60. The small warp is
  // tested first, while the timer is still 0 and a touch would show.
  PutPlayerAt(small->x + 50, small->y);
  small->TestContacts();
  EXPECT_EQ(ROOM_CHANGE.timer, 0);
  large->TestContacts();
  EXPECT_EQ(ROOM_CHANGE.timer, kRoomChangeFrames);
}

TEST_F(Warps, ASealShowsItsTurningPatternInsteadOfTheDarkPulse) {
  OBJ_WARP* sealed = SpawnObject<OBJ_WARP>(30.0f, 20.0f, 205, 8.0f, 11.0f, 1, 40.0f);
  for (int i = 0; i < 8; ++i) sealed->Update();
  // Every frame two end sparks, four circling between them and twelve lines
  // joining them; every 8th a dark ring (the world does not run here, so
  // nothing ends).
  EXPECT_EQ(EffectsShowing(kDefSealSpark), 6 * 8);
  EXPECT_EQ(EffectsShowing(kDefSealLine), 12 * 8);
  EXPECT_EQ(EffectsShowing(kDefDarkRing), 1);
  // Removes the sealed warp's effects, which would otherwise be counted for the open one too.
  ClearWorld();

  OBJ_WARP* open = SpawnObject<OBJ_WARP>(30.0f, 20.0f, 205, 8.0f, 11.0f, 0, 40.0f);
  for (int i = 0; i < 8; ++i) open->Update();
  EXPECT_EQ(EffectsShowing(kDefSealSpark), 0);
  // The ring count is the same for both warps after 8 updates, so it is the sparks that tell a
  // sealed one from an open one.
  EXPECT_EQ(EffectsShowing(kDefDarkRing), 1);
}

TEST_F(Warps, TheFinalAreasWarpKeepsThePlayersXInModeTwo) {
  for (int32_t mode : {0, kWarp2KeepX}) {
    SCOPED_TRACE(mode);
    ClearWorld();
    OBJ_WARP2* warp = SpawnObject<OBJ_WARP2>(30.0f, 2.0f, 702, 8.0f, 11.0f, mode, 40.0f);
    // The x is off the warp's centre at 1220 and has a fraction, so a kept x can be mistaken
    // neither for the warp's own nor for one rounded to a tile.
    PutPlayerAt(1213.5f, warp->y + 10);
    gamePlayer.jumpState = kJumpAirborne;
    warp->TestContacts();
    EXPECT_EQ(ROOM_CHANGE.room, 702);
    EXPECT_FLOAT_EQ(ROOM_CHANGE.x, mode == 0 ? 8 * 40 + 20 : 1213.5f);
    EXPECT_FLOAT_EQ(ROOM_CHANGE.y, 11 * 40 + 6);
  }
}

TEST_F(Warps, AWarpWithoutASpriteStaysButNeverTouches) {
  FillSpritePool();
  OBJ_WARP* sealed = SpawnObject<OBJ_WARP>(30.0f, 20.0f, 205, 8.0f, 11.0f, 1, 40.0f);
  OBJ_WARP2* warp2 = SpawnObject<OBJ_WARP2>(30.0f, 20.0f, 702, 8.0f, 11.0f, kWarp2KeepX, 40.0f);
  // Both warps were given a nonzero last state argument, yet it stays 0 without a sprite. The
  // first is therefore not held back by its seal below, and the missing sprite alone accounts for
  // the lack of a touch.
  EXPECT_EQ(sealed->state, 0);
  EXPECT_EQ(warp2->state, 0);
  UpdateWorld();
  EXPECT_EQ(sealed->alive, 1);
  PutPlayerAt(sealed->x, sealed->y);
  sealed->TestContacts();
  warp2->TestContacts();
  EXPECT_EQ(ROOM_CHANGE.timer, 0);
}

}  // namespace
