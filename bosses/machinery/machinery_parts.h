#pragma once
// What the objects of the machinery fight share: the pictures the machinery
// cuts for its room, the sounds with their once-a-frame guard bits, the
// contact tests and reactions of the family and the burst of its spent
// shots.
//
// Every object of the fight lives in OBJ_TABLE on its own; those that read
// another (a seed its board, a shot its core, a slash its sword) hold it as
// an ObjRef and treat a handle that reads empty as the other being gone.
#include <cstdint>

#include "core/map/map_data.h"
#include "core/world/obj_status.h"
#include "engine/sprite.h"

// The room's pictures (DefineMachinerySprites).
constexpr int32_t kDefMachinery = 370;  // 370-373, an animation of four frames
constexpr int32_t kDefShieldBearer = 374;
constexpr int32_t kDefGuardianSword = 375;
constexpr int32_t kDefSwordBearer = 376;
constexpr int32_t kDefShieldCore = 377;
constexpr int32_t kDefBuilder = 378;
constexpr int32_t kDefBlock = 379;
constexpr int32_t kDefGridParticle = 380;
constexpr int32_t kDefMachineryWreck = 381;
constexpr int32_t kDefShieldPlate = 386;

// Pictures of the start-up table the family uses.
constexpr int32_t kDefPoint = 300;
constexpr int32_t kDefCapsule = 301;
constexpr int32_t kDefGlowRed = 302;
constexpr int32_t kDefGlowOrb = 304;
constexpr int32_t kDefGlowBolt = 305;
constexpr int32_t kDefGlowBlue = 306;
constexpr int32_t kDefVanish = 350;

// Effect sounds and their soundOnceBits guards.
constexpr int32_t kSeMachineryFire = 20;
constexpr int32_t kSeLasers = 24;
constexpr int32_t kSeLaser = 25;
constexpr int32_t kSeShieldGuard = 26;
constexpr int32_t kSePower = 27;
constexpr int32_t kSeCharge = 28;
constexpr int32_t kSeCrash = 29;
constexpr int32_t kSeReflect = 32;
constexpr int32_t kSeBlockFlash = 34;
constexpr int32_t kSeLaser2 = 40;
constexpr int32_t kSeScreenFlash = 44;
constexpr uint32_t kOnceFire = 0x1;
constexpr uint32_t kOnceCrash = 0x2;
constexpr uint32_t kOnceBlockFlash = 0x4;
constexpr uint32_t kOncePower = 0x20;
constexpr uint32_t kOnceLaser2 = 0x100;
constexpr uint32_t kOnceLaser = 0x200;
constexpr uint32_t kOnceBuilder = 0x800;
constexpr uint32_t kOnceShieldGuard = 0x1000;

constexpr int32_t kMachineryFlashFrames = 20;
constexpr int32_t kSpent = 255;    // the state word of what has fallen or is spent
constexpr int32_t kDormant = 254;  // the guardians and their weapons before the machinery wakes them
constexpr float kShotDepth = 0.4f;

// Cuts the room's definitions 370-381 and 386 (the grid's particle bent to a
// 20 x 20 patch of the ring); the machinery does it when it is built.
void DefineMachinerySprites();

// Contact tests.
// The family's usual test (TestContactsAlways) while state is not 255.
void TestContactsUnlessDead(OBJ_STATUS& self);
// The same while state is neither 0 (not yet armed) nor 255.
void TestContactsArmedUnlessDead(OBJ_STATUS& self);
// Nothing while dormant (254) or fallen (255); else TestContactsAfterCooldown
// (the guardians, the shield core and its plates).
void TestContactsWhileAwake(OBJ_STATUS& self);

// Reactions, with OnContact's arguments.
// The player's body spends it (state 255).
void DieOnPlayerContact(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
// A player attack while the cooldown is 0: life -= its power, a 20-frame
// flash, the cooldown = its re-hit interval. Needs hitTimers().
void TakeMachineryHit(OBJ_STATUS& self, OBJ_STATUS* other, uint32_t ownSprite, uint32_t otherSprite);
// One frame of a red and white flash while flashFrames runs.
void RunMachineryFlash(uint32_t sprite, int32_t& flashFrames);

// The world point under a sprite's world position (its transform of the
// last computation), with the ring scale there; x in (-C/2, C/2].
struct SpritePlace {
  PlanePoint world;
  float ringScale;
};
SpritePlace WorldUnderSprite(uint32_t sprite);
// x, y of the object := the world point under its main sprite, x brought
// onto the ring; the ring scale there.
float FollowMainSprite(OBJ_STATUS& self);

// An unseen sprite taken as the object's hit sprite 0 (alpha 0, draw group
// 1) at `at`, child of `parent` (0 none) at the given scale; false, with the
// object ended, when the pool is full.
bool TakeHiddenHitSprite(OBJ_STATUS& self, int32_t def, uint32_t word, nobra::Vec3 at, nobra::Vec2 scale,
                         uint32_t parent);

// A still copy of the sprite, additive, fading from alpha 1 to 0 over 30
// frames (appearances and falls).
void SpawnFadingAfterimage(uint32_t sprite);

// One frame of the 181-frame fall of a guardian, its sword or the shield
// core: the counter runs and nothing reaches it or flashes. True on the
// last frame, when the main sprite vanishes leaving a fading afterimage and
// the counter starts again at 0 (the caller moves on to its fallen
// command).
bool StepFall(OBJ_STATUS& self);

// A spent shot's burst: ten pieces of debrisDef flying out and a still copy
// of the shot at twice its size, shrinking by flashShrink times its size a
// frame, all for 30 frames.
void BurstSpentShot(uint32_t shotSprite, int32_t debrisDef, float flashShrink);

// A copy of the sprite that stands still for `frames`, fading from alpha to
// 0 (a trail); null when none could be had.
nobra::Sprite* SpawnStillCopy(uint32_t sprite, int32_t frames, float alpha);
