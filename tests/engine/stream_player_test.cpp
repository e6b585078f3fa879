// Streamed music through the headless mixer: the refill protocol, the loop
// seam, the end of a track, stopping, pausing, and damaged streams.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#include "engine/ogg_decoder.h"
#include "engine/sound.h"
#include "engine/stream_player.h"
#include "platform/audio.h"
#include "tests/engine/ogg_fixture.h"
#include "tests/engine/sound_fixture.h"
#include "tests/support/ogg_pages.h"
#include "tests/support/test_paths.h"

namespace {

namespace audio = platform::audio;
using namespace nobra;

constexpr const char* kMusic = "data/bgm/track.ogg";

// Largest difference between out[from..from+count) and ref[refFrom..) (frames).
int maxDiff(const std::vector<int16_t>& out, size_t from, const std::vector<int16_t>& ref, size_t refFrom,
            size_t count) {
  int worst = 0;
  for (size_t i = 0; i < count * 2; ++i) worst = std::max(worst, std::abs(out[from * 2 + i] - ref[refFrom * 2 + i]));
  return worst;
}

// A music file of the Ogg fuzz target's seeds as the target plays it: byte 0
// is the target's choice of loop start, and the page checksums are mended.
std::vector<uint8_t> FuzzSeedFile(const char* name) {
  std::ifstream in(std::filesystem::path(MORVETALNA_SOURCE_DIR) / "tests/fuzz/corpus/ogg_fuzz" / name,
                   std::ios::binary);
  std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  if (file.empty()) return file;
  file.erase(file.begin());
  test::MendOggPageChecksums(file);
  return file;
}

class Stream : public test::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    WriteTrack(kMusic);
    ref_ = DecodeAll(kMusic);
    ASSERT_EQ(ref_.size(), size_t{test::kTrackFrames} * 2);
  }
  // The decoder read to its end gives the track, sample for sample, and
  // nothing more.
  void ExpectTheTrackAlone(OggDecoder& decoder) const {
    EXPECT_EQ(decoder.GetLengthBytes(), int64_t{test::kTrackFrames} * 4);
    std::vector<uint8_t> pcm(size_t{test::kTrackFrames} * 4 + 4096);
    uint32_t written = 0;
    uint8_t ended = 0;
    ASSERT_TRUE(decoder.Read(pcm.data(), static_cast<uint32_t>(pcm.size()), &written, &ended));
    EXPECT_EQ(written, size_t{test::kTrackFrames} * 4);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(std::memcmp(pcm.data(), ref_.data(), written), 0);
  }
  std::vector<int16_t> ref_;
};

TEST_F(Stream, OneSecondBufferRefilledHalfByHalf) {
  ASSERT_TRUE(LoadSound(1, kMusic, 0, kSoundGroupMusic, true, test::kTrackLoopStart));
  const SoundSlot& s = SoundSlots[1];
  ASSERT_TRUE(s.player && s.player->ready);
  EXPECT_EQ(audio::bufferBytes(s.buffer), 176400u);
  EXPECT_FALSE(s.player->HasThread());
  StartSound(1, true, false);
  EXPECT_TRUE(IsSoundPlaying(1));
  EXPECT_EQ(s.player->state, kStreamPlaying);
}

TEST_F(Stream, LoopsFromTheLoopStartWithoutASeam) {
  ASSERT_TRUE(LoadSound(1, kMusic, 0, kSoundGroupMusic, true, test::kTrackLoopStart));
  StartSound(1, true, false);
  const size_t loopLength = test::kTrackFrames - test::kTrackLoopFrame;
  std::vector<int16_t> out = Pull(test::kTrackFrames + 2 * loopLength + 1000);
  // The whole track, then its loop part twice, sample for sample across both
  // seams.
  EXPECT_EQ(maxDiff(out, 0, ref_, 0, test::kTrackFrames), 0);
  EXPECT_EQ(maxDiff(out, test::kTrackFrames, ref_, test::kTrackLoopFrame, loopLength), 0);
  EXPECT_EQ(maxDiff(out, test::kTrackFrames + loopLength, ref_, test::kTrackLoopFrame, loopLength), 0);
}

