// Scene 1: one frame of the title menu. The state's input comes first (a
// frame that leaves the title ends there, undrawn and uncounted); then the
// picture is lit for the row under the cursor, clouds and echoes are made,
// the world moves and the frame is drawn.
#include "core/input/buttons.h"
#include "core/savedata/save_manager.h"
#include "core/scene/scene_state.h"
#include "core/world/obj_table.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "engine/sprite.h"
#include "engine/sprite_draw.h"
#include "frontend/title/title_drawing.h"
#include "frontend/title/title_objects.h"
#include "frontend/title/title_picture.h"
#include "frontend/title/title_scenes.h"
#include "frontend/title/title_state.h"
#include "frontend/title/title_states.h"

int32_t titleMenuState = kTitleArchiveList;
int32_t titleMenuCursor = 0;
int32_t titleMainCursor = 0;
CONFIG_DATA configDraft{};

namespace {

bool titleShownThisRun = false;

constexpr float kDimAlpha = 0.5f;
constexpr float kTalnaDim = 0.502f;
constexpr float kCloudStartHeight = 300;
constexpr int32_t kCloudsPerFrame = 2;
constexpr int32_t kEchoInterval = 40;
constexpr int32_t kEchoFrames = 60;
constexpr float kEchoDepthStep = 0.01f;
constexpr float kEchoGrowth = 0.005f;
constexpr float kEchoLargest = 10;

constexpr TitleStateSteps kStates[kTitleStateCount] = {
    {ArchiveListInput, DrawArchiveList},
    {ArchiveMenuInput, DrawArchiveMenu},
    {NameEntryInput, DrawNameEntry},
    {DeleteInput, DrawDelete},
    {RecordsInput, DrawRecords},
    {FrameSettingInput, DrawFrameSetting},
    {CopyInput, DrawCopy},
    {OtherLogInput, DrawOtherLog},
    {GalleryInput, DrawGallery},
    {RestartInput, DrawRestart},
};

void Light(int32_t first, int32_t last) {
  for (int32_t i = first; i <= last; ++i) nobra::SpritePool[i].color.a = 1;
}

// The picture group of the list row under the cursor at full strength, the
// rest of sprites 2-49 at half; the emblem always shows in full.
void HighlightPicture() {
  for (int32_t i = kSpriteLargeDiscNode; i < kSpriteEmblem; ++i) {
    nobra::Sprite& s = nobra::SpritePool[i];
    s.color.a = kDimAlpha;
    s.fadeFrames = 0;
  }
  const int32_t archive = ArchiveUnderCursor();
  if (archive >= 0) {
    Light(kSpriteLargeDiscNode, kSpriteLargeDisc);
    Light(ArchiveNodeSprite(archive), ArchiveIconSprite(archive));
  } else if (titleMainCursor == kRowRecords) {
    Light(kSpriteLampNode, kSpriteFrameSettingNode);
  } else if (titleMainCursor == kRowFrameSetting) {
    Light(kSpriteFrameSettingNode, kSpriteFrameSettingDisc);
  } else if (titleMainCursor == kRowGoAway) {
    Light(kSpriteGoAwayNode, kSpriteGoAwayDisc);
  }
  // An inverting icon is dimmed by its colour, since alpha does not reach
  // its blend.
  for (int32_t n = 0; n < kArchiveSlotCount; ++n) {
    if (!IsTalnaMode(SaveManager.slots[n])) continue;
    const float c = n == archive ? 1.0f : kTalnaDim;
    nobra::SpritePool[ArchiveIconSprite(n)].color = {c, c, c, 1};
  }
}

void SpawnClouds() {
  for (int32_t k = 0; k < kCloudsPerFrame; ++k) {
    const float x = RandUnit() * 2000;
    SpawnObject<TITLEOBJ_CLOUD>(x, kCloudStartHeight);
  }
}

// A blue copy of the emblem that grows and fades.
void SpawnEmblemEcho() {
  EFFECTB_OBJ* echo = SpawnObject<EFFECTB_OBJ>(kEchoFrames);
  if (echo == nullptr) return;
  const int32_t sprite = nobra::AllocMenuSprite();
  echo->mainSprite = static_cast<uint32_t>(sprite);
  if (sprite == 0) return;
  nobra::Sprite& s = nobra::SpritePool[sprite];
  nobra::CopySprite(s, kSpriteEmblem);
  s.pos.z += kEchoDepthStep;
  nobra::SetSpriteColor(s, {0, 0, 1, 1}, kEchoFrames, nobra::ColorRGBA{0, 0, 1, 0});
  nobra::SetSpriteScale(s, nobra::Vec2{1, 1}, nobra::Vec2{kEchoGrowth, kEchoGrowth},
                        nobra::Vec2{kEchoLargest, kEchoLargest});
  SetAdditive(s);
}

}  // namespace

const TitleStateSteps& TitleStateStepsOf(int32_t state) {
  return kStates[state >= 0 && state < kTitleStateCount ? state : kTitleArchiveList];
}

int32_t ArchiveUnderCursor() {
  return titleMainCursor >= 0 && titleMainCursor < kArchiveSlotCount ? titleMainCursor : -1;
}

void ResetTitleRun() {
  titleShownThisRun = false;
  titleMenuState = kTitleArchiveList;
  titleMenuCursor = 0;
  titleMainCursor = 0;
}

int32_t RunTitleMenu() {
  if (!titleShownThisRun) {
    titleShownThisRun = true;
    titleMainCursor = SaveManager.lastArchive;
    ResetConfig(configDraft);
  }
  if (sceneFrame == 0) {
    titleMenuState = kTitleArchiveList;
    titleMenuCursor = 0;
  }
  soundOnceBits = 0;
  if (titleMenuState != kTitleFrameSetting && (buttonsHeld & kButtonEsc)) return kSceneQuit;

  const int32_t leave = TitleStateStepsOf(titleMenuState).input();
  if (leave != kStayInTitle) return leave;

  HighlightPicture();
  SpawnClouds();
  if (sceneFrame % kEchoInterval == 0) SpawnEmblemEcho();
  UpdateWorld();

  if (drawThisFrame) {
    DrawTitleFrame();
  } else {
    nobra::UpdateSprites();
    nobra::FillSpriteVertices(nobra::kSpriteCount);
    DrawScreenFade(true, false);
  }
  sceneFrame += 1;
  return kSceneTitleMenu;
}
