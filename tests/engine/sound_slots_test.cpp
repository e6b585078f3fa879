// Effects in sound slots: duplicates, the once-per-frame guard, stopping,
// volumes, loading, and an effect mixed over streamed music.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sound.h"
#include "platform/audio.h"
#include "tests/engine/sound_fixture.h"
#include "tests/engine/wave_bytes.h"

namespace {

namespace audio = platform::audio;
using namespace nobra;

constexpr const char* kEffect = "data/se/_test.wav";

// A 100-frame mono ramp at the output rate: sample i is 100 * (i + 1).
std::vector<int16_t> ramp() {
  std::vector<int16_t> v(100);
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<int16_t>(100 * (i + 1));
  return v;
}

class Slots : public test::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    platform_.writeFile(kEffect, test::PcmWave(1, audio::kOutputRate, ramp()));
  }
  static uint32_t position(audio::Buffer b) {
    uint32_t p = 0;
    audio::getPosition(b, p);
    return p;
  }
  // Starts the slot in a new frame.
  static void startNextFrame(int slot, bool loop, bool useDuplicates) {
    ClearSoundStartFlags();
    StartSound(slot, loop, useDuplicates);
  }
};

TEST(SoundVolume, PercentToHundredthsOfADecibel) {
  const std::pair<float, int32_t> cases[] = {{0, -10000}, {-5, -10000}, {50, -1204}, {60, -887},
                                             {80, -387},  {100, 0},     {1, -8000}};
  for (auto [percent, expected] : cases) EXPECT_EQ(VolumeFromPercent(percent), expected) << percent;
}

TEST_F(Slots, DuplicatesRoundRobinOncePerFrame) {
  ASSERT_TRUE(LoadSound(10, kEffect, 4, kSoundGroupEffects, false, 0.0));
  const SoundSlot& s = SoundSlots[10];
  ASSERT_EQ(s.duplicateCount, 4u);
  StartSound(10, false, true);
  StartSound(10, false, true);  // same frame: ignored
  EXPECT_TRUE(audio::isPlaying(s.duplicates[0]));
  EXPECT_FALSE(audio::isPlaying(s.duplicates[1]));
  EXPECT_EQ(s.nextDuplicate, 1u);
  Pull(10);
  for (int frame = 1; frame < 4; ++frame) startNextFrame(10, false, true);
  EXPECT_EQ(audio::playingCount(), 4);
  EXPECT_FALSE(audio::isPlaying(s.buffer));
  EXPECT_EQ(s.nextDuplicate, 0u);
  // The fifth start finds duplicate 0 still playing and does not restart it.
  startNextFrame(10, false, true);
  EXPECT_EQ(position(s.duplicates[0]), 20u);
  EXPECT_EQ(s.nextDuplicate, 1u);
  // Overlapping plays add up.
  std::vector<int16_t> out = Pull(1);
  EXPECT_EQ(out[0], 1100 + 100 * 3);  // duplicate 0 ten frames in, 1-3 at their start
}

TEST_F(Slots, PlayingBufferIsNotRestartedAndStopRewinds) {
  ASSERT_TRUE(LoadSound(13, kEffect, 0, kSoundGroupEffects, false, 0.0));
  audio::Buffer main = SoundSlots[13].buffer;
  StartSound(13, true, true);  // no duplicates: the main buffer
  EXPECT_TRUE(audio::isPlaying(main));
  Pull(150);
  EXPECT_EQ(position(main), 100u);  // looped once, halfway again
  startNextFrame(13, true, false);
  EXPECT_EQ(position(main), 100u);
  StopSound(13);
  EXPECT_FALSE(audio::isPlaying(main));
  EXPECT_EQ(position(main), 0u);
  startNextFrame(13, false, false);
  EXPECT_EQ(Pull(2), (std::vector<int16_t>{100, 100, 200, 200}));
}

TEST_F(Slots, StopLeavesDuplicatesPlaying) {
  ASSERT_TRUE(LoadSound(11, kEffect, 16, kSoundGroupEffects, false, 0.0));
  StartSound(11, false, true);
  StopSound(11);
  EXPECT_TRUE(audio::isPlaying(SoundSlots[11].duplicates[0]));
}

