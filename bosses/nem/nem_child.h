#pragma once
// BOSS_NEM_CHILD: one node of the tree boss. A root (depth 0) stands 160
// pixels from the core, every node of depth 0-2 makes two children 160
// pixels further out, 36 degrees to either side, so each branch has 15
// nodes made depth first. A node keeps its place as an offset from the core
// that turns with the tree, shows a link to its parent, fires its branch's
// shot every 481 frames, and bursts when its life runs out or its parent or
// the core signals death (state 255).
//
// A node destroyed by damage takes half its full life from every living
// ancestor and from the core, never leaving one below 1. A burst node stays
// in the table, invisible and untouchable, until the core starts dying, so
// that the core can read its roots' life.
//
// The core and the parent are held by handles: a node whose core is gone
// dies at once, and the walk up the ancestors stops at one that is gone.
#include <cstdint>

#include "core/world/hit_timers.h"
#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

class BOSS_NEM;

enum NemChildPhase : int32_t {
  kNodeAppearing = 0,
  kNodeFiringRed = 2,
  kNodeFiringGreen = 3,
  kNodeFiringBlue = 4,
  kNodeFiringYellow = 5,
  kNodeBursting = 254,
  kNodeDead = 255,
};

// The four branches' colours (colour kinds of the effect pictures).
enum NemColour : int32_t {
  kNemRed = 0,
  kNemYellow = 1,
  kNemGreen = 2,
  kNemBlue = 4,
};

class BOSS_NEM_CHILD : public WithHitTimers<OBJ_STATUS> {
 public:
  // `parent` is null for a root. Both are only read while the constructor
  // runs; the node keeps handles.
  BOSS_NEM_CHILD(float angleOffset, int32_t colourType, int32_t depth, BOSS_NEM* boss, BOSS_NEM_CHILD* parent);
  ~BOSS_NEM_CHILD() override;

  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  static constexpr int32_t kMaxDepth = 3;
  static constexpr float kLinkLength = 160;
  static constexpr int32_t kCycleEnd = 480;

  // Full life by depth: 1400, 500, 200, 100.
  static int32_t FullLifeAt(int32_t depth);
  // The body's size by depth, times the ring scale: 2, 1.6, 1.2, 0.8.
  static float BodyScaleAt(int32_t depth);

  ObjRef boss;
  ObjRef parent;  // empty for a root
  bool hasParent = false;
  int32_t fullLife = 0;
  uint32_t lightSprite = 0;
  uint32_t linkSprite = 0;
  int32_t colourType = 0;
  int32_t depth = 0;
  int32_t phase = kNodeAppearing;
  float branchAngle = 0;
  float offsetX = 0;
  float offsetY = 0;

 private:
  bool ShouldBurst(const BOSS_NEM* core) const;
  void Place(const BOSS_NEM& core);
  // Stretched from the anchor (the parent's picture, or the core's for a
  // root) to this node's.
  void PlaceLink(uint32_t anchorSprite);
  void Appear();
  void Fire();
  void Burst(BOSS_NEM* core);
  void PassDamageUp(BOSS_NEM* core);
};
