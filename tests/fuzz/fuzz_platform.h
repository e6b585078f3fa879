#pragma once
// What the fuzz targets that need the platform share: the headless
// backends, made once per process, and a private working folder for the
// readers that take a game path.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/gfx.h"

namespace fuzz {

inline void UseHeadlessBackends() {
  static const bool once = [] {
    platform::selectBackend(platform::Backend::Headless);
    platform::gfx::headless::setRecording(false);
    char name[] = "/tmp/morvetalna-fuzz-XXXXXX";
    if (mkdtemp(name) != nullptr) platform::files::setRoot(name);
    return true;
  }();
  (void)once;
}

// Puts the input where a game path finds it (under the private folder).
inline void PutFile(const char* gamePath, std::span<const uint8_t> bytes) {
  const std::filesystem::path path = platform::files::root() / gamePath;
  std::filesystem::create_directories(path.parent_path());
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace fuzz
