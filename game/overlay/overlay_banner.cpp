/*
 * Hands out the story text's banner timer by reference, so callers can change it.
 */
#include "core/story/story_text.h"
#include "game/overlay/overlay_hooks.h"

int& OverlayBannerTimer() { return STORY_TEXT.bannerTimer; }
