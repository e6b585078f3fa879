#pragma once
// Per-game globals that the object world resets when a game is entered.
// They belong to the modules that use them (scenes, camera, overlay, story,
// collapse); they are declared here until those modules own them. All are
// written by objects during the world update and read by the in-game frame.
#include <cstdint>

// Scenes and the in-game frame.
extern uint32_t soundOnceBits;  // per-frame guard of sound effects; scenes clear it
extern int32_t worldFrozen;     // non-zero: no updates, no contact pass
extern int32_t endingRequest;   // non-zero: leave for the ending
extern int32_t captureTarget;   // non-zero: draw the world into that surface
extern uint8_t errorFlag;       // an object got no sprite: go to the error scene
extern uint8_t darknessOn;
extern uint32_t darknessColor;
extern int32_t currentStageMusic;

// The tower collapse and the escape.
constexpr float kEscapeFrames = 14400;  // the escape time the collapse starts with
extern float escapeCountdown;
extern int32_t escapeSequenceStep;

// Camera and screen effects.
struct ScreenQuake {
  float amplitude;
  int32_t frames;  // negative: shakes until someone writes 0
};
struct CameraView {
  float screenOffsetX;  // screen point at which the camera point is shown
  float screenOffsetY;
  float cameraX;  // the camera point, world pixels
  float cameraY;
  float zoomX;
  float zoomY;
};
struct CameraTarget {
  float targetX;
  float targetY;
  int32_t panFrames;  // 0 follow the player, n > 0 pan, < 0 hold
};
extern ScreenQuake SCREEN_QUAKE;
extern CameraView CAMERA_VIEW;  // offset (320, 260) and zoom 1 after ResetPlayer
extern CameraTarget CAMERA_TARGET;
extern int32_t quakePhase;  // frames in which the screen shook

// The overlay's trailing LIFE value (the lost-life part of the gauge).
extern int32_t shownLife;
