// Until the in-game frame provides it: the sprite layers of the world
// without tiles or render-target passes.
#include "core/app/game_world_draw.h"

#include "engine/sprite_draw.h"

void DrawGameWorld() {
  nobra::DrawSpritesMasked(1, 6, 2);
  nobra::DrawSpritesMasked(6, 6600, 1);
  nobra::DrawSpritesMasked(6600, 7000, 1);
}
