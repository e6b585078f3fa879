#pragma once
// Frames drawn through the real GL device (SDL_VIDEODRIVER=offscreen), read
// back and compared with the pictures in expected/. A missing picture is
// written and the test fails so that it gets looked at before it is
// committed; a mismatch writes <name>.actual.png beside the expected one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics.h"

namespace test {

// Compares the back buffer with expected/<name>.png.
void expectPicture(const std::string& name);

// How much of the back buffer light has washed out: the share of pixels
// near white (every channel 230 or more) and of those with a channel at
// its top (255); over the whole of it, or over the rectangle of its pixels
// from (x, y), `width` by `height` (from the top left, clipped to it).
struct WashShares {
  double nearWhite = 0;
  double saturated = 0;
};
WashShares measureWash();
WashShares measureWash(int x, int y, int width, int height);

// Loads RGBA pixels into a slot through the PNG path the game uses.
void loadSlot(nobra::TextureSlot& slot, int width, int height, const std::vector<uint8_t>& rgba);

// A window and device of the given size, the logical screen 640 x 480, the
// scene begun and the 2D state set.
class Render : public ::testing::Test {
 protected:
  void SetUp() override { open(640, 480); }
  void open(int width, int height);
  void TearDown() override;
};

// The program's own window, device, start-up pictures and sprite
// definitions over the real device, after InitGlobals; the built data set is
// the working folder and the random stream is seeded with 1. Scenes are
// then called directly.
class ProgramRender : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace test
