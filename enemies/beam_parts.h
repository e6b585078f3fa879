#pragma once
// What the instant beams share (laser bits, laser liners, the shield
// walker's sweeping laser): a beam is traced, tested and ended inside its
// constructor, and the player sees only the one-frame pieces it leaves.
#include <cstdint>

#include "core/map/map_chip.h"
#include "engine/sprite.h"

class OBJ_STATUS;

// A one-frame copy of the beam's sprite showing definition def (its
// animation restarted) at a point of the ring plane; 0 when no effect slot
// or sprite was free. The copy touches nothing.
int32_t SpawnBeamPiece(uint32_t beamSprite, int32_t def, nobra::Vec3 at, nobra::Vec2 scale);

// The blocker sprite's world position projected onto the line of the beam
// sprite's world capsule. A capsule of no length answers its start rather
// than dividing by zero.
PlanePoint ProjectOntoBeam(uint32_t beamSprite, uint32_t blockerSprite);

// One beam sprite against every object's hit sprites, the other side's
// reaction first: a blocker has to have seen the beam before the beam stops.
void TestBeamAgainstObjects(OBJ_STATUS& beam, uint32_t own);
