#include "tools/makedata/music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/makedata/inspect.h"

namespace makedata {
namespace {

TEST(MusicList, ParsesTracksAndRefusesBadLines) {
  auto tracks = ParseMusicList("# comment\nboss1.ogg 3.178 52 150 minor boss\n\ntitle.ogg 0 57 84 major calm # x\n");
  ASSERT_TRUE(tracks);
  ASSERT_EQ(tracks->size(), 2u);
  EXPECT_EQ((*tracks)[0].name, "boss1.ogg");
  EXPECT_DOUBLE_EQ((*tracks)[0].loopStart, 3.178);
  EXPECT_TRUE((*tracks)[0].minor);
  for (const char* bad : {"a.ogg 1 57 120 dorian stage", "a.ogg 1 57", "a.ogg -1 57 120 major stage",
                          "a.ogg 1 57 120 major waltz", "a.ogg 1 57 900 major stage"}) {
    std::string why;
    EXPECT_FALSE(ParseMusicList(bad, &why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

// The loop section must continue into itself: the step from its last frame
// back to its first is no bigger than the steps inside the music.
TEST(MusicRender, LoopsWithoutASeamAfterTheLoopStart) {
  for (const char* style : {"stage", "boss", "calm"}) {
    MusicTrack t{"t.ogg", 1.5, 57, 150, true, style};
    const auto pcm = RenderMusic(t);
    const size_t frames = pcm.size() / 2;
    const size_t loopStart = static_cast<size_t>(std::llround(t.loopStart * kMusicRate));
    ASSERT_GT(frames, loopStart + static_cast<size_t>(6 * kMusicRate)) << style;
    int largestStep = 0;
    for (size_t f = loopStart + 1; f < frames; ++f)
      largestStep = std::max(largestStep, std::abs(pcm[2 * f] - pcm[2 * (f - 1)]));
    const int seam = std::abs(pcm[2 * loopStart] - pcm[2 * (frames - 1)]);
    EXPECT_LE(seam, largestStep) << style;
    EXPECT_GT(largestStep, 100) << style << ": silent";
  }
}

// `check` reads music as the game's decoder does: the links of a chained file
// it can go on into, with the rest counted as never played (a second link
// under the first one's stream number is not one).
TEST(MusicCheck, ReadsTheLinksOfAChainedFileTheDecoderPlays) {
  const auto toneOf = [](size_t frames, int channels = 1, int rate = 22050) {
    std::vector<int16_t> tone(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < tone.size(); ++i)
      tone[i] = static_cast<int16_t>(8000 * std::sin(0.05 * double(i / static_cast<size_t>(channels))));
    return EncodeOggVorbis(tone, channels, rate, 0.0f);
  };
  const std::vector<uint8_t> track = toneOf(22050);
  std::string message;
  ASSERT_TRUE(CheckFile("data/bgm/t.ogg", track, message)) << message;
  EXPECT_EQ(message.find("never played"), std::string::npos) << message;

  const std::vector<uint8_t> half = toneOf(11025);
  std::vector<uint8_t> chained = track;
  chained.insert(chained.end(), half.begin(), half.end());
  ASSERT_TRUE(CheckFile("data/bgm/t.ogg", chained, message)) << message;
  EXPECT_NE(message.find("Ogg Vorbis, 1 channels, 22050 Hz, 1.5"), std::string::npos) << message;
  EXPECT_EQ(message.find("never played"), std::string::npos) << message;

  // A link of another channel count or rate is not gone on into, nor one
  // under the first one's stream number (the encoder numbers a stream by its
  // count of samples: the stereo link's must not be the first one's).
  for (const std::vector<uint8_t>& link : {toneOf(11000, 2, 22050), toneOf(11025, 1, 44100), track}) {
    std::vector<uint8_t> firstOnly = track;
    firstOnly.insert(firstOnly.end(), link.begin(), link.end());
    ASSERT_TRUE(CheckFile("data/bgm/t.ogg", firstOnly, message)) << message;
    EXPECT_NE(message.find("Ogg Vorbis, 1 channels, 22050 Hz, 1.0"), std::string::npos) << message;
    EXPECT_NE(message.find(", " + std::to_string(link.size()) + " bytes after the links it plays never played"),
              std::string::npos)
        << message;
  }
}

}  // namespace
}  // namespace makedata
