/*
 * Holds the one device that sprite code draws through and asks for texture sizes.
 */
#include "engine/sprite_draw_device.h"

namespace nobra {
namespace {

class NullSpriteDrawDevice final : public SpriteDrawDevice {
 public:
  // Size 0 makes definitions take texture coordinates 0 and direct drawing return early.
  void TextureSlotSize(int32_t, uint32_t* width, uint32_t* height) override { *width = *height = 0; }
  void BindTexture(int32_t) override {}
  void SetBlendFactors(uint32_t, uint32_t) override {}
  void SetWorldTransform(const Matrix&) override {}
  void BeginSpritePass() override {}
  void DrawSpriteStrip(int32_t) override {}
  void DrawVertexStrip(const SpriteVertex*, int32_t) override {}
};

NullSpriteDrawDevice nullDevice;
// Never null, so callers use it unchecked.
SpriteDrawDevice* current = &nullDevice;

}  // namespace

// The pointer is kept, not owned: the device must outlive its time here.
void SetSpriteDrawDevice(SpriteDrawDevice* device) { current = device ? device : &nullDevice; }

SpriteDrawDevice& GetSpriteDrawDevice() { return *current; }

void TextureSlotSize(int32_t slot, uint32_t* width, uint32_t* height) { current->TextureSlotSize(slot, width, height); }

}  // namespace nobra
