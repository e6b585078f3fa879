#pragma once
// BOSS_NEM: the tree boss, first half of the final battle. The core stands
// still beside the player where the battle's director makes it, appears
// over 180 frames, grows four branches of 15 nodes (BOSS_NEM_CHILD), turns
// the whole tree in bursts and fires rings of core shots. Its death sets
// the battle's stage byte to 3.
//
// It runs on the fight frame for its hit timers and what it takes over (the
// gauge, the player's buttons): the frame's hitCooldown is its invulnerable
// count (held at -1 while it appears and dies) and fightPhase its phase. Its
// hit rule is the tree's own (nem_parts.h), which its nodes share.
#include <array>
#include <cstdint>

#include "core/world/obj_table.h"
#include "guardians/fight_frame.h"

enum NemPhase : uint8_t {
  kNemAppearing = 0,
  kNemFighting = 1,
  kNemDying = 254,
  kNemDone = 255,
};

class BOSS_NEM : public FightFrame {
 public:
  BOSS_NEM();
  ~BOSS_NEM() override;

  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  static constexpr int32_t kRootCount = 4;
  // A cycle of the fight lasts 481 frames; with the tree gone the core
  // starts it over at frame 180.
  static constexpr int32_t kCycleEnd = 480;
  static constexpr int32_t kTreeGoneFrame = 180;

  uint32_t lightSprite = 0;
  // The roots in the order they were made; empty for a root the table had
  // no room for, which counts as one with no life left.
  std::array<ObjRef, kRootCount> roots;
  float treeAngle = 0;
  float treeSpin = 0;

 private:
  void Appear();
  void Fight();
  void Die();
  void FireRing();
  FightPoint IntroCameraPoint() const override { return {x, y}; }
  bool TreeGone() const;
};
