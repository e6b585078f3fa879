/*
 * Reads a text list of music tracks, composes each track from a few parameters and encodes samples
 * as Ogg Vorbis. RenderMusic sets up a Score, which lays notes into two float buffers, a one-time
 * intro and a loop, and joins them so that the loop begins at the track's loopStart. The only
 * randomness is a generator seeded from the track's name, so the same entry gives the same notes
 * again. EncodeOggVorbis is independent of the composing and takes interleaved 16-bit samples.
 */
#include "tools/makedata/music.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "tools/makedata/synth.h"

namespace makedata {

namespace {

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// and 57 gives 220.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Chord {
  int root;  // semitones above the key
  bool minor;
};

// Four chords, one to a bar, which the callers repeat by taking the bar number modulo the size.
// RenderMusic makes loops of a multiple of four bars, so the loop ends on the last chord and
// starts again on the first.
std::vector<Chord> Progression(bool minor) {
  if (minor) return {{0, true}, {8, false}, {3, false}, {10, false}};
  return {{0, false}, {7, false}, {9, true}, {5, false}};
}

// 32-bit FNV-1a, with unsigned wrap-around. The cast to uint8_t keeps the result the same whether
// char is signed or not; the melody's seed and the Ogg serial number depend on it.
uint32_t Hash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// The track is held by reference and must outlive the Score. `beat` is in seconds: a tempo of 120
// gives 0.5.
struct Score {
  const MusicTrack& track;
  int channels = 2;
  double beat;
  std::vector<Chord> chords;
  uint32_t seed;

  explicit Score(const MusicTrack& t)
      : track(t), beat(60.0 / t.tempo), chords(Progression(t.minor)), seed(Hash(t.name)) {}

  // Index 0 to 3 is root, third, fifth and octave, and every further four go up 12 semitones. In
  // minor with rootNote 57, the second chord (root 8, major) at index 5 gives 57 + 8 + 4 + 12 =
  // 81. Indexes 3 and 4 sound the same note. The index must not be negative.
  int ChordTone(const Chord& c, int index) const {
    static constexpr std::array<std::array<int, 4>, 2> kTones = {{{0, 4, 7, 12}, {0, 3, 7, 12}}};
    const int step = index % 4;
    return track.rootNote + c.root + kTones[c.minor ? 1 : 0][static_cast<size_t>(step)] + 12 * (index / 4);
  }

  Layer Note(Wave w, int midi, double start, double length, double volume, double pan) const {
    Layer l;
    l.wave = w;
    l.startHz = l.endHz = NoteHz(midi);
    l.start = start;
    l.length = length;
    l.volume = volume;
    l.attack = 0.01;
    // Capped at 40% of the length so that short notes keep a body: a note of 0.1 s releases over
    // 0.04 s.
    l.release = std::min(0.08, length * 0.4);
    l.pan = pan;
    return l;
  }

  // Slow pads over the intro; every note ends before `end`.
  void Intro(std::vector<float>& buf, double end) const {
    const double bar = 4 * beat;
    for (int b = 0; b * bar < end; ++b) {
      const Chord& c = chords[static_cast<size_t>(b) % chords.size()];
      // The last bar is cut at `end`. At tempo 120 with an end of 5 s, bars start at 0, 2 and 4,
      // and the last is 1 s long; only that one starts in the later half and gets the arpeggio,
      // with four notes. An end of 0 gives no notes at all.
      double len = std::min(bar, end - b * bar);
      if (len < 0.05) break;
      for (int i = 0; i < 3; ++i) {
        Layer l = Note(Wave::kTriangle, ChordTone(c, i) - 12, b * bar, len, 0.12, -0.4 + 0.4 * i);
        l.attack = std::min(0.4, len * 0.3);
        l.release = std::min(0.3, len * 0.3);
        RenderLayer(buf, channels, kMusicRate, l);
      }
      // A rising arpeggio in the later half tells the intro is heading somewhere.
      if (b * bar >= end / 2 && track.style != "calm")
        for (int s = 0; s < 8 && b * bar + s * beat / 2 + 0.1 < end; ++s) {
          double len8 = std::min(beat / 2, end - (b * bar + s * beat / 2));
          RenderLayer(buf, channels, kMusicRate,
                      Note(Wave::kSquare, ChordTone(c, s % 4), b * bar + s * beat / 2, len8, 0.06, 0.3));
        }
    }
  }

