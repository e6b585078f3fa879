#pragma once
// The game's picture loader: ".spd" containers are unscrambled through the
// one picture buffer and handed to the engine from memory; other pictures
// go to the engine by file. Slots 0-2 (the back buffer and the two render
// targets) are refused.
#include <cstdint>
#include <string_view>

// 0 or a positive code on success, a negative code on failure (E_FAIL when
// the slot is refused or a container is damaged or missing).
int32_t LoadTexture(int32_t slot, std::string_view path, int32_t mipLevels);
