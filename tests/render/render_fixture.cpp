/*
 * Opens a real window and device for a test, then judges what was drawn by reading the back buffer
 * back, either against a stored PNG or as shares of washed-out pixels. The fixtures must have
 * opened the device before either kind of reading can work. The checks are fatal assertions inside
 * void functions: a failure leaves that function alone, and the calling test goes on unless it
 * looks for the failure itself.
 */
#include "tests/render/render_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "core/resources/base_textures.h"
#include "core/resources/define_sprites.h"
#include "core/world/world.h"
#include "game/app/display.h"
#include "game/app/program.h"
#include "platform/backend.h"
#include "platform/crt_random.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/window.h"
#include "tests/support/test_paths.h"

namespace test {

namespace {

using namespace nobra;
namespace gfx = platform::gfx;
namespace fs = std::filesystem;

// A difference of 3 passes, 4 counts as bad.
constexpr int kTolerance = 3;  // per channel

// Lies in the source tree, so newly written pictures land beside the committed ones.
const fs::path kExpectedDir = fs::path(MORVETALNA_SOURCE_DIR) / "tests/render/expected";

// A file that cannot be opened yields an empty vector, not an error.
std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

void expectPicture(const std::string& name) {
  std::vector<uint8_t> actual;
  int width = 0, height = 0;
  ASSERT_TRUE(gfx::readPixels(gfx::kBackBuffer, actual, width, height));
  const fs::path expectedPath = kExpectedDir / (name + ".png");
  const fs::path actualPath = kExpectedDir / (name + ".actual.png");
  platform::image::Image expected;
  // A picture that exists but fails to decode takes this path too and is overwritten.
  if (!platform::image::decode(readFile(expectedPath), expected)) {
    platform::image::writePng(expectedPath, width, height, actual);
    FAIL() << "no expected picture: wrote " << expectedPath << "; look at it and commit it";
  }
  // Both sizes must match before the loop, which uses one index for both buffers.
  ASSERT_EQ(expected.width, width);
  ASSERT_EQ(expected.height, height);
  int bad = 0, worst = 0;
  // Steps over bytes, so alpha is compared as well, and one pixel can add up to four to the count.
  for (size_t i = 0; i < actual.size(); ++i) {
    const int d = std::abs(static_cast<int>(actual[i]) - static_cast<int>(expected.rgba[i]));
    if (d > kTolerance) ++bad;
    worst = std::max(worst, d);
  }
  if (bad != 0) {
    platform::image::writePng(actualPath, width, height, actual);
    FAIL() << name << ": " << bad << " channels differ (worst " << worst << "); wrote " << actualPath;
  }
  // Clears what an earlier failing run left; removing a file that isn't there is no error.
  fs::remove(actualPath);
}

WashShares measureWash() { return measureWash(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()); }

WashShares measureWash(int x, int y, int width, int height) {
  std::vector<uint8_t> rgba;
  int bufferWidth = 0, bufferHeight = 0;
  if (!gfx::readPixels(gfx::kBackBuffer, rgba, bufferWidth, bufferHeight) || bufferWidth <= 0 || bufferHeight <= 0) {
    ADD_FAILURE() << "the back buffer could not be read";
    return {};
  }
  const int x0 = std::clamp(x, 0, bufferWidth), y0 = std::clamp(y, 0, bufferHeight);
  // The sum is taken in 64 bits because the overload without arguments passes the largest int as
  // width. With x = 600, width = 100 and a 640 pixel buffer, columns 600 to 639 are measured; with
  // x = -10 and width = 30, columns 0 to 19.
  const int x1 = static_cast<int>(std::min<int64_t>(int64_t{x} + width, bufferWidth));
  const int y1 = static_cast<int>(std::min<int64_t>(int64_t{y} + height, bufferHeight));
  if (x1 <= x0 || y1 <= y0) {
    ADD_FAILURE() << "the rectangle lies outside the back buffer";
    return {};
  }
  int nearWhite = 0, saturated = 0;
  for (int row = y0; row < y1; ++row)
    for (int column = x0; column < x1; ++column) {
      const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(bufferWidth) + static_cast<size_t>(column)) * 4;
      const uint8_t low = std::min({rgba[i], rgba[i + 1], rgba[i + 2]});
      const uint8_t high = std::max({rgba[i], rgba[i + 1], rgba[i + 2]});
      // The lowest channel decides near white, the highest saturation: (255, 0, 0) is only
      // saturated, (255, 240, 230) counts in both.
      nearWhite += low >= 230;
      saturated += high == 255;
    }
  const double pixels = static_cast<double>(x1 - x0) * (y1 - y0);
  return {nearWhite / pixels, saturated / pixels};
}

void loadSlot(TextureSlot& slot, int width, int height, const std::vector<uint8_t>& rgba) {
  const std::vector<uint8_t> png = platform::image::encodePng(width, height, rgba);
  ASSERT_EQ(LoadTextureMemory(slot, png.data(), static_cast<uint32_t>(png.size()), 0, 1), 0);
}

void Render::open(int width, int height) {
  platform::selectBackend(platform::Backend::Real);
  ASSERT_TRUE(platform::window::create("Morvetalna", width, height, false));
  InitGraphicsDefaults();
  ASSERT_TRUE(OpenGraphics());
  ASSERT_EQ(CreateGraphicsDevice(0, 0x40, static_cast<uint32_t>(width), static_cast<uint32_t>(height)), 0);
  // Stays the same whatever window size was asked for.
  Graphics.screenSize[0] = kScreenWidth;
  Graphics.screenSize[1] = kScreenHeight;
  BeginScene();
  ASSERT_EQ(SetViewportDepth(0.0f, 1.0f), 0);
  ASSERT_EQ(Begin2D(2, 2), 0);
  SetDeviceTransform(gfx::TransformKind::World, identityMatrix());
}

// Googletest runs this even after a fatal failure in SetUp, so it can meet a half-opened device.
void Render::TearDown() {
  ReleaseGraphics();
  platform::window::destroy();
}

void ProgramRender::SetUp() {
  // Saved before any step that can fail, since TearDown restores it in every case.
  previousRoot_ = platform::files::root();
  platform::selectBackend(platform::Backend::Real);
  platform::files::setRoot(MORVETALNA_BUILD_DIR);
  InitGlobals();
  ASSERT_EQ(CreateMainWindow(1), 0);
  ASSERT_EQ(InitDirect3D(), 0);
  ASSERT_GE(LoadBaseTextures(), 0);
  DefineSprites();
  // Seeded last, so random numbers drawn during set-up cannot shift a test's sequence.
  platform::crtSrand(1);
}

void ProgramRender::TearDown() {
  ClearWorld();
  ReleaseDisplay();
  platform::files::setRoot(previousRoot_);
}

}  // namespace test
