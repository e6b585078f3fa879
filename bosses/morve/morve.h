#pragma once
// BOSS_MORVE: the last enemy of the game. The final room's director makes it
// once the tree-shaped boss has fallen; from then on it runs the whole final
// fight by itself, a scripted machine of eight phases: the opening (0), the
// three attack bars (1-4), the long scripted collapse (5), the black-hole
// fight around the ring segments (6) and the ending (7).
//
// Every frame, before its phase, the boss moves along moveAngle, places its
// picture and hit circle on the ring, turns its four orb rings round the
// halo sprites, pushes the player with the decaying push of a counter-stance
// blow and leaves its afterimage and the trail or glow of its pose. Its
// counter is the frame of the phase: a phase hands over by setting the next
// phase and the counter to -1, so every phase begins at counter 0.
//
// The fight frame's hitCooldown is the boss's invulnerability counter
// (invulnerableFrames): while it is not 0 the contact test only counts it
// down; the scripted phases hold it at -1. Its flashFrames is the hit flash
// (red above 0, the blue guard flash below). fightPhase is the phase.
#include <array>
#include <cstdint>

#include "core/world/obj_table.h"
#include "engine/matrix.h"
#include "guardians/fight_frame.h"

class BOSS_MORVE : public FightFrame {
 public:
  static constexpr int32_t kRings = 4;
  static constexpr int32_t kOrbsPerRing = 12;
  static constexpr int32_t kSegments = 6;
  static constexpr int32_t kPieces = 1000;

  // pose, the state word.
  static constexpr int32_t kStanding = 0;
  static constexpr int32_t kCharging = 1;  // glow effects every third frame
  static constexpr int32_t kDashing = 2;   // trail effects; the counter stance
  static constexpr int32_t kRecoiling = 3;

  BOSS_MORVE();
  ~BOSS_MORVE() override;
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  int32_t pose() const { return state; }
  uint8_t phase() const { return fightPhase; }
  uint32_t& ringSprite(int32_t ring, int32_t orb) {
    return ringSprites[static_cast<size_t>(ring * kOrbsPerRing + orb)];
  }

  // Three flares of light spinning out from the boss.
  void SpawnChargeFlare();
  // Orb ring r bursts apart with a copy of halo sprite r; the ring stays
  // invisible afterwards.
  void BreakOrbRing(int32_t ring);

  uint8_t facingLeft = 0;
  uint8_t aimAtPlayer = 0;  // every frame the boss turns toward the player
  float moveAngle = 0;      // world direction: x grows with its sine, y with its cosine
  float moveSpeed = 0;      // pixels a frame along moveAngle; negative moves backward
  std::array<uint32_t, kRings * kOrbsPerRing> ringSprites{};  // ring-major
  std::array<uint32_t, kRings> haloSprites{};                 // invisible anchors at the boss
  int32_t tick = 0;                                           // frames since construction
  float pushAngle = 0;
  float pushStrength = 0;
  int32_t dashFrames = 0;  // phase 4's dash timer; -1 a dash without time limit
  // Living BOSS_MORVE_NEM fighters: each adds itself when made and takes
  // itself off when it dies.
  int32_t fighterCount = 0;
  int32_t attackStep = 0;
  int32_t talkStep = 0;                    // the opening's talk sequence; the counter stands while it runs
  std::array<ObjRef, kSegments> segments;  // phase 5's ring segments, owned by the table
  int32_t targetSegment = -1;
  uint32_t bladeSprite = 0;
  float bladeAngle = 0;
  // The background pieces (phases 5-6) and the ending sparkles (phase 7).
  std::array<uint32_t, kPieces> pieceSprite{};
  std::array<float, kPieces> pieceTilt{};
  std::array<float, kPieces> piecePull{};
  std::array<float, kPieces> pieceDistance{};
  std::array<float, kPieces> pieceTumble{};
  // The serial each piece's sprite had when it was started: a piece whose
  // sprite went (with its parent) and was handed on is never written again.
  std::array<uint32_t, kPieces> pieceSerial{};
  int32_t fullLife = 1200;  // the life of the current bar, also the gauge's full life
  // 16 after each accepted hit outside a dash: a further hit meanwhile is
  // guarded, and the rings are drawn inverted.
  int32_t guardFrames = 0;

  // The player's offset this frame: dx folded into the ring, dy plain.
  float dx() const { return playerDx; }
  float dy() const;

 protected:
  FightPoint IntroCameraPoint() const override { return {x, y}; }

 private:
  void PlaceSprites();
  void SpawnPoseEffects();
  void StepHitFlash();

  // The phases (morve_phases.cpp).
  void RunPhase();
  void RunOpening();
  void RunTalkStep();
  void RunFirstBar();
  void RunRefill();
  void RunSecondBar();
  void RunLastBar();
  void RunPhaseFourDash();
  void RunSpecialAttack(int32_t t);
  // Phase 5 (morve_collapse.cpp).
  void RunCollapse();
  // Phase 6 (morve_black_hole_fight.cpp).
  void RunBlackHoleFight();
  // Segments not broken; one the table had no room for counts as broken.
  int32_t StandingSegments() const;
  // The guarded segment nearest the boss, -1 when none is guarded.
  int32_t NearestGuardedSegment() const;
  // Step 5 of the fight: the blade held out, the dash, the stab and the
  // opening of the target segment, at frame t of the cycle with n standing.
  void StabTheSegment(int32_t t, int32_t n);
  void FreeBlade();
  // Phase 7 (morve_ending.cpp).
  void RunEnding();

  // What the phases do again and again.
  nobra::Vec3 ScreenPoint() const;
  float RingScale() const;
  float RingAngle() const;
  void SetPicture(int32_t def);
  void Dash(float speed, float angleOffset = 0);
  void Stop();
  void Drift();
  void AimCamera(float targetX, float targetY);
  void Talk(const char* script, float line0X, float line0Y, float line1X, float line1Y, uint8_t mode);
  void TalkBesideTheBoss(const char* script, float speakerY, uint8_t mode);
  void ThrowSpear(nobra::Vec3 toward, float heading, float speed, uint8_t flag, float spin);
  void SpearFan();
  void DelaySpear(nobra::Vec3 from, float heading, float drift, uint8_t bright, int32_t delay);
  void DelaySpearPairs(uint8_t firstBright);
  void RandomDelaySpear(float driftScale, int32_t delay);
  void RandomDelayBreaker(int32_t delay);
  void ChainAtBoss();
  void ChainsRoundThePlayer(float distance, float turn);
  void Summon(float worldX, float worldY);
  void LightOrbs(int32_t k);
  void SpiralIn();
  void PuffOnThePlayer();
  void RushAtThePlayer();
  void WindUpWithRing();
  void BreakerAhead();
};
