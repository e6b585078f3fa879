#pragma once
// ATTACK_OBJ: the base of every player attack. An attack lives in OBJ_TABLE
// for a few frames with one or more invisible hit sprites and never tests
// contacts itself: targets test against its sprites, react by its kind and
// then call its OnContact.
//
// OBJ_STATUS fields as attacks use them: life is the re-hit interval (a
// struck target copies it into its own cooldown), power the damage, x, y and
// the half sizes the box used for chip marking, mainSprite the hit sprite
// (also hitSprites[0]).
#include <cstdint>

#include "core/world/obj_status.h"
#include "engine/matrix.h"
#include "player/attack_kind.h"

constexpr int32_t kSeSlash = 14;
constexpr int32_t kSeAttackHit = 15;

class ATTACK_OBJ : public OBJ_STATUS {
 public:
  using OBJ_STATUS::OBJ_STATUS;

  // The kind lives in `kind`: the name attackKind is the accessor every
  // target calls on whatever touched it.
  int32_t attackKind() const override { return kind; }

  int32_t framesToLive = 0;
  int32_t kind = kAttackNone;
};

// How an attack's hit sprite sits on the player's picture (sprite 10).
struct AttackHitSprite {
  uint32_t collisionWord;
  uint32_t drawGroup;
  nobra::Vec3 local;  // relative to the picture, before its mirroring
  float scale;        // radius in world pixels at ring scale 1
};

// Takes a pool sprite as the attack's hit sprite (mainSprite and slot 0),
// definition 300, invisible, parented to the picture. Facing left its x
// scale is negative so that the mirrored picture gives a positive radius.
// False, with the attack dead, when the pool is full.
bool AttachHitSprite(ATTACK_OBJ& attack, const AttackHitSprite& shape, bool facingLeft);

// The first breakable chip the attack's box meets gets its timer set to
// (kind << 16) + 0xffff, which its behaviour bursts; the first seal chip
// gets the kind in the high half of its flags. With keepBreakingSeal a seal
// already holding kind 3 or 7 (breaking) is left alone.
void MarkChipsByAttack(const OBJ_STATUS& attack, int32_t kind, bool keepBreakingSeal);

// The reaction of attacks that only spark: against an enemy body, sound 15
// and an explosion halfway between the two sprites.
void HitSparkOnContact(OBJ_STATUS& self, OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite);
