// The final boss on the battle map, drawn by the in-game frame.
#include <gtest/gtest.h>

#include "bosses/morve/morve.h"
#include "bosses/morve/morve_black_hole.h"
#include "bosses/morve/morve_fighter.h"
#include "bosses/morve/morve_parts.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "engine/sprite.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"
#include "tests/support/object_probe.h"

namespace {

// A phase number the boss has none of: it stands and runs nothing.
constexpr uint8_t kNoPhase = 255;

class MorveRender : public test::GameFrameRender {
 protected:
  // Room 712 with the battle map loaded in place, as the final battle's
  // director loads it, and the player standing on its platform.
  void EnterBattleMap() {
    SaveData.roomId = 712;
    SaveData.saveTileX = 20;
    SaveData.saveTileY = 121;
    play(2);
    // The boss stands in for the battle: the room's floors and director go.
    for (OBJ_STATUS* obj : OBJ_TABLE)
      if (obj) obj->alive = 0;
    ASSERT_TRUE(gameMap.LoadRoom(713));
    gamePlayer.x = 1000;
    gamePlayer.y = 1646;
    gamePlayer.scriptedInput = kScriptedButtons;
    morve::SetFinalFightStage(3);
    test::RunGameFrames(30);
  }
};

// Frames of the fight with its interactive talks read at once and the
// player kept alive, the last one drawn.
void Fight(int frames) {
  for (int i = 0; i < frames; ++i) {
    StoryText& st = STORY_TEXT;
    if (st.talkMode == kTalkInteractive && st.talkState >= kTalkFirstBlock && st.talkState < kTalkClosing)
      st.talkState = kTalkClosing;
    gamePlayer.life = gamePlayer.lifeMax;
    drawThisFrame = i + 1 == frames;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
}

// The boss in its opening, its three orb rings lit as it winds up: the orbs
// pass in front of and behind the figure.
TEST_F(MorveRender, TheBossWithItsOrbRings) {
  EnterBattleMap();
  auto* boss = SpawnObject<BOSS_MORVE>();
  ASSERT_NE(boss, nullptr);
  for (int i = 0; i < 3000 && !(boss->talkStep == 0 && boss->counter >= 505); ++i) Fight(1);
  ASSERT_EQ(boss->phase(), 0);
  Fight(1);
  test::expectPicture("morve_orb_rings");
}

// The black hole after three counted slashes: all four streams flow in,
// the disc and ring flicker, the shadow waves spread; the player hangs just
// out of its grip.
TEST_F(MorveRender, TheBlackHolesStreams) {
  EnterBattleMap();
  gamePlayer.x = 1000;
  gamePlayer.y = 1000;
  morve::SetFinalFightStage(7);
  SaveData.byte(kSaveByteBlackHoleHits) = 4;
  ASSERT_NE(SpawnObject<BOSS_MORVE_BLACKHOLE>(nullptr), nullptr);
  CAMERA_TARGET = {1000, 880, -1};
  Fight(90);
  test::expectPicture("morve_black_hole");
}

// Game frames up to the boss's counter in its phase, the interactive talks
// read at once and the player kept alive; the last one drawn.
void RunTo(const BOSS_MORVE& boss, int32_t counter) {
  while (boss.counter != counter) {
    StoryText& st = STORY_TEXT;
    if (st.talkMode == kTalkInteractive && st.talkState >= kTalkFirstBlock && st.talkState < kTalkClosing)
      st.talkState = kTalkClosing;
    gamePlayer.life = gamePlayer.lifeMax;
    drawThisFrame = boss.counter + 1 == counter;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
  }
}

// The collapse (phase 5) from its start: the crack web spreading over the
// background cut into its wedges (counter 1440; at 1100, where the cut is
// made, the sun's white flash still covers everything), the wedges tumbling
// into the black hole (1700), and the new background behind the ring
// segments (2100).
TEST_F(MorveRender, TheBackgroundBreaksAndFallsIntoTheBlackHole) {
  EnterBattleMap();
  auto* boss = SpawnObject<BOSS_MORVE>();
  ASSERT_NE(boss, nullptr);
  boss->x = 1120;
  boss->y = 1560;
  boss->fightPhase = 5;
  boss->counter = 0;
  RunTo(*boss, 1441);
  test::expectPicture("morve_collapse_1440");
  RunTo(*boss, 1701);
  test::expectPicture("morve_collapse_1700");
  RunTo(*boss, 2101);
  test::expectPicture("morve_collapse_2100");
}

// A game frame with no talk on the screen (the pictures are of the
// attacks) and the player kept alive.
void QuietFrame(bool draw) {
  STORY_TEXT.talkState = kTalkIdle;
  gamePlayer.life = gamePlayer.lifeMax;
  drawThisFrame = draw;
  ASSERT_EQ(RunGameFrame(), kSceneGameFrame);
}

// Quiet frames up to the boss's counter, the last one drawn.
void RunQuietlyTo(const BOSS_MORVE& boss, int32_t counter) {
  while (boss.counter != counter) QuietFrame(boss.counter + 1 == counter);
}

// n quiet frames, the last one drawn.
void QuietFrames(int frames) {
  for (int i = 0; i < frames; ++i) QuietFrame(i + 1 == frames);
}

// The boss in a phase of its bars with the life it has there (the first
// bar full, the second full, the last at its start), open to nothing so
// that the bar runs its whole course.
BOSS_MORVE* BossInPhase(uint8_t phase) {
  auto* boss = SpawnObject<BOSS_MORVE>();
  if (!boss) return nullptr;
  boss->x = 1240;
  boss->y = 1500;
  boss->fightPhase = phase;
  boss->counter = 0;
  boss->fullLife = phase == 1 ? 1200 : 1500;
  boss->life = phase == 4 ? 900 : boss->fullLife;
  boss->hitCooldown = -1;
  return boss;
}

// The first bar: fans of five spears every 16 frames flying at the player,
// each stretched many times its picture's size and added to the view: lines
// of light that leave the view its colours.
TEST_F(MorveRender, TheFirstBarsSpearFans) {
  EnterBattleMap();
  BOSS_MORVE* boss = BossInPhase(1);
  ASSERT_NE(boss, nullptr);
  RunQuietlyTo(*boss, 101);
  EXPECT_LT(test::measureWash().saturated, 0.2);
  test::expectPicture("morve_bar_spears");
}

// The second bar's first cycle: the six chains round the ring, the chain
// laid at the boss and the delayed breakers strewn along its dash (160);
// then the breaker it throws at the end of the cycle, blasting (462).
TEST_F(MorveRender, TheSecondBarsChainsAndBreakers) {
  EnterBattleMap();
  BOSS_MORVE* boss = BossInPhase(3);
  ASSERT_NE(boss, nullptr);
  RunQuietlyTo(*boss, 166);
  test::expectPicture("morve_bar_chains");
  RunQuietlyTo(*boss, 462);
  test::expectPicture("morve_bar_breaker");
}

// The last bar: three fighters summoned round the ring, their first lasers
// firing at the player and the boss 210 frames into their fight.
TEST_F(MorveRender, TheLastBarsFightersAndTheirLasers) {
  EnterBattleMap();
  BOSS_MORVE* boss = BossInPhase(4);
  ASSERT_NE(boss, nullptr);
  RunQuietlyTo(*boss, 2);
  // The player (and the view) a little way from the first of them.
  const std::vector<BOSS_MORVE_NEM*> fighters = test::FindObjects<BOSS_MORVE_NEM>();
  ASSERT_EQ(fighters.size(), 3u);
  gamePlayer.x = fighters[0]->x - 160;
  RunQuietlyTo(*boss, 333);

  test::expectPicture("morve_bar_fighters");
}

// The sun 215 frames after it rose: its darkening disc swells over the
// view, taking the blue out of all it covers.
TEST_F(MorveRender, TheSunsDarkeningDisc) {
  EnterBattleMap();
  BOSS_MORVE* boss = BossInPhase(kNoPhase);
  ASSERT_NE(boss, nullptr);
  auto* sun = SpawnObject<BOSS_MORVE_SOL>(boss);
  ASSERT_NE(sun, nullptr);
  QuietFrames(215);
  test::expectPicture("morve_sun_disc");
}

// The black hole as a third slash counts: the two colour layers laid over
// the player (one darkening, one inverting) 300 frames into the count.
TEST_F(MorveRender, TheBlackHolesColourLayers) {
  EnterBattleMap();
  gamePlayer.x = 1000;
  gamePlayer.y = 1000;
  morve::SetFinalFightStage(7);
  SaveData.byte(kSaveByteBlackHoleHits) = 3;
  auto* hole = SpawnObject<BOSS_MORVE_BLACKHOLE>(nullptr);
  ASSERT_NE(hole, nullptr);
  hole->reactionTimer = 240;
  CAMERA_TARGET = {1000, 880, -1};
  QuietFrames(90);
  test::expectPicture("morve_black_hole_layers");
}

}  // namespace
