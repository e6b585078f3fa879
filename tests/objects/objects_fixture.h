#pragma once
// Stage objects in an empty ring room of 60 x 40 tiles with the start-up
// sprite definitions, a fresh game record and the player reset for a new
// game. The player is put where a test wants him and the object's own
// contact test is run, as the contact pass would.
#include <gtest/gtest.h>

#include <string>

#include "core/input/buttons.h"
#include "core/map/map_data.h"
#include "core/map/map_hooks.h"
#include "core/resources/define_sprites.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/story/story_text.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "player/my_status.h"
#include "tests/support/headless_platform.h"
#include "tests/support/map_fixture.h"
#include "tests/support/sound_log.h"

namespace objtest {

class StageObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearWorld();
    objectSlotHint = 0;
    effectSlotHint = 0;
    nobra::ResetSpritePool();
    nobra::ResetSpriteDefs();
    DefineSprites();
    {
      maptest::RecordedHooks noPictures;  // the room's pictures are not needed
      ASSERT_TRUE(maptest::LoadRecord(gameMap, maptest::EmptyRoom(60, 40)));
    }
    ClearSaveManager(SaveManager);
    ClearSaveData(SaveData);
    InitNewGameData(SaveData);
    currentArchive = 0;
    ClearStoryText();
    ROOM_CHANGE = {};
    buttonsHeld = buttonsPressed = buttonsReleased = 0;
    ResetPlayer();
  }
  void TearDown() override {
    ClearWorld();
    ResetMapHooks();
  }

  // The player standing still at a world point, his body's hit circle there.
  static void PutPlayerAt(float x, float y) {
    MY_STATUS& p = gamePlayer;
    p.x = p.hurtProbe.x = x;
    p.y = p.hurtProbe.y = y;
    p.jumpState = kJumpReady;
    p.animState = kAnimStand;
    p.scriptedInput = 0;
    nobra::Sprite& body = nobra::SpritePool[kPlayerBody];
    const RingPoint at = gameMap.ProjectToRing(x, y);
    body.pos = {at.screenX, at.screenY, 10};
    body.scale = {13 * at.scale, 13 * at.scale};
    nobra::ComputeSpriteTransform(body, true);
  }
  // One press of the buttons in this frame.
  static void Press(uint32_t buttons) { buttonsHeld = buttonsPressed = buttons; }

  static std::string Banner() { return STORY_TEXT.bannerText; }
  // Effects showing a definition.
  static int EffectsShowing(int32_t def) {
    int n = 0;
    for (const EffectSlot& e : EFFECT_SLOT)
      if (e.used && nobra::SpritePool[e.sprite].active && nobra::SpritePool[e.sprite].defIndex == def) ++n;
    return n;
  }
  static void FillSpritePool() {
    for (int32_t i = nobra::kSpriteAllocFirst; i < nobra::kSpriteAllocEnd; ++i) nobra::SpritePool[i].active = 1;
  }

  test::HeadlessPlatform env;
  test::SoundLog sounds;
};

}  // namespace objtest
