#pragma once
// The program started in a temporary folder that links the build tree's
// data set, with a new game entered in room 100 and its entry sequence over.
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "core/world/session_globals.h"
#include "game/app/direct_entry.h"
#include "game/app/program.h"
#include "game/app/scenes.h"
#include "platform/backend.h"
#include "platform/files.h"

namespace bench {

class RunningGame {
 public:
  explicit RunningGame(platform::Backend backend) {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("morvetalna-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    fs::create_directory_symlink(fs::path(MORVETALNA_BUILD_DIR) / "data", dir_ / "data");
    platform::selectBackend(backend);
    platform::files::setRoot(dir_);
    if (!StartUp()) throw std::runtime_error("start-up failed");
    EnterNewGameDirectly(100, 25, 36);
    drawThisFrame = 0;
    RunEnterGame();
    for (int i = 0; i < 60; ++i) RunGameFrame();
  }
  ~RunningGame() {
    ShutDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace bench
