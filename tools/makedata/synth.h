#pragma once
// The small synthesizer behind the stand-in sounds and music: layered tones
// and noise with pitch sweeps and simple envelopes, rendered into float
// buffers. Deterministic: the same layers always give the same samples.
#include <cstdint>
#include <vector>

namespace makedata {

enum class Wave { kSine, kSquare, kSaw, kTriangle, kNoise };

struct Layer {
  Wave wave = Wave::kSine;
  double startHz = 440;  // the pitch sweeps exponentially from start to end
  double endHz = 440;
  double start = 0;  // seconds into the buffer
  double length = 0.1;
  double volume = 0.5;
  double attack = 0.005;
  double release = 0.05;  // linear fade at the end of the length
  double decay = 0;       // exponential decay rate per second over the whole layer
  double vibratoHz = 0;
  double vibratoDepth = 0;  // fraction of the pitch
  double lowpass = 1;       // one-pole smoothing factor for noise, 1 = none
  double pan = 0;           // -1 left .. 1 right (stereo buffers only)
  uint32_t seed = 1;
};

// Adds `layer` into `buffer` (interleaved, `channels` 1 or 2). With `wrap`
// the part past the end continues at the start, so a looped buffer has no
// seam.
void RenderLayer(std::vector<float>& buffer, int channels, int sampleRate, const Layer& layer, bool wrap = false);

// The loudest sample of a finished sound, as a fraction of full scale. The
// game's mixer sums its voices and saturates, and a fight keeps dozens of
// effects playing over its music, several of them started in the same frame
// (their first samples add up as they are); at 100 % for both groups that
// sum must still fit, so each sound is made far under full scale. The music is
// kept near the effects' level, so that at the default volumes (effects 80,
// music 60) a single effect is not lost under it.
constexpr float kEffectPeak = 0.09f;
constexpr float kMusicPeak = 0.15f;

// Scales so the loudest sample is at `peak` (no gain above `maxGain`) and
// converts to 16-bit.
std::vector<int16_t> ToPcm16(const std::vector<float>& buffer, float peak, float maxGain);

}  // namespace makedata
