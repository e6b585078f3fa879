#pragma once
// The hatcher: a short-lived creature the final area's spawners put near the
// player. It touches nothing and nothing touches it. For 120 frames it shows
// a dark spot in the light band that deepens and fades again, gathers eight
// motes at its birth and at its 60th frame hatches one creature at its own
// place, whose table slot it then reports.
#include <cstdint>

#include "core/world/obj_status.h"
#include "core/world/obj_table.h"

// Kinds it hatches.
constexpr int32_t kHatchRed = 0;
constexpr int32_t kHatchGreen = 2;
constexpr int32_t kHatchYellow = 3;

class ENE_EXCREATER : public OBJ_STATUS {
 public:
  // At world pixels; any kind but the three above hatches nothing.
  ENE_EXCREATER(float worldX, float worldY, int32_t kind);
  ~ENE_EXCREATER() override;
  void Update() override;

  // The report, kept in power: 0 until the hatch; then minus the table slot
  // of the creature it made, or 1 when it made none. A creature hatched into
  // slot 0 reads as not hatched.
  int32_t hatchReport() const { return power; }
  // What it hatched, from the hatch on.
  ObjRef hatched;
  // In the light band; 0 when the band was full.
  uint32_t lightSprite = 0;

 private:
  void GatherMotes(int32_t def);
  void Hatch(int32_t def);
};
