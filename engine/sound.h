#pragma once
// The 64 sound slots and the two volume groups.
//
// Slot 1 holds the music (streamed), slots 10-53 the effects. A slot starts at
// most once per frame: the main loop calls ClearSoundStartFlags every frame.
// A buffer that still plays is not restarted by a new start; effects overlap
// themselves only through their duplicates, taken round-robin. Slot numbers
// outside 0-63 are ignored everywhere. Main thread only.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/sound_slot.h"

namespace nobra {

constexpr int32_t kSoundGroupMusic = 0;
constexpr int32_t kSoundGroupEffects = 1;

extern std::array<SoundSlot, kSoundSlotCount> SoundSlots;
// Hundredths of a decibel, -10000 (silence) .. 0, of group 0 (music) and 1
// (effects). A buffer plays at its group's volume plus its `volumeOffset`.
extern int32_t SoundGroupVolume[2];

// True at once when sound already runs.
bool InitSound();
// path: a game path. ".ogg" anywhere in it: streamed (a one-second buffer
// and a refill thread; true even when the file is missing, the slot then
// stays silent) or decoded whole; anything else with stream set: true and
// nothing loaded; anything else: a RIFF WAVE file. dups: 0 to 64 duplicates.
bool LoadSound(int slot, std::string_view path, uint32_t dups, int32_t group, bool stream, double loopStart);
// Called with every load request and every unload, before anything is
// checked; the test harness records music changes through them. Null by
// default.
extern void (*SoundLoadObserver)(int slot, std::string_view path, double loopStart);
extern void (*SoundUnloadObserver)(int slot);
// group -1: the slot's own.
// Called with the slot of every start request, before anything is checked;
// the test harness records sounds through it. Null by default.
extern void (*SoundStartObserver)(int slot);

void StartSound(int slot, bool loop, bool useDuplicates, int32_t group = -1);
// Stops the main buffer and rewinds it (a stream refills from its start).
// Duplicates play on to their end.
void StopSound(int slot);
// The group volume of a percentage: -10000 at 0 or less, else the integer
// part of 4000 x log10(percent / 100) in single precision.
int32_t VolumeFromPercent(float percent);
// Playing buffers keep their volume until started again or ApplySoundVolume.
void SetSoundGroupVolume(int32_t group, float percent);
// Sends the current volume to the main buffer of every loaded slot of the
// group (-1: every group).
void ApplySoundVolume(int32_t group);
void UnloadSound(int slot);
void ShutdownSound();

// Whether the slot's main buffer plays.
bool IsSoundPlaying(int slot);
// Stops the main buffer where it is, without rewinding; a later StartSound
// (of a stream) carries on from there.
void PauseSound(int slot);
void ClearSoundStartFlags();
// One refill turn of every stream that has no thread of its own (headless).
void PumpSoundStreams();

}  // namespace nobra
