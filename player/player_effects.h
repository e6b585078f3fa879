#pragma once
// The player's decorative effects: short-lived additive sprites in
// EFFECT_SLOT, most of them attached to the picture sprite 10. A full effect
// table or sprite pool drops them silently.
#include <cstdint>

class MY_STATUS;

enum DashRingKind : int32_t {
  kDashRingStart,       // every dash start
  kDashRingMorvetalna,  // every fourth dash frame with the MORVETALNA equipment
};

void SpawnDashRing(DashRingKind kind);
// One loose particle behind the dashing player, across his dash direction.
void ShedDashParticle(const MY_STATUS& player);
// The pair of wings of the slow fall and the final flight.
void SpawnWings();
// The glow and the sparks drawn in ahead of the picture while SEAL BREAKER
// charges.
void SpawnSealBreakerCharge();
// A copy of the picture that grows and fades (afterimageColor).
void SpawnPictureAfterimage(uint32_t argb);
