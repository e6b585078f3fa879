/*
 * Defines the per-game state that scenes, camera and objects share; everything starts at zero
 * except the camera view's offset and zoom.
 */
#include "core/world/session_globals.h"

uint32_t soundOnceBits = 0;
int32_t worldFrozen = 0;
int32_t endingRequest = 0;
int32_t captureTarget = 0;
uint8_t errorFlag = 0;
uint8_t darknessOn = 0;
uint32_t darknessColor = 0;
int32_t currentStageMusic = 0;
float escapeCountdown = 0;
int32_t escapeSequenceStep = 0;
ScreenQuake SCREEN_QUAKE{};
CameraView CAMERA_VIEW{320, 260, 0, 0, 1, 1};
CameraTarget CAMERA_TARGET{};
int32_t quakePhase = 0;
int32_t shownLife = 0;
