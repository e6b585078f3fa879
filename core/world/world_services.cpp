/*
 * Forwards the object world's map queries to gameMap and its effect sounds to the sound slots, and
 * reduces the map's own hit records to plain values.
 */
#include "core/world/world_services.h"

#include "core/world/obj_status.h"
#include "core/world/session_globals.h"
#include "engine/sound.h"

int32_t RingCircumference() { return gameMap.circumference; }
float RingRadius() { return gameMap.radius; }
float RingGrowth() { return static_cast<float>(RingGrowth(gameMap.columns)); }

RingPoint ProjectToRing(float x, float y) { return gameMap.ProjectToRing(x, y); }
PlanePoint ScreenToWorld(float px, float py) { return gameMap.ScreenToWorld(px, py); }

BoxMapHit CollideBoxWithMap(const OBJ_STATUS& obj, uint32_t classMask) {
  MapHit hit;
  gameMap.CollideBoxWithMap(hit, MapBox{obj.x, obj.y, obj.halfWidth, obj.halfHeight}, classMask);
  // A null chip is how a miss shows itself; it is reported with no push-out.
  if (hit.chip == nullptr) return {false, 0, 0};
  return {true, hit.pushOutX, hit.pushOutY};
}

bool MapPointHits(float x, float y, uint32_t classMask) {
  MapHit hit;
  return gameMap.QueryMapAtPoint(hit, x, y, classMask).chip != nullptr;
}

bool OutsideMapRows(float y) {
  const float bottom = static_cast<float>(gameMap.rows * kTileSize) + kOffMapMargin;
  // Negating the in-range test makes a NaN y, which fails both comparisons, count as outside.
  return !(y >= -kOffMapMargin && y <= bottom);
}

void StartEffectSound(int32_t slot) { nobra::StartSound(slot, false, true, nobra::kSoundGroupEffects); }

void StartGuardedSound(int32_t slot, uint32_t onceBit) {
  if (onceBit != 0) {
    // Bits stay set after the sound, so later calls in the frame return here.
    if (soundOnceBits & onceBit) return;
    soundOnceBits |= onceBit;
  }
  StartEffectSound(slot);
}
