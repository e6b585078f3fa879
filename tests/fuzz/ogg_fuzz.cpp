// A music file through the stream player as the music slot plays it: opened
// (the first byte of the input picks the loop start, the rest is the file),
// played looping over several refills, stopped and rewound, played once to
// its end. Every page's checksum is mended first: a mutation that only broke
// one would be dropped by the page reader, and the decoder never see it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/sound.h"
#include "engine/stream_player.h"
#include "platform/audio.h"
#include "tests/fuzz/fuzz_platform.h"
#include "tests/support/ogg_pages.h"

namespace {

constexpr double kLoopStarts[] = {0.0, 0.25, 1.0, 1e9, -1.0};
constexpr int kSlot = 1;

void PullAndRefill(int turns) {
  static int16_t out[2 * 4410];
  for (int i = 0; i < turns; ++i) {
    platform::audio::mix(out, 4410);
    nobra::PumpSoundStreams();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::UseHeadlessBackends();
  static const bool once = [] {
    nobra::SetStreamRefill(nobra::StreamRefill::Manual);
    return nobra::InitSound();
  }();
  (void)once;
  std::vector<uint8_t> file(data + 1, data + size);
  test::MendOggPageChecksums(file);
  fuzz::PutFile("data/bgm/fuzz.ogg", file);
  const double loopStart = kLoopStarts[data[0] % std::size(kLoopStarts)];
  nobra::LoadSound(kSlot, "data/bgm/fuzz.ogg", 0, nobra::kSoundGroupMusic, true, loopStart);
  nobra::StartSound(kSlot, true, false);
  PullAndRefill(6);
  nobra::StopSound(kSlot);
  nobra::ClearSoundStartFlags();
  nobra::StartSound(kSlot, false, false);
  PullAndRefill(3);
  nobra::UnloadSound(kSlot);
  return 0;
}
