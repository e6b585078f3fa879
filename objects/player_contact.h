#pragma once
// Contact tests of the stage objects only the player's body touches (doors,
// warps, save points, pickups). They call the object's own OnContact with
// the player; the player is never told, so touching one of them costs him
// nothing.
#include <cstdint>

class OBJ_STATUS;

// When touchSprite (tested with its own collision word) meets the player's
// body, sprite 11: self.OnContact(player, self's main sprite, 11).
void ContactPlayer(OBJ_STATUS& self, uint32_t touchSprite);

// Doors and pickups: nothing while state is 0; otherwise the main sprite is
// the touch shape.
void TestContactWithPlayer(OBJ_STATUS& self);
