/*
 * Hands out short-lived effect sprites from a fixed table, pairing a free slot with a fresh pool
 * sprite. The two helpers build on SpawnEffect and start the sprite themselves, while its direct
 * callers must do that. Setting a slot's used flag also records the slot in a bitmap, which
 * ForEachUsedEffect walks.
 */
#include "core/world/effect_slot.h"

#include "core/world/sprite_helpers.h"

std::array<EffectSlot, kEffectSlotCount> EFFECT_SLOT{};
uint32_t effectSlotHint = 0;

namespace effect_detail {
std::array<uint64_t, kLiveWords> liveSlots{};
}  // namespace effect_detail

// Finds the slot's index from the flag's own address, since the flag stores no index. Slot 70 sets
// bit 6 of word 1.
void EffectUsedFlag::NoteUsed() const {
  // Only slots of the table are tracked; a copy elsewhere is never walked.
  const auto at = reinterpret_cast<uintptr_t>(this);
  const auto first = reinterpret_cast<uintptr_t>(&EFFECT_SLOT[0].used);
  if (at < first) return;
  const uintptr_t offset = at - first;
  if (offset % sizeof(EffectSlot) != 0) return;
  const uintptr_t index = offset / sizeof(EffectSlot);
  if (index >= static_cast<uintptr_t>(kEffectSlotCount)) return;
  effect_detail::liveSlots[index / 64] |= uint64_t{1} << (index % 64);
}

nobra::Sprite* SpawnEffect(int32_t frames, int32_t* outSprite) {
  if (outSprite) *outSprite = 0;
  int32_t found = -1;
  for (uint32_t i = effectSlotHint; i < kEffectSlotCount && found < 0; ++i)
    if (!EFFECT_SLOT[i].used) found = static_cast<int32_t>(i);
  for (uint32_t i = 0; i < effectSlotHint && i < kEffectSlotCount && found < 0; ++i)
    if (!EFFECT_SLOT[i].used) found = static_cast<int32_t>(i);
  if (found < 0) {
    effectSlotHint = 0;
    return nullptr;
  }
  EffectSlot& slot = EFFECT_SLOT[found];
  int32_t sprite = nobra::AllocSprite();
  slot.sprite = static_cast<uint32_t>(sprite);
  if (sprite == 0) return nullptr;
  // Taking the last slot makes the hint 4500, so the next search skips the first loop and the
  // second one scans the whole table.
  effectSlotHint = static_cast<uint32_t>(found) + 1;
  slot.framesLeft = frames;
  slot.spriteSerial = 0;
  slot.used = 1;
  if (outSprite) *outSprite = sprite;
  return &nobra::SpritePool[sprite];
}

int32_t SpawnEffectSprite(int32_t frames, int32_t defIndex, uint32_t drawGroup, nobra::Vec3 pos) {
  int32_t index = 0;
  nobra::Sprite* s = SpawnEffect(frames, &index);
  if (!s) return 0;
  nobra::InitSprite(*s, defIndex, 0, drawGroup);
  s->pos = pos;
  return index;
}

nobra::Sprite* SpawnAttachedEffect(int32_t frames, int32_t def, uint32_t parent, nobra::Vec3 local) {
  nobra::Sprite* s = SpawnEffect(frames);
  if (!s) return nullptr;
  nobra::CurrentPos = local;
  nobra::InitSprite(*s, def, 0, 1);
  s->parent = static_cast<int32_t>(parent);
  SetAdditive(*s);
  return s;
}
