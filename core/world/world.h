#pragma once
// The per-frame passes over the object world and its clearing.
//
// In-game frame order: player update, UpdateWorld, tile behaviours,
// drawing, RunContactPass. ClearWorld runs on every room change, game entry,
// title or ending set-up and at shutdown, before any sprite of what follows
// is allocated.
#include <cstdint>

// Effects count down (freed at exactly 0 or when their sprite ended), then
// every object in slot order: alive ones update; dead ones are deleted; the
// survivors' x is wrapped onto the ring. Objects spawned into later slots
// update in the same pass.
void UpdateWorld();

// TestContacts of every alive object whose main sprite is active.
void RunContactPass();

// Deletes every object, alive or not, and frees every effect with its
// sprite.
void ClearWorld();

// Per-game globals to zero (see session_globals.h); called once when a game
// is entered.
void ResetSessionState();

// x folded into [0, circumference). A circumference of 0 or less leaves x
// alone; a position that is not finite becomes 0.
float WrapIntoRing(float x, float circumference);
