// The sprite code's device over the graphics system: slots of its table,
// state through its caches, the sprite vertex buffer it created.
#include <algorithm>
#include <cstring>

#include "engine/graphics.h"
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
  void UploadSpriteVertices(const SpriteVertex* vertices, int32_t first, int32_t end) override {
    void* buffer = gfx::lockVertexBuffer(Graphics.spriteVertexBuffer);
    if (buffer == nullptr || vertices == nullptr) return;
    // The pool may be larger than the buffer the record's count asked for.
    const int64_t room = int64_t{Graphics.spriteCount} * 4;
    const int64_t from = std::max<int64_t>(first, 0), to = std::min<int64_t>(end, room);
    if (from < to)
      std::memcpy(static_cast<SpriteVertex*>(buffer) + from, vertices + from,
                  static_cast<size_t>(to - from) * sizeof(SpriteVertex));
    gfx::unlockVertexBuffer(Graphics.spriteVertexBuffer);
  }
  void BeginSpritePass() override {
    gfx::setTexture(0);
    Graphics.boundTexture = nullptr;
    gfx::setStreamSource(Graphics.spriteVertexBuffer, sizeof(SpriteVertex));
    gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
  }
  void DrawSpriteStrip(int32_t firstVertex) override {
    if (firstVertex < 0) return;
    gfx::drawPrimitive(gfx::Primitive::TriangleStrip, static_cast<uint32_t>(firstVertex), 2);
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
