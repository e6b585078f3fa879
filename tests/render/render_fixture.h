#pragma once
// What the render tests share: the real GL device opened on a window of the
// offscreen video driver, and the comparison of the back buffer with a
// committed picture in expected/. A missing picture is written and the test
// fails so that it gets looked at before it is committed; a mismatch writes
// <name>.actual.png beside the expected one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics.h"

namespace rendertest {

// Compares the back buffer with expected/<name>.png, a few steps per channel apart.
void expectPicture(const std::string& name);

// Loads RGBA pixels into a slot through the PNG path the game uses.
void loadSlot(nobra::TextureSlot& slot, int width, int height, const std::vector<uint8_t>& rgba);

// A 640 x 480 device in a scene with 2D drawing begun (linear filtering,
// pixel-space projection, identity world).
class Render : public ::testing::Test {
 protected:
  void SetUp() override { open(640, 480); }
  void open(int width, int height);
  void TearDown() override;
};

}  // namespace rendertest
