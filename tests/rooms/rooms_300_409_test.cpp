// Rooms 300 and 409, the two story rooms of stages 3 and 4, built with the
// recording factory in each of their states, and their controllers on their
// own: room 300's two talks around one scripted down-strike, room 409's talk
// once the player stands.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "player/my_status.h"
#include "rooms/room_builder.h"
#include "rooms/stage3/room_300.h"
#include "rooms/stage3/room_rows.h"
#include "rooms/stage4/room_409.h"
#include "rooms/stage4/room_rows.h"
#include "tests/rooms/room_fixture.h"
#include "tests/support/map_fixture.h"

namespace {

using roomtest::Door;
using roomtest::Made;
using roomtest::RoomBuild;

constexpr int kConversation81Told = 136;

TEST_F(RoomBuild, Room300BuildsItsGlassRoadOnlyWhileItStandsAndHandsEachPanelTheControllersSlot) {
  for (bool broken : {false, true}) {
    SCOPED_TRACE(broken);
    currentStageMusic = 2;  // from room 214
    Build(300, broken ? std::vector<int>{kSaveByteGlassRoadBroken} : std::vector<int>{});
    std::map<std::string, int> counts{{"CTLSTAGE_300", 1}, {"OBJ_DOOR", 4}, {"OBJ_CANDLE", 13}};
    if (!broken) {
      counts["OBJ_GLASSROAD_CTRL"] = 1;
      counts["OBJ_GLASSROAD"] = 55;
    }
    EXPECT_EQ(factory.countsByClass(), counts);
    EXPECT_EQ(factory.made.front().cls, "CTLSTAGE_300");
    EXPECT_EQ(factory.made.back().values, (std::vector<double>{42, 62}));
    EXPECT_EQ(SaveData.byte(195), 1);
    EXPECT_EQ(currentStageMusic, 3);
    if (broken) continue;
    const double ctr = MadeOf("OBJ_GLASSROAD_CTRL")[0]->slot;
    const std::vector<const Made*> panels = MadeOf("OBJ_GLASSROAD");
    for (size_t k = 0; k < panels.size(); ++k)
      EXPECT_EQ(panels[k]->values, (std::vector<double>{5.0 + static_cast<double>(k), 32, ctr})) << k;
  }
  // A controller that found no slot hands the panels -1.
  factory.refuse = {5};
  Build(300);
  EXPECT_EQ(MadeOf("OBJ_GLASSROAD")[0]->values[2], -1);
}

TEST_F(RoomBuild, Room300sDoorsLeadBackToStagesOneAndTwoAndOnIntoStage3) {
  Build(300);
  EXPECT_EQ(Doors(300), (std::vector<Door>{
                            {300, 32, 33, 1, 214, 24, 23, 82, 1},
                            {300, 2, 6, 1, 120, 28, 22, 73, 1},
                            {300, 2, 33, 1, 301, 42, 28, 47, 1},
                            {300, 32, 66, 0, 317, 38, 36, 48, 1},
                        }));
}

// Five centres, each with its bits right after it, the same in and out of
// the collapse; the talk's controller only outside it and once byte 136 says
// the observer told of it.
TEST_F(RoomBuild, Room409InItsStates) {
  struct Case {
    const char* name;
    std::vector<int> setBytes;
    std::string first;
    int total;
    double doorsOpen;
  };
  const Case cases[] = {
      {"before the observer's word", {}, "OBJ_DOOR", 33, 1},
      {"after it", {kConversation81Told}, "CTLSTAGE_409", 34, 1},
      {"collapse", {80, 81, kConversation81Told}, "OBJ_COLLAPSE", 34, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    escapeSequenceStep = 0;
    Build(409, c.setBytes);
    EXPECT_EQ(static_cast<int>(factory.classes().size()), c.total);
    EXPECT_EQ(factory.made.front().cls, c.first);
    EXPECT_EQ(DoorsOpen(), (std::vector<double>{c.doorsOpen, c.doorsOpen}));
    EXPECT_EQ(MadeOf("ENE_LASERBIT_C").size(), 5u);
    EXPECT_EQ(MadeOf("ENE_LASERBIT").size(), 21u);
    EXPECT_EQ(factory.made.back().values, (std::vector<double>{29, 16}));
  }
}

TEST_F(RoomBuild, Room409sBitsCircleTheCentreMadeJustBeforeThem) {
  Build(409);
  struct Ring {
    std::vector<double> centre;  // tile, turn, mode, unused, period
    int bits;
  };
  const double swing = 0.0328987;
  const Ring rings[] = {
      {{14.5, 7, -swing, 1, 0, 600}, 6},
      {{14.5, 14, swing, 1, 0, 600}, 6},
      {{22, 7, std::numbers::pi / 240, 0, 0, 0}, 3},
      {{25, 14, -std::numbers::pi / 240, 0, 0, 0}, 3},
      {{33, 12, std::numbers::pi / 300, 0, 0, 0}, 3},
  };
  size_t call = 2;  // after the two doors
  for (const Ring& r : rings) {
    const Made& centre = factory.made[call];
    ASSERT_EQ(centre.cls, "ENE_LASERBIT_C");
    EXPECT_EQ(centre.values, r.centre);
    for (int k = 0; k < r.bits; ++k) {
      const Made& bit = factory.made[call + 1 + static_cast<size_t>(k)];
      ASSERT_EQ(bit.cls, "ENE_LASERBIT");
      EXPECT_EQ(bit.passed, static_cast<int>(call));
      EXPECT_FLOAT_EQ(static_cast<float>(bit.values[0]), static_cast<float>(2 * std::numbers::pi * k / r.bits));
      EXPECT_EQ(bit.values[1], 1) << "every bit's beam catches a dashing player";
    }
    call += 1 + static_cast<size_t>(r.bits);
  }
  // A centre that could not be made takes its bits with it.
  factory.refuse = {2};
  Build(409);
  EXPECT_EQ(MadeOf("ENE_LASERBIT").size(), 15u);
}

class StoryController : public RoomBuild {
 protected:
  void SetUp() override {
    RoomBuild::SetUp();
    // Room 300's ring: 60 columns, 2400 pixels round.
    ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::EmptyRoom(60, 68)));
    ClearStoryText();
    gamePlayer.x = 1280;
    gamePlayer.y = 1326;
    gamePlayer.jumpState = kJumpReady;
    gamePlayer.animState = kAnimStand;
    gamePlayer.scriptedInput = 0;
    SaveData.selectedWeapon = 2;
  }
  void TearDown() override {
    gamePlayer.scriptedInput = 0;
    RoomBuild::TearDown();
  }
  static bool Shown(uint8_t mask) { return (SaveData.byte(kSaveByteStoryShownBits) & mask) != 0; }
};