  // The looped section, rendered circularly so the tails of the last notes
  // sound at its start.
  void Loop(std::vector<float>& buf, int bars) const {
    const double bar = 4 * beat;
    const bool boss = track.style == "boss";
    const bool calm = track.style == "calm";
    uint32_t rng = seed;
    // A linear congruential generator modulo 2^32; the shift returns the upper 16 bits, since the
    // low bits of such a generator repeat after short periods.
    auto next = [&rng] { return (rng = rng * 1103515245u + 12345u) >> 16; };
    int melody = 2;
    for (int b = 0; b < bars; ++b) {
      const Chord& c = chords[static_cast<size_t>(b) % chords.size()];
      const double t0 = b * bar;
      // Bass: eighths (quarters when calm).
      const int bassSteps = calm ? 4 : 8;
      for (int s = 0; s < bassSteps; ++s) {
        double step = bar / bassSteps;
        // Two octaves below the chord. For a boss, every fourth eighth plays the fifth instead of
        // the root.
        int note = ChordTone(c, (boss && s % 4 == 3) ? 2 : 0) - 24;
        RenderLayer(buf, channels, kMusicRate,
                    Note(boss ? Wave::kSaw : Wave::kTriangle, note, t0 + s * step, step * 0.85, 0.35, 0), true);
      }
      // Arpeggio: sixteenths.
      for (int s = 0; s < 16; ++s) {
        // For a boss the order is 0, 3, 2, 1 instead of rising.
        int idx = boss ? (s * 3) % 4 : s % 4;
        RenderLayer(buf, channels, kMusicRate,
                    Note(Wave::kSquare, ChordTone(c, idx), t0 + s * beat / 4, beat / 4 * 0.7, calm ? 0.04 : 0.07,
                         s % 2 ? 0.5 : -0.5),
                    true);
      }
      // Melody: a walk over the chord tones, eighths with rests.
      for (int s = 0; s < 8; ++s) {
        // One number decides rest, step and length. With r = 14 there is no rest, the melody goes
        // up one index and the note lasts a whole beat. The last eighth never gets the long form,
        // so it does not run into the next bar's chord.
        uint32_t r = next();
        if (r % 5 == 0) continue;
        melody = std::clamp(melody + static_cast<int>(r % 3) - 1, 0, 7);
        double len = (r % 7 == 0 && s < 7) ? beat : beat / 2;
        Layer l = Note(calm ? Wave::kSine : Wave::kTriangle, ChordTone(c, melody) + 12, t0 + s * beat / 2, len * 0.9,
                       0.22, -0.1);
        l.vibratoHz = 5;
        l.vibratoDepth = 0.006;
        RenderLayer(buf, channels, kMusicRate, l, true);
      }
      if (calm) continue;
      // Drums: kick, snare, hats.
      for (int q = 0; q < 4; ++q) {
        double t = t0 + q * beat;
        if (q % 2 == 0 || boss) {
          Layer k = Note(Wave::kSine, 40, t, 0.18, 0.6, 0);
          // Replaces the pitch that Note set with a fall from 130 to 45 Hz.
          k.startHz = 130;
          k.endHz = 45;
          k.decay = 14;
          RenderLayer(buf, channels, kMusicRate, k, true);
        }
        if (q % 2 == 1) {
          Layer sn = Note(Wave::kNoise, 60, t, 0.15, 0.3, 0.1);
          sn.lowpass = 0.5;
          sn.decay = 20;
          // Each snare hit and each hat gets a seed of its own. The 1000 added for the hats keeps
          // the two ranges apart for the 4 or 8 bars that listed tempos lead to.
          sn.seed = static_cast<uint32_t>(b * 4 + q);
          RenderLayer(buf, channels, kMusicRate, sn, true);
        }
        for (int h = 0; h < 2; ++h) {
          Layer hat = Note(Wave::kNoise, 60, t + h * beat / 2, 0.04, 0.08, 0.3);
          hat.lowpass = 1;
          hat.decay = 60;
          hat.seed = static_cast<uint32_t>(b * 8 + q * 2 + h + 1000);
          RenderLayer(buf, channels, kMusicRate, hat, true);
        }
      }
    }
  }
};

}  // namespace

