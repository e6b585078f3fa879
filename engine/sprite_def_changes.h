#pragma once
// A count of the definition setters' writes to SpriteDefTable
// (SetSpriteDefQuad, and through it every definer, and ResetSpriteDefs).
// Whoever keeps hit shapes between frames starts afresh when it moves: a
// new definition may turn every sprite of its index from a capsule into a
// circle. Code that writes a definition's hit fields itself does so right
// after defining it, so the count has moved by then.
#include <cstdint>

namespace nobra {

namespace detail {
extern uint64_t defChanges;
}  // namespace detail

// Inline: a contact walk reads it between every two slots.
inline uint64_t SpriteDefChangeCount() { return detail::defChanges; }

}  // namespace nobra
