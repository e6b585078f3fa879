// Stand-ins until the overlay is built: no overlay, and a fade that only
// counts down, so that the scenes' fades end on time.
#include "core/overlay/overlay_hooks.h"
#include "core/world/session_globals.h"

void DrawGameOverlay(MY_STATUS&, bool) {}

void DrawScreenFade(bool countDown, bool) {
  if (SCREEN_FADE.counter == 0) return;
  if (countDown) SCREEN_FADE.counter -= 1;
}

int& OverlayBannerTimer() {
  static int timer = 0;
  return timer;
}
