/*
 * Gathers the helpers the fight's objects call from their own Update and contact methods: picture
 * definitions, contact filters, hit reactions, sprite-to-world lookups, falls and bursts. Nothing
 * here keeps state between calls; each helper works on the object or sprite index it is given. The
 * objects' HitTimers link several of them: TakeMachineryHit starts the flash and cooldown,
 * RunMachineryFlash counts the flash down, and StepFall overrides both while an object falls.
 * Effects are separate short-lived copies, so they outlast the object that spawned them.
 */
#include "bosses/machinery/machinery_parts.h"

#include <array>
#include <cmath>

#include "core/resources/texture_slots.h"
#include "core/world/collision_category.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/hit_timers.h"
#include "core/world/sprite_helpers.h"
#include "core/world/world.h"
#include "core/world/world_services.h"
#include "enemies/enemy_effects.h"
#include "engine/sprite_def.h"
#include "guardians/fight_frame.h"

namespace {

constexpr int32_t kBurstFrames = 30;
constexpr int32_t kBurstPieces = 10;
constexpr float kDebrisDepth = 0.2f;
constexpr int32_t kMachineryFrameTime = 16;
constexpr int32_t kFallFrames = 181;

}  // namespace

void DefineMachinerySprites() {
  // The machinery's picture turns through four frames of the same cell.
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t def = kDefMachinery + k;
    DefineRoomSprite({def, 620, 320, 80, 80, 10, 0, 40, 40});
    nobra::SpriteDef& d = nobra::SpriteDefTable[static_cast<size_t>(def)];
    d.frameTime = kMachineryFrameTime;
    // The last frame points back to the first, so the chain runs 370, 371, 372, 373, 370 and never
    // leaves the machinery's own definitions.
    d.nextDef = k == 3 ? kDefMachinery : def + 1;
  }
  DefineRoomSprite({kDefShieldBearer, 660, 400, 100, 140, 0, 0, 70, 70});
  DefineRoomSprite({kDefGuardianSword, 960, 128, 64, 256, 0, 0, 32, 0});
  DefineRoomSprite({kDefSwordBearer, 760, 400, 100, 140, 0, 0, 70, 70});
  DefineRoomSprite({kDefShieldCore, 560, 320, 60, 60, 4, 20, 38, 30});
  nobra::SpriteDefTable[kDefShieldCore].capsule = 1;
  DefineRoomSprite({kDefBuilder, 480, 320, 40, 40, 10, 0, 20, 20});
  DefineRoomSprite({kDefBlock, 520, 320, 40, 40, 20, 0, 20, 20});
  DefineRoomSprite({kDefMachineryWreck, 620, 280, 100, 40, 10, 0, 40, 15});
  DefineRoomSprite({kDefShieldPlate, 896, 0, 128, 128, 50, 0, 64, 64});

  // A cell of the grid: a patch of the common picture bent to cover 20 x 20
  // of the ring wherever it is drawn at the ring scale.
  DefineRoomSprite({kDefGridParticle, 160, 192, 8, 8, 0, 0, 4, 4, kSlotCommon});
  gameMap.BendSpriteDef(kDefGridParticle, {{{-10, -10}, {10, -10}, {-10, 10}, {10, 10}}});
}

void TestContactsUnlessDead(OBJ_STATUS& self) {
  if (self.state != kSpent) TestContactsAlways(self);
}

void TestContactsArmedUnlessDead(OBJ_STATUS& self) {
  if (self.state != 0 && self.state != kSpent) TestContactsAlways(self);
}

void TestContactsWhileAwake(OBJ_STATUS& self) {
  if (self.state != kDormant && self.state != kSpent) TestContactsAfterCooldown(self);
}

void DieOnPlayerContact(OBJ_STATUS& self, OBJ_STATUS*, uint32_t, uint32_t otherSprite) {
  if (Categories(CollisionWordOf(otherSprite)) & kCatPlayerBody) self.state = kSpent;
}

void TakeMachineryHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t, uint32_t otherSprite) {
  HitTimers* timers = self.hitTimers();
  if (!other || !timers || timers->hitCooldown != 0) return;
  if (!(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return;
  self.life -= other->power;
  timers->flashFrames = kMachineryFlashFrames;
  // The life field of an attack carries its re-hit interval here, so it is copied as a frame count
  // and the attack itself loses nothing.
  timers->hitCooldown = other->life;
}

void RunMachineryFlash(uint32_t sprite, int32_t& flashFrames) {
  if (flashFrames == 0) return;
  // The tint sees the count before it drops, so a 20-frame flash passes 20 down to 1 and then
  // stops.
  TintHitFlash(sprite, flashFrames);
  flashFrames -= 1;
}

SpritePlace WorldUnderSprite(uint32_t sprite) {
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  if (!s) return {{0, 0}, 0};
  const float wx = s->world.m[3][0];
  const float wy = s->world.m[3][1];
  // The ring scale is the distance from the ring's centre divided by the ring radius: half the
  // radius gives 0.5. A missing sprite gives 0 for both place and scale.
  return {ScreenToWorld(wx, wy), std::sqrt(wx * wx + wy * wy) / RingRadius()};
}

float FollowMainSprite(OBJ_STATUS& self) {
  // Without a main sprite the object keeps its old x and y, and the caller gets a scale of 0.
  if (self.mainSprite == 0) return 0;
  const SpritePlace at = WorldUnderSprite(self.mainSprite);
  self.x = WrapIntoRing(at.world.x, static_cast<float>(RingCircumference()));
  self.y = at.world.y;
  return at.ringScale;
}

bool TakeHiddenHitSprite(OBJ_STATUS& self, int32_t def, uint32_t word, nobra::Vec3 at, nobra::Vec2 scale,
                         uint32_t parent) {
  // Cleared first so that a failed allocation leaves 0 here and not an old index.
  self.hitSprites[0] = 0;
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    self.alive = 0;
    return false;
  }
  self.hitSprites[0] = static_cast<uint32_t>(index);
  nobra::CurrentPos = at;
  nobra::Sprite& s = nobra::SpritePool[index];
  nobra::InitSprite(s, def, word, 1);
  s.color.a = 0;
  s.targetColor = s.color;
  s.scale = scale;
  s.parent = static_cast<int32_t>(parent);
  return true;
}

void SpawnFadingAfterimage(uint32_t sprite) {
  nobra::Sprite* copy = SpawnEffectCopy(sprite, kBurstFrames);
  if (!copy) return;
  nobra::FadeSpriteAlpha(*copy, kBurstFrames, 1, 0);
  // A shrinking or growing source would pass its scale change on to the copy, so it is stopped
  // here.
  copy->scaleDelta = {0, 0};
  SetAdditive(*copy);
}

bool StepFall(OBJ_STATUS& self) {
  // Counting comes before the test, so a fall entered with counter 0 ends on the 181st call. The
  // test is for equality, so the caller must reset the counter first.
  self.counter += 1;
  if (HitTimers* timers = self.hitTimers()) {
    timers->hitCooldown = 1;
    timers->flashFrames = 0;
  }
  if (self.counter != kFallFrames) return false;
  if (nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(self.mainSprite))) {
    s->color.a = 0;
    s->fadeFrames = 0;
  }
  self.counter = 0;
  // The copy is taken after the sprite was hidden; it still shows because the afterimage sets its
  // own fade from 1.
  SpawnFadingAfterimage(self.mainSprite);
  return true;
}

void BurstSpentShot(uint32_t shotSprite, int32_t debrisDef, float flashShrink) {
  const nobra::Sprite* shot = nobra::GetSprite(static_cast<int32_t>(shotSprite));
  if (!shot) return;
  const float k = shot->scale.x;
  const nobra::Vec3 at{shot->pos.x, shot->pos.y, kDebrisDepth};
  for (int32_t i = 0; i < kBurstPieces; ++i) {
    const int32_t index = SpawnEffectSprite(kBurstFrames, debrisDef, 1, at);
    if (!index) continue;
    nobra::Sprite& d = nobra::SpritePool[index];
    // Each piece starts at 0.4 to 1 times the shot's scale and loses a thirtieth of that a frame,
    // reaching zero just as its 30 frames end.
    const float size = (0.4f + 0.6f * RandUnit()) * k;
    nobra::SetSpriteScale(d, nobra::Vec2{size, size}, nobra::Vec2{-size / kBurstFrames, -size / kBurstFrames},
                          nobra::Vec2{0, 0});
    SetSpriteAngle(d, RandUnit() * kTwoPi);
    SetAdditive(d);
    const float speed = (2 + 8 * RandUnit()) * k;
    d.speed = speed;
    // The speed falls to zero after 20 frames and then turns negative, so pieces fly out and drift
    // back. A piece starting at 10 loses 0.5 a frame and ends near -5.
    d.speedDelta = -speed / 20;
    d.speedTarget = -speed;
  }
  nobra::Sprite* flash = SpawnEffectCopy(shotSprite, kBurstFrames);
  if (!flash) return;
  // The copy inherits the shot's motion, which has to be cleared or the flash would fly on.
  flash->speed = flash->speedDelta = flash->speedTarget = 0;
  nobra::SetSpriteScale(*flash, nobra::Vec2{2 * k, 2 * k}, nobra::Vec2{-flashShrink * k, -flashShrink * k},
                        nobra::Vec2{0, 0});
}

nobra::Sprite* SpawnStillCopy(uint32_t sprite, int32_t frames, float alpha) {
  nobra::Sprite* copy = SpawnEffectCopy(sprite, frames);
  if (!copy) return nullptr;
  copy->speed = copy->speedDelta = copy->speedTarget = 0;
  nobra::FadeSpriteAlpha(*copy, frames, alpha, 0);
  return copy;
}
