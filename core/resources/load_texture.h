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

// Starts reading, unscrambling and decoding these pictures on worker
// threads, all at once, and returns; a later LoadTexture of one of these
// paths waits for its picture and takes it instead of reading it again. The
// device is not touched. What a failed read or decode would do is left to
// LoadTexture, which then reads again. Asking again for the same paths, in
// the same order, while they are still held keeps the work already under
// way; anything else drops what was held first.
void PrefetchPictures(std::span<const char* const> paths);
// Waits until every prefetched picture is decoded or has failed.
void WaitForPrefetchedPictures();
// Waits for the workers, then drops whatever was prefetched and not taken.
void DiscardPrefetchedPictures();
