#pragma once
// Sound on the headless mixer: slots ready, both groups at full volume,
// streams refilled by the test (never by a thread) as it pulls the mix.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound.h"
#include "tests/support/headless_platform.h"

namespace test {

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Mixes frames of output in steps of 100 ms, giving every stream one refill
  // turn after each step as its thread would; interleaved stereo.
  static std::vector<int16_t> Pull(int frames);
  // A 1.5-second stereo 44 100 Hz track written as the game path.
  void WriteTrack(const std::string& path);
  // The track decoded straight through, interleaved stereo.
  static std::vector<int16_t> DecodeAll(const std::string& path);

  HeadlessPlatform platform_;
};

constexpr int kTrackRate = 44100;
constexpr int kTrackFrames = 66150;  // 1.5 s
constexpr double kTrackLoopStart = 0.5;
constexpr int kTrackLoopFrame = 22050;

}  // namespace test
