#pragma once
// What the game scenes draw over the world: the overlay (banner, gauges,
// icons, item window, talks) and the full-screen fade. The scenes call these
// last in every frame, drawn or skipped, so that their timers run.
class MY_STATUS;

// One overlay frame for the player. paused: everything is drawn, nothing
// counts (the pause menu and the game over).
void DrawGameOverlay(MY_STATUS& player, bool paused);

// SCREEN_FADE over the whole screen (draw) and one frame of its count-down
// (countDown); nothing while it has no frames left.
void DrawScreenFade(bool countDown, bool draw);

// The overlay's banner timer (0: no banner); the game over holds a shown
// banner by counting it on.
int& OverlayBannerTimer();