// A line holds name, loop start in seconds, root note, tempo, mode and style; text from '#' on is
// dropped and blank lines are skipped, though they count in the reported number. One malformed
// line refuses the whole list. The lowest root, 24, keeps the bass, two octaves down, from going
// below note 0.
std::optional<std::vector<MusicTrack>> ParseMusicList(std::string_view text, std::string* error) {
  std::vector<MusicTrack> tracks;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    MusicTrack t;
    std::string mode;
    if (!(fields >> t.name)) continue;
    if (!(fields >> t.loopStart >> t.rootNote >> t.tempo >> mode >> t.style) || (mode != "major" && mode != "minor") ||
        t.loopStart < 0 || t.loopStart > 120 || t.tempo < 40 || t.tempo > 240 || t.rootNote < 24 || t.rootNote > 96 ||
        (t.style != "stage" && t.style != "boss" && t.style != "calm")) {
      if (error) *error = "music list line " + std::to_string(number) + " is malformed";
      return std::nullopt;
    }
    t.minor = mode == "minor";
    tracks.push_back(t);
  }
  return tracks;
}

std::vector<int16_t> RenderMusic(const MusicTrack& track) {
  Score score(track);
  const double bar = 4 * score.beat;
  int bars = 4;
  while (bars * bar < 6.0) bars += 4;
  // Whole bars are added in fours until the loop lasts 6 s: tempo 160 needs 4 bars, 240 needs 8.
  // The loop has a buffer of its own because its late tails wrap to its own start, not to the
  // intro's. Sizes are doubled for two interleaved channels.
  const size_t introFrames = static_cast<size_t>(std::llround(track.loopStart * kMusicRate));
  const size_t loopFrames = static_cast<size_t>(std::llround(bars * bar * kMusicRate));
  std::vector<float> intro(introFrames * 2);
  score.Intro(intro, track.loopStart);
  std::vector<float> loop(loopFrames * 2);
  score.Loop(loop, bars);
  intro.insert(intro.end(), loop.begin(), loop.end());
  return ToPcm16(intro, kMusicPeak, 3.0f);
}

// Returns an empty vector when the encoder refuses the settings. `channels` must not be 0, as the
// sample count is divided by it.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "morvetalna-data");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // A fixed serial number keeps the built set the same from run to run.
  ogg_stream_init(&os, static_cast<int>(Hash(std::to_string(samples.size())) & 0x7fffffff));
  ogg_packet header, comment, codebooks;
  // Vorbis needs its three header packets first and in this order; the flush below forces them out
  // so that audio starts on a fresh page.
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page og;
  auto append = [&out](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  while (ogg_stream_flush(&os, &og) != 0) append(og);

  const size_t frames = samples.size() / static_cast<size_t>(channels);
  constexpr size_t kChunk = 4096;
  size_t done = 0;
  bool eos = false;
  bool ended = false;
  while (!eos) {
    size_t n = std::min(kChunk, frames - done);
    if (n == 0) {
      if (ended) break;  // the last packets are out; nothing more will come
      // A count of 0 tells the encoder that the input has ended, so it marks the last packet;
      // without it no page would carry the end flag.
      vorbis_analysis_wrote(&vd, 0);
      ended = true;
    } else {
      // The encoder wants one float array per channel, roughly -1 to 1, so the samples are split
      // up: in stereo, frame 2 of channel 1 is samples[5].
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    }
    // Drained after every chunk, as one write may complete several blocks or none. Each block
    // passes through the bitrate stage before its packets reach the stream, and pageout hands over
    // pages only as they fill or the stream ends.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          append(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // The block goes before the encoder state it belongs to, and vorbis_info last, since the state
  // refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace makedata
