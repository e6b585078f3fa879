#pragma once
// The world as the in-game frame draws it, from the backgrounds to the
// darkness layer (back tiles, ring lines, world sprites, front tiles, the
// capture quad). The pause menu draws the stopped world through it.
void DrawGameWorld();
