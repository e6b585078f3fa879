#pragma once
// EFFECT_SLOT: 4500 short-lived effect sprites (sparks, flashes, debris
// pieces), each freed by the world update when its frames run out or its
// sprite ends first. A slot spawned with 0 frames lasts until its sprite
// ends or the world is cleared.
#include <array>
#include <cstdint>

#include "engine/sprite.h"

constexpr int32_t kEffectSlotCount = 4500;

// The in-use flag of an effect slot. It reads and writes as a byte; setting
// it on a slot of EFFECT_SLOT also enters the slot in the table's live set,
// which the world update walks instead of all 4500 slots. Clearing it needs
// nothing: the walk drops slots it finds unused.
struct EffectUsedFlag {
  uint8_t value = 0;
  EffectUsedFlag() = default;
  EffectUsedFlag(const EffectUsedFlag&) = default;
  EffectUsedFlag& operator=(uint8_t v) {
    value = v;
    if (v != 0) NoteUsed();
    return *this;
  }
  EffectUsedFlag& operator=(const EffectUsedFlag& other) { return *this = other.value; }
  operator uint8_t() const { return value; }

 private:
  void NoteUsed() const;
};

struct EffectSlot {
  EffectUsedFlag used;
  int32_t framesLeft;
  uint32_t sprite;  // pool index; kept after the slot is freed
  // The sprite's serial, taken at the slot's first update (the spawner starts
  // the sprite after SpawnEffect returns); 0 until then.
  uint32_t spriteSerial;
};

extern std::array<EffectSlot, kEffectSlotCount> EFFECT_SLOT;
extern uint32_t effectSlotHint;

// Calls fn(slot) for every used slot of EFFECT_SLOT, in index order. A slot
// taken during the walk is met if it lies ahead of it.
template <typename Fn>
void ForEachUsedEffect(Fn&& fn);

// A free slot with a fresh pool sprite; the caller starts the sprite with
// InitSprite. Null (outSprite 0) when the table or the pool is full; a full
// pool leaves the slot free and the hint as it was.
nobra::Sprite* SpawnEffect(int32_t frames, int32_t* outSprite = nullptr);

// SpawnEffect then InitSprite at pos; 0 when none could be had.
int32_t SpawnEffectSprite(int32_t frames, int32_t defIndex, uint32_t drawGroup, nobra::Vec3 pos);

// An additive effect of `frames` hung on `parent` at a local point (no
// parent: a point of the ring plane); null when none could be had.
nobra::Sprite* SpawnAttachedEffect(int32_t frames, int32_t def, uint32_t parent, nobra::Vec3 local);

namespace effect_detail {
constexpr int32_t kLiveWords = (kEffectSlotCount + 63) / 64;
extern std::array<uint64_t, kLiveWords> liveSlots;
}  // namespace effect_detail

template <typename Fn>
void ForEachUsedEffect(Fn&& fn) {
  for (int32_t w = 0; w < effect_detail::kLiveWords; ++w) {
    const int32_t base = w * 64;
    // Read afresh after each slot, so that slots taken meanwhile are seen.
    for (uint64_t done = 0;;) {
      const uint64_t bits = effect_detail::liveSlots[static_cast<size_t>(w)] & ~done;
      if (bits == 0) break;
      const int32_t bit = __builtin_ctzll(bits);
      done |= uint64_t{1} << bit;
      EffectSlot& slot = EFFECT_SLOT[static_cast<size_t>(base + bit)];
      if (!slot.used) {
        effect_detail::liveSlots[static_cast<size_t>(w)] &= ~(uint64_t{1} << bit);
        continue;
      }
      fn(slot);
    }
  }
}
