#pragma once
// What the final area's enemies share (ENE_EXGREEN, ENE_EXYELLOW, ENE_EXRED,
// ENE_EXBLUE and the ones the hatcher makes): one upright body on the ring at
// depth 0.6, born at 0.6 of the ring scale and shown at 0.8 of it from its
// first update; a red flash counted down from 30; a wake when the player
// comes within 200 pixels on both axes; a burst of sparks, shards and a ring
// when it dies, with no sound.
//
// Several of their shots fly straight on the screen (plane_shot.h): the
// sprite carries the motion at the world speed times the ring scale where it
// is, and the shot reads its world point back from the sprite before it
// tests the map.
#include <cstdint>

#include "core/world/obj_status.h"
#include "engine/sprite.h"

struct HitTimers;

constexpr int32_t kExLife = 100;
constexpr float kExHalfSize = 20;
constexpr float kExBirthScale = 0.6f;
constexpr float kExBodyScale = 0.8f;
constexpr float kExWakeRange = 200;
constexpr float kExFireRange = 300;  // the shell and the fan are thrown only this close

// Life, power 20 and the box set, x and y at the tile's centre; the body
// sprite (also hit sprite 0) upright at its ring point at 0.6 of the ring
// scale. False, with the object ended, when the pool is full.
bool StartExBody(OBJ_STATUS& self, float tileX, float tileY, int32_t def, uint32_t collisionWord, int32_t life);
// The body sprite at the ring point of (x, y), upright, at 0.8 of the ring
// scale.
void PlaceExBody(const OBJ_STATUS& self);
// While the count is above 0: red on frames whose count has bit 0x2, else
// white, the colour fade stopped; one frame counted off.
void RunExFlash(HitTimers& timers, uint32_t sprite);
// Whether the player stands within `range` of (x, y) on both axes, x the
// short way round the ring.
bool PlayerWithin(const OBJ_STATUS& self, float range);
// An idle enemy (state 0) wakes (state 1) once the player is within 200
// pixels; true while it was idle this frame, which ends its update.
bool IdleThisFrame(OBJ_STATUS& self);
// Next frame's counter of a cycle that runs 0 .. last and then starts over.
inline int32_t NextInCycle(int32_t counter, int32_t last) { return counter >= last ? 0 : counter + 1; }
// The wander of the shell and fan throwers after their throw at counter 0: at
// 40 a heading toward the player (the short way round, within 30 degrees
// either side), then 2 pixels a frame along it through anything in the way
// until `last`, after which the cycle starts over.
void StepExWander(OBJ_STATUS& self, float& heading, int32_t last);
// The screen angle from a point of the ring plane to the player's picture.
float PlaneAngleToPlayer(nobra::Vec3 from);

// Ends the enemy and bursts its body: 15 sparks of sparkDef flying out, 15
// tumbling shards of shardDef and a growing ring, all fading over 30 frames.
void SpawnExDeathBurst(OBJ_STATUS& self, int32_t sparkDef, int32_t shardDef);

// The fragments and the fan shots: harmful points flying straight on the
// screen that stop and fade out over 16 frames once their flight is over,
// and are gone when the fade is. Inside a tile that stops shots the flight
// is held at its last frame, so a shot passes through walls and its fade
// only runs once it is out of them.
constexpr int32_t kExShotFadeFrames = 16;
// The constructor's start: values, the world point under the ring-plane
// point and the sprite there (additive, at depth 0.4, turned to the screen
// angle, not yet moving). False, with the shot ended, when the pool is full.
bool StartExSpreadShot(ESHOT_OBJ& shot, float screenX, float screenY, float direction, int32_t def,
                       uint32_t collisionWord);
// One frame at `speed` world pixels a frame, drawn `stretch` times as long
// as wide.
void StepExSpreadShot(ESHOT_OBJ& shot, float speed, int32_t flightFrames, float stretch);
