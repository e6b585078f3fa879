#pragma once
// A target for the player's attacks: a hit circle at a world point that
// tests its contacts as an enemy does. Each hit is recorded with the
// attack's kind and power, and holds further hits back for the attack's
// re-hit interval.
#include <cstdint>
#include <vector>

#include "core/world/collision_category.h"
#include "core/world/obj_status.h"

namespace test {

class TargetDummy : public OBJ_STATUS {
 public:
  struct Hit {
    int32_t kind;
    int32_t power;
  };

  // radius in world pixels; the word's default reacts to player attacks
  // only, so the dummy never hurts the player.
  TargetDummy(float worldX, float worldY, float radius, uint32_t word = kWordEventTarget);
  void TestContacts() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  int32_t* hitCooldown() override { return &cooldown; }

  int hitsBy(int32_t kind) const;

  std::vector<Hit> hits;
  int32_t cooldown = 0;
};

// Every active sprite's world transform computed afresh, as the drawing of
// a frame does before the contact pass.
void RefreshSpriteTransforms();

}  // namespace test
