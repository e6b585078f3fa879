#pragma once
// Fills the sprite-definition table with the start-up entries of the sprite
// table (every entry but the chip cells, which LoadBaseTextures cuts).
// Definitions keep their vertices across device resets, so this runs once.
void DefineSprites();
