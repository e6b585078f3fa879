// The real audio device (the dummy driver under test): it opens, takes
// buffers and closes again with buffers still playing.
#include <gtest/gtest.h>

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

}  // namespace
