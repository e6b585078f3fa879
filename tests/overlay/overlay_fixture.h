#pragma once
// The overlay, talks and pause menu on the headless device: a fresh sprite
// pool and definitions, a cleared game record and talk record, the player at
// full LIFE, no buttons.
#include <gtest/gtest.h>

#include "core/input/buttons.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "game/app/scenes.h"
#include "player/my_status.h"
#include "tests/support/headless_graphics.h"
#include "tests/support/headless_platform.h"

namespace overlaytest {

class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(graphics_.ok());
    nobra::ResetSpritePool();
    nobra::ResetSpriteDefs();
    ClearWorld();
    ClearSaveData(SaveData);
    InitNewGameData(SaveData);
    ClearStoryText();
    ResetSessionState();
    ResetPlayer();
    gamePlayer.life = gamePlayer.lifeMax = 300;
    shownLife = 300;
    SCREEN_FADE = {};
    buttonsHeld = buttonsPressed = 0;
    drawThisFrame = 0;
    sceneFrame = 0;
    ConfigData.language = 1;
  }
  void TearDown() override {
    ClearWorld();
    buttonsHeld = buttonsPressed = 0;
  }

  test::HeadlessPlatform platform_;
  test::HeadlessGraphics graphics_;
};

}  // namespace overlaytest
