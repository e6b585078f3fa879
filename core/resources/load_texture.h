#pragma once
// The game's picture loader: ".spd" containers are unscrambled through the
// one picture buffer and handed to the engine from memory; other pictures
// go to the engine by file. Slots 0-2 (the back buffer and the two render
// targets) are refused.
#include <cstdint>
#include <span>
#include <string_view>

// 0 or a positive code on success, a negative code on failure (E_FAIL when
// the slot is refused or a container is damaged or missing).
int32_t LoadTexture(int32_t slot, std::string_view path, int32_t mipLevels);

// Reads, unscrambles and decodes these pictures on worker threads, all at
// once; a later LoadTexture of one of these paths takes the decoded picture
// instead of reading it again. The device is not touched. What a failed
// read or decode would do is left to LoadTexture, which then reads again.
void PrefetchPictures(std::span<const char* const> paths);
// Drops whatever was prefetched and not taken.
void DiscardPrefetchedPictures();
