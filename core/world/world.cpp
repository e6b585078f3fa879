#include "core/world/world.h"

#include <cmath>
#include <limits>

#include "core/story/story_text.h"
#include "core/world/contact_index.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/screen_fade.h"
#include "core/world/session_globals.h"
#include "core/world/world_services.h"
#include "engine/sprite.h"

namespace {

bool SpriteActive(uint32_t index) {
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(index));
  return s && s->active;
}

// Whether the slot's sprite index still names the effect's own sprite: a
// sprite that ended by its own lifetime may have been handed to a new owner
// before the slot noticed.
bool StillOwnsSprite(EffectSlot& slot) {
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(slot.sprite));
  if (s == nullptr) return false;
  if (slot.spriteSerial == 0) slot.spriteSerial = s->serial;
  return s->serial == slot.spriteSerial;
}

void FreeEffect(EffectSlot& slot) {
  slot.used = 0;
  if (StillOwnsSprite(slot)) nobra::FreeSprite(static_cast<int32_t>(slot.sprite));
}

}  // namespace

float WrapIntoRing(float x, float circumference) {
  if (!(circumference > 0)) return x;
  if (!std::isfinite(x)) return 0;
  // A few steps give the exact result of repeated subtraction for anything
  // near the ring; farther positions take one bounded fold instead.
  for (int i = 0; i < 4 && x >= circumference; ++i) x -= circumference;
  for (int i = 0; i < 4 && x < 0; ++i) x += circumference;
  if (x >= circumference || x < 0) {
    x = std::fmod(x, circumference);
    if (x < 0) x += circumference;
    if (x >= circumference) x = 0;
  }
  return x;
}

void UpdateWorld() {
  ForEachUsedEffect([](EffectSlot& slot) {
    // A lasting effect (0 frames) counts down without end; it must not wrap.
    if (slot.framesLeft != std::numeric_limits<int32_t>::min()) slot.framesLeft -= 1;
    if (!StillOwnsSprite(slot)) {
      slot.used = 0;
      return;
    }
    if (slot.framesLeft == 0 || !SpriteActive(slot.sprite)) FreeEffect(slot);
  });

  const float ring = static_cast<float>(RingCircumference());
  const ContactIndexScope indexed;
  ForEachFilledSlot([ring](int32_t i) {
    OBJ_STATUS* obj = OBJ_TABLE[static_cast<size_t>(i)];
    if (obj->alive) obj->Update();
    if (OBJ_TABLE[static_cast<size_t>(i)] != obj) return;  // the update cleared the world
    if (!obj->alive) {
      DeleteObjectInSlot(i);
      return;
    }
    obj->x = WrapIntoRing(obj->x, ring);
  });
}

void RunContactPass() {
  const ContactIndexScope indexed;
  ForEachFilledSlot([](int32_t i) {
    OBJ_STATUS* obj = OBJ_TABLE[static_cast<size_t>(i)];
    if (obj->alive && SpriteActive(obj->mainSprite)) obj->TestContacts();
  });
}

void ClearWorld() {
  for (int32_t i = 0; i < kObjectSlotCount; ++i) DeleteObjectInSlot(i);
  for (EffectSlot& slot : EFFECT_SLOT) {
    // Only a used slot's sprite is still the effect's: a freed slot's old
    // index may by now belong to someone else.
    if (slot.used) FreeEffect(slot);
    slot.sprite = 0;
  }
  // A talk belongs to the room it was started in.
  EndStoryTalk();
}

void ResetSessionState() {
  currentStageMusic = 0;
  ClearStoryText();
  SCREEN_QUAKE.frames = 0;
  worldFrozen = 0;
  endingRequest = 0;
  CAMERA_TARGET.panFrames = 0;
  captureTarget = 0;
  darknessOn = 0;
  escapeCountdown = 0;
  escapeSequenceStep = 0;
  SCREEN_FADE.fadeLeft = 0;
  SCREEN_FADE.fadeTotal = 0;
}
