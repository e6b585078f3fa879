#pragma once
// The stage tracks and the rule that keeps one playing from room to room.
//
// The track of the current stage streams in sound slot 1 and
// currentStageMusic names its stage (0: none). A room of the same stage
// leaves it running, so walking between rooms never restarts it; a silent
// room (or a boss with music of its own) unloads it and writes 0, so the
// next room of the stage starts the track from its beginning.
#include <cstdint>

constexpr int32_t kMusicSlot = 1;

struct StageTrack {
  int32_t stage;
  const char* path;
  double loopStart;  // seconds
};

// The track of stage 1-5 or 7; null for any other number.
const StageTrack* FindStageTrack(int32_t stage);

// Loads and starts the stage's track unless currentStageMusic already names
// the stage; the stage is recorded even when the track cannot be loaded, so
// the rooms that follow do not try again.
void PlayStageMusic(int32_t stage);
// Unloads slot 1; currentStageMusic 0.
void SilenceStageMusic();