TEST_F(Stream, TrackThatDoesNotLoopEndsInSilence) {
  ASSERT_TRUE(LoadSound(1, kMusic, 0, kSoundGroupMusic, true, test::kTrackLoopStart));
  StartSound(1, false, false);
  std::vector<int16_t> out = Pull(test::kTrackFrames + 2 * test::kTrackRate);
  EXPECT_EQ(maxDiff(out, 0, ref_, 0, test::kTrackFrames), 0);
  for (size_t i = size_t{test::kTrackFrames} * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
  EXPECT_TRUE(IsSoundPlaying(1));  // the buffer plays on, silent
}

TEST_F(Stream, StopThenStartPlaysFromTheBeginning) {
  ASSERT_TRUE(LoadSound(1, kMusic, 0, kSoundGroupMusic, true, test::kTrackLoopStart));
  StartSound(1, true, false);
  Pull(test::kTrackRate * 13 / 10);  // past the first refill
  StopSound(1);
  EXPECT_FALSE(IsSoundPlaying(1));
  EXPECT_EQ(SoundSlots[1].player->state, kStreamStopped);
  std::vector<int16_t> silent = Pull(4410);
  EXPECT_EQ(maxDiff(silent, 0, std::vector<int16_t>(silent.size()), 0, 4410), 0);
  ClearSoundStartFlags();
  StartSound(1, true, false);
  std::vector<int16_t> out = Pull(test::kTrackFrames);
  EXPECT_EQ(maxDiff(out, 0, ref_, 0, test::kTrackFrames), 0);
}

TEST_F(Stream, PauseAndResumeCarryOnWhereItWas) {
  ASSERT_TRUE(LoadSound(1, kMusic, 0, kSoundGroupMusic, true, test::kTrackLoopStart));
  StartSound(1, true, false);
  const int before = 30870;  // 0.7 s
  Pull(before);
  PauseSound(1);
  EXPECT_FALSE(IsSoundPlaying(1));
  Pull(4410);
  ClearSoundStartFlags();
  StartSound(1, true, false);
  std::vector<int16_t> out = Pull(test::kTrackFrames - before);
  EXPECT_EQ(maxDiff(out, 0, ref_, before, test::kTrackFrames - before), 0);
}

TEST_F(Stream, LoopStartPastTheEndLoopsFromTheTop) {
  ASSERT_TRUE(LoadSound(1, kMusic, 0, kSoundGroupMusic, true, 10.0));
  StartSound(1, true, false);
  std::vector<int16_t> out = Pull(test::kTrackFrames + 20000);
  EXPECT_EQ(maxDiff(out, test::kTrackFrames, ref_, 0, 20000), 0);

  // Exactly at the end: the jump finds no samples and must not repeat.
  OggDecoder decoder(kMusic, double(test::kTrackFrames) / test::kTrackRate);
  decoder.loop = 1;
  std::vector<uint8_t> pcm(size_t{test::kTrackFrames} * 4 * 3);
  uint32_t written = 0;
  uint8_t ended = 1;
  ASSERT_TRUE(decoder.Read(pcm.data(), static_cast<uint32_t>(pcm.size()), &written, &ended));
  EXPECT_EQ(written, pcm.size());
  EXPECT_EQ(ended, 0);
}

TEST_F(Stream, DamagedStreamStillEndsItsRead) {
  std::vector<uint8_t> bytes = platform_.readFile(kMusic);
  for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 400; ++i) bytes[i] ^= 0x5A;
  platform_.writeFile("data/bgm/damaged.ogg", bytes);
  for (double loopStart : {0.5, 100.0}) {
    OggDecoder decoder("data/bgm/damaged.ogg", loopStart);
    ASSERT_TRUE(decoder.opened);
    decoder.loop = 1;
    std::vector<uint8_t> pcm(size_t{test::kTrackFrames} * 4 * 4);
    uint32_t written = 0;
    EXPECT_TRUE(decoder.Read(pcm.data(), static_cast<uint32_t>(pcm.size()), &written, nullptr));
    EXPECT_LE(written, pcm.size());
  }
}

