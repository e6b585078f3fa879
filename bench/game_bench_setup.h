#pragma once
// The program started in a temporary folder that links the build tree's
// data set, with a new game entered in a room (room 100 unless asked) and
// its entry sequence over.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "core/savedata/config_data.h"
#include "core/world/session_globals.h"
#include "game/app/direct_entry.h"
#include "game/app/display.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/gfx.h"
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

class RunningGame {
 public:
  // windowMode: the settings' window mode (1 = 640 x 480 .. 4 = 1280 x 960);
  // the new game starts on the tile of the room.
  explicit RunningGame(platform::Backend backend, int32_t windowMode = 1, int32_t room = 100, int32_t tileX = 25,
                       int32_t tileY = 36) {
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
    if (!StartUp()) throw std::runtime_error("start-up failed");
    if (windowMode != ConfigData.windowMode) {
      ConfigData.windowMode = windowMode;
      if (!ResetDisplay(windowMode)) throw std::runtime_error("the window mode could not be set");
    }
    EnterNewGameDirectly(room, tileX, tileY);
    drawThisFrame = 0;
    RunEnterGame();
    for (int i = 0; i < 60; ++i) RunGameFrame();
  }
  ~RunningGame() { ShutDown(); }

 private:
  TempFolder folder_;
};

}  // namespace bench
