/*
 * Keeps a table of stages and their tracks, and swaps what one sound slot plays. PlayStageMusic
 * looks its stage up through FindStageTrack; both it and SilenceStageMusic write
 * currentStageMusic, which the next PlayStageMusic compares first.
 */
#include "rooms/stage_music.h"

#include "core/world/session_globals.h"
#include "engine/sound.h"

namespace {

constexpr StageTrack kTracks[] = {
    {1, "data/bgm/stage1.ogg", 6.031}, {2, "data/bgm/stage2.ogg", 1.915}, {3, "data/bgm/stage3.ogg", 6.012},
    {4, "data/bgm/stage4.ogg", 8.359}, {5, "data/bgm/stage5.ogg", 4.057}, {7, "data/bgm/stage7.ogg", 41.734},
};

}  // namespace

const StageTrack* FindStageTrack(int32_t stage) {
  for (const StageTrack& t : kTracks)
    if (t.stage == stage) return &t;
  // Stage 6 has no row, so FindStageTrack(6) ends here.
  return nullptr;
}

void PlayStageMusic(int32_t stage) {
  if (currentStageMusic == stage) return;
  if (const StageTrack* track = FindStageTrack(stage)) {
    // StartSound does nothing when the load left the slot empty.
    nobra::LoadSound(kMusicSlot, track->path, 0, nobra::kSoundGroupMusic, true, track->loopStart);
    nobra::StartSound(kMusicSlot, true, false, nobra::kSoundGroupMusic);
  }
  currentStageMusic = stage;
}

void SilenceStageMusic() {
  nobra::UnloadSound(kMusicSlot);
  currentStageMusic = 0;
}
