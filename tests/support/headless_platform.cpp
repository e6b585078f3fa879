/*
 * Puts the process-wide platform services into a known state for one test and plays scripted keys
 * into them. The constructor selects the backend before it touches any service, then points the
 * file root at a folder of its own; the destructor puts the earlier root back before deleting that
 * folder. InputScript stores keys by frame number and acts on the platform only in apply.
 */
#include "tests/support/headless_platform.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/window.h"

namespace test {

namespace fs = std::filesystem;

HeadlessPlatform::HeadlessPlatform() {
  platform::selectBackend(platform::Backend::Headless);
  std::random_device rd;
  // create_directory returns false when the name is already taken, so a folder is used only if
  // this very call made it.
  for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("morvetalna-test-" + std::to_string(rd()));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) dir_ = candidate;
  }
  if (dir_.empty()) throw std::runtime_error("no temporary folder");
  previousRoot_ = platform::files::root();
  platform::files::setRoot(dir_);
  // These settings live outside the object, so whatever an earlier test left in them must be
  // cleared here.
  platform::files::failRenames(0);
  platform::files::failOpens({});
  platform::files::limitWriteSize(0);
  platform::files::killAfterSteps(-1);
  platform::clock::setMs(0);
  platform::crtSrand(1);
  platform::input::reset();
  platform::input::setPad({}, false);
  platform::window::setFocus(true);
  platform::window::clearRecorded();
}

HeadlessPlatform::~HeadlessPlatform() {
  platform::files::failOpens({});
  platform::files::limitWriteSize(0);
  platform::files::setRoot(previousRoot_);
  // With an error code, a folder that cannot be removed does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void HeadlessPlatform::writeFile(std::string_view relativePath, std::span<const uint8_t> bytes) const {
  fs::path path = dir_ / fs::path(std::string(relativePath));
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void HeadlessPlatform::writeFile(std::string_view relativePath, std::string_view text) const {
  writeFile(relativePath, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<uint8_t> HeadlessPlatform::readFile(std::string_view relativePath) const {
  std::ifstream in(dir_ / fs::path(std::string(relativePath)), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

InputScript& InputScript::hold(int firstFrame, int frameCount, int dik) {
  // The script only grows: hold(4, 2, k) on an empty one makes it 6 frames long with frames 0 to 3
  // empty. Overlapping holds add their keys to the same frame.
  if (static_cast<int>(frames_.size()) < firstFrame + frameCount) frames_.resize(firstFrame + frameCount);
  for (int f = firstFrame; f < firstFrame + frameCount; ++f) frames_[f].push_back(dik);
  return *this;
}

int InputScript::pressInTurn(int firstFrame, const std::vector<int>& diks) {
  int frame = firstFrame;
  for (int dik : diks) {
    hold(frame, 1, dik);
    frame += 2;
  }
  // Three keys from frame 10 are held on 10, 12 and 14, which leaves frame at 16, so 15 is
  // returned.
  return frame - 1;
}

void InputScript::apply(int frame) const {
  // Releasing comes before the range check, so a frame outside the script also drops the keys of
  // the frame before.
  platform::input::releaseAll();
  if (frame < 0 || frame >= length()) return;
  for (int dik : frames_[frame]) platform::input::setKey(dik, true);
}

}  // namespace test
