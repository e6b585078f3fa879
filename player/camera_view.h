#pragma once
// The view of the frame: screen quake, the camera point with its pans and
// holds, the view matrix and the background's scale. The player's update
// runs it last; everyone else steers it only through CAMERA_TARGET,
// CAMERA_VIEW and SCREEN_QUAKE (core/world/session_globals.h).
#include <cstdint>

#include "core/world/session_globals.h"
#include "engine/matrix.h"

// This frame's quake offset: +-amplitude, the sign turning every two frames.
float NextQuakeOffset();

// Pans toward, holds or follows; the player's point when following, lowered
// by the look-down counter.
void MoveCameraPoint(float playerX, float playerY, int32_t lookDown);

// Row vectors: turns the ring so that the camera point lies straight below
// the ring centre, scaled so that things at the camera's height keep their
// size, shown at the screen offset shifted by q. sc is the ring scale at the
// camera's y.
nobra::Matrix BuildViewMatrix(const CameraView& view, float q, float radius, float sc);

// Sprite 1 (and in chip set 10 sprites 2, 3, 5 and definition 507) for the
// camera: shrinks as the camera climbs outward.
float BackgroundScale(float cameraY, float radius, int32_t rows, float sc);
void PlaceBackground(float ac, float sc);

// All of the above for this frame; the matrix becomes the graphics
// system's view transform, which Begin2D hands the device.
void UpdateView(float playerX, float playerY, int32_t lookDown);
