/*
 * Cuts rectangles out of texture slots into the quads of SpriteDefTable and draws such quads
 * directly. DefineSprite settles the size, BuildSpriteDef turns it into corners and mirroring, and
 * SetSpriteDefQuad writes the vertices. A pivot is set after defining, because defining puts the
 * origin back on the first corner. CurrentPos has two roles: the texel to cut from while defining,
 * the pivot's place while drawing.
 */
#include "engine/sprite_def.h"

#include <cmath>
#include <utility>

#include "engine/sprite_def_changes.h"
#include "engine/sprite_draw_device.h"

namespace nobra {

std::array<SpriteDef, kSpriteDefCount> SpriteDefTable{};

namespace detail {
uint64_t defChanges = 0;
}  // namespace detail
using detail::defChanges;

void ResetSpriteDefs() {
  SpriteDefTable.fill(SpriteDef{});
  ++defChanges;
}

void SetSpriteDefQuad(SpriteDef& def, int32_t slot, Vec2 c0, Vec2 c1, Vec2 c2, Vec2 c3) {
  ++defChanges;
  uint32_t width = 0, height = 0;
  TextureSlotSize(slot, &width, &height);
  def.texture = slot;
  def.vertexCount = 4;
  const Vec2 corners[4] = {c0, c1, c2, c3};
  for (int k = 0; k < 4; ++k) {
    SpriteVertex& v = def.vertices[k];
    // Texture y grows down and local y up, hence the minus: corners (32, 64) and (64, 96) become
    // local (0, 0) and (32, -32).
    v.x = corners[k].x - c0.x;
    v.y = -(corners[k].y - c0.y);
    v.z = 0;
    v.color = 0xFFFFFFFF;
    // An empty slot has no size: its coordinates stay 0 rather than inf/NaN.
    v.u = width ? corners[k].x / static_cast<float>(width) : 0.0f;
    v.v = height ? corners[k].y / static_cast<float>(height) : 0.0f;
  }
  def.frameTime = 0;
  def.nextDef = 0;
  def.hitRadius = 0;
  def.capsuleHalfLen = 0;
  def.capsule = 0;
}

void BuildSpriteDef(SpriteDef& def, int32_t slot, Vec2 corner, std::optional<Vec2> size, uint32_t flags) {
  Vec2 c[4];
  if (size) {
    c[0] = corner;
    c[1] = {corner.x + size->x, corner.y};
    c[2] = {corner.x, corner.y + size->y};
    c[3] = {corner.x + size->x, corner.y + size->y};
  } else {
    // The whole texture starts at texel (0, 0), so corner is ignored; an empty slot gives a quad
    // of no area.
    uint32_t width = 0, height = 0;
    TextureSlotSize(slot, &width, &height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    c[0] = {0, 0};
    c[1] = {w, 0};
    c[2] = {0, h};
    c[3] = {w, h};
  }
  SetSpriteDefQuad(def, slot, c[0], c[1], c[2], c[3]);
  auto& v = def.vertices;
  // Only texture coordinates change places, so the quad's shape and origin stay the same; both
  // flags together turn the picture by 180 degrees.
  if (flags & kMirrorU) {
    std::swap(v[0].u, v[1].u);
    std::swap(v[2].u, v[3].u);
  }
  if (flags & kMirrorV) {
    std::swap(v[0].v, v[2].v);
    std::swap(v[1].v, v[3].v);
  }
}

void DefineSprite(int32_t index, int32_t slot, float width, float height, uint32_t flags) {
  std::optional<Vec2> size;
  if (width < 0)
    size = std::nullopt;
  else if (width == 0 && height == 0)
    size = DefaultCellSize;
  else
    size = Vec2{width, height};
  BuildSpriteDef(SpriteDefTable[index], slot, {CurrentPos.x, CurrentPos.y}, size, flags);
}

void SetSpriteDefPivot(float x, float y, int32_t index) {
  SpriteDef& def = SpriteDefTable[index];
  // On a freshly defined 32 x 32 quad, pivot (16, 16) gives dx = -16 and dy = 16: the top-left
  // vertex moves to (-16, 16).
  float dx = def.vertices[0].x - x;
  float dy = y - def.vertices[0].y;
  for (int k = 0; k < def.vertexCount; ++k) {
    def.vertices[k].x += dx;
    def.vertices[k].y += dy;
  }
}

namespace {

void DrawWithLinearPart(const SpriteDef& def, float m11, float m12, float m21, float m22) {
  if (def.vertexCount < 3) return;  // never defined: nothing to draw
  // Cut from a slot whose picture failed to load: nothing to show.
  uint32_t width = 0, height = 0;
  TextureSlotSize(def.texture, &width, &height);
  if (width == 0 || height == 0) return;
  Matrix world = translationMatrix(CurrentPos.x, CurrentPos.y, 0);
  // The definition is y-up; the pixel screen is y-down.
  float flip = pixelSpace ? -1.0f : 1.0f;
  // Row vectors: the second column yields screen y, so the flip goes there and leaves the
  // translation alone.
  world.m[0][0] = m11;
  world.m[0][1] = m12 * flip;
  world.m[1][0] = m21;
  world.m[1][1] = m22 * flip;
  SpriteDrawDevice& device = GetSpriteDrawDevice();
  device.SetWorldTransform(world);
  device.BindTexture(def.texture);
  device.DrawVertexStrip(def.vertices.data(), def.vertexCount);
}

}  // namespace

void DrawSpriteDef(const SpriteDef& def) { DrawWithLinearPart(def, 1, 0, 0, 1); }

void DrawSpriteDefRotated(const SpriteDef& def, float angle, std::optional<Vec2> scale) {
  Vec2 s = scale.value_or(Vec2{1, 1});
  float sn = std::sin(angle), cs = std::cos(angle);
  // Scale acts before rotation. With pixelSpace set, a quarter turn (pi / 2) sends local +x to
  // screen (0, -1), which is up.
  DrawWithLinearPart(def, s.x * cs, s.x * sn, -s.y * sn, s.y * cs);
}

void DrawSpriteDefColored(int32_t index, uint32_t color) {
  SpriteDef& def = SpriteDefTable[index];
  if (color != 0)
    for (int k = 0; k < def.vertexCount; ++k) def.vertices[k].color = color;
  DrawSpriteDef(def);
}

}  // namespace nobra
