#pragma once
// What the enemy classes run inside their Update: the picture on the ring,
// the hit flash, the bursts of death, of a wreck and of a shot, and the
// afterimage. Effects go into EFFECT_SLOT; one that finds no slot or sprite
// is skipped and draws no random values.
#include <cstdint>

#include "core/map/map_data.h"
#include "engine/sprite.h"

class OBJ_STATUS;
namespace nobra {
struct Sprite;
}

// The ring scale at world y: (1 + 2 pi / columns)^(y / 40).
float RingScaleAt(float y);

// A sprite of an object's own at `at` (local to `parent` when one is given),
// started at once so that the next allocation cannot hand out the same
// index; 0 when the pool is full.
uint32_t StartPartSprite(int32_t def, nobra::Vec3 at, uint32_t parent = 0, uint32_t collisionWord = 0);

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
// The invisible harmful segment of a sword (definition 301, word 0x8410028)
// as the blade's main and hit sprite, parented to the sword's sprite: half
// length along the sword, its centre offset along it. False when the pool is
// full (the blade then stays without a sprite and touches nothing).
bool StartBladeSprite(OBJ_STATUS& blade, uint32_t parent, float halfLength, float offset);
// The angle in the ring plane from one sprite's position to another's, as a
// sprite angle (its speed moves it along (sin, cos)); 0 when either is not
// in the pool.
float PlaneAngleBetween(uint32_t from, uint32_t to);

// The flight of a shot that moves on the map: sideways by vx, bursting on a
// tile that stops shots and pushed out of it, x wrapped onto the ring; then
// down by vy (up when negative), pushed out of such a tile, which it reports
// (the class decides whether that bursts it).
void MoveShotAcross(OBJ_STATUS& shot, float vx);
bool MoveShotDown(OBJ_STATUS& shot, float vy);
// The shot's picture at the ring projection of its (x, y), turned to the
// ring, at the ring scale times `scale`; its depth stays.
RingPoint PlaceShotPicture(const OBJ_STATUS& shot, float scale);

// Flash colour for a flash countdown: red (blue for a negative count) while
// the count has bit 0x2, else white, so it alternates every two frames.
void TintHitFlash(uint32_t sprite, int32_t countdown);
// The flash of what cannot be hurt: blue while the count has bit 0x2, else
// white.
void TintDeflectFlash(uint32_t sprite, int32_t countdown);
// One frame of the class's flash on the sprite: tint, count toward 0 and
// clear the state's flash bit when it gets there. False, doing nothing, when
// no flash runs.
bool RunHitFlash(OBJ_STATUS& self, uint32_t sprite);
// One frame of the blue flash of armour that player attacks only ring: tint
// by the count and count it down. False, doing nothing, when none runs.
bool RunDeflectFlash(int32_t& flashFrames, uint32_t sprite);

// Ends the object (alive 0 before anything is spawned) and bursts its main
// sprite into 30 pieces of the debris definition and a fading ring.
void SpawnDeathBurst(OBJ_STATUS& self, int32_t debrisDef);
// The same pieces and ring without ending the object (a death that runs on,
// a part that is knocked out and comes back).
void SpawnDeathBurstPieces(const OBJ_STATUS& self, int32_t debrisDef);
// The same pieces and ring at a ring-plane point, sized by s, the ring
// fading out from `ringAlpha` (a part blown apart off its own sprite).
void SpawnDeathBurstPiecesAt(nobra::Vec3 at, float s, int32_t debrisDef, float ringAlpha = 0.25f);
// Debris pieces of a burst, each for 30 frames: a random size of 0.4 to 1.4
// s shrinking to nothing, a random angle, flying out at 2 to 12 s, slowing
// to a stop in 20 frames and drifting back. s is the burst's scale.
void SpawnDebris(int32_t def, int32_t count, nobra::Vec3 at, float s);
// The burst's ring alone: growing to `size` in `growFrames`, fading out from
// `alpha`.
void SpawnBurstRing(nobra::Vec3 at, float size, float growFrames, float alpha = 0.25f);
// One frame of a 64-frame death in place (the swords): the first frame marks
// the object dying (state bit 0x10) and restarts counter; every frame holds
// the cooldown at 1 and the flash off; at 1 the main sprite stops, darkens to
// black over the 64 frames, turns by spin a frame and makes the death burst
// of debris 308 without ending the object; the 64th frame ends it. Returns
// the frame just counted, 1-64.
int32_t StepFadingDeath(OBJ_STATUS& self, float spin);
// One burst of a dying wreck: debris and a ring at a random point within
// `reach` (times the ring scale) of its main sprite, and the wreck sound.
// The bosses' death explosions are the same burst with a wider reach.
void SpawnWreckBurst(const OBJ_STATUS& self, float reach = 40);
// The same burst at a ring-plane point, sized by the ring scale there.
void SpawnWreckBurstAt(nobra::Vec3 at, float ringScale);

