#pragma once
// The vertex of every textured quad (definitions, the sprite buffer, glyphs,
// the map): 24 bytes, uploaded to the device as it is.
#include <cstdint>

#include "platform/gfx.h"

namespace nobra {

// x, y, z, ARGB colour (alpha in the top byte), u, v.
using SpriteVertex = platform::gfx::VertexTex;
static_assert(sizeof(SpriteVertex) == 24);

// A colour channel as the game packs it: >= 1 -> 255, <= 0 -> 0, else
// rounded.
constexpr uint32_t PackChannel(float c) {
  if (c >= 1.0f) return 255;
  if (c <= 0.0f) return 0;
  return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

constexpr uint32_t PackColor(float a, float r, float g, float b) {
  return (PackChannel(a) << 24) | (PackChannel(r) << 16) | (PackChannel(g) << 8) | PackChannel(b);
}

}  // namespace nobra
