// Scenes 0 and 1 until the front end exists: a title line and "press
// ATTACK", which starts a new game in archive 0 by the title menu's path.
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/graphics.h"
#include "engine/text.h"
#include "game/app/scene_frame.h"
#include "game/app/scenes.h"

namespace {

constexpr int32_t kNewGameArchive = 0;

void DrawTitle() {
  BeginBlackFrame2D();
  nobra::CurrentPos = {320, 200, 0};
  nobra::DrawBitmapText("MORVETALNA", 0xFFFFFFFF, true, 0, nobra::Vec2{2, 2});
  // Blinks at half a second.
  if ((sceneFrame / 30) % 2 == 0) {
    nobra::CurrentPos = {320, 320, 0};
    nobra::DrawBitmapText("press ATTACK", 0xFFFFFFFF, true, 0);
  }
  nobra::EndScene();
  nobra::Present();
}

}  // namespace

int32_t RunTitleSetup() {
  ClearWorld();
  sceneFrame = 0;
  return kSceneTitleMenu;
}

int32_t RunTitleMenu() {
  soundOnceBits = 0;
  if (buttonsPressed & kButtonEsc) return kSceneQuit;
  if (buttonsPressed & kButtonAttack) {
    SAVE_DATA& slot = SaveManager.slots[kNewGameArchive];
    InitNewGameData(slot);
    SaveData = slot;
    currentArchive = kNewGameArchive;
    sceneFrame = 0;
    return kSceneEnterGame;
  }
  if (drawThisFrame) DrawTitle();
  sceneFrame += 1;
  return kSceneTitleMenu;
}
