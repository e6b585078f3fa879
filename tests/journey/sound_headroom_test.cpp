// The stand-in sounds leave the mix room at the highest volumes: through the
// loudest fights and quick presses on the title menu, with music and effects
// both at 100, the mixer (which sums its voices and saturates) never clips.
// The mix is pulled a frame's worth after every game frame, as the device
// takes it, with the music stream refilled as its thread would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/savedata/config_data.h"
#include "engine/sound.h"
#include "platform/audio.h"
#include "tests/journey/journey_fixture.h"
#include "tests/support/keys.h"

namespace {

namespace audio = platform::audio;

constexpr int kFramesPerGameFrame = audio::kOutputRate / 60;
constexpr int kSeCursor = 10;

class MixMeter {
 public:
  void pull() {
    audio::mix(out_.data(), kFramesPerGameFrame);
    nobra::PumpSoundStreams();
    for (int16_t s : out_) {
      peak_ = std::max(peak_, std::abs(int{s}));
      if (s == INT16_MAX || s == INT16_MIN) ++clipped_;
    }
    samples_ += static_cast<long>(out_.size());
  }
  int peak() const { return peak_; }
  long clipped() const { return clipped_; }
  void report(const char* what) const {
    std::printf("%s: %ld of %ld samples clipped (%.3f%%), peak %d\n", what, clipped_, samples_,
                100.0 * static_cast<double>(clipped_) / static_cast<double>(std::max(1L, samples_)), peak_);
  }

 private:
  std::vector<int16_t> out_ = std::vector<int16_t>(size_t{kFramesPerGameFrame} * audio::kOutputChannels);
  int peak_ = 0;
  long clipped_ = 0;
  long samples_ = 0;
};

// Both volumes at their top, in the settings file the program starts from.
void AtFullVolume() {
  CONFIG_DATA config{};
  ResetConfig(config);
  config.version = kConfigVersion;
  config.bgmVolume = 100;
  config.seVolume = 100;
  ASSERT_TRUE(WriteConfig(config));
}

// Heard at all: what was pulled reaches well up the scale.
constexpr int kHeard = INT16_MAX / 8;

struct LoudFight {
  const char* journey;  // in tests/journey/fights/
  const char* name;
};

void PrintTo(const LoudFight& f, std::ostream* os) { *os << f.journey; }

class LoudestFight : public ::testing::TestWithParam<LoudFight> {};

TEST_P(LoudestFight, StaysCleanWithMusicAndEffectsAtFullVolume) {
  test::GameProgram program;
  AtFullVolume();
  MixMeter meter;
  const test::JourneyOutcome outcome = test::PlayJourney(
      program, test::JourneyScript(std::string("fights/") + GetParam().journey), [&] { meter.pull(); });
  ASSERT_TRUE(outcome.done) << outcome.error;
  meter.report(GetParam().name);
  EXPECT_GT(meter.peak(), kHeard);
  EXPECT_EQ(meter.clipped(), 0);
}

// The fights whose effects pile up the most: the divide gate's bursts and
// bombs, the cores' stream of shots put out, the snakes' lasers and doors
// started in one frame, the machinery's blows.
INSTANTIATE_TEST_SUITE_P(Sound, LoudestFight,
                         ::testing::Values(LoudFight{"divide_gate.journey", "DivideGate"},
                                           LoudFight{"cores.journey", "Cores"},
                                           LoudFight{"snakes.journey", "TwinSnakes"},
                                           LoudFight{"machinery.journey", "Machinery"}),
                         [](const ::testing::TestParamInfo<LoudFight>& info) { return std::string(info.param.name); });

TEST(Sound, QuickPressesOnTheTitleStayCleanAtFullVolume) {
  test::GameProgram program;
  AtFullVolume();
  ASSERT_TRUE(program.start());
  MixMeter meter;
  auto step = [&](int frames, const test::InputScript& script) {
    for (int i = 0; i < frames; ++i) {
      program.stepFrames(1, script);
      meter.pull();
    }
  };
  step(240, {});  // through the opening to the title menu, under its sky
  // The cursor down and up as fast as the menu takes presses, then an
  // archive chosen and let go as fast.
  test::InputScript script;
  int at = script.pressInTurn(program.framesRun(), {test::kDikDown, test::kDikUp, test::kDikDown, test::kDikUp});
  at = script.pressInTurn(at, {test::kDikAttack, test::kDikJump, test::kDikAttack, test::kDikJump});
  step(at + 60 - program.framesRun(), script);
  meter.report("title");
  EXPECT_GT(program.sounds().starts(kSeCursor), 0);
  EXPECT_GT(meter.peak(), kHeard);
  EXPECT_EQ(meter.clipped(), 0);
}

}  // namespace
