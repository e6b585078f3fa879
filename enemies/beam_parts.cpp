/*
 * Serves beams that live for a single frame: it leaves visible copies of their sprite behind,
 * finds the point at which a blocker stops them, and runs their contact test.
 */
#include "enemies/beam_parts.h"

#include "core/world/contact_tests.h"
#include "core/world/effect_slot.h"
#include "enemies/enemy_effects.h"

int32_t SpawnBeamPiece(uint32_t beamSprite, int32_t def, nobra::Vec3 at, nobra::Vec2 scale) {
  int32_t index = 0;
  nobra::Sprite* piece = SpawnEffect(1, &index);
  if (!piece) return 0;
  nobra::CopySprite(*piece, static_cast<int32_t>(beamSprite));
  nobra::SetSpriteDef(*piece, def);
  // The copy would otherwise keep the beam's collision word and take part in contacts.
  piece->collisionWord = 0;
  piece->pos = at;
  piece->scale = scale;
  return index;
}

PlanePoint ProjectOntoBeam(uint32_t beamSprite, uint32_t blockerSprite) {
  const nobra::Sprite& beam = nobra::SpritePool[beamSprite];
  const nobra::Sprite* blocker = nobra::GetSprite(static_cast<int32_t>(blockerSprite));
  const PlanePoint start{beam.worldCapsule[0], beam.worldCapsule[1]};
  if (!blocker) return start;
  const float dx = beam.worldCapsule[2];
  const float dy = beam.worldCapsule[3];
  const float length2 = dx * dx + dy * dy;
  if (length2 == 0) return start;
  const float bx = blocker->world.m[3][0] - start.x;
  const float by = blocker->world.m[3][1] - start.y;
  // Fraction of the capsule's length, not clamped: with dx = 10, dy = 0 and bx = 4 it is 0.4, and
  // a blocker past the end gives more than 1.
  const float t = (bx * dx + by * dy) / length2;
  return {start.x + t * dx, start.y + t * dy};
}

void TestBeamAgainstObjects(OBJ_STATUS& beam, uint32_t own) {
  TestSpriteAgainstObjects(beam, own, ContactReply::TheirsFirst);
}
