#pragma once
// Inside the platform layer only: the OpenGL half of platform/gfx. The
// device state, tables and batching live in gfx.cpp; this draws what they
// hand over.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx.h"

namespace platform::gfx::gl {

// Everything a merged draw needs besides its vertices.
struct DrawState {
  uint32_t texture = 0;  // GL name; 0 = the white texture
  uint32_t magFilter = kFilterPoint, minFilter = kFilterPoint, mipFilter = kFilterNone;
  bool blend = false;
  uint32_t srcBlend = kBlendOne, destBlend = kBlendZero, blendOp = kBlendOpAdd;
  bool alphaTest = false;
  uint32_t alphaFunc = kCmpAlways, alphaRef = 0;
  float mvp[16] = {};
  // Fragments are made only inside this rectangle of normalized device
  // coordinates (x0, y0, x1, y1, y up, before the flip of render targets),
  // widened on the target by a few pixels; all of them without it.
  bool cut = false;
  float cutRect[4] = {};

  bool operator==(const DrawState&) const = default;
};

bool init();
void shutdown();

uint32_t createTexture(int width, int height, int levels, std::span<const uint8_t> rgba);
// One level, 8-bit alpha, sampled as (1, 1, 1, alpha).
uint32_t createAlphaTexture(int width, int height, const uint8_t* alpha);
void updateAlphaTexture(uint32_t texture, int x, int y, int width, int height, const uint8_t* alpha, int pitch);
// Also makes the framebuffer that draws into it.
uint32_t createRenderTarget(int width, int height, uint32_t& framebuffer);
void deleteTexture(uint32_t texture, uint32_t framebuffer);

// framebuffer 0 = the back buffer (logical size, scaled onto the drawable).
void setTarget(uint32_t framebuffer, int width, int height);
void setViewport(const Viewport& viewport);
// The pixels it cleared.
uint64_t clear(uint32_t argb);
void draw(const DrawState& state, std::span<const VertexTex> vertices, std::span<const uint32_t> indices);
void swap();
// Blocks until GL has finished every command given so far.
void finish();
// Fragments written between begin and end, counted by the numbered query
// (made on first use, kept with the context); samplesWritten waits for it.
void beginSamples(size_t query);
void endSamples();
uint64_t samplesWritten(size_t query);
// Takes the context back after other code drew with it directly.
void resume();
bool read(uint32_t framebuffer, int width, int height, std::vector<uint8_t>& rgba, int& outWidth, int& outHeight);

}  // namespace platform::gfx::gl
