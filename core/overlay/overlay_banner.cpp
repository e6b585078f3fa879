/*
 * Returns the story text's banner timer by reference, so callers can change it.
 */
#include "core/overlay/overlay_hooks.h"
#include "core/story/story_text.h"

int& OverlayBannerTimer() { return STORY_TEXT.bannerTimer; }