// One frame of the 64-frame death of a wreck, which stands still meanwhile:
// a burst every 8 frames, nothing touches it (its cooldown is held at 1, its
// flash off), and it ends with the 64th. Returns the frame just counted,
// 1-64; at 1 the caller starts its parts fading to black (FadeWreckPart).
int32_t StepWreckDeath(OBJ_STATUS& self);
void FadeWreckPart(uint32_t sprite, nobra::ColorRGBA from);

// How a shot bursts.
struct ShotBurst {
  // What the shot's own picture does while it fades out.
  enum class Picture { kFade, kShrink, kGrow };
  int32_t particleDef;
  uint32_t soundGuard;  // soundOnceBits bit of the burst sound; 0 unguarded
  bool flashFirst;      // the first particle is a large still flash
  float flashSize = 4;  // its size in ring scales
  Picture picture = Picture::kFade;
};
// One frame of a bursting shot (state bit 0x10), counted in counter from
// 100000: the burst on the first frame, the shot's picture stopping and
// fading out, the end 30 frames later. ringScale sizes the particles.
void PopShot(OBJ_STATUS& shot, const ShotBurst& burst, float ringScale);

// An effect that is a copy of the sprite, motion and colour included, that
// nothing can touch (collision word 0); null when none could be had.
nobra::Sprite* SpawnEffectCopy(uint32_t sprite, int32_t frames, int32_t* outIndex = nullptr);
// A still copy of the sprite at alpha 0.3 fading out over the frames; its
// index, 0 when none could be had.
int32_t SpawnAfterimage(uint32_t sprite, int32_t frames);
// The swords' 30-frame trail: a still copy in light blue fading to clear,
// drifting back in depth.
void SpawnSwordTrail(uint32_t sprite);

// The trail of the glowing shots, both for 30 frames: a ring on the shot
// that grows to ten times its size while its colour fades to `to`, and an
// afterimage at the shot's place and size, turned at random, fading from
// `from` to a clear blue. The afterimage's index, 0 when none.
void SpawnShotTrailRing(uint32_t shot, nobra::ColorRGBA from, nobra::ColorRGBA to);
int32_t SpawnShotAfterimage(uint32_t shot, nobra::ColorRGBA from);
// The same afterimage fading to `to`.
int32_t SpawnShotAfterimage(uint32_t shot, nobra::ColorRGBA from, nobra::ColorRGBA to);
// The eye's and the dark eye's trail at the shot's frame count: a ring every
// 8 frames and an afterimage every other frame, red turning blue.
void SpawnEyeShotTrail(uint32_t shot, int32_t counter);

// The glowing enemies' dark halo (objects/stage_sprites.h's halo, at depth
// 0.1, in grey) and light (at depth 0.1, with its alpha) on a sprite at
// parentDepth; 0 when none could be had.
uint32_t AttachEnemyHalo(uint32_t parent, float parentDepth);
uint32_t AttachEnemyLight(uint32_t parent, float parentDepth, float alpha, float scale);

// A turret's shot leaving its barrel, on the parent sprite for 16 frames:
// two flashes of the definition at flashAt, a dark puff at puffAt and a
// light copied from the puff.
void SpawnMuzzleFlash(uint32_t parent, int32_t flashDef, nobra::Vec3 flashAt, nobra::Vec3 puffAt);
