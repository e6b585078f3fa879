#pragma once
// Sprite definitions: one picture the game can show, a quad cut from a
// texture slot with its own pivot, an optional next frame of an animation
// and the size of its hit shape.
//
// Local geometry: the pivot is the origin, x grows right and y grows up.
// Vertices are in strip order top-left, top-right, bottom-left, bottom-right.
// Animation and hit fields have no setter: callers write them after
// defining, and defining clears them. Indices are the caller's to keep in
// range, as are texture slots.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/current_pos.h"
#include "engine/sprite_vertex.h"

namespace nobra {

constexpr int32_t kSpriteDefCount = 1600;

struct SpriteDef {
  int32_t texture = 0;  // texture slot index
  std::array<SpriteVertex, 4> vertices{};
  int32_t vertexCount = 0;  // 4 once defined, 0 in a never-defined entry
  int32_t frameTime = 0;    // frames before nextDef follows; 0 = no animation
  int32_t nextDef = 0;
  float hitRadius = 0;       // local pixels, scaled by the sprite's x scale
  float capsuleHalfLen = 0;  // local pixels, scaled by the sprite's y scale
  uint8_t capsule = 0;       // 1 = capsule along the local y axis, 0 = circle
};

extern std::array<SpriteDef, kSpriteDefCount> SpriteDefTable;

// DefineSprite and BuildSpriteDef flags.
constexpr uint32_t kMirrorU = 1;  // left-right
constexpr uint32_t kMirrorV = 2;  // top-bottom

// Cuts the rectangle whose top-left texel is (CurrentPos.x, CurrentPos.y).
// width < 0: the whole texture; width = height = 0: DefaultCellSize.
void DefineSprite(int32_t index, int32_t slot, float width, float height, uint32_t flags);
// No size: the whole texture.
void BuildSpriteDef(SpriteDef& def, int32_t slot, Vec2 corner, std::optional<Vec2> size, uint32_t flags);
// Corners in texture pixels: top-left, top-right, bottom-left, bottom-right.
// The first becomes the local origin.
void SetSpriteDefQuad(SpriteDef& def, int32_t slot, Vec2 c0, Vec2 c1, Vec2 c2, Vec2 c3);
// Makes the picture point x right of and y below the first corner the pivot.
void SetSpriteDefPivot(float x, float y, int32_t index);

// Direct drawing at CurrentPos with the current blend state.
void DrawSpriteDef(const SpriteDef& def);
void DrawSpriteDefRotated(const SpriteDef& def, float angle, std::optional<Vec2> scale = std::nullopt);
// Writes the colour into the definition for good (0 keeps the present
// colours), then draws it.
void DrawSpriteDefColored(int32_t index, uint32_t color);

// Every entry back to never-defined.
void ResetSpriteDefs();

}  // namespace nobra
