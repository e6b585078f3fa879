#pragma once
// Picture containers (".spd"): an image file kept scrambled behind a 50-byte
// key. The scrambler is its own inverse, so the data tool uses the same
// function to make containers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr size_t kPictureKeySize = 50;
// The one buffer the game unscrambles containers into; a larger body is
// refused.
constexpr size_t kPictureBufferSize = 2097152;

// Scrambles or unscrambles `body` in place with `key` (copied: the key steps
// as it goes).
void ScramblePictureBody(std::span<uint8_t> body, std::span<const uint8_t, kPictureKeySize> key);

// The unscrambled image of a whole container file; nothing when the file is
// shorter than its key or its body does not fit the picture buffer.
std::optional<std::vector<uint8_t>> UnpackPictureContainer(std::span<const uint8_t> file);

// A container of `image` behind `key`.
std::vector<uint8_t> PackPictureContainer(std::span<const uint8_t> image,
                                          std::span<const uint8_t, kPictureKeySize> key);