// Disabled for the whole visit: a player come in far from the lower doors'
// level (above or below), or a broken road; shown before: idle as well.
TEST_F(StoryController, Room300sEventSleepsForAnEntryAwayFromTheLowerDoorsOrAfterTheRoad) {
  const struct {
    const char* name;
    float entryY;
    int byte;  // set before the controller is made; 0: none
    uint8_t shown;
  } cases[] = {
      {"from room 120's door", 6 * 40 + 6, 0, 0},
      {"from room 317's door", 66 * 40 + 6, 0, 0},
      {"the road broken", 1326, kSaveByteGlassRoadBroken, 0},
      {"told before", 1326, 0, kStoryShownRoom300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSaveData(SaveData);
    SaveData.byte(kSaveByteStoryShownBits) = c.shown;
    if (c.byte != 0) SaveData.byte(c.byte) = 1;
    gamePlayer.y = c.entryY;
    CTLSTAGE_300 ctl;
    gamePlayer.x = 0;
    for (int k = 0; k < 100; ++k) ctl.Update();
    EXPECT_EQ(gamePlayer.scriptedInput, 0u);
    EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  }
}

TEST_F(StoryController, Room300sEventTalksStrikesOnceAndTalksAgain60UpdatesLater) {
  CTLSTAGE_300 ctl;
  EXPECT_EQ(ctl.state, 0);
  // Within 400 pixels of x 1280: nothing.
  for (float x : {880.0f, 1680.0f}) {
    gamePlayer.x = x;
    ctl.Update();
  }
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
  EXPECT_EQ(ctl.counter, 0);

  // Beyond it (here across the seam) and in the air: held, waiting.
  gamePlayer.x = 2390;
  gamePlayer.jumpState = kJumpAirborne;
  ctl.Update();
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);

  gamePlayer.jumpState = kJumpReady;
  ctl.Update();
  EXPECT_STREQ(STORY_TEXT.path, "data/story/w2.sty");
  EXPECT_EQ(STORY_TEXT.talkMode, kTalkInteractive);
  STORY_TEXT.talkState = kTalkIdle;

  // The update after the talk: down and ATTACK with the normal weapon, for
  // the one player update that follows.
  ctl.Update();
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons | 0x18);
  EXPECT_EQ(SaveData.selectedWeapon, 0);
  ctl.Update();
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons);

  int updates = 2;  // since the first talk's
  while (STORY_TEXT.talkState == kTalkIdle && updates < 200) {
    ASSERT_EQ(gamePlayer.scriptedInput, kScriptedButtons) << updates;
    ctl.Update();
    ++updates;
  }
  // Step 2 skips a step for the strike: step 60 comes 57 updates after the
  // first talk's.
  EXPECT_EQ(updates, 57);
  EXPECT_EQ(ctl.counter, CTLSTAGE_300::kSecondTalkStep);
  EXPECT_STREQ(STORY_TEXT.path, "data/story/w3.sty");
  EXPECT_TRUE(Shown(kStoryShownRoom300));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);

  STORY_TEXT.talkState = kTalkIdle;
  for (int k = 0; k < 100; ++k) ctl.Update();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

TEST_F(StoryController, Room409sTalkOpens59UpdatesAfterThePlayerFirstStandsAndOnlyOnce) {
  CTLSTAGE_409 ctl;
  gamePlayer.jumpState = kJumpAirborne;
  gamePlayer.scriptedInput = 0x20;
  ctl.Update();
  EXPECT_EQ(gamePlayer.scriptedInput, kScriptedButtons | 0x20) << "held from his first frame, his bits kept";
  gamePlayer.jumpState = kJumpReady;
  int updates = 0;
  while (STORY_TEXT.talkState == kTalkIdle && updates < 200) {
    ctl.Update();
    ++updates;
  }
  EXPECT_EQ(updates, 60);
  EXPECT_STREQ(STORY_TEXT.path, "data/story/w4.sty");
  EXPECT_TRUE(Shown(kStoryShownRoom409));
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);

  STORY_TEXT.talkState = kTalkIdle;
  CTLSTAGE_409 again;
  for (int k = 0; k < 100; ++k) again.Update();
  EXPECT_EQ(STORY_TEXT.talkState, kTalkIdle);
  EXPECT_EQ(gamePlayer.scriptedInput, 0u);
}

}  // namespace