// Opening looks for the last page from the end of the file; junk after it
// (a damaged copy, a file padded out) must neither stall the open nor reach
// the decoder, and a file of junk alone is refused.
TEST_F(Stream, JunkAfterTheLastPageIsNeverSearched) {
  std::vector<uint8_t> bytes = platform_.readFile(kMusic);
  const size_t trackBytes = bytes.size();
  uint32_t state = 12345;
  bytes.resize(trackBytes + (24u << 20));
  for (size_t i = trackBytes; i < bytes.size(); ++i) {
    state = state * 1103515245u + 12345u;
    bytes[i] = static_cast<uint8_t>(state >> 23);
  }
  platform_.writeFile("data/bgm/padded.ogg", bytes);
  platform_.writeFile("data/bgm/junk.ogg", std::span(bytes).subspan(trackBytes, 1u << 20));

  const auto start = std::chrono::steady_clock::now();
  OggDecoder padded("data/bgm/padded.ogg", 0.0);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(padded.opened);
  // A bound, not a measurement: searching the junk takes many seconds.
  EXPECT_LT(took, std::chrono::seconds(2));
  ExpectTheTrackAlone(padded);

  testing::internal::CaptureStderr();
  OggDecoder junk("data/bgm/junk.ogg", 0.0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(junk.opened);
  EXPECT_NE(err.find("data/bgm/junk.ogg is not an Ogg Vorbis stream"), std::string::npos) << err;
}

// A chained file plays its links one after another, as long as the decoder
// can go on into them: a link of another format, or whose headers are
// damaged, ends the music there (the seed: a first link of headers alone,
// then a page of another stream; seeing it, the library refused the whole
// file and kept the list it had made while searching for the links).
TEST_F(Stream, AChainedFilePlaysTheLinksItCanGoOnInto) {
  const std::vector<uint8_t> track = platform_.readFile(kMusic);
  const auto level = [](int, int) { return 0.5f; };
  constexpr int kSecondFrames = 22050;
  std::vector<uint8_t> chained = track;
  const std::vector<uint8_t> second = test::EncodeOgg(2, test::kTrackRate, kSecondFrames, level, 777);
  chained.insert(chained.end(), second.begin(), second.end());
  platform_.writeFile("data/bgm/chained.ogg", chained);
  OggDecoder decoder("data/bgm/chained.ogg", 0.0);
  ASSERT_TRUE(decoder.opened);
  const size_t bytes = size_t{test::kTrackFrames + kSecondFrames} * 4;
  EXPECT_EQ(decoder.GetLengthBytes(), static_cast<int64_t>(bytes));
  std::vector<uint8_t> pcm(bytes + 4096);
  uint32_t written = 0;
  uint8_t ended = 0;
  ASSERT_TRUE(decoder.Read(pcm.data(), static_cast<uint32_t>(pcm.size()), &written, &ended));
  EXPECT_EQ(written, bytes);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(std::memcmp(pcm.data(), ref_.data(), ref_.size() * 2), 0) << "the first link comes first, whole";
  platform_.writeFile("data/bgm/second.ogg", second);
  const std::vector<int16_t> secondAlone = DecodeAll("data/bgm/second.ogg");
  ASSERT_EQ(secondAlone.size(), size_t{kSecondFrames} * 2);
  EXPECT_EQ(std::memcmp(pcm.data() + ref_.size() * 2, secondAlone.data(), secondAlone.size() * 2), 0)
      << "then the second link, whole";

  // Either one differing is enough: a mono link would play as noise, one at
  // half the rate an octave high.
  for (const auto& [channels, rate] : {std::pair{1, test::kTrackRate}, std::pair{2, 22050}, std::pair{1, 22050}}) {
    SCOPED_TRACE(std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz");
    std::vector<uint8_t> otherFormat = track;
    const std::vector<uint8_t> link = test::EncodeOgg(channels, rate, 22050, level, 778);
    otherFormat.insert(otherFormat.end(), link.begin(), link.end());
    platform_.writeFile("data/bgm/other_format.ogg", otherFormat);
    OggDecoder firstOnly("data/bgm/other_format.ogg", 0.0);
    ASSERT_TRUE(firstOnly.opened);
    EXPECT_EQ(firstOnly.channels, 2);
    EXPECT_EQ(firstOnly.sampleRate, test::kTrackRate);
    ExpectTheTrackAlone(firstOnly);
  }

  const std::vector<uint8_t> seed = FuzzSeedFile("chained_damaged_second_link.ogg");
  ASSERT_FALSE(seed.empty());
  platform_.writeFile("data/bgm/seed.ogg", seed);
  OggDecoder headersOnly("data/bgm/seed.ogg", 0.0);
  ASSERT_TRUE(headersOnly.opened);
  EXPECT_EQ(headersOnly.GetLengthBytes(), 0);
  std::vector<uint8_t> none(4096);
  ASSERT_TRUE(headersOnly.Read(none.data(), 4096, &written, &ended));
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(ended, 1);
}

// One byte changed in the setup header of a small track (its page checksums
// mended): the library reads the headers but cannot build its decoder from
// them, and asked to decode again it divides by zero. The track is refused
// at the open like unreadable music; the slot stays silent.
TEST_F(Stream, ASetupHeaderTheDecoderCannotBeBuiltFromIsRefusedAtTheOpen) {
  const std::vector<uint8_t> file = FuzzSeedFile("damaged_codebook_in_setup.ogg");
  ASSERT_FALSE(file.empty());
  platform_.writeFile("data/bgm/damaged.ogg", file);

  testing::internal::CaptureStderr();
  OggDecoder decoder("data/bgm/damaged.ogg", 0.0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(decoder.opened);
  EXPECT_NE(err.find("data/bgm/damaged.ogg is not an Ogg Vorbis stream"), std::string::npos) << err;

  testing::internal::CaptureStderr();
  EXPECT_TRUE(LoadSound(1, "data/bgm/damaged.ogg", 0, kSoundGroupMusic, true, 0.0));
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(SoundSlots[1].player);
  EXPECT_FALSE(SoundSlots[1].player->ready);
  StartSound(1, true, false);
  EXPECT_EQ(audio::playingCount(), 0);
  UnloadSound(1);
}

TEST_F(Stream, MissingTrackGivesASilentSlotThatUnloadsCleanly) {
  EXPECT_TRUE(LoadSound(1, "data/bgm/none.ogg", 0, kSoundGroupMusic, true, 0.0));
  SoundSlot& s = SoundSlots[1];
  EXPECT_FALSE(s.buffer);
  ASSERT_TRUE(s.player);
  EXPECT_FALSE(s.player->ready);
  StartSound(1, true, false);
  EXPECT_EQ(audio::playingCount(), 0);
  EXPECT_EQ(s.startedThisFrame, 0);
  UnloadSound(1);
  EXPECT_FALSE(s.player);
  EXPECT_FALSE(s.decoder);
}

TEST_F(Stream, WholeDecodedOggPlaysLikeAnEffect) {
  ASSERT_TRUE(LoadSound(20, kMusic, 4, kSoundGroupEffects, false, 0.0));
  const SoundSlot& s = SoundSlots[20];
  EXPECT_FALSE(s.player);
  EXPECT_EQ(audio::bufferBytes(s.buffer), size_t{test::kTrackFrames} * 4);
  StartSound(20, false, true);
  std::vector<int16_t> out = Pull(test::kTrackFrames + 100);
  EXPECT_EQ(maxDiff(out, 0, ref_, 0, test::kTrackFrames), 0);
  EXPECT_FALSE(audio::isPlaying(s.duplicates[0]));
}

TEST_F(Stream, RefillThreadStopsWhenAsked) {
  SetStreamRefill(StreamRefill::Thread);
  ASSERT_TRUE(LoadSound(1, kMusic, 0, kSoundGroupMusic, true, 0.0));
  StreamPlayer& player = *SoundSlots[1].player;
  EXPECT_TRUE(player.HasThread());
  player.StopThread();
  EXPECT_FALSE(player.HasThread());
  EXPECT_EQ(player.stop, 0);
  // Unloading a slot whose thread runs ends it first.
  ASSERT_TRUE(LoadSound(1, kMusic, 0, kSoundGroupMusic, true, 0.0));
  EXPECT_TRUE(SoundSlots[1].player->HasThread());
  UnloadSound(1);
  EXPECT_FALSE(SoundSlots[1].player);
}

}  // namespace
