#pragma once
// HELIANTHUS. SHOTPLASMA_OBJ is made when a charge starts and follows the
// player's body: while MY_STATUS::plasmaCharge rises it shows up to six
// orbiting glows that throw bolts at him; when the player adds the release
// mark (1000) it becomes a beam of up to twenty hit circles, level along the
// ring or straight up or down, whose length and power grow with the charge,
// and makes SHOTPLASMAB_OBJ, a burst of radius 50 around the player.
#include <array>

#include "player/attack_obj.h"

// plasmaCharge at or above this is a release.
constexpr int32_t kPlasmaRelease = 1000;
constexpr int32_t kPlasmaChargeFull = 150;

class SHOTPLASMA_OBJ : public ATTACK_OBJ {
 public:
  SHOTPLASMA_OBJ();
  // Clears plasmaCharge, so that a charge never outlives its emitter.
  ~SHOTPLASMA_OBJ() override;
  void Update() override;
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override {
    HitSparkOnContact(*this, target, ownSprite, targetSprite);
  }

  // Effect sprites of no lifetime, children of the main sprite; the first
  // six orbit while charging.
  std::array<uint32_t, 8> orbitSprites{};

 private:
  void ShowCharge(int32_t charge);
  void Release(int32_t charge);
};

class SHOTPLASMAB_OBJ : public ATTACK_OBJ {
 public:
  explicit SHOTPLASMAB_OBJ(int32_t power);
  void Update() override;
  void OnContact(OBJ_STATUS* target, uint32_t ownSprite, uint32_t targetSprite) override {
    HitSparkOnContact(*this, target, ownSprite, targetSprite);
  }
};

// The beam a release makes of plasmaCharge (the release mark included):
// L = (charge - 1000) * 240 / 150 + 40 world pixels, with 4 to 20 hit
// circles 10 pixels in radius spread from 10 to L + 10 pixels out.
struct PlasmaBeam {
  float length;
  int32_t circles;
};
PlasmaBeam PlasmaBeamOf(int32_t charge);
