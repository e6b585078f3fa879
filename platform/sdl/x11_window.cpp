#include "platform/sdl/x11_window.h"

#include "platform/sdl/input_events.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <linux/input-event-codes.h>
#endif

namespace platform::window::detail {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

Display* gDisplay = nullptr;
Window gWindow = 0;
bool gLost = false;
int gWidth = 0, gHeight = 0;
bool gHandlersInstalled = false;
XErrorHandler gPreviousErrorHandler = nullptr;
// Servers on Linux number a key by its input code plus 8.
constexpr int kKeycodeOffset = 8;

// Xlib's own handler ends the process on any error. A window that another
// client destroyed makes every later request about it fail, and the program
// must still reach its ordered teardown and write its files.
int onXError(Display* display, XErrorEvent* error) {
  if (gWindow != 0 && (gLost || error->resourceid == gWindow)) {
    gLost = true;
    return 0;
  }
  return gPreviousErrorHandler != nullptr ? gPreviousErrorHandler(display, error) : 0;
}

// Sees every X event before SDL queues it; the X events themselves are
// dropped, SDL has already translated what it understands.
int watchEvents(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  const SDL_SysWMmsg* msg = event->syswm.msg;
  if (msg == nullptr || msg->subsystem != SDL_SYSWM_X11 || gWindow == 0) return 0;
  const XEvent& x = msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == gWindow) gLost = true;
  if (x.type == KeyRelease && x.xkey.window == gWindow && x.xkey.keycode >= kKeycodeOffset)
    input::detail::linuxKeyReleased(static_cast<int>(x.xkey.keycode) - kKeycodeOffset);
  if (x.type == ConfigureNotify && x.xconfigure.window == gWindow) {
    gWidth = x.xconfigure.width;
    gHeight = x.xconfigure.height;
  }
  return 0;
}

void measure() {
  XWindowAttributes attributes{};
  if (!gLost && XGetWindowAttributes(gDisplay, gWindow, &attributes) != 0) {
    gWidth = attributes.width;
    gHeight = attributes.height;
  }
}

}  // namespace

void watchX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  gWindow = 0;
  gLost = false;
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  gDisplay = info.info.x11.display;
  gWindow = info.info.x11.window;
  if (!gHandlersInstalled) {
    gPreviousErrorHandler = XSetErrorHandler(onXError);
    SDL_SetEventFilter(watchEvents, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    gHandlersInstalled = true;
  }
  x11Sync();
}

bool x11WindowLost() { return gWindow != 0 && gLost; }

bool x11WindowSize(int& width, int& height) {
  if (gWindow == 0) return false;
  width = gWidth;
  height = gHeight;
  return true;
}

bool x11KeysHeld(std::bitset<256>& linuxCodes) {
  if (gWindow == 0 || gLost) return false;
  // Two keys that differ between the numberings tell whether this server
  // numbers its keys so.
  if (XKeysymToKeycode(gDisplay, XK_Escape) != KEY_ESC + kKeycodeOffset ||
      XKeysymToKeycode(gDisplay, XK_Left) != KEY_LEFT + kKeycodeOffset)
    return false;
  char keys[32] = {};
  XQueryKeymap(gDisplay, keys);
  linuxCodes.reset();
  for (int keycode = kKeycodeOffset; keycode < 256; ++keycode)
    if ((keys[keycode / 8] >> (keycode % 8)) & 1) linuxCodes.set(static_cast<size_t>(keycode - kKeycodeOffset));
  return true;
}

void x11Sync() {
  if (gWindow == 0 || gLost) return;
  XSync(gDisplay, False);
  measure();
}

#else

void watchX11Window(SDL_Window*) {}
bool x11WindowLost() { return false; }
bool x11WindowSize(int&, int&) { return false; }
bool x11KeysHeld(std::bitset<256>&) { return false; }
void x11Sync() {}

#endif

}  // namespace platform::window::detail
