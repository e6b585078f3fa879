#pragma once
// Stand-in music: the track list kept in assets/music.txt, a synthesized
// piece per track (an intro up to the loop start, then a section that loops
// without a seam), and the Ogg Vorbis encoder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace makedata {

struct MusicTrack {
  std::string name;      // file name under "data/bgm/"
  double loopStart = 0;  // seconds
  int rootNote = 57;     // MIDI note of the key
  double tempo = 120;    // beats per minute
  bool minor = false;
  std::string style;  // "stage", "boss", "calm"
};

// One track a line: name, loop start, root note, tempo, "major" or "minor",
// style; '#' starts a comment. Nothing (and the reason) on a malformed line.
std::optional<std::vector<MusicTrack>> ParseMusicList(std::string_view text, std::string* error = nullptr);

constexpr int kMusicRate = 44100;

// Interleaved stereo at kMusicRate. The loop section starts at the sample of
// the loop start and lasts a whole number of bars of at least 6 seconds.
std::vector<int16_t> RenderMusic(const MusicTrack& track);

// An Ogg Vorbis stream of interleaved 16-bit samples; empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality);

}  // namespace makedata
