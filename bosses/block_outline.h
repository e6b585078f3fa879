#pragma once
// The sparks that run out from the middle of a standable block to the
// outline of its 40 x 40 square as it appears: 32 of them, eight a side,
// children of the block's sprite, slowing to a stop on the outline over 30
// frames while they shrink and brighten. The blocks of the observer's arena
// and of the machinery show them.
#include <cstdint>

// localDepth is the sparks' depth in the block sprite's frame. Sparks that
// find no free effect or sprite are skipped.
void TraceBlockOutline(uint32_t blockSprite, float localDepth);
