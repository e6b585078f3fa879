#pragma once
// What the ice swordsman and everything it throws share: the fight's state
// word they all watch, the ice protocol of the state words, the pictures it
// cuts, and a few sprite sums.
#include <cstdint>

#include "core/map/map_chip.h"
#include "core/world/obj_table.h"

namespace nobra {
struct Sprite;
}

// The boss's state word: 0 before the fight, 1 while it fights, 255 from its
// death on. Every attack object ends once it reads 255.
constexpr int32_t kEternal2Waiting = 0;
constexpr int32_t kEternal2Fighting = 1;
constexpr int32_t kEternal2Dead = 255;

// The boss's state word as an attack object sees it: a boss that is gone
// reads as dead, so nothing it threw outlives it.
int32_t Eternal2State(const ObjRef& boss);

// The ice protocol: flags in the state word of the objects that take part,
// whose sprites meet through category 0x80.
constexpr int32_t kIceFree = 0x10000;          // bounces off ice, collides with free ice
constexpr int32_t kIceLightBreaker = 0x20000;  // the ice sword in flight
constexpr int32_t kIceFixed = 0x40000;         // a wall for free ice
constexpr int32_t kIceHeavyBreaker = 0x80000;  // the smash in flight
constexpr uint32_t kCatIce = 0x80;

// Pictures the boss cuts (370-391) and the start-up ones its attacks use.
constexpr int32_t kDefE2Stand = 370;
constexpr int32_t kDefE2Cast = 371;
constexpr int32_t kDefE2Pose = 372;
constexpr int32_t kDefE2DrawSword = 374;
constexpr int32_t kDefE2PhaseChange = 375;
constexpr int32_t kDefE2StandMirrored = 376;
constexpr int32_t kDefE2PoseMirrored = 378;
constexpr int32_t kDefE2DrawMirrored = 379;
constexpr int32_t kDefE2IceBlock = 380;
constexpr int32_t kDefE2IceLook = 381;  // 381-384, mirrored 386-389
constexpr int32_t kDefE2IceBlockMirrored = 385;
constexpr int32_t kDefE2IceSword = 390;
constexpr int32_t kDefE2Smash = 391;
constexpr int32_t kDefInvisibleCircle = 300;
constexpr int32_t kDefInvisibleCapsule = 301;
constexpr int32_t kDefGlow = 302;
constexpr int32_t kDefSparkle = 306;
constexpr int32_t kDefSparkle2 = 331;
constexpr int32_t kDefStreak = 312;

// Cuts 370-391 from the enemy and common pictures; the boss and its remains
// both do, so the figure never depends on an earlier fight.
void DefineEternal2Sprites();

// A point of a sprite's own frame (x across, y along its facing) through its
// world matrix: a point of the ring plane.
PlanePoint PointOfSprite(const nobra::Sprite& s, float localX, float localY);

// The ring scale at a point of the ring plane.
float RingScaleAtPlanePoint(float px, float py);

// The ring angle of world x (x folded onto the ring).
float RingAngleAt(float x);

// One of the ice looks 381-384 or their mirrors, drawn as ice pieces draw
// it: rand() / 32767 picks the mirror, rand() % 4 the look.
int32_t RandomIceLook();
