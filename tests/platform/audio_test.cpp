// The mixer on the headless backend: what comes out of mix() for buffers of
// various formats, positions, loops, duplicates and volumes.
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/headless_platform.h"

namespace {

namespace audio = platform::audio;

// Opens the mixer for each test and closes it afterwards, so no buffer or volume is carried from
// one test to the next. Tests fill a buffer, start it and compare the exact samples that mix()
// writes.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(audio::init()); }
  void TearDown() override { audio::shutdown(); }

  // A buffer holding the given 16-bit samples.
  static audio::Buffer make16(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate) {
    audio::Format format{channels, rate, 16};
    audio::Buffer b = audio::createBuffer(format, static_cast<uint32_t>(samples.size() * 2));
    audio::Region r;
    // Offset and length are 0 because the last argument asks for the whole buffer, so firstBytes
    // covers the samples being copied.
    EXPECT_TRUE(audio::lock(b, 0, 0, r, true));
    std::memcpy(r.first, samples.data(), r.firstBytes);
    audio::unlock(b, r);
    return b;
  }
  static std::vector<int16_t> pull(int frames) {
    // A frame is one sample per output channel, interleaved; a mono buffer therefore shows up as
    // equal pairs.
    std::vector<int16_t> out(static_cast<size_t>(frames) * audio::kOutputChannels);
    audio::mix(out.data(), frames);
    return out;
  }

  test::HeadlessPlatform platform_;
};

// 10^(-600/2000) is about 0.501. At -10000 the formula would still give 0.00001, but from there
// down the gain is exactly 0.
TEST(AudioVolume, GainIsTenToTheVolumeOverTwoThousand) {
  EXPECT_EQ(audio::gainFromVolume(0), 1.0f);
  EXPECT_EQ(audio::gainFromVolume(-10000), 0.0f);
  EXPECT_EQ(audio::gainFromVolume(-12000), 0.0f);
  EXPECT_NEAR(audio::gainFromVolume(-600), 0.50119f, 1e-5);
  EXPECT_NEAR(audio::gainFromVolume(-2000), 0.1f, 1e-6);
}

TEST_F(Mixer, PlaysOnceThenStopsAtPositionZero) {
  // Six samples in two channels are three frames, so the last two of the five frames pulled below
  // are silence.
  audio::Buffer b = make16({100, -100, 200, -200, 300, -300}, 2, audio::kOutputRate);
  ASSERT_TRUE(audio::play(b, false));
  EXPECT_EQ(audio::playingCount(), 1);
  std::vector<int16_t> out = pull(5);
  EXPECT_EQ(out, (std::vector<int16_t>{100, -100, 200, -200, 300, -300, 0, 0, 0, 0}));
  EXPECT_FALSE(audio::isPlaying(b));
  // Starts at a value the mixer would not return here, so a call that leaves it unwritten is
  // noticed.
  uint32_t cursor = 99;
  ASSERT_TRUE(audio::getPosition(b, cursor));
  EXPECT_EQ(cursor, 0u);
}

TEST_F(Mixer, LoopsAndStopKeepsThePosition) {
  audio::Buffer b = make16({1, 2, 3}, 1, audio::kOutputRate);
  audio::play(b, true);
  // The fourth frame has wrapped to the first sample, which leaves the position on the second.
  EXPECT_EQ(pull(4), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1}));
  audio::stop(b);
  EXPECT_EQ(pull(1), (std::vector<int16_t>{0, 0}));
  audio::play(b, true);  // carries on where it stopped
  EXPECT_EQ(pull(1), (std::vector<int16_t>{2, 2}));
  // Playing an already playing buffer does not restart it.
  audio::play(b, true);
  EXPECT_EQ(pull(1), (std::vector<int16_t>{3, 3}));
  // Positions are in bytes: 2 is the second 16-bit sample. Without the move the loop would give 1
  // next.
  ASSERT_TRUE(audio::setPosition(b, 2));
  EXPECT_EQ(pull(1), (std::vector<int16_t>{2, 2}));
}

TEST_F(Mixer, ConvertsRateAndEightBitSamples) {
  // Half the output rate: every other output frame lies between two samples.
  audio::Buffer b = make16({0, 1000, 2000}, 1, audio::kOutputRate / 2);
  audio::play(b, false);
  // The step is half a sample per frame, so 500 and 1500 are interpolated. The last sample has no
  // successor in a buffer played once and is held for its second frame.
  EXPECT_EQ(pull(6), (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000}));
  EXPECT_FALSE(audio::isPlaying(b));

  audio::Buffer eight = audio::createBuffer({1, audio::kOutputRate, 8}, 2);
  audio::Region r;
  ASSERT_TRUE(audio::lock(eight, 0, 2, r));
  // Eight-bit samples are unsigned around 0x80 and are scaled by 256: 4 becomes 1024 and -2
  // becomes -512.
  r.first[0] = 0x80 + 4;
  r.first[1] = 0x80 - 2;
  audio::unlock(eight, r);
  audio::play(eight, false);
  EXPECT_EQ(pull(2), (std::vector<int16_t>{1024, 1024, -512, -512}));
}

