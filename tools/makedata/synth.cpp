/*
 * Mixes oscillator and noise layers into a float buffer and converts the finished mix to 16-bit
 * samples. RenderLayer adds to what the buffer holds, so layers can be stacked in turn, and
 * ToPcm16 comes last because its gain depends on the loudest sample of the whole mix.
 */
#include "tools/makedata/synth.h"

#include <algorithm>
#include <cmath>

namespace makedata {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double Oscillate(Wave wave, double phase, uint32_t& noise) {
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::kSine:
      return std::sin(kTwoPi * p);
    case Wave::kSquare:
      return p < 0.5 ? 0.6 : -0.6;
    case Wave::kSaw:
      return (2 * p - 1) * 0.7;
    case Wave::kTriangle:
      return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::kNoise:
      noise = noise * 1664525u + 1013904223u;
      // The upper 24 bits of the state, divided by 2^23, cover 0 to just under 2, so the result
      // lies in [-1, 1).
      return static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
  }
  return 0;
}

}  // namespace

void RenderLayer(std::vector<float>& buffer, int channels, int sampleRate, const Layer& layer, bool wrap) {
  const size_t frames = buffer.size() / static_cast<size_t>(channels);
  if (frames == 0) return;
  const size_t first = static_cast<size_t>(std::llround(layer.start * sampleRate));
  const size_t count = static_cast<size_t>(std::llround(layer.length * sampleRate));
  const double ratio = layer.endHz / layer.startHz;
  // Equal-power panning: the squares of both gains add up to 1, and the centre gives each side
  // about 0.707. The pan must stay within -1 to 1 for the roots to exist.
  const double left = channels == 2 ? std::sqrt((1 - layer.pan) / 2) : 1;
  const double right = channels == 2 ? std::sqrt((1 + layer.pan) / 2) : 1;
  uint32_t noise = layer.seed * 2654435761u + 12345u;
  double phase = 0;
  double smooth = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t frame = first + i;
    if (frame >= frames) {
      if (!wrap) break;
      frame %= frames;
    }
    const double t = static_cast<double>(i) / sampleRate;
    const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
    double hz = layer.startHz * std::pow(ratio, u);
    if (layer.vibratoDepth > 0) hz *= 1 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoHz * t);
    // The phase is summed sample by sample, so a sweep or vibrato bends the pitch without a jump
    // in the wave.
    phase += hz / sampleRate;
    double v = Oscillate(layer.wave, phase, noise);
    if (layer.wave == Wave::kNoise) {
      // With a factor of 0.25, a steady input of 1 is followed as 0.25, then 0.4375, and so on.
      smooth += layer.lowpass * (v - smooth);
      v = smooth;
    }
    double env = 1;
    if (t < layer.attack) env = t / layer.attack;
    const double toEnd = layer.length - t;
    if (toEnd < layer.release) env *= std::max(0.0, toEnd / layer.release);
    if (layer.decay > 0) env *= std::exp(-layer.decay * t);
    const double s = v * env * layer.volume;
    if (channels == 2) {
      buffer[2 * frame] += static_cast<float>(s * left);
      buffer[2 * frame + 1] += static_cast<float>(s * right);
    } else {
      buffer[frame] += static_cast<float>(s);
    }
  }
}

std::vector<int16_t> ToPcm16(const std::vector<float>& buffer, float peak, float maxGain) {
  float loudest = 0;
  for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
  // Silence keeps a gain of 1, which avoids dividing by zero. A loudest sample of 0.01 with peak
  // 0.09 asks for 9, but a maxGain of 4 holds it to 4.
  const float gain = loudest > 0 ? std::min(maxGain, peak / loudest) : 1.0f;
  std::vector<int16_t> out(buffer.size());
  for (size_t i = 0; i < buffer.size(); ++i)
    out[i] = static_cast<int16_t>(std::lrint(std::clamp(buffer[i] * gain, -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace makedata
