#pragma once
// The glass road: panels the player stands on (by two thin bars each) that
// turn his attacks aside, until a sun blast shatters the whole road for good.
//
// One invisible controller per room owns the event, the deflection cooldown
// that all bars share and the glass pictures. Rooms build it first and give
// its OBJ_TABLE slot to the panels; a panel or bar whose slot is negative,
// or does not hold a live controller when it is built, is inert: it stands
// and can be stood on, but deflects nothing and never breaks.
//
// Broken, the road sets byte 71 of the game record (and 87 in the final
// area, rooms 700 and up); the rooms leave it out once that is set.
#include <array>
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"
#include "objects/sun_blast_target.h"

// Controller states.
constexpr int32_t kGlassIntact = 0;
constexpr int32_t kGlassStruck = 1;
constexpr int32_t kGlassBreaking = 2;
constexpr int32_t kGlassBroken = 3;

constexpr int32_t kGlassStruckFrames = 120;
constexpr int32_t kGlassBreakFrames = 60;
constexpr int32_t kUprightPanelShards = 40;
constexpr int32_t kLyingPanelShards = 10;

// Cuts the panels, whole and cracked, their lying pieces (bent to the ring)
// and the shards from the enemy and common pictures.
void DefineGlassRoadSprites();

class OBJ_GLASSROAD_CTRL : public SunBlastTarget {
 public:
  OBJ_GLASSROAD_CTRL();
  void Update() override;
  void TestContacts() override;

  // Frames before any bar deflects again.
  int32_t& cooldown() { return life; }
  int32_t cooldown() const { return life; }
};

// The controller in slot, when panels and bars can follow it.
ObjRef FindGlassRoadController(int32_t slot);

// A panel's or bar's hold on its controller, checked once when it is built.
struct GlassControllerRef {
  explicit GlassControllerRef(int32_t controllerSlot);
  OBJ_GLASSROAD_CTRL* get() const { return ref.getAs<OBJ_GLASSROAD_CTRL>(); }
  // From the first frame the controller is breaking; the holder's counter
  // then runs.
  bool Breaking() const;

  int32_t controllerSlot;
  ObjRef ref;
};

// An upright panel (40 x 160) with a bar across its top and its bottom.
class OBJ_GLASSROAD : public OBJ_STATUS {
 public:
  OBJ_GLASSROAD(float tileX, float tileY, int32_t controllerSlot);
  void Update() override;

  GlassControllerRef controller;
};

// A lying panel (160 x 40) of five pieces, with a bar standing at each end.
class OBJ_GLASSROAD_V : public OBJ_STATUS {
 public:
  OBJ_GLASSROAD_V(float tileX, float tileY, int32_t controllerSlot);
  ~OBJ_GLASSROAD_V() override;
  void Update() override;

  std::array<uint32_t, 5> pieceSprites{};
  GlassControllerRef controller;
};

// A thin standable bar of a panel; it deflects the player's attacks.
class OBJ_GLASSROAD_FLOOR : public OBJ_FLOORBASE {
 public:
  // World pixels; vertical: the bar stands (1 x 20 half sizes) instead of
  // lying (20 x 1).
  OBJ_GLASSROAD_FLOOR(float worldX, float worldY, int32_t controllerSlot, uint8_t vertical);
  void Update() override;
  void OnContact(OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite) override;
  void TestContacts() override;

  GlassControllerRef controller;
};

// Attack kinds the glass lets through: the sun blast that breaks it, the
// stamp and the force and ZONDE fields.
bool GlassDeflects(int32_t attackKind);
