#include "core/map/map_hooks.h"

// Stand-ins until the graphics system, the sprite pool, the object world, the
// sound slots and the save record are wired in here.
namespace {

bool loadTextureStandIn(int32_t, const char*, int32_t) { return true; }
void nothing() {}
void setSpriteDefPositionsStandIn(int32_t, const std::array<PlanePoint, 4>&) {}
void createCellObjectStandIn(int32_t, int32_t, int32_t) {}
bool playerMoveBoxStandIn(MapBox&) { return false; }
void createBlockChipStandIn(float, float) {}
void playSoundOnceStandIn(int32_t, uint32_t) {}
void spawnSealSparkleStandIn(const RingPoint&, float) {}
void spawnSealDebrisStandIn(const SealDebris&) {}
void spawnExplosionStandIn(float, float, float) {}
void setSaveByteIfZeroStandIn(int32_t, uint8_t) {}

constexpr MapHooks kDefaultHooks{
    .loadTexture = loadTextureStandIn,
    .showBackground = nothing,
    .hideBackground = nothing,
    .setUpChipSet10 = nothing,
    .setSpriteDefPositions = setSpriteDefPositionsStandIn,
    .createCellObject = createCellObjectStandIn,
    .playerMoveBox = playerMoveBoxStandIn,
    .createBlockChip = createBlockChipStandIn,
    .playSoundOnce = playSoundOnceStandIn,
    .spawnSealSparkle = spawnSealSparkleStandIn,
    .spawnSealDebris = spawnSealDebrisStandIn,
    .spawnExplosion = spawnExplosionStandIn,
    .setSaveByteIfZero = setSaveByteIfZeroStandIn,
};

}  // namespace

MapHooks mapHooks = kDefaultHooks;

void ResetMapHooks() { mapHooks = kDefaultHooks; }
