#pragma once
// ATTACK_KIND: the number every player attack carries. Targets choose
// damage, immunity and events by it, and tile chips remember the kind that
// struck them.
#include <cstdint>

enum ATTACK_KIND : int32_t {
  kAttackNone = 0,
  kAttackSlash = 1,           // SHOTNORMAL_OBJ
  kAttackStamp = 2,           // SHOTGRAVITY_OBJ
  kAttackSealBreaker = 3,     // SHOTBREAKER_OBJ
  kAttackKnife = 4,           // SHOTKNIFE_OBJ, SHOTKNIFE2_OBJ
  kAttackCross = 5,           // SHOTCROSS_OBJ
  kAttackPlasmaBeam = 6,      // SHOTPLASMA_OBJ
  kAttackSunBlast = 7,        // BOMBER_OBJ, the whole screen
  kAttackForceField = 8,      // SHOTFORCE_OBJ, SHOTZONDE_OBJ
  kAttackCrossCompanion = 9,  // SHOTCROSSB_OBJ
  kAttackPlasmaBurst = 10,    // SHOTPLASMAB_OBJ
};
