#pragma once
// What the map needs from the graphics system, the sprite pool, the object
// world, the sound slots and the save record, reached through one table of
// plain functions. `mapHooks` starts with the real services (map_hooks.cpp);
// tests swap single entries to watch the map and put the defaults back with
// ResetMapHooks(). Two entries belong to higher layers and are installed by
// them: the player's box (ResetPlayer) and the cell objects (the program's
// start-up, rooms/cell_objects.h); their defaults see no player and create
// nothing.
#include <array>
#include <cstdint>

#include "core/map/map_data.h"

// One piece of seal debris, ready to be shown as a 64-frame effect of
// definition 326 at depth 0.41 fading from alpha 1 to 0.
struct SealDebris {
  RingPoint at;  // projection of the piece's world point; scale is L'
  float angle = 0;
  float spin = 0;  // radians a frame
  float velocityX = 0;
  float velocityY = 0;
};

struct MapHooks {
  // Loads a picture into a texture slot with that many mip levels.
  bool (*loadTexture)(int32_t slot, const char* path, int32_t mipLevels);
  // Background of texture slot 10: definition 504 over the whole picture with
  // its pivot at (512, 512), shown by sprite 1 (group 2, collision 0) at (0, 0, 1).
  void (*showBackground)();
  // Frees sprite 1 when the pool holds more than one sprite.
  void (*hideBackground)();
  // The extra layers of chip set 10: pictures bg11 and bg11b, definitions
  // 505-507 and sprites 1, 2, 3 and 5 with their blends.
  void (*setUpChipSet10)();
  // Writes the ring-plane positions of the four vertices of a definition.
  void (*setSpriteDefPositions)(int32_t def, const std::array<PlanePoint, 4>& positions);
  // Creates the object of cell code 90..98 at a tile (OBJ_CANDLE or its STOP
  // variant, OBJ_ZONDECURSOR, OBJ_SWITCH, ENE_PAK, OBJ_FIREWALL, OBJ_NEEDLE).
  void (*createCellObject)(int32_t code, int32_t column, int32_t row);
  // The player's moveBox; false when there is no player.
  bool (*playerMoveBox)(MapBox& box);
  // One BLOCKCHIP_OBJ at a world point (nothing when the object table is full).
  void (*createBlockChip)(float x, float y);
  // Starts a sound effect unless onceBit is set in soundOnceBits, then sets it.
  void (*playSoundOnce)(int32_t se, uint32_t onceBit);
  // An 8-frame sparkle of definition 336 at depth 0.2, scale (4 L, 1.5 L) with
  // L = at.scale, alpha 1 to 0.5, blend SRCALPHA / ONE.
  void (*spawnSealSparkle)(const RingPoint& at, float angle);
  void (*spawnSealDebris)(const SealDebris& piece);
  // SpawnExplosion at a ring-plane point.
  void (*spawnExplosion)(float x, float y, float size);
  // Sets byte `index` of the current SAVE_DATA to value when it is 0.
  void (*setSaveByteIfZero)(int32_t index, uint8_t value);
};

extern MapHooks mapHooks;

void ResetMapHooks();

constexpr int32_t kSeChipBurst = 17;
constexpr int32_t kSeSealSpark = 26;
constexpr int32_t kSeSealBreak = 34;
constexpr uint32_t kSoundOnceChipBurst = 0x2000;
constexpr uint32_t kSoundOnceSeal = 0x1000;
