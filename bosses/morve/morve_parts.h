#pragma once
// What the final fight's objects share: the room pictures the boss cuts, the
// collision words they meet each other by, the stage of the fight as every
// object reads it, and the little effect recipes several of them run.
//
// Most of the fight's attacks are made from a point of the ring plane (the
// screen position of one of the boss's sprites, or the player's picture) and
// fly straight on it: the sprite carries the motion, and the object reads its
// world point back from the sprite every frame (plane_shot.h).
#include <cstdint>

#include "engine/sprite.h"

namespace morve {

// Room definitions 370-392, cut by DefineMorveSprites when the boss is made
// (they are this room's own while it lives).
constexpr int32_t kDefScripted = 370;    // the still figure of the scenes
constexpr int32_t kDefStanding = 371;    // 371-374, the idle loop
constexpr int32_t kDefWindUp = 377;      // turns into 378
constexpr int32_t kDefWindUpHeld = 378;  // the last frame of the wind-up
constexpr int32_t kDefDrained = 379;
constexpr int32_t kDefDashing = 380;
constexpr int32_t kDefDashGlow = 381;
constexpr int32_t kDefChargeGlow = 382;
constexpr int32_t kDefDashTrail = 383;
constexpr int32_t kDefRaise = 384;  // turns into 385
constexpr int32_t kDefRaised = 385;
constexpr int32_t kDefTurned = 386;
constexpr int32_t kDefChainLink = 388;  // 388 even links, 389 odd ones
constexpr int32_t kDefTargetMark = 390;
constexpr int32_t kDefLight = 391;
constexpr int32_t kDefSegment = 392;

// Start-up definitions the fight uses by number.
constexpr int32_t kDefHitPoint = 300;
constexpr int32_t kDefHitRod = 301;
constexpr int32_t kDefGlowKind = 302;  // + colour kind 0-6
constexpr int32_t kDefGlowYellow = 304;
constexpr int32_t kDefBlastGlow = 305;
constexpr int32_t kDefSpark = 306;
constexpr int32_t kDefMote = 307;
constexpr int32_t kDefFlash = 309;
constexpr int32_t kDefNeedle = 312;
constexpr int32_t kDefSparkLine = 319;
constexpr int32_t kDefBurstRing = 322;
constexpr int32_t kDefFighterLight = 324;
constexpr int32_t kDefSparkKind = 327;  // + colour kind 0-6
constexpr int32_t kDefStar = 331;
constexpr int32_t kDefDisc = 333;
constexpr int32_t kDefStreak = 334;
constexpr int32_t kDefHalo = 335;
constexpr int32_t kDefShardKind = 336;  // + colour kind
constexpr int32_t kDefSealPiece = 338;
constexpr int32_t kDefSealPieceBroken = 340;
constexpr int32_t kDefFighterShard = 343;
constexpr int32_t kDefColourLayer = 348;
constexpr int32_t kDefOrb = 362;  // 362, 364, 366: the orb rings' pictures
constexpr int32_t kDefSegmentPulse = 369;
constexpr int32_t kDefSpear = 519;
constexpr int32_t kDefBrightSpear = 520;
constexpr int32_t kDefFighter = 523;
constexpr int32_t kDefFlareStreak = 524;

// Depths of the pictures.
constexpr float kDepthBody = 0.6f;
constexpr float kDepthShot = 0.4f;
constexpr float kDepthBurst = 0.2f;
constexpr float kDepthLight = 0.1f;

// The light band: glows drawn only by the darkness pass.
constexpr int32_t kLightBandFirst = 7001;
constexpr int32_t kLightBandEnd = 7301;

// Sound effects.
constexpr int32_t kSeSave = 12;
constexpr int32_t kSeHit = 15;
constexpr int32_t kSeNeedle = 16;
constexpr int32_t kSeFire = 20;
constexpr int32_t kSeFireEnd = 21;
constexpr int32_t kSeLasers = 24;
constexpr int32_t kSeGuard = 26;
constexpr int32_t kSePower = 27;
constexpr int32_t kSeWind = 28;
constexpr int32_t kSeCrash = 29;
constexpr int32_t kSeDash = 31;
constexpr int32_t kSeReflect = 32;
constexpr int32_t kSeBreak = 33;
constexpr int32_t kSeBlock = 34;
constexpr int32_t kSeBomb = 43;
constexpr int32_t kSeFlash = 44;
constexpr int32_t kSeOpen = 48;
constexpr int32_t kSeZonde = 50;

// The stage of the final battle (SAVE_DATA byte 88) and the black hole's
// count of hits (byte 89).
uint8_t FinalFightStage();
void SetFinalFightStage(uint8_t stage);

// Cuts the room's definitions 370-392 in the order the boss makes them.
void DefineMorveSprites();

// A random fraction of the runtime's stream, drawn afresh.
float R();

// An additive effect sprite of `frames` at a point of the ring plane (or,
// with a parent, at a point local to it); null when none could be had.
nobra::Sprite* SpawnGlow(int32_t frames, int32_t def, nobra::Vec3 at, uint32_t parent = 0);

// The ring scale at a point of the ring plane: its distance from the ring
// centre over the ring radius.
float PlaneScale(nobra::Vec3 at);

// The screen angle from one point of the ring plane to another.
float PlaneHeading(nobra::Vec3 from, nobra::Vec3 to);

// The screen position of the player's picture.
nobra::Vec3 PlayerPicturePoint();

// The first free sprite of the light band, started with the definition
// (collision word 0, draw group 1); 0 when the band is full.
uint32_t StartLightBandSprite(int32_t def);

}  // namespace morve
