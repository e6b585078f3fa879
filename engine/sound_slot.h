#pragma once
// One of the 64 sound slots: a main buffer, the duplicates that let an effect
// overlap itself, and for a streamed slot its decoder and player.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/ogg_decoder.h"
#include "engine/stream_player.h"
#include "platform/audio.h"

namespace nobra {

constexpr int kSoundSlotCount = 64;
constexpr uint32_t kMaxDuplicates = 64;

struct SoundSlot {
  platform::audio::Buffer buffer;  // none = the slot is empty
  std::array<platform::audio::Buffer, kMaxDuplicates> duplicates{};
  uint32_t duplicateCount = 0;  // 0 for music; 4, 16 or 64 for effects
  uint32_t nextDuplicate = 0;
  std::unique_ptr<OggDecoder> decoder;  // streamed slots only
  std::unique_ptr<StreamPlayer> player;
  int32_t volumeOffset = 0;  // hundredths of a decibel added to the group's
  int32_t volumeGroup = 0;   // 0 music, 1 effects
  uint8_t startedThisFrame = 0;
};

}  // namespace nobra
