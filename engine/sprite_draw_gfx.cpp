// The sprite code's device over the graphics system: slots of its table,
// state through its caches, strips from the vertex fill's own copy.
#include "engine/graphics.h"
#include "engine/sprite_draw.h"
#include "engine/sprite_draw_device.h"

namespace nobra {

namespace gfx = platform::gfx;

namespace {

TextureSlot* slotAt(int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= Graphics.textureSlots.size()) return nullptr;
  return &Graphics.textureSlots[slot];
}

class GraphicsSpriteDevice final : public SpriteDrawDevice {
 public:
  void TextureSlotSize(int32_t slot, uint32_t* width, uint32_t* height) override {
    const TextureSlot* s = slotAt(slot);
    *width = s != nullptr ? s->width : 0;
    *height = s != nullptr ? s->height : 0;
  }
  void BindTexture(int32_t slot) override { BindTextureSlot(slotAt(slot)); }
  void SetBlendFactors(uint32_t src, uint32_t dst) override { nobra::SetBlendFactors(src, dst); }
  void SetWorldTransform(const Matrix& world) override { SetDeviceTransform(gfx::TransformKind::World, world); }
  void BeginSpritePass() override {
    gfx::setTexture(0);
    Graphics.boundTexture = nullptr;
    gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
  }
  // Straight from the fill's own copy: a draw copies the vertices it takes
  // anyway, so copying the whole fill into a device buffer first (nearly all
  // of the pool in every room, drawn or not) only cost time.
  void DrawSpriteStrip(int32_t firstVertex) override {
    if (firstVertex < 0 || firstVertex > kSpriteCount * 4 - 4) return;
    gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, 2, &SpriteVertices[static_cast<size_t>(firstVertex)],
                         sizeof(SpriteVertex));
  }
  void DrawSpriteStrips(std::span<const int32_t> firstVertices) override {
    gfx::drawQuadStripsUP(SpriteVertices.data(), SpriteVertices.size(), sizeof(SpriteVertex), firstVertices);
  }
  void DrawVertexStrip(const SpriteVertex* vertices, int32_t count) override {
    if (vertices == nullptr || count < 3) return;
    gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
    gfx::drawPrimitiveUP(gfx::Primitive::TriangleStrip, static_cast<uint32_t>(count - 2), vertices,
                         sizeof(SpriteVertex));
  }
};

GraphicsSpriteDevice device;

}  // namespace

SpriteDrawDevice& GraphicsSpriteDrawDevice() { return device; }

}  // namespace nobra
