#pragma once
// Pieces the item and field objects share: a main sprite standing on the
// player's ring point, additive effects attached to a sprite, copies of a
// sprite as effects, and lights.
//
// Lights are sprites of the band 7001-7300, which is drawn into the darkness
// layer (and into the glow layer of chip set 10). They are not effects: their
// own lifetime or the death of their parent ends them.
#include <cstdint>

#include "engine/sprite.h"

class OBJ_STATUS;

constexpr int32_t kLightFirst = 7001;
constexpr int32_t kLightEnd = 7301;

// The sprite at the ring projection of (x, y): position, depth, the ring
// scale on both axes and the ring angle.
void PlaceOnRing(nobra::Sprite& s, float x, float y, float depth);

// Takes a pool sprite as obj's main sprite: definition 300 (the invisible
// hit circle) with the word and draw group, standing on the ring point of
// obj's x, y at depth. A full pool ends the object and gives null.
nobra::Sprite* StartMainSprite(OBJ_STATUS& obj, uint32_t word, uint32_t drawGroup, float depth);

// An additive effect of def, frames long, attached to parent at local;
// null when the effect table or the pool is full.
nobra::Sprite* SpawnAttachedEffect(int32_t frames, int32_t def, int32_t parent, nobra::Vec3 local);

// An effect, frames long, that starts as a copy of sprite source (its
// parent, blend and tweens included); null when none could be had or source
// is not active.
nobra::Sprite* SpawnEffectCopy(int32_t frames, int32_t source);

// The first free light, still inactive; null when the band is full, so a
// full band gives no light and sprite 0 is never started.
nobra::Sprite* FindFreeLight();

// A light that starts as a copy of sprite source; null as above or when
// source is not active.
nobra::Sprite* SpawnLightCopy(int32_t source);

// A fresh light of def attached to parent at local; null when the band is
// full.
nobra::Sprite* SpawnAttachedLight(int32_t def, int32_t parent, nobra::Vec3 local);

// The index of a pool sprite.
inline int32_t IndexOf(const nobra::Sprite& s) { return static_cast<int32_t>(&s - nobra::SpritePool.data()); }

// Colour 128/255, which the gathering pictures use for half.
constexpr float kHalfBright = 128.0f / 255.0f;

// How a gathering of light falls in on a sprite.
struct InwardFall {
  int32_t frames;  // each particle's life
  int32_t def;
  float reach;  // the farthest start from the centre
  float depth;
  float pace;      // frames over which the fall speeds up to its reach
  float size;      // the particle's width is (random + 0.4) times this
  float stretch;   // its height over its width
  int32_t fadeIn;  // frames to fade in
};

// count particles of fall attached to main, each at a random angle and
// distance, pointing outward and falling inward faster and faster.
void SpawnInwardFall(int32_t main, int32_t count, const InwardFall& fall);

// The column of light gathering over main for 120 frames, fading up from
// black to a pale red through an add of its own colour, and a light that
// copies it; returns the light (null when none) for the caller's blend.
nobra::Sprite* SpawnGatheringColumn(int32_t main);
