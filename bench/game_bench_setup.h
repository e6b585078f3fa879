#pragma once
// The program started in a temporary folder that links the build tree's
// data set, with a new game entered in a room (room 100 unless asked) and
// its entry sequence over; and the checks that what a benchmark times is the
// world running, not a world stopped by a talk, a pause or a fade.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>

#include "bench/bench_harness.h"
#include "core/map/map_data.h"
#include "core/savedata/config_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/story/story_text.h"
#include "core/world/session_globals.h"
#include "engine/graphics.h"
#include "game/app/direct_entry.h"
#include "game/app/display.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "platform/backend.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/window.h"
#include "player/my_status.h"
#include "tests/support/test_paths.h"

namespace bench {

// A temporary working folder that goes with its object, whatever happens.
class TempFolder {
 public:
  TempFolder() {
    namespace fs = std::filesystem;
    path_ = fs::temp_directory_path() / ("morvetalna-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Fails unless the device draws on the whole drawable: a screen-sized
// rectangle must fill every pixel of it (a surface smaller than the window
// would clip the frames timed and make them look cheap).
inline void RequireWholeDrawable() {
  namespace gfx = platform::gfx;
  int width = 0, height = 0;
  platform::window::drawableSize(width, height);
  gfx::setFillCounting(true);
  gfx::markLayer("the whole screen");
  nobra::SetRenderTarget(0);
  nobra::SetBlendStates(0, 0, 0);
  nobra::BindTextureSlot(nullptr);
  const gfx::VertexScreen v[4] = {
      {0, 0, 0, 1, 0xFF000040}, {640, 0, 0, 1, 0xFF000040}, {0, 480, 0, 1, 0xFF000040}, {640, 480, 0, 1, 0xFF000040}};
  gfx::setVertexFormat(gfx::VertexFormat::XyzrhwDiffuse);
  gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 2, v, sizeof v[0]);
  gfx::present();
  const uint64_t filled = gfx::lastFrameFills().empty() ? 0 : gfx::lastFrameFills()[0].pixels;
  gfx::setFillCounting(false);
  const auto whole = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  if (filled * 100 < whole * 99)
    Fail("a screen-sized rectangle filled " + std::to_string(filled) + " of the drawable's " + std::to_string(whole) +
         " pixels");
}

class RunningGame {
 public:
  // windowMode: the settings' window mode (1 = 640 x 480 .. 4 = 1280 x 960);
  // the new game starts on the tile of the room. The rooms' story talks are
  // marked as shown: a talk stops the world until it is read. A seed other
  // than 0 seeds the random stream after start-up (which seeds it from the
  // clock), so that the game plays the same way every run.
  explicit RunningGame(
      platform::Backend backend, int32_t windowMode = 1, int32_t room = 100, int32_t tileX = 25, int32_t tileY = 36,
      uint32_t seed = 0, const std::function<void(SAVE_DATA&)>& progress = [](SAVE_DATA&) {}) {
    std::filesystem::create_directory_symlink(std::filesystem::path(MORVETALNA_BUILD_DIR) / "data",
                                              folder_.path() / "data");
    // A benchmark machine may have no sound output; the silent driver plays
    // the same mix in real time.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::selectBackend(backend);
    // Headless, nobody reads the device's record: keeping it would grow it
    // by every draw of every frame.
    platform::gfx::headless::setRecording(false);
    platform::files::setRoot(folder_.path());
    if (!StartUp()) Fail("start-up failed");
    // The window is made at the settings' size: a window resized after it
    // was made keeps a surface of its first size under some drivers
    // (SDL's offscreen one among them), which then fills a quarter of a
    // 1280 x 960 frame and clips the rest. The mode is written into the
    // settings and the game started again.
    if (windowMode != ConfigData.windowMode) {
      ConfigData.windowMode = windowMode;
      if (!ShutDown()) Fail("the settings could not be written");
      if (!StartUp()) Fail("start-up failed");
      if (ConfigData.windowMode != windowMode) Fail("the window mode could not be set");
    }
    if (backend == platform::Backend::Real) RequireWholeDrawable();
    if (seed != 0) platform::crtSrand(seed);
    Enter(room, tileX, tileY, progress);
  }
  ~RunningGame() { ShutDown(); }

  // A new game in the room, its record given the progress, its entry
  // sequence played out undrawn.
  void Enter(
      int32_t room, int32_t tileX, int32_t tileY, const std::function<void(SAVE_DATA&)>& progress = [](SAVE_DATA&) {}) {
    EnterNewGameDirectly(room, tileX, tileY);
    SaveData.byte(kSaveByteStoryShownBits) = 0xFF;
    progress(SaveData);
    const uint8_t draw = drawThisFrame;
    drawThisFrame = 0;
    sceneId = RunEnterGame();
    for (int i = 0; i < 60; ++i) sceneId = RunGameFrame();
    drawThisFrame = draw;
    if (SaveData.roomId != room) Fail("the game is in room " + std::to_string(SaveData.roomId));
  }

 private:
  TempFolder folder_;
};

// Watches a stretch of game frames: each of them must stay in the game frame
// and in its room, run the world (the play time counts only frames whose
// world ran), and, where asked, move the player.
class WorldWatch {
 public:
  WorldWatch() : room_(SaveData.roomId), playFrames_(SaveData.playFrames), x_(gamePlayer.x), y_(gamePlayer.y) {}

  // One game frame; fails at once when it left the game frame.
  void Frame() {
    if (RunGameFrame() != kSceneGameFrame) Fail("a frame left the game frame (scene " + std::to_string(sceneId) + ")");
    ++frames_;
    moved_ += std::fabs(WrapDeltaX(gamePlayer.x, x_)) + std::fabs(gamePlayer.y - y_);
    x_ = gamePlayer.x;
    y_ = gamePlayer.y;
  }

  // Fails unless every frame since the watch began ran the world in the
  // same room, and the player went at least minMove pixels on his way.
  void Check(float minMove = 0) const {
    if (SaveData.roomId != room_)
      Fail("the game went from room " + std::to_string(room_) + " to room " + std::to_string(SaveData.roomId));
    const uint64_t ran = SaveData.playFrames - playFrames_;
    if (ran != frames_)
      Fail("the world ran in " + std::to_string(ran) + " of " + std::to_string(frames_) + " frames" +
           (worldFrozen ? " (it is frozen now)" : ""));
    if (!(moved_ >= minMove))
      Fail("the player moved " + std::to_string(static_cast<int>(moved_)) + " pixels, not " +
           std::to_string(static_cast<int>(minMove)));
  }

  uint64_t Frames() const { return frames_; }

 private:
  int32_t room_;
  uint64_t playFrames_;
  float x_, y_;
  uint64_t frames_ = 0;
  double moved_ = 0;
};

// The player kept alive whatever hits him and, unless told to stand, kept
// running: left or right, turning round where a wall stops him. Where asked,
// any talk that opens is read on at once, as a player pressing on would.
// Call Step before each frame.
class Runner {
 public:
  explicit Runner(bool runs = true, bool readsTalks = false) : runs_(runs), readsTalks_(readsTalks) {}

  void Step() {
    gamePlayer.life = gamePlayer.lifeMax = 100000;
    if (readsTalks_) {
      StoryText& st = STORY_TEXT;
      if (st.talkMode == kTalkInteractive && st.talkState >= kTalkFirstBlock && st.talkState < kTalkClosing)
        st.talkState = kTalkClosing;
    }
    if (!runs_) return;
    if (gamePlayer.x == lastX_) direction_ = direction_ == kButtonLeft ? kButtonRight : kButtonLeft;
    lastX_ = gamePlayer.x;
    buttonsHeld = (buttonsHeld & ~kButtonDirections) | direction_;
  }

 private:
  bool runs_, readsTalks_;
  uint32_t direction_ = kButtonLeft;
  float lastX_ = NAN;
};

}  // namespace bench
