/*
 * Defines the scene loop's two shared variables, both zero until written.
 */
#include "core/scene/scene_state.h"

int32_t sceneFrame = 0;
uint8_t drawThisFrame = 0;
