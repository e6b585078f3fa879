#pragma once
// What the enemy classes run inside their Update: the picture on the ring,
// the hit flash, the bursts of death, of a wreck and of a shot, and the
// afterimage. Effects go into EFFECT_SLOT; one that finds no slot or sprite
// is skipped and draws no random values.
#include <cstdint>

class OBJ_STATUS;

// The ring scale at world y: (1 + 2 pi / columns)^(y / 40).
float RingScaleAt(float y);

// The constructor's start of the main sprite (also the first hit sprite,
// when the class has one): from the pool, at the ring projection of the
// object's (x, y) at this depth, turned and scaled by the ring but not yet
// mirrored, its transform computed. False, with the object ended, when the
// pool is full.
bool StartEnemySprite(OBJ_STATUS& self, int32_t def, uint32_t collisionWord, float depth);

// The sprite at the ring projection of the object's (x, y) at this depth,
// turned to the ring, scaled by the ring; facing left (state bit 0x1) turns
// it half round and mirrors it.
void ProjectEnemySprite(const OBJ_STATUS& self, uint32_t sprite, float depth);

// Flash colour for a flash countdown: red (blue for a negative count) while
// the count has bit 0x2, else white, so it alternates every two frames.
void TintHitFlash(uint32_t sprite, int32_t countdown);
// One frame of the class's flash on the sprite: tint, count toward 0 and
// clear the state's flash bit when it gets there. False, doing nothing, when
// no flash runs.
bool RunHitFlash(OBJ_STATUS& self, uint32_t sprite);

// Ends the object (alive 0 before anything is spawned) and bursts its main
// sprite into 30 pieces of the debris definition and a fading ring.
void SpawnDeathBurst(OBJ_STATUS& self, int32_t debrisDef);
// One burst of a dying wreck: debris and a ring at a random point within
// `reach` (times the ring scale) of its main sprite, and the wreck sound.
// The bosses' death explosions are the same burst with a wider reach.
void SpawnWreckBurst(const OBJ_STATUS& self, float reach = 40);

// How a shot bursts.
struct ShotBurst {
  int32_t particleDef;
  uint32_t soundGuard;  // soundOnceBits bit of the burst sound; 0 unguarded
  bool flashFirst;      // the first particle is a large still flash
  float flashSize = 4;  // its size in ring scales
};
// One frame of a bursting shot (state bit 0x10), counted in counter from
// 100000: the burst on the first frame, the shot's picture fading out, the
// end 30 frames later. ringScale sizes the particles.
void PopShot(OBJ_STATUS& shot, const ShotBurst& burst, float ringScale);

// A still copy of the sprite at alpha 0.3 fading out over the frames; its
// index, 0 when none could be had.
int32_t SpawnAfterimage(uint32_t sprite, int32_t frames);
