// The real audio device (the dummy driver under test): it opens, takes
// buffers and closes again with buffers still playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/audio.h"
#include "platform/backend.h"

namespace {

namespace audio = platform::audio;

TEST(SdlAudio, DeviceOpensPlaysAndCloses) {
  platform::selectBackend(platform::Backend::Real);
  ASSERT_TRUE(audio::init());
  EXPECT_TRUE(audio::isOpen());
  EXPECT_TRUE(audio::init());  // already open
  audio::Buffer b = audio::createBuffer({2, 22050, 16}, 88200);
  ASSERT_TRUE(b);
  EXPECT_TRUE(audio::play(b, true));
  audio::shutdown();
  EXPECT_FALSE(audio::isOpen());
  EXPECT_FALSE(audio::isPlaying(b));
}

// A machine with no sound output runs silent instead of failing start-up,
// and says so in one line: a sound system that finds no device (the real
// one where this machine has none) adds nothing of its own.
TEST(SdlAudio, NoSoundOutputFallsBackToSilenceInOneLine) {
  platform::selectBackend(platform::Backend::Real);
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  for (const char* driver : {"no-such-sound-system", "alsa"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    testing::internal::CaptureStderr();
    const bool opened = audio::init();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    const bool silent = said.find("the game runs silent") != std::string::npos;
    EXPECT_TRUE(silent || driver[0] == 'a') << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), silent ? 1 : 0) << said;
    audio::Buffer b = audio::createBuffer({1, 22050, 16}, 4410);
    ASSERT_TRUE(b);
    EXPECT_TRUE(audio::play(b, false));
    audio::shutdown();
  }
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
