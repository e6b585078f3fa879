#pragma once
// What the peaceful story characters (the cat, the demon, the oracle, the
// observer's remains) share: their pictures cut from the enemy sheet with a
// pivot of their own, the talk they start when met, the glowing copy that
// hangs round them while they wait, and the segment they leave.
#include <cstdint>

#include "engine/sprite.h"

class OBJ_STATUS;

// A cell of the enemy sheet (texture slot 6) cut as a room-local definition
// (370-399), the picture point (pivotX, pivotY) right of and below its
// top-left corner on the sprite's position.
struct CharacterCut {
  int32_t def;
  float cellX, cellY;
  float width, height;
  float pivotX, pivotY;
  float hitRadius;
};
void DefineCharacterSprite(const CharacterCut& cut);

// The character's main sprite: collision word 0 at the projection of its
// (x, y), depth 0.6. False, with the character ended, when the pool is full.
bool StartCharacterSprite(OBJ_STATUS& self, int32_t def);

// An interactive talk of `script` with the character as speaker: the
// player's balloon on his side (x 200 when dx < 0, else 440) at height 80,
// the speaker's on the other side at `speakerHeight`, or, with
// `speakerX` >= 0, at that x.
struct CharacterTalk {
  const char* script;
  int32_t portrait;
  float speakerHeight;
  float speakerX = -1;
};
void BeginCharacterTalk(const OBJ_STATUS& self, const CharacterTalk& talk, float dx);

// A copy of the sprite that nothing touches, a little behind it, growing
// from its size toward twice that by a thirtieth a frame while its colour
// goes from `from` to `to` over 30 frames.
void SpawnCharacterAura(uint32_t sprite, nobra::ColorRGBA from, nobra::ColorRGBA to);

// The segment pickup a character leaves, popping in at a tile (fractions
// kept); nothing when the object table is full.
void LeaveSegment(float tileX, float tileY, int32_t pickupIndex);
