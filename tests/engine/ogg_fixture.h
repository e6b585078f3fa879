#pragma once
// Small Ogg Vorbis files made in memory, for the decoder and stream tests.
#include <cstdint>
#include <functional>
#include <vector>

namespace test {

// Encodes frames of interleaved float samples (-1..1) produced by
// sample(frame, channel), as the stream of that serial number.
std::vector<uint8_t> EncodeOgg(int channels, int rate, int frames, const std::function<float(int, int)>& sample,
                               int serial = 12345);

}  // namespace test
