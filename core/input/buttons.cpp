/*
 * Holds the shared button words, zero until the first input is written.
 */
#include "core/input/buttons.h"

uint32_t buttonsHeld = 0;
uint32_t buttonsPressed = 0;
uint32_t buttonsReleased = 0;
