/*
 * Fills a private folder with links to the chosen fonts and a fontconfig file, and points
 * FONTCONFIG_FILE at it until the object is destroyed. The variable belongs to the whole process,
 * so nested objects must end in reverse order for the first value to return.
 */
#include "tests/support/font_config.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include "platform/font.h"

namespace test {

namespace fs = std::filesystem;

OwnFontConfig::OwnFontConfig(const std::vector<fs::path>& fonts) {
  std::random_device rd;
  for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
    const fs::path candidate = fs::temp_directory_path() / ("morvetalna-fonts-" + std::to_string(rd()));
    std::error_code ec;
    // create_directory gives false for a name already there, so a clash draws another number.
    if (fs::create_directory(candidate, ec)) dir_ = candidate;
  }
  if (dir_.empty()) throw std::runtime_error("no temporary folder");
  fs::create_directory(dir_ / "fonts");
  for (const fs::path& font : fonts) fs::create_symlink(font, dir_ / "fonts" / font.filename());
  std::ofstream(dir_ / "fonts.conf") << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                     << "<fontconfig>\n  <dir>" << (dir_ / "fonts").string() << "</dir>\n"
                                     << "  <cachedir>" << (dir_ / "cache").string() << "</cachedir>\n</fontconfig>\n";
  if (const char* previous = std::getenv("FONTCONFIG_FILE")) previous_ = previous;
  setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
}

OwnFontConfig::~OwnFontConfig() {
  if (previous_)
    setenv("FONTCONFIG_FILE", previous_->c_str(), 1);
  else
    unsetenv("FONTCONFIG_FILE");
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

InstalledFace LatinFace() {
  platform::font::FontSystem fonts;
  const int f = fonts.open(u"Arial Unicode MS", 20);
  if (f < 0) throw std::runtime_error("no Latin font installed");
  return {fonts.faceFile(f), fonts.faceFamily(f)};
}

}  // namespace test
