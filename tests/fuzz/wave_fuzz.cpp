// A sound effect file: parsed, copied into a sound buffer of its format and
// mixed for a moment on the headless mixer, looping.
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/riff_wave.h"
#include "platform/audio.h"
#include "tests/fuzz/fuzz_platform.h"

namespace audio = platform::audio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseHeadlessBackends();
  static const bool once = audio::init();
  (void)once;
  auto wave = nobra::ParseWave(std::span(data, size));
  if (!wave) return 0;
  audio::Buffer buffer =
      audio::createBuffer(nobra::ToBufferFormat(wave->format), static_cast<uint32_t>(wave->data.size()));
  if (!buffer) return 0;
  audio::Region region;
  if (audio::lock(buffer, 0, 0, region, true)) {
    std::memcpy(region.first, wave->data.data(), region.firstBytes);
    audio::unlock(buffer, region);
  }
  audio::setVolume(buffer, -600);
  audio::play(buffer, true);
  int16_t out[2 * 512];
  audio::mix(out, 512);
  audio::release(buffer);
  return 0;
}