TEST_F(Slots, VolumeIsGroupPlusOffset) {
  ASSERT_TRUE(LoadSound(43, kEffect, 4, kSoundGroupEffects, false, 0.0));
  SoundSlot& s = SoundSlots[43];
  s.volumeOffset = -387;
  StartSound(43, false, true);
  EXPECT_EQ(audio::volume(s.duplicates[0]), -387);
  // A group volume change reaches playing main buffers only when re-sent.
  startNextFrame(43, true, false);
  SetSoundGroupVolume(kSoundGroupEffects, 50);
  EXPECT_EQ(SoundGroupVolume[kSoundGroupEffects], -1204);
  EXPECT_EQ(audio::volume(s.buffer), -387);
  ApplySoundVolume(kSoundGroupMusic);
  EXPECT_EQ(audio::volume(s.buffer), -387);
  ApplySoundVolume(-1);
  EXPECT_EQ(audio::volume(s.buffer), -1204 - 387);
  // An explicit group overrides the slot's own.
  startNextFrame(43, false, true);
  EXPECT_EQ(audio::volume(s.duplicates[1]), -1204 - 387);
  SetSoundGroupVolume(kSoundGroupMusic, 80);
  ClearSoundStartFlags();
  StartSound(43, false, true, kSoundGroupMusic);
  EXPECT_EQ(audio::volume(s.duplicates[2]), -387 - 387);
  // Below silence is silence.
  SetSoundGroupVolume(kSoundGroupEffects, 0);
  startNextFrame(43, false, true);
  EXPECT_EQ(audio::volume(s.duplicates[3]), audio::kSilence);
}

TEST_F(Slots, LoadingRulesAndRefusals) {
  // A WAVE path with the stream flag: true, nothing loaded.
  EXPECT_TRUE(LoadSound(12, kEffect, 0, kSoundGroupEffects, true, 0.0));
  EXPECT_FALSE(SoundSlots[12].buffer);
  EXPECT_FALSE(LoadSound(64, kEffect, 0, kSoundGroupEffects, false, 0.0));
  EXPECT_FALSE(LoadSound(-1, kEffect, 0, kSoundGroupEffects, false, 0.0));
  EXPECT_FALSE(LoadSound(12, "data/se/none.wav", 4, kSoundGroupEffects, false, 0.0));
  EXPECT_FALSE(LoadSound(12, kEffect, 65, kSoundGroupEffects, false, 0.0));
  platform_.writeFile("data/se/bad.wav", std::string_view("RIFF\x04\0\0\0WAVE", 12));
  EXPECT_FALSE(LoadSound(12, "data/se/bad.wav", 4, kSoundGroupEffects, false, 0.0));
  EXPECT_FALSE(SoundSlots[12].buffer);
  // Loading over a loaded slot replaces it.
  ASSERT_TRUE(LoadSound(12, kEffect, 4, kSoundGroupEffects, false, 0.0));
  audio::Buffer first = SoundSlots[12].buffer;
  ASSERT_TRUE(LoadSound(12, kEffect, 0, kSoundGroupEffects, false, 0.0));
  EXPECT_NE(SoundSlots[12].buffer, first);
  EXPECT_EQ(audio::bufferBytes(first), 0u);
  // Out-of-range slots are ignored by everything else.
  StartSound(64, false, false);
  StopSound(-3);
  UnloadSound(99);
  EXPECT_FALSE(IsSoundPlaying(64));
}

// A sound that cannot be loaded leaves its slot silent and is named with why;
// one that loads says nothing.
TEST_F(Slots, UnusableSoundsAreNamedWithWhy) {
  platform_.writeFile("data/se/bad.wav", std::string_view("RIFF\x04\0\0\0WAVE", 12));
  struct Case {
    const char* path;
    bool stream;
    const char* says;
  };
  const Case cases[] = {
      {"data/se/_hit.wav", false, "morvetalna: cannot load data/se/_hit.wav (missing)\n"},
      {"data/se/bad.wav", false, "morvetalna: cannot load data/se/bad.wav (no format chunk)\n"},
      {"data/bgm/stage1.ogg", true, "morvetalna: cannot load data/bgm/stage1.ogg (missing)\n"},
      {"data/se/whole.ogg", false, "morvetalna: cannot load data/se/whole.ogg (missing)\n"},
      {kEffect, false, ""},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    LoadSound(1, c.path, 0, kSoundGroupMusic, c.stream, 0.0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.says) << c.path;
    EXPECT_EQ(SoundSlots[1].buffer != audio::Buffer{} && (!c.stream || SoundSlots[1].player->ready), *c.says == 0)
        << c.path;
  }
}

TEST_F(Slots, EffectOverLoopingMusicContainsBoth) {
  WriteTrack("data/bgm/track.ogg");
  std::vector<int16_t> music = DecodeAll("data/bgm/track.ogg");
  ASSERT_TRUE(LoadSound(1, "data/bgm/track.ogg", 0, kSoundGroupMusic, true, test::kTrackLoopStart));
  ASSERT_TRUE(LoadSound(10, kEffect, 4, kSoundGroupEffects, false, 0.0));
  StartSound(1, true, false);
  std::vector<int16_t> out = Pull(test::kTrackFrames - 50);
  StartSound(10, false, true);
  std::vector<int16_t> seam = Pull(100);
  std::vector<int16_t> effect = ramp();
  for (size_t i = 0; i < 100; ++i) {
    size_t frame = test::kTrackFrames - 50 + i;
    if (frame >= test::kTrackFrames) frame -= test::kTrackFrames - test::kTrackLoopFrame;
    int expected = std::clamp(music[frame * 2] + effect[i], -32768, 32767);
    ASSERT_EQ(seam[i * 2], expected) << i;
  }
}

}  // namespace
