#pragma once
// What the tree boss's core and its nodes share: the pictures they use by
// number, the appearance (a dark light that swells and fades, sparks that
// gather, the flash that shows the body), the red and white hit flash, the
// contact test that throws the player off, the hit rule and the bursts.
//
// The core's state word is the whole tree's signal: 255 from the first frame
// of its death, on which every node and every shot winds down. A node's own
// state word says the same to its children and its shots.
#include <cstdint>

#include "engine/sprite.h"

class OBJ_STATUS;
struct HitTimers;

namespace nem {

constexpr int32_t kDefCore = 523;
constexpr int32_t kDefAppearanceLight = 324;
constexpr int32_t kDefGlowKind = 302;  // + colour kind
constexpr int32_t kDefFlash = 309;
constexpr int32_t kDefBurstRing = 322;
constexpr int32_t kDefSparkKind = 327;  // + colour kind
constexpr int32_t kDefStreak = 334;
constexpr int32_t kDefShardKind = 336;  // + colour kind
constexpr int32_t kDefWhiteShard = 343;

// Belongs to the enemy bodies; reacts to the player's body and attacks.
constexpr uint32_t kWordBody = 0x30004;

constexpr float kDepthBody = 0.6f;
constexpr float kDepthShot = 0.4f;
constexpr float kDepthBurst = 0.2f;
constexpr float kDepthLight = 0.1f;

constexpr int32_t kSeHit = 15;
constexpr int32_t kSeLasers = 24;
constexpr int32_t kSeLaser = 25;
constexpr int32_t kSeCrash = 29;
constexpr int32_t kSeBreak = 33;
constexpr int32_t kSeCannon = 46;

// The signal of a core or node that is dying or dead.
constexpr int32_t kStateDying = 255;

// The appearance lasts 120 frames: the light swells to full at 60, where
// the body shows, and is gone at 120.
constexpr int32_t kAppearShowFrame = 60;
constexpr int32_t kAppearLightEnd = 120;

// The dark light of the appearance, taken from the light band; 0 when the
// band is full.
uint32_t StartAppearanceLight(nobra::Vec3 at, float scale);
// Its alpha at appearance frame t; freed (and the index cleared) at 120.
void StepAppearanceLight(uint32_t& light, int32_t t);
// Eight sparks of the definition, each from a random point within 60 x s
// of `at` drifting in to it over 120 frames while they fade in; sized
// (u + 0.5) x size.
void SpawnGatheringSparks(int32_t def, nobra::Vec3 at, float s, float size);
// The flash that shows the body at frame 60: 6 x s shrinking to nothing in
// 16 frames.
void SpawnAppearanceFlash(nobra::Vec3 at, float s);

// Red and white by turns, two frames each, while flashFrames runs down.
void StepNemFlash(uint32_t sprite, int32_t& flashFrames);

// The contact test of the core and the nodes: nothing but the countdown
// while the cooldown is not 0; otherwise the player, thrown off at speed 8
// after his hit, then every object.
void TestNemContacts(OBJ_STATUS& self, int32_t& cooldown);
// The hit rule of the core and the nodes: a player attack out of cooldown,
// other than the whole-screen attack and the stamp, costs its power, starts
// a 30-frame flash and the cooldown of its re-hit interval.
bool TakeNemHit(OBJ_STATUS& self, HitTimers& timers, OBJ_STATUS* other, uint32_t otherSprite);

// A burst of glows flying out and slowing, shards drifting and turning, and
// a ring, at a point of the ring plane sized by S.
struct NemBurst {
  int32_t glowCount;
  int32_t glowDef;  // with randomKinds, the base of seven colour kinds
  int32_t shardDef;
  bool randomKinds;
  int32_t frames;
  float glowSlowing;  // the glows' speed falls by speed / glowSlowing a frame
  float shardSpeed;   // shards drift at (shardSpeed u + shardSpeed / 5) x S
  float ringSize;     // the ring grows to ringSize x S in 10 frames
  float ringAlpha;
};
void SpawnNemBurst(const NemBurst& burst, nobra::Vec3 at, float S);

// The alpha of a sprite set with no fade, its target alpha 0.
void HideSprite(uint32_t sprite);
void ShowSprite(uint32_t sprite);

}  // namespace nem
