// The peaceful characters drawn by the in-game frame in their stand-in
// rooms: the oracle in its three rings, the cat room 209 places, on its
// ledge and running from the ZONDE field, the demon atop room 413, the Life
// room's character on its board and the observer of room 103.
#include <gtest/gtest.h>

#include "bosses/observer/observer.h"
#include "core/input/buttons.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/obj_table.h"
#include "game/app/scenes.h"
#include "guardians/characters/cat.h"
#include "guardians/characters/demon.h"
#include "guardians/characters/oracle.h"
#include "guardians/life/life_talks.h"
#include "player/player_selection.h"
#include "tests/render/game_frame_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

class StoryCharacterRender : public test::GameFrameRender {};

void Frames(int n) {
  for (int i = 0; i < n; ++i) {
    drawThisFrame = i + 1 == n;
    ASSERT_EQ(RunGameFrame(), kSceneGameFrame) << i;
  }
}

// The character the room places, alone of its kind in the room.
template <class Character>
Character* TheOnly() {
  Character* found = nullptr;
  int count = 0;
  for (OBJ_STATUS* obj : OBJ_TABLE)
    if (auto* character = dynamic_cast<Character*>(obj)) {
      found = character;
      ++count;
    }
  return count == 1 ? found : nullptr;
}

// Four tiles right of the player, bobbing in its rings, their strip
// scrolled 40 pixels along, and then 47. The figure is added to the scene,
// with a growing copy of itself every half second and its rings over it:
// kept short of opaque, it glows without washing out to white.
TEST_F(StoryCharacterRender, TheOracleInItsRings) {
  playFrom(311, 53, 56, 60);
  // The room's own.
  const ENE_ORACLE* oracle = TheOnly<ENE_ORACLE>();
  ASSERT_NE(oracle, nullptr);
  Frames(40);
  // Over the figure on the screen, beads and all, a few pixels in a hundred
  // come near white; drawn opaque it would wash out a ninth of them.
  EXPECT_LT(test::measureWash(415, 150, 110, 130).nearWhite, 0.05);
  test::expectPicture("oracle_rings");
  // Seven frames on, every window reads seven pixels further into the
  // strip, the last tile's past the end of the six: the rings stay whole.
  Frames(7);
  EXPECT_NE((oracle->counter - 1) % 20, 0) << "a window at a tile's start reads within the six";
  test::expectPicture("oracle_rings_mid_scroll");
}

// Standing on its ledge, its tail swaying.
TEST_F(StoryCharacterRender, TheCatOnItsLedge) {
  playFrom(209, 22, 6, 60);
  ASSERT_NE(TheOnly<ENE_CAT>(), nullptr);
  Frames(30);
  test::expectPicture("cat_on_its_ledge");
}

// Frightened by the ZONDE field held beside it, the cat gallops off.
TEST_F(StoryCharacterRender, TheCatRunsFromTheZondeField) {
  SaveData.pickupTaken[kWeaponPickups[kWeaponZonde]] = 1;
  SaveData.selectedWeapon = kWeaponZonde;
  playFrom(209, 25, 6, 60);
  const ENE_CAT* cat = TheOnly<ENE_CAT>();
  ASSERT_NE(cat, nullptr);
  for (int i = 0; i < 200 && cat->animFrame < 4; ++i) test::RunFrameHolding(kButtonAttack);
  ASSERT_GE(cat->animFrame, 4u) << "the field never reached it";
  for (int i = 0; i < 6; ++i) test::RunFrameHolding(kButtonAttack, i == 5);
  test::expectPicture("cat_running_from_zonde");
}

// In the chamber under the demon on a first visit, within its sight: the
// player is held while the camera pans to it, its red aura pulsing, before
// the talk begins; then the talk, which begins with its own line, its
// portrait beside it.
TEST_F(StoryCharacterRender, TheDemonAtTheTopOfRoom413) {
  playFrom(413, 6, 7, 100);
  const ENE_DEAMON* demon = TheOnly<ENE_DEAMON>();
  ASSERT_NE(demon, nullptr);
  ASSERT_GT(demon->life, 0) << "it never saw him";
  ASSERT_LT(demon->life, 120) << "the talk has begun";
  test::expectPicture("demon_at_the_top_of_room_413");

  for (int i = 0; i < 200 && STORY_TEXT.talkState < kTalkFirstBlock; ++i) Frames(1);
  ASSERT_EQ(demon->life, 121) << "the talk it begins at its 120th frame of sight";
  // The first block written out.
  Frames(60);
  ASSERT_EQ(STORY_TEXT.talkState, kTalkFirstBlock);
  test::expectPicture("demon_talk_at_first_sight");
}

// On its first visit, from the ground below the board's right end: the
// character made of the board's cells stands over the cell it keeps, in the
// story characters' colour among the board's own.
TEST_F(StoryCharacterRender, TheLifeRoomsCharacterOnItsBoard) {
  playFrom(303, 24, 19, 60);
  const ENE_LIFEGAME* character = TheOnly<ENE_LIFEGAME>();
  ASSERT_NE(character, nullptr);
  ASSERT_TRUE(character->alive);
  test::expectPicture("life_room_character_on_its_board");
}

// The observer on a first visit, the player walking up to it from the left
// before the talk: a hooded figure, the lens of its face alight.
TEST_F(StoryCharacterRender, TheObserverBeforeItsTalk) {
  playFrom(103, 20, 22, 40);
  ASSERT_NE(TheOnly<BOSS_OBSERVER>(), nullptr);
  test::expectPicture("observer_before_its_talk");
}

}  // namespace
