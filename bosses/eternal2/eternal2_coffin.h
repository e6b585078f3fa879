#pragma once
// The freezing coffin: a ring of sparkles gathers round the player, closes
// on him and, if it still touches him, turns into a block of ice that holds
// him, his buttons locked, drifting up a little. The boss then turns to its
// smash. The block shatters into free ice pieces when the smash strikes it
// or after three seconds, and its deletion gives the player his buttons
// back.
//
// BOSS_ETERNAL2_KOLTSO_EFFECT is a harmless frost crack running outward
// from the closed ring, branching twice.
#include <array>
#include <cstdint>

#include "bosses/eternal2/eternal2_ice.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class BOSS_ETERNAL2_KOLTSO : public BOSS_ETERNAL2_ICEHIT {
 public:
  static constexpr int32_t kHolding = 0x40001;  // fixed ice, low half 1
  static constexpr int32_t kCloseFrame = 140;
  static constexpr int32_t kMissFrame = 170;
  static constexpr int32_t kHoldFrames = 180;
  static constexpr float kMass = 3600;

  // Placed at the player's current position.
  explicit BOSS_ETERNAL2_KOLTSO(ObjRef boss);
  ~BOSS_ETERNAL2_KOLTSO() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  bool holding() const { return (state & 0xffff) == 1; }

  float ringAngle = 0;
  float ringRadius = 300;
  ObjRef boss;
  std::array<ObjRef, 2> rings;

  // Cuts `mass` into free pieces laid round the point like slices of a pie,
  // each of about an eighth of it, flying outward on top of (vx, vy). The
  // areas of the pieces made add up to `mass`.
  static void ShatterInto(float worldX, float worldY, float vx, float vy, float mass, const ObjRef& boss);

 private:
  void Close();
  void Hold();
  void Sparkle() const;
  void PlaceSprite();
};

class BOSS_ETERNAL2_KOLTSO_EFFECT : public OBJ_STATUS {
 public:
  BOSS_ETERNAL2_KOLTSO_EFFECT(float worldX, float worldY, float direction, int32_t startCounter);
  void Update() override;

  float direction;
};
