#pragma once
// A font configuration of the test's own: while the object lives,
// FONTCONFIG_FILE names a configuration that lists only the given font files
// (none: no font at all), so that fonts opened meanwhile see only those, as
// on a system where nothing else is installed. Fast: one small folder to scan.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test {

class OwnFontConfig {
 public:
  explicit OwnFontConfig(const std::vector<std::filesystem::path>& fonts);
  ~OwnFontConfig();
  OwnFontConfig(const OwnFontConfig&) = delete;
  OwnFontConfig& operator=(const OwnFontConfig&) = delete;

 private:
  std::filesystem::path dir_;
  std::optional<std::string> previous_;
};

// An installed face with Latin letters and no Japanese ones (the one the
// game's English font resolves to).
struct InstalledFace {
  std::filesystem::path file;
  std::string family;
};
InstalledFace LatinFace();

}  // namespace test
