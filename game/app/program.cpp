#include "game/app/program.h"

#include <chrono>
#include <cstdint>

#include "core/map/map_hooks.h"
#include "rooms/cell_objects.h"

#include "core/map/map_data.h"
#include "core/resources/base_textures.h"
#include "core/resources/define_sprites.h"
#include "core/resources/load_texture.h"
#include "core/resources/sound_effects.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_data.h"
#include "core/savedata/save_manager.h"
#include "core/savedata/save_startup.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/text.h"
#include "frontend/title/settings_screen.h"
#include "frontend/title/title_scenes.h"
#include "game/app/display.h"
#include "game/app/frame_skip.h"
#include "game/app/scenes.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "player/my_status.h"

namespace {

void ResetMapData(MAP_DATA& map) {
  map.body.fill(0);
  map.bodyLength = 0;
  map.backChips.fill(MAP_CHIP{});
  map.frontChips.fill(MAP_CHIP{});
  map.grid.fill(-1);
  map.chipTexture = 4;
  map.rows = map.columns = map.circumference = 0;
  map.frontCount = map.backCount = 0;
  map.radius = 0;
  map.loadedChipSet = 0;
}

void ResetSpineState() {
  sceneId = kSceneOpening;
  sceneFrame = 0;
  drawThisFrame = 0;
  frameRateSetting = 0;
  frameSkipCounter = 0;
  buttonsHeld = buttonsPressed = buttonsReleased = 0;
  soundOnceBits = 0;
  errorFlag = 0;
  errorSceneShown = false;
  currentArchive = 0;
}

// Start-up failures end here: nothing is written.
void FailureTeardown() {
  DiscardPrefetchedPictures();
  platform::memory::waitForHeap();
  ClearWorld();
  nobra::ShutdownInput();
  nobra::ShutdownSound();
  platform::clock::endPeriod();
  ReleaseDisplay();
}

bool Fail(const char* text) {
  platform::window::messageBox("ERROR", text, platform::window::Icon::Error);
  FailureTeardown();
  return false;
}

}  // namespace

void InitGlobals() {
  nobra::InitGraphicsDefaults();
  nobra::ResetSpriteDefs();
  nobra::ResetSpritePool();
  ResetMapData(gameMap);
  // Whole, so that the player's hook of a game earlier in the process goes
  // too: until a game is entered no player stands in a chip.
  ResetMapHooks();
  mapHooks.createCellObject = CreateCellObject;
  displayHooks = {ResetDisplay, [](uint32_t setting) { frameRateSetting = setting; }};

  ClearWorld();
  objectSlotHint = 0;
  effectSlotHint = 0;

  ResetPlayerRecord();
  ResetSessionState();
  ROOM_CHANGE = {};
  ClearSaveData(SaveData);
  ClearSaveManager(SaveManager);

  InitConfigDefaults(ConfigData);
  nobra::ResetInputMaps();

  nobra::ResetFramePacer();
  ResetSpineState();
  ResetTitleRun();
}

int32_t InitApplication() {
  RemoveLeftoversOfKilledWrites();
  LoadConfigAtStartup(ConfigData);
  nobra::PrefetchFonts(ConfigData.language);
  frameRateSetting = ConfigData.frameRate;
  LoadSavesAtStartup(SaveManager);
  return CreateMainWindow(ConfigData.windowMode);
}

StartUpTimes startUpTimes;

namespace {

// Milliseconds since the previous mark, for the start-up benchmark.
double Lap(std::chrono::steady_clock::time_point& mark) {
  const auto now = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
  mark = now;
  return ms;
}

}  // namespace

bool StartUp() {
  platform::files::ignoreFileSizeSignal();
  auto mark = std::chrono::steady_clock::now();
  StartUpTimes& t = startUpTimes;
  // Enough for the textures, render targets and buffers the device makes
  // before the first frame, readied while the window comes up. Headless, no
  // device memory is made.
  if (!platform::isHeadless()) platform::memory::prepareHeap(size_t{64} << 20);
  // The pictures are the slowest part of start-up and need neither the
  // window nor the device until they are loaded into their slots.
  PrefetchBaseTextures();
  InitGlobals();
  if (InitApplication() < 0) return Fail("Initialization of the application failed.");
  t.application = Lap(mark);
  platform::memory::waitForHeap();
  t.heapWait = Lap(mark);
  if (InitDirect3D() < 0) return Fail("Initialization of Direct3D failed.");
  t.device = Lap(mark);
  nobra::InitPad();  // the game runs without a pad
  if (!nobra::InitKeyboard() || !nobra::InitSound())
    return Fail("Initialization of DirectInput or DirectSound failed.");
  platform::clock::beginPeriod();
  t.inputAndSound = Lap(mark);
  DrawNowLoading();
  t.nowLoading = Lap(mark);
  if (LoadBaseTextures() < 0) return Fail("Creation of texture failed.");
  t.pictures = Lap(mark);
  LoadSoundEffects(ConfigData.bgmVolume, ConfigData.seVolume);
  t.soundEffects = Lap(mark);
  DefineSprites();
  t.sprites = Lap(mark);
  platform::crtSrand(platform::clock::nowMs());
  nobra::TargetFps = 60;
  sceneId = kSceneOpening;
  return true;
}

void RunMainLoopFrame() {
  nobra::ButtonState buttons;
  nobra::ReadButtons(buttons);
  buttonsHeld = buttons.held;
  buttonsPressed = buttons.pressed;
  buttonsReleased = buttons.released;

  nobra::ClearSoundStartFlags();
  // Scene ids come only from the scenes themselves; anything else is a
  // fault that the error box reports.
  if (sceneId < 0 || sceneId >= kSceneCount) sceneId = kSceneErrorBox;
  sceneId = SCENE_TABLE[sceneId]();

  const bool onTime = nobra::WaitFrame();
  drawThisFrame = NextFrameDraws(frameRateSetting, frameSkipCounter, onTime) ? 1 : 0;
  // Held at its top: a forged file near it must not wrap to a count the
  // legacy import takes for one without its play time.
  if (SaveManager.totalFrames != UINT64_MAX) SaveManager.totalFrames += 1;
}

LoopTurn RunLoopTurn(int32_t& exitCode) {
  platform::window::Message message;
  if (platform::window::peekMessage(message)) {
    if (message.kind == platform::window::Msg::Quit) {
      exitCode = message.param;
      if (exitCode == 0 && errorSceneShown) exitCode = kExitErrorScene;
      return LoopTurn::Quit;
    }
    WndProc(message);
    return LoopTurn::Message;
  }
  RunMainLoopFrame();
  return LoopTurn::Frame;
}

bool ShutDown() {
  const bool written = WriteSavesAndConfig(SaveManager, ConfigData);
  ClearWorld();
  nobra::ShutdownInput();
  nobra::ShutdownSound();
  platform::clock::endPeriod();
  ReleaseDisplay();
  return written;
}

int32_t ExitCodeAfterShutDown(int32_t loopExitCode, bool filesWritten) {
  return !filesWritten && loopExitCode == 0 ? kExitNotSaved : loopExitCode;
}

int32_t RunProgram() {
  if (!StartUp()) return kExitStartUpFailed;
  int32_t exitCode = 0;
  while (RunLoopTurn(exitCode) != LoopTurn::Quit) {
  }
  return ExitCodeAfterShutDown(exitCode, ShutDown());
}
