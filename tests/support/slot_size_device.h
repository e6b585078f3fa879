#pragma once
// A sprite device that draws nothing and tells each texture slot's size from
// a function, so that definitions can be cut (and their rectangles read back
// from their texture coordinates) without a picture in the slot.
#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>

#include "engine/sprite_draw_device.h"

namespace test {

class SlotSizeDevice final : public nobra::SpriteDrawDevice {
 public:
  using SizeOf = std::function<std::pair<uint32_t, uint32_t>(int32_t slot)>;
  explicit SlotSizeDevice(SizeOf sizeOf) : sizeOf_(std::move(sizeOf)) {}
  void TextureSlotSize(int32_t slot, uint32_t* width, uint32_t* height) override {
    std::tie(*width, *height) = sizeOf_(slot);
  }
  void BindTexture(int32_t) override {}
  void SetBlendFactors(uint32_t, uint32_t) override {}
  void SetWorldTransform(const nobra::Matrix&) override {}
  void BeginSpritePass() override {}
  void DrawSpriteStrip(int32_t) override {}
  void DrawVertexStrip(const nobra::SpriteVertex*, int32_t) override {}

 private:
  SizeOf sizeOf_;
};

}  // namespace test
