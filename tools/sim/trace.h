#pragma once
// The runner's trace (--trace FILE): one line per game frame with what the
// frame left behind, so that two runs that should be the same can be
// compared line by line and the first frame that differs found.
#include <cstdint>
#include <string>

namespace sim {

// FNV-1a over the index and position bits of every active sprite of the
// pool: any sprite that moves, appears or goes changes it.
uint64_t SpritePoolHash();

// "frame N scene S room R player X Y life L rand 0xSTATE sprites 0xHASH".
std::string TraceLine(int frame);

}  // namespace sim
