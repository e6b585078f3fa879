/*
 * Fills sound slots from files and starts, stops and mixes them by group volume. A load empties
 * the slot, then either puts a whole file into the main buffer and duplicates it, or sets up a
 * decoder and a player that stream it. A start goes to the player, the next duplicate or the main
 * buffer, and marks the slot so that further starts are ignored until ClearSoundStartFlags.
 * InitSound comes before loading, which fails while audio is closed.
 */
#include "engine/sound.h"

#include <cmath>
#include <cstring>

#include "engine/riff_wave.h"
#include "engine/unusable_file.h"
#include "platform/files.h"

namespace nobra {

namespace audio = platform::audio;

std::array<SoundSlot, kSoundSlotCount> SoundSlots;
int32_t SoundGroupVolume[2] = {0, 0};

namespace {

// Effects are small; a larger file is not an effect.
constexpr uint64_t kMaxWaveFileBytes = 64u << 20;

SoundSlot* slotAt(int slot) {
  if (slot < 0 || slot >= kSoundSlotCount) return nullptr;
  return &SoundSlots[static_cast<size_t>(slot)];
}

bool validGroup(int32_t group) { return group == kSoundGroupMusic || group == kSoundGroupEffects; }

int32_t slotVolume(const SoundSlot& s, int32_t group) {
  // A group that is not valid, such as the default -1, falls back to the slot's own.
  int32_t g = validGroup(group) ? group : s.volumeGroup;
  return (validGroup(g) ? SoundGroupVolume[g] : 0) + s.volumeOffset;
}

void makeDuplicates(SoundSlot& s, uint32_t dups, int32_t group) {
  for (uint32_t i = 0; i < dups; ++i) s.duplicates[i] = audio::duplicateBuffer(s.buffer);
  s.duplicateCount = dups;
  s.nextDuplicate = 0;
  s.volumeOffset = 0;
  s.volumeGroup = group;
}

// A file that is missing or refused is named: the slot stays silent, which
// nobody would notice otherwise.
bool loadWave(SoundSlot& s, std::string_view path) {
  std::optional<std::vector<uint8_t>> bytes = platform::files::readAll(path, kMaxWaveFileBytes);
  if (!bytes)
    return ReportUnusableFile(path,
                              platform::files::exists(path) ? "unreadable or too large for an effect" : "missing");
  const char* why = nullptr;
  // The result points into bytes, which therefore has to live until the copy below is done.
  std::optional<WaveFile> wave = ParseWave(*bytes, &why);
  if (!wave) return ReportUnusableFile(path, why);
  s.buffer = audio::createBuffer(ToBufferFormat(wave->format), static_cast<uint32_t>(wave->data.size()));
  if (!s.buffer) return false;
  audio::Region region;
  if (audio::lock(s.buffer, 0, 0, region, true)) {
    std::memcpy(region.first, wave->data.data(), region.firstBytes);
    audio::unlock(s.buffer, region);
  }
  return true;
}

// Stops the slot and frees everything it holds.
void emptySlot(SoundSlot& s) {
  // The player goes first: its thread reads the decoder and the buffer.
  s.player.reset();
  // Freed after the player, which was given a plain pointer to it.
  s.decoder.reset();
  // Covers the whole array whatever duplicateCount says, and blanks each handle so that emptying
  // the slot again does not release it twice.
  for (audio::Buffer& dup : s.duplicates) {
    audio::release(dup);
    dup = {};
  }
  audio::release(s.buffer);
  s.buffer = {};
}

}  // namespace

int32_t VolumeFromPercent(float percent) {
  if (percent <= 0.0f) return audio::kSilence;
  // 100 gives 0 and 50 gives -1204 (from -1204.1, cut toward zero). Zero has no logarithm, hence
  // the early return.
  return static_cast<int32_t>(4000.0f * std::log10(percent / 100.0f));
}

bool InitSound() {
  // Returning here keeps loaded slots from being overwritten by the reset below.
  if (audio::isOpen()) return true;
  for (SoundSlot& s : SoundSlots) s = SoundSlot{};
  return audio::init();
}

void (*SoundLoadObserver)(int slot, std::string_view path, double loopStart) = nullptr;
void (*SoundUnloadObserver)(int slot) = nullptr;

bool LoadSound(int slot, std::string_view path, uint32_t dups, int32_t group, bool stream, double loopStart) {
  if (SoundLoadObserver != nullptr) SoundLoadObserver(slot, path, loopStart);
  SoundSlot* s = slotAt(slot);
  if (s == nullptr || !audio::isOpen()) return false;
  // The old sound goes before the arguments are checked, so a load refused for its group or
  // duplicate count still leaves the slot empty.
  emptySlot(*s);
  // A larger count would write past the duplicates array.
  if (dups > kMaxDuplicates || !validGroup(group)) return false;

  if (path.find(".ogg") != std::string_view::npos) {
    if (stream) {
      // The decoder is built first because the player takes its pointer. Streams get no
      // duplicates: dups is ignored.
      s->decoder = std::make_unique<OggDecoder>(path, loopStart);
      s->player = std::make_unique<StreamPlayer>(*s, s->decoder.get());
      s->volumeGroup = group;
      s->duplicateCount = 0;
      s->nextDuplicate = 0;
      s->volumeOffset = 0;
      return true;
    }
    // Both are temporary: the slot keeps the filled buffer but no player, so StartSound treats it
    // like a loaded wave file.
    OggDecoder decoder(path, loopStart);
    StreamPlayer player(*s);
    if (!player.LoadWhole(&decoder) || !s->buffer) {
      emptySlot(*s);
      return false;
    }
  } else if (stream) {
    return true;
  } else if (!loadWave(*s, path)) {
    emptySlot(*s);
    return false;
  }
  // Runs after the main buffer is filled, since the duplicates are made from it.
  makeDuplicates(*s, dups, group);
  return true;
}

void (*SoundStartObserver)(int slot) = nullptr;

void StartSound(int slot, bool loop, bool useDuplicates, int32_t group) {
  if (SoundStartObserver != nullptr) SoundStartObserver(slot);
  SoundSlot* s = slotAt(slot);
  if (s == nullptr || s->startedThisFrame || !s->buffer) return;
  // A valid group passed in sets the volume of this start alone; the slot's volumeGroup is
  // unchanged.
  int32_t volume = slotVolume(*s, group);
  if (s->player) {
    audio::setVolume(s->buffer, volume);
    s->player->Play(loop ? 1 : 0);
  } else if (useDuplicates && s->duplicateCount > 0) {
    audio::Buffer dup = s->duplicates[s->nextDuplicate];
    audio::setVolume(dup, volume);
    audio::play(dup, loop);
    // With 4 duplicates the starts use 0, 1, 2, 3, then 0 again.
    s->nextDuplicate = (s->nextDuplicate + 1) % s->duplicateCount;
  } else {
    audio::setVolume(s->buffer, volume);
    audio::play(s->buffer, loop);
  }
  s->startedThisFrame = 1;
}

void StopSound(int slot) {
  SoundSlot* s = slotAt(slot);
  if (s == nullptr || !s->buffer) return;
  if (s->player) {
    if (!s->player->ready) return;
    s->player->state = kStreamStopped;
    audio::stop(s->buffer);
    s->player->Rewind();
    return;
  }
  audio::stop(s->buffer);
  audio::setPosition(s->buffer, 0);
}

void SetSoundGroupVolume(int32_t group, float percent) {
  // Stores the value without touching any buffer.
  if (validGroup(group)) SoundGroupVolume[group] = VolumeFromPercent(percent);
}

void ApplySoundVolume(int32_t group) {
  for (SoundSlot& s : SoundSlots) {
    // Passing -1 makes slotVolume use each slot's own group. Duplicates get the new volume when
    // they are next started.
    if (s.buffer && (group < 0 || s.volumeGroup == group)) audio::setVolume(s.buffer, slotVolume(s, -1));
  }
}

void UnloadSound(int slot) {
  if (SoundUnloadObserver != nullptr) SoundUnloadObserver(slot);
  SoundSlot* s = slotAt(slot);
  if (s != nullptr && audio::isOpen()) emptySlot(*s);
}

void ShutdownSound() {
  if (!audio::isOpen()) return;
  // Buffers are released while audio is still open; the reset after shutdown also clears the
  // counts, volumes and start flags that emptySlot leaves.
  for (SoundSlot& s : SoundSlots) emptySlot(s);
  audio::shutdown();
  for (SoundSlot& s : SoundSlots) s = SoundSlot{};
}

bool IsSoundPlaying(int slot) {
  SoundSlot* s = slotAt(slot);
  return s != nullptr && audio::isPlaying(s->buffer);
}

void PauseSound(int slot) {
  if (SoundSlot* s = slotAt(slot)) audio::stop(s->buffer);
}

void ClearSoundStartFlags() {
  // Without this a slot would start once and then refuse later starts.
  for (SoundSlot& s : SoundSlots) s.startedThisFrame = 0;
}

void PumpSoundStreams() {
  for (SoundSlot& s : SoundSlots) {
    if (s.player && s.player->ready && !s.player->HasThread()) s.player->RefillStep();
  }
}

}  // namespace nobra
