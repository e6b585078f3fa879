#pragma once
// What the game scenes draw over the world: the overlay (banner, gauges,
// icons, item window, talks) and the full-screen fade. The scenes call these
// last in every frame, drawn or skipped, so that their timers run.
#include "core/world/screen_fade.h"
#include "game/overlay/game_overlay.h"

// The overlay's banner timer (0: no banner); the game over holds a shown
// banner by counting it on.
int& OverlayBannerTimer();
