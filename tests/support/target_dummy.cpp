/*
 * Puts a hit circle into the shared sprite pool and logs the attacks that touch it. The
 * constructor claims and sizes the sprite, and OnContact turns a touch into a Hit and starts the
 * cooldown that blocks the next one.
 */
#include "tests/support/target_dummy.h"

#include <algorithm>

#include "core/map/map_data.h"
#include "core/world/contact_tests.h"
#include "engine/sprite.h"

namespace test {

// With no main sprite to acquire, the constructor stops early: the position is set, but
// hitSprites[0] is not.
TargetDummy::TargetDummy(float worldX, float worldY, float radius, uint32_t word) : OBJ_STATUS(1) {
  x = worldX;
  y = worldY;
  if (!AcquireMainSprite()) return;
  hitSprites[0] = mainSprite;
  const RingPoint at = gameMap.ProjectToRing(x, y);
  nobra::CurrentPos = {at.screenX, at.screenY, 0.5f};
  nobra::Sprite& s = nobra::SpritePool[mainSprite];
  nobra::InitSprite(s, 300, word, 0);
  s.scale = {radius * at.scale, radius * at.scale};
  nobra::ComputeSpriteTransform(s, true);
}

void TargetDummy::TestContacts() { TestContactsAfterCooldown(*this); }

void TargetDummy::OnContact(OBJ_STATUS* other, uint32_t, uint32_t) {
  // Several hit sprites of one attack may touch in the same pass.
  if (!other || other->attackKind() == 0 || cooldown > 0) return;
  // Recorded before the cooldown starts, so a second sprite of the same attack returns above while
  // cooldown is positive.
  hits.push_back({other->attackKind(), other->power});
  cooldown = other->life;
}

int TargetDummy::hitsBy(int32_t kind) const {
  return static_cast<int>(std::count_if(hits.begin(), hits.end(), [kind](const Hit& h) { return h.kind == kind; }));
}

void RefreshSpriteTransforms() {
  // Flags are cleared across the whole pool first, so no transform in the second loop runs beside
  // a stale flag.
  for (nobra::Sprite& s : nobra::SpritePool) s.transformDone = 0;
  for (nobra::Sprite& s : nobra::SpritePool)
    if (s.active) nobra::ComputeSpriteTransform(s, false);
}

}  // namespace test
