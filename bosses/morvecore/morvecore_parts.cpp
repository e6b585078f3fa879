/*
 * Gives the core fight's objects their shared lookups, hit circles and contact handling. A struck
 * part passes its own cooldown to the contact walk by reference; the walk calls the part's contact
 * handler, the handler can apply the hit rule, and the hit rule sets that same cooldown, which
 * ends the walk. The colour and fight state lookups fall back to a default when they have nothing
 * to read.
 */
#include "bosses/morvecore/morvecore_parts.h"

#include "core/world/collision_category.h"
#include "core/world/contact_index.h"
#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "core/world/obj_table.h"
#include "core/world/sprite_helpers.h"
#include "engine/sprite_hit.h"
#include "player/attack_kind.h"

namespace morvecore {

uint8_t FightStateOf(const ObjRef& director) {
  const auto* d = director.getAs<BOSS_MORVECORE>();
  return d ? d->fightState : 0;
}

namespace {

struct ColourRow {
  uint32_t tint;
  float pale[3];
  float light[3];
};

constexpr float k208 = 208.0f / 255, k128 = 128.0f / 255;
// The colour index is the position in this table, so the row order matters. RowOf checks against
// kColumns, not the array's length, so the two must agree.
constexpr ColourRow kColours[] = {
    {0x40ff0000, {1, k208, k208}, {1, k128, k128}},  // red
    {0x40ffff00, {1, 1, k208}, {1, 1, k128}},        // yellow
    {0x4000ff00, {k208, 1, k208}, {k128, 1, k128}},  // green
    {0x4000ffff, {k208, 1, 1}, {k128, 1, 1}},        // cyan
    {0x400000ff, {k208, k208, 1}, {k128, k128, 1}},  // blue
    {0x40ff00ff, {1, k208, 1}, {1, k128, 1}},        // magenta
};

const ColourRow& RowOf(int32_t colour) { return kColours[colour >= 0 && colour < kColumns ? colour : 0]; }

}  // namespace

uint32_t TintOf(int32_t colour) { return RowOf(colour).tint; }

nobra::ColorRGBA PaleTintOf(int32_t colour, float alpha) {
  const ColourRow& c = RowOf(colour);
  return {c.pale[0], c.pale[1], c.pale[2], alpha};
}

nobra::ColorRGBA LightTintOf(int32_t colour, float alpha) {
  const ColourRow& c = RowOf(colour);
  return {c.light[0], c.light[1], c.light[2], alpha};
}

bool HangHitCircle(OBJ_STATUS& self, uint32_t word, uint32_t drawGroup, float scale) {
  const int32_t index = nobra::AllocSprite();
  if (index == 0) {
    self.alive = 0;
    return false;
  }
  self.hitSprites[0] = static_cast<uint32_t>(index);
  nobra::CurrentPos = {0, 0, 0};
  nobra::Sprite& hit = nobra::SpritePool[index];
  nobra::InitSprite(hit, 300, word, drawGroup);
  hit.color.a = 0;
  hit.scale = {scale, scale};
  hit.parent = static_cast<int32_t>(self.mainSprite);
  return true;
}

// The cooldown must be the very field the part's OnContact changes; a copy would not show the hit.
// It is looked at between objects, not between the sprites of one object, so a second overlap
// still reaches OnContact, where TakeCoreHit turns it down.
void TestObjectsUntilStruck(OBJ_STATUS& self, const int32_t& cooldown) {
  for (uint32_t i = 0; i < self.hitSpriteCount && cooldown == 0; ++i) {
    const uint32_t own = self.hitSprites[i];
    const nobra::Sprite* ownSprite = nobra::GetSprite(static_cast<int32_t>(own));
    if (!ownSprite || own == 0) continue;
    ForEachSlotNear(own, [&](int32_t slot) {
      OBJ_STATUS* other = OBJ_TABLE[static_cast<size_t>(slot)];
      if (!other) return true;
      const uint32_t word = nobra::SpritePool[own].collisionWord;
      for (uint32_t j = 0; j < other->hitSpriteCount; ++j) {
        const uint32_t theirs = other->hitSprites[j];
        // The halves of the word trade places: 0xa1804 is passed as 0xa and 0x18040000.
        if (!nobra::HitTestSprites(static_cast<int32_t>(own), static_cast<int32_t>(theirs), word >> 16, word << 16))
          continue;
        self.OnContact(other, own, theirs);
        other->OnContact(&self, theirs, own);
      }
      return cooldown == 0;
    });
  }
}

void OwnedSprite::Take(uint32_t sprite) {
  index = sprite;
  const nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(sprite));
  serial = s && sprite != 0 ? s->serial : 0;
}

void OwnedSprite::Free() {
  nobra::Sprite* s = nobra::GetSprite(static_cast<int32_t>(index));
  if (s && index != 0 && s->active && s->serial == serial) s->active = 0;
  // With the index back at 0, a second Free does nothing.
  index = 0;
}

bool IgnoredByCores(int32_t attackKind) { return attackKind == kAttackSunBlast || attackKind == kAttackStamp; }

bool TakeCoreHit(HitTimers& timers, const OBJ_STATUS* other, uint32_t otherSprite) {
  constexpr int32_t kFlashFrames = 30;
  if (!other || timers.hitCooldown != 0 || !(Categories(CollisionWordOf(otherSprite)) & kCatPlayerAttack)) return false;
  if (IgnoredByCores(other->attackKind())) return false;
  timers.flashFrames = kFlashFrames;
  // The attack's life serves as its re-hit interval: a life of 10 shuts out further hits until the
  // part has counted 10 down.
  timers.hitCooldown = other->life;
  return true;
}

}  // namespace morvecore
