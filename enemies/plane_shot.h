#pragma once
// Shots that fly straight in the ring plane (the flak shell, the fire ball,
// the epitaph's spirit): the sprite carries the motion, and the shot reads
// its world position back from it every frame. Speeds and sizes follow k,
// the sprite's distance from the ring centre over the ring radius, which is
// the ring scale where it is. The guns that fire them share the dark
// muzzle puff with its light.
#include <cstdint>

#include "engine/sprite.h"

class OBJ_STATUS;

// The ring scale at a point of the ring plane.
float PlaneScaleAt(float screenX, float screenY);

// x, y := the world point under the shot's sprite; returns k there.
float FollowPlaneSprite(OBJ_STATUS& shot);

// The constructor's start of a needle-shaped shot (definition 312, additive)
// at a point of the ring plane heading along angle, scaled (k, 4k) and
// flying at speedFactor k; x, y from the point. False, with the shot ended,
// when the pool is full.
bool StartPlaneShot(OBJ_STATUS& shot, float screenX, float screenY, float angle, float speedFactor);

// Flying at speedFactor k with no speed tween.
void SetPlaneSpeed(nobra::Sprite& s, float speedFactor, float k);

// The dark puff of a shot fired, an effect of 16 frames on the gun's sprite
// at local (x, y) in front of it (or at localZ), and a light copied from it
// that fades from lightAlpha over 30 frames. Either is skipped when nothing
// is free. A gun with a glow of its own look gives the grey it starts from
// and its scale on the gun.
void SpawnMuzzlePuff(uint32_t parent, float localX, float localY, float lightAlpha, float localZ = -0.2f,
                     float grey = 64 / 255.0f, nobra::Vec2 scale = {2, 2});
