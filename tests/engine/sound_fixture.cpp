/*
 * Runs the sound engine without a refill thread, so that tests get repeatable output. Pull
 * alternates mixing and stream refills on the calling thread, while WriteTrack and DecodeAll
 * supply a known music track and its straight decode to compare the mix against.
 */
#include "tests/engine/sound_fixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ogg_decoder.h"
#include "engine/stream_player.h"
#include "platform/audio.h"
#include "tests/engine/ogg_fixture.h"

namespace test {

void SoundTest::SetUp() {
  nobra::SetStreamRefill(nobra::StreamRefill::Manual);
  // A fatal failure here makes GoogleTest skip the test body, though TearDown still runs.
  ASSERT_TRUE(nobra::InitSound());
  nobra::SetSoundGroupVolume(nobra::kSoundGroupMusic, 100);
  nobra::SetSoundGroupVolume(nobra::kSoundGroupEffects, 100);
}

void SoundTest::TearDown() {
  nobra::ShutdownSound();
  // The refill mode outlives the sound system, so it is put back for whatever runs next.
  nobra::SetStreamRefill(nobra::StreamRefill::Auto);
}

std::vector<int16_t> SoundTest::Pull(int frames) {
  constexpr int kStep = platform::audio::kOutputRate / 10;
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  for (int done = 0; done < frames; done += kStep) {
    // Offsets count samples, two to a frame, and the last step is cut short when frames is not a
    // multiple of kStep.
    platform::audio::mix(out.data() + size_t(done) * 2, std::min(kStep, frames - done));
    nobra::PumpSoundStreams();
  }
  return out;
}

void SoundTest::WriteTrack(const std::string& path) {
  // Two tones whose periods divide the loop start, so the loop is seamless
  // as music; a slow swell so that no two places of the track look alike.
  std::vector<uint8_t> ogg = EncodeOgg(2, kTrackRate, kTrackFrames, [](int frame, int channel) {
    double t = double(frame) / kTrackRate;
    // The amplitude climbs from 0.25 to 0.55 over the 1.5 seconds, which stays below full scale.
    double swell = 0.25 + 0.2 * t;
    double hz = channel == 0 ? 441.0 : 882.0;
    return static_cast<float>(swell * std::sin(2 * std::numbers::pi * hz * t));
  });
  platform_.writeFile(path, ogg);
}

std::vector<int16_t> SoundTest::DecodeAll(const std::string& path) {
  nobra::OggDecoder decoder(path, 0.0);
  // ASSERT needs a void function, so failures here are recorded and the function carries on to
  // return a value.
  EXPECT_TRUE(decoder.opened);
  // The length is in bytes, and each sample takes two.
  std::vector<int16_t> pcm(static_cast<size_t>(decoder.GetLengthBytes() / 2));
  uint32_t written = 0;
  uint8_t ended = 0;
  decoder.Read(reinterpret_cast<uint8_t*>(pcm.data()), static_cast<uint32_t>(pcm.size() * 2), &written, &ended);
  EXPECT_EQ(written, pcm.size() * 2);
  return pcm;
}

}  // namespace test
