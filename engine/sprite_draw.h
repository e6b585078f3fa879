#pragma once
// The sprite vertex fill and the sprite draw passes.
//
// Once per drawn frame: FillSpriteVertices(kSpriteCount) computes every
// transform and rewrites the vertices, then the scene draws index ranges
// with DrawSprites / DrawSpritesMasked. With depthSort set a pass draws in
// order of world z, larger first, so smaller z ends on top.
#include <array>
#include <cstdint>

#include "engine/sprite.h"
#include "engine/sprite_vertex.h"

namespace nobra {

// The CPU copy of the sprite vertex buffer: sprite i at vertex 4i.
extern std::array<SpriteVertex, kSpriteCount * 4> SpriteVertices;

// Transforms and vertices of sprites 1 .. count-1. The passes draw straight
// from SpriteVertices.
void FillSpriteVertices(int32_t count);
// The transforms (and hit shapes) alone, as the fill leaves them: for a frame
// that is not drawn but whose contact tests read the shapes.
void ComputeSpriteTransforms(int32_t count);

// Draws active sprites of [first, end).
void DrawSprites(int32_t first, int32_t end);
// The same, only those whose drawGroup has a bit of the mask.
void DrawSpritesMasked(int32_t first, int32_t end, uint32_t mask);

// Blend factors, world matrix and texture of the sprite; false when inactive.
bool ApplySpriteStates(const Sprite& s);

// Depth order of two sprite indices: negative when a is drawn first (larger
// world z), positive when b is. Equal depths order by index.
int CompareSpriteDepth(int32_t a, int32_t b);

// The indices a pass draws, in drawing order, into out (room for end-first
// entries); returns their number. masked = false draws every active sprite,
// hit-only ones too, unless sorting, which takes only drawGroup != 0.
int32_t CollectSpriteDrawList(int32_t first, int32_t end, bool masked, uint32_t mask, bool sort, int32_t* out);

}  // namespace nobra
