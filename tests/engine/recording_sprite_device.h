#pragma once
// A sprite draw device for tests: fixed texture slot sizes, and a log of the
// calls the sprite code makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/current_pos.h"
#include "engine/sprite.h"
#include "engine/sprite_def.h"
#include "engine/sprite_draw_device.h"

namespace test {

class RecordingSpriteDevice : public nobra::SpriteDrawDevice {
 public:
  struct Size {
    uint32_t width, height;
  };
  Size slots[16] = {{0, 0}, {1024, 1024}, {1024, 1024}, {256, 128}, {400, 200}};

  std::vector<std::string> log;
  std::vector<int32_t> strips;  // first vertex of each sprite strip
  std::vector<nobra::Matrix> worlds;
  std::vector<nobra::SpriteVertex> lastStrip;

  void TextureSlotSize(int32_t slot, uint32_t* width, uint32_t* height) override {
    *width = slots[slot].width;
    *height = slots[slot].height;
  }
  void BindTexture(int32_t slot) override { log.push_back("texture " + std::to_string(slot)); }
  void SetBlendFactors(uint32_t src, uint32_t dst) override {
    log.push_back("blend " + std::to_string(src) + " " + std::to_string(dst));
  }
  void SetWorldTransform(const nobra::Matrix& world) override { worlds.push_back(world); }
  void BeginSpritePass() override { log.push_back("begin"); }
  void DrawSpriteStrip(int32_t firstVertex) override {
    strips.push_back(firstVertex);
    log.push_back("strip " + std::to_string(firstVertex));
  }
  void DrawVertexStrip(const nobra::SpriteVertex* vertices, int32_t count) override {
    lastStrip.assign(vertices, vertices + count);
    log.push_back("direct " + std::to_string(count));
  }
};

// Clean engine state around each test: empty pool and definitions, the
// recording device installed, implicit arguments at zero.
class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nobra::ResetSpritePool();
    nobra::ResetSpriteDefs();
    nobra::CurrentPos = {0, 0, 0};
    nobra::DefaultCellSize = {0, 0};
    nobra::pixelSpace = 0;
    nobra::depthSort = 0;
    nobra::SetSpriteDrawDevice(&device);
  }
  void TearDown() override { nobra::SetSpriteDrawDevice(nullptr); }

  // A 40 x 40 quad centred on its pivot in slot 3, hit radius r.
  static void DefineBox(int32_t def, float r = 0, float capsuleHalfLen = 0) {
    nobra::CurrentPos = {0, 0, 0};
    nobra::DefineSprite(def, 3, 40, 40, 0);
    nobra::SetSpriteDefPivot(20, 20, def);
    nobra::SpriteDefTable[def].hitRadius = r;
    nobra::SpriteDefTable[def].capsuleHalfLen = capsuleHalfLen;
    nobra::SpriteDefTable[def].capsule = capsuleHalfLen > 0;
  }
  // Starts sprite i on definition def at (x, y, z).
  static nobra::Sprite& Start(int32_t i, int32_t def, float x, float y, float z = 0, uint32_t word = 0,
                              uint32_t group = 1) {
    nobra::CurrentPos = {x, y, z};
    nobra::InitSpriteAt(i, def, word, group);
    return nobra::SpritePool[i];
  }

  RecordingSpriteDevice device;
};

}  // namespace test
