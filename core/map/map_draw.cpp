// The two chip layers, drawn from the one map vertex buffer: chip k fills
// vertices 4k..4k+3 in the corner order of its wedge and is drawn as its own
// strip, so a chip hidden this frame costs only its skipped draw.
#include <algorithm>
#include <span>

#include "core/map/map_data.h"
#include "engine/graphics.h"
#include "engine/sprite_def.h"

namespace {

namespace gfx = platform::gfx;
using nobra::SpriteVertex;

static_assert(kMapVertexBufferBytes == size_t{kMapChipCapacity} * nobra::kSpriteVertexBytes);

// The definition a chip shows; null (not drawn) for 0 or a number the table lacks.
const nobra::SpriteDef* chipDef(const MAP_CHIP& chip) {
  if (chip.def <= 0 || chip.def >= nobra::kSpriteDefCount) return nullptr;
  return &nobra::SpriteDefTable[static_cast<size_t>(chip.def)];
}

// Chips without a definition keep whatever their four vertices held.
void fillLayer(SpriteVertex* vertices, std::span<const MAP_CHIP> chips) {
  for (size_t k = 0; k < chips.size(); ++k) {
    const MAP_CHIP& chip = chips[k];
    const nobra::SpriteDef* def = chipDef(chip);
    if (def == nullptr) continue;
    const uint32_t color = nobra::PackColor(chip.color[3], chip.color[0], chip.color[1], chip.color[2]);
    for (size_t j = 0; j < 4; ++j) {
      vertices[4 * k + j] = {chip.corners[j].x, chip.corners[j].y, 0.0f, color, def->vertices[j].u, def->vertices[j].v};
    }
  }
}

// The chips in use of a layer (the loader never counts past the capacity).
std::span<const MAP_CHIP> inUse(const std::array<MAP_CHIP, kMapChipCapacity>& chips, int32_t count) {
  return std::span(chips).first(static_cast<size_t>(std::clamp(count, 0, kMapChipCapacity)));
}

nobra::TextureSlot* textureSlot(int32_t slot) {
  auto& slots = nobra::Graphics.textureSlots;
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
  return &slots[static_cast<size_t>(slot)];
}

void drawLayer(MAP_DATA& map, std::span<const MAP_CHIP> chips, uint32_t dstBlend) {
  auto* vertices = static_cast<SpriteVertex*>(gfx::lockVertexBuffer(map.vertexBuffer));
  if (vertices == nullptr) return;  // no device, no buffer: nothing can be drawn
  fillLayer(vertices, chips);
  gfx::unlockVertexBuffer(map.vertexBuffer);

  gfx::setStreamSource(map.vertexBuffer, sizeof(SpriteVertex));
  gfx::setVertexFormat(gfx::VertexFormat::XyzDiffuseTex1);
  nobra::SetBlendStates(gfx::kBlendSrcAlpha, dstBlend, gfx::kBlendOpAdd);
  nobra::SetDeviceTransform(gfx::TransformKind::World, nobra::identityMatrix());
  nobra::BindTextureSlot(textureSlot(map.chipTexture));
  for (size_t k = 0; k < chips.size(); ++k) {
    if (chipDef(chips[k]) != nullptr)
      gfx::drawPrimitive(gfx::Primitive::TriangleStrip, static_cast<uint32_t>(4 * k), 2);
  }
  // The passes after the map expect ordinary alpha blending.
  nobra::SetBlendStates(gfx::kBlendSrcAlpha, gfx::kBlendInvSrcAlpha, gfx::kBlendOpAdd);
}

}  // namespace

bool MAP_DATA::CreateVertexBuffer() {
  vertexBuffer = gfx::createVertexBuffer(kMapVertexBufferBytes);
  return vertexBuffer != 0;
}

void MAP_DATA::ReleaseVertexBuffer() {
  if (vertexBuffer != 0) gfx::releaseVertexBuffer(vertexBuffer);
  vertexBuffer = 0;
}

void MAP_DATA::DrawBackChips() {
  if (backCount <= 0) return;
  drawLayer(*this, inUse(backChips, backCount), gfx::kBlendInvSrcAlpha);
}

void MAP_DATA::DrawFrontChips() {
  const uint32_t dstBlend = loadedChipSet == kAdditiveChipSet ? gfx::kBlendOne : gfx::kBlendInvSrcAlpha;
  drawLayer(*this, inUse(frontChips, frontCount), dstBlend);
}