TEST_F(Mixer, DuplicatesShareDataButNotPosition) {
  audio::Buffer b = make16({10, 20, 30, 40}, 1, audio::kOutputRate);
  audio::Buffer d = audio::duplicateBuffer(b);
  ASSERT_TRUE(d);
  audio::play(b, false);
  pull(2);
  audio::play(d, false);
  // b is at its third sample while d starts at its first, so the first two are summed: 30 + 10,
  // then 40 + 20.
  EXPECT_EQ(pull(2), (std::vector<int16_t>{30 + 10, 40, 40 + 20, 60}));
  // Writing through one handle changes what both play; the source may go
  // while the duplicate lives on.
  audio::Region r;
  // Byte 6 is the fourth sample, the 40 that d has not reached yet; it comes out as 0 below.
  ASSERT_TRUE(audio::lock(b, 6, 2, r));
  std::memset(r.first, 0, 2);
  audio::unlock(b, r);
  audio::release(b);
  EXPECT_FALSE(audio::isPlaying(b));
  EXPECT_EQ(pull(2), (std::vector<int16_t>{30, 30, 0, 0}));
}

TEST_F(Mixer, VolumeScalesAndClamps) {
  audio::Buffer b = make16({10000, 10000}, 1, audio::kOutputRate);
  audio::setVolume(b, -2000);
  audio::play(b, true);
  // -2000 is a gain of 0.1, so 10000 becomes 1000.
  EXPECT_EQ(pull(1)[0], 1000);
  audio::setVolume(b, -10387);  // below silence: silent
  EXPECT_EQ(audio::volume(b), audio::kSilence);
  EXPECT_EQ(pull(1)[0], 0);
  audio::setVolume(b, 500);
  EXPECT_EQ(audio::volume(b), 0);
  // Two loud buffers clip instead of wrapping.
  audio::Buffer c = make16({30000, 30000}, 1, audio::kOutputRate);
  audio::play(c, true);
  // b is back at full volume and still looping: 10000 + 30000 = 40000, held at the 16-bit maximum.
  EXPECT_EQ(pull(1)[0], 32767);
}

TEST_F(Mixer, LockWrapsPastTheEnd) {
  audio::Buffer b = audio::createBuffer({2, audio::kOutputRate, 16}, 16);
  audio::Region r;
  // 8 bytes from offset 12 of 16 split in two: 4 up to the end and 4 from the start, so second
  // points at the buffer's first byte. An offset equal to the size, or a length above it, is
  // refused.
  ASSERT_TRUE(audio::lock(b, 12, 8, r));
  EXPECT_EQ(r.firstBytes, 4u);
  EXPECT_EQ(r.secondBytes, 4u);
  EXPECT_EQ(r.second + 12, r.first);
  EXPECT_FALSE(audio::lock(b, 16, 4, r));
  EXPECT_FALSE(audio::lock(b, 0, 17, r));
  EXPECT_FALSE(audio::lock(audio::Buffer{}, 0, 4, r));
}

TEST_F(Mixer, RefusesWhatItCannotPlayAndStaleHandles) {
  EXPECT_FALSE(audio::createBuffer({6, 44100, 16}, 1200));
  EXPECT_FALSE(audio::createBuffer({2, 44100, 24}, 1200));
  EXPECT_FALSE(audio::createBuffer({2, 0, 16}, 1200));
  // Two bytes are less than one frame, which takes 4 here.
  EXPECT_FALSE(audio::createBuffer({2, 44100, 16}, 2));
  EXPECT_FALSE(audio::createBuffer({2, 44100, 16}, audio::kMaxBufferBytes + 1));
  audio::Buffer b = audio::createBuffer({2, 44100, 16}, 1200);
  audio::release(b);
  audio::Buffer again = audio::createBuffer({2, 44100, 16}, 1200);
  EXPECT_NE(again, b);  // the same table entry, a new handle
  EXPECT_FALSE(audio::play(b, false));
  // The play through the old handle must not have started the new buffer in the same entry.
  EXPECT_FALSE(audio::isPlaying(again));
}

}  // namespace
