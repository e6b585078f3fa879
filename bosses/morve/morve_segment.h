#pragma once
// BOSS_MORVE_SEGMENT: one of the six seals round the ring in the last part of
// the final battle. Guarded (state 0) it turns blows aside with a blue flash;
// the final boss opens it (state 1) with a stab, and a blow within its 180
// open frames breaks it for good (state 2), else it closes again. It keeps
// its sixth of the ring as the ring shrinks, all six creeping back together,
// and hurts the player who touches it while it stands (20, thrown at 4).
// Open, it shows a hexagon seal with 60 swirling particles that fall back
// to its centre one by one past the hexagon's corners; broken, the seal
// gathers its particles, bursts in spark lines and leaves a light that
// flattens into a line.
//
// A segment that got no sprite counts as broken: the boss holds the six by
// handle, and a handle to a segment that is gone reads broken.
#include <array>
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"

class BOSS_MORVE_SEGMENT : public WithHitTimers<ESHOT_OBJ> {
 public:
  static constexpr int32_t kGuarded = 0;
  static constexpr int32_t kOpen = 1;
  static constexpr int32_t kBroken = 2;
  static constexpr int32_t kDecorations = 18;
  static constexpr int32_t kParticles = 60;
  static constexpr float kHeight = 1400;

  // At x = k sixths of the ring, y 1400.
  explicit BOSS_MORVE_SEGMENT(int32_t k);
  ~BOSS_MORVE_SEGMENT() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  int32_t index;
  // How far all the segments have crept back along the ring.
  float drift = 0;
  std::array<uint32_t, kDecorations> decorSprites{};
  std::array<uint32_t, kParticles> particleSprites{};
  std::array<float, kParticles> particleAngle{};
  std::array<float, kParticles> particleRadius{};
  std::array<float, kParticles> particleSpin{};
  std::array<float, kParticles> particleFall{};
  uint32_t lightSprite = 0;

 private:
  // V: sizes grow and shrink with the ring.
  float SizeScale() const;
  void ShowSeal(bool shown);
  void RunGuarded(float v);
  void RunOpen(float v);
  void RunBroken(float v);
  void MoveParticle(int32_t i);
  void FreeParticles();
  void SpawnRings(int32_t flashDef);
};
