#pragma once
// What the sprite code needs from the graphics device. The graphics system
// installs its implementation with SetSpriteDrawDevice once the device
// exists; until then a device that draws nothing and knows no textures
// stands in, so the pool and the hit tests work without a window.
//
// Texture slots are passed as indices into the graphics system's slot table;
// kNoTexture unbinds stage 0.
#include <cstdint>
#include <span>

#include "engine/matrix.h"
#include "engine/sprite_vertex.h"

namespace nobra {

constexpr int32_t kNoTexture = -1;

class SpriteDrawDevice {
 public:
  virtual ~SpriteDrawDevice() = default;
  // Size of level 0 of a slot's picture; 0 x 0 for an empty slot.
  virtual void TextureSlotSize(int32_t slot, uint32_t* width, uint32_t* height) = 0;
  // Binds the slot to stage 0 when it differs from the bound one.
  virtual void BindTexture(int32_t slot) = 0;
  // SRCBLEND and DESTBLEND through the blend cache; never touches the blend
  // operation or ALPHABLENDENABLE.
  virtual void SetBlendFactors(uint32_t src, uint32_t dst) = 0;
  virtual void SetWorldTransform(const Matrix& world) = 0;
  // Start of a sprite pass: unbind the texture, SpriteVertex format.
  virtual void BeginSpritePass() = 0;
  // Two triangles as a strip from the vertices the last fill wrote
  // (SpriteVertices, sprite_draw.h: 4 per sprite, sprite i at vertex 4i).
  virtual void DrawSpriteStrip(int32_t firstVertex) = 0;
  // A run of such strips under the same states, in order: the same as one
  // DrawSpriteStrip each.
  virtual void DrawSpriteStrips(std::span<const int32_t> firstVertices) {
    for (int32_t v : firstVertices) DrawSpriteStrip(v);
  }
  // A strip straight from client memory (direct drawing of definitions).
  virtual void DrawVertexStrip(const SpriteVertex* vertices, int32_t count) = 0;
};

// The device over the graphics system's device and tables; the graphics
// system installs it at CreateGraphicsDevice and removes it at
// ReleaseGraphics.
SpriteDrawDevice& GraphicsSpriteDrawDevice();

// nullptr restores the device that draws nothing.
void SetSpriteDrawDevice(SpriteDrawDevice* device);
SpriteDrawDevice& GetSpriteDrawDevice();

void TextureSlotSize(int32_t slot, uint32_t* width, uint32_t* height);

}  // namespace nobra
