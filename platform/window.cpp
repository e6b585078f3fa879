/*
 * Opens and closes one SDL window and turns what happens to it into messages for the main loop;
 * headless, the same calls only keep sizes, messages and boxes in the variables below. Each
 * peekMessage call hands out at most one message, trying gQueue first, then a lost window, then an
 * SDL event, then the posted quit. Focus and key state change while translate handles an event, so
 * they are only as fresh as the messages taken so far. The variables carry no lock, so the calls
 * belong on one thread.
 */
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/backend.h"
#include "platform/gfx.h"
#include "platform/sdl/input_events.h"
#include "platform/sdl/video.h"
#include "platform/sdl/x11_window.h"

namespace platform::window {

namespace {

SDL_Window* gWindow = nullptr;
bool gVideoStarted = false;
// Kept apart from gWindow because a headless window is open while gWindow stays null.
bool gOpen = false;
bool gFocused = true;
bool gQuitPosted = false;
// Limits a lost window to one Close; without it peekMessage would answer Close on every call until
// destroy() and never reach the events behind it.
bool gLossReported = false;
int gQuitCode = 0;
std::string gCaption;
std::pair<int, int> gIconWidths{0, 0};
std::deque<Message> gQueue;  // posted by the program or, headless, the harness
std::vector<RecordedBox> gBoxes;
int gHeadlessWidth = 640;
int gHeadlessHeight = 480;

// Set only on success, gVideoStarted lets a later create() try again after a failure and makes
// repeated calls free.
bool startVideo() {
  if (gVideoStarted) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "window: %s\n", SDL_GetError());
    return false;
  }
  gVideoStarted = true;
  return true;
}

// Full screen is asked of the desktop and also done by hand: a borderless
// window over the whole display. Where nothing carries out the request (an X
// display with no window manager), the window still covers the screen.
void applyMode(int width, int height, bool fullScreen) {
  // Full screen is left first, because SDL applies a new size and position to the window itself
  // only while it is not full screen.
  SDL_SetWindowFullscreen(gWindow, 0);
  SDL_Rect display{};
  // SDL gives a negative index when it cannot tell the display; max turns that into display 0. If
  // the bounds cannot be read either, the window gets the bordered, centred form instead.
  if (fullScreen && SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(gWindow), 0), &display) == 0) {
    SDL_SetWindowBordered(gWindow, SDL_FALSE);
    SDL_SetWindowSize(gWindow, display.w, display.h);
    SDL_SetWindowPosition(gWindow, display.x, display.y);
    SDL_RaiseWindow(gWindow);
    SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowBordered(gWindow, SDL_TRUE);
    SDL_SetWindowSize(gWindow, width, height);
    SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  // Waits for the X server and measures again, so that drawableSize reports the result of this
  // change and not the size before it.
  detail::x11Sync();
}

// Input gets the first look at each event; what it claims becomes Msg::Input and skips the switch.
// For Msg::Focus, param is 1 when focus came and 0 when it went.
Message translate(const SDL_Event& event) {
  if (input::detail::handleEvent(event)) return {Msg::Input, 0};
  switch (event.type) {
    case SDL_QUIT:
      return {Msg::Close, 0};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return {Msg::Close, 0};
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          gFocused = true;
          input::detail::rereadKeys();
          return {Msg::Focus, 1};
        case SDL_WINDOWEVENT_FOCUS_LOST:
          gFocused = false;
          input::detail::clearKeys();
          return {Msg::Focus, 0};
        default:
          return {Msg::Other, 0};
      }
    default:
      return {Msg::Other, 0};
  }
}

// Before video has started only the environment can tell; afterwards the driver's name decides,
// since "offscreen" and "dummy" run without a screen on which a box could be seen.
bool hasDisplay() {
  if (!gVideoStarted) return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

bool create(std::string_view caption, int clientWidth, int clientHeight, bool fullScreen) {
  gCaption.assign(caption);
  // A quit or Destroy left over from an earlier window must not reach the loop of the new one.
  gQuitPosted = false;
  gQueue.clear();
  if (isHeadless()) {
    gOpen = true;
    gHeadlessWidth = clientWidth;
    gHeadlessHeight = clientHeight;
    return true;
  }
  if (!startVideo()) return false;
  // SDL wants the GL attributes before the window is made, since the window's pixel format is
  // chosen from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  gWindow = SDL_CreateWindow(gCaption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                             clientHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (gWindow == nullptr) {
    std::fprintf(stderr, "window: %s\n", SDL_GetError());
    return false;
  }
  gOpen = true;
  gLossReported = false;
  // Watching starts before applyMode, whose closing x11Sync measures the watched window.
  detail::watchX11Window(gWindow);
  if (fullScreen) applyMode(clientWidth, clientHeight, true);
  return true;
}

void setIcons(const IconPicture& large, const IconPicture& small) {
  // Noted before the early return, so the widths can be read back headless too; a picture without
  // pixels counts as 0.
  gIconWidths = {large.argb ? large.width : 0, small.argb ? small.width : 0};
  if (isHeadless() || gWindow == nullptr || large.argb == nullptr || large.width <= 0 || large.height <= 0) return;
  // The surface borrows the caller's pixels, with rows of width * 4 bytes (128 for a width of 32).
  // Freeing it leaves the picture untouched, and SDL keeps its own copy of the icon.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(large.argb), large.width, large.height, 32, large.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(gWindow, surface);
  SDL_FreeSurface(surface);
}

// True means only that there was a window to change; the size really reached comes from
// drawableSize.
bool setMode(int clientWidth, int clientHeight, bool fullScreen) {
  if (isHeadless()) {
    gHeadlessWidth = clientWidth;
    gHeadlessHeight = clientHeight;
    return gOpen;
  }
  if (gWindow == nullptr) return false;
  applyMode(clientWidth, clientHeight, fullScreen);
  return true;
}

void destroy() {
  // A second call stops here, so each opened window queues a single Destroy.
  if (!gOpen) return;
  gOpen = false;
  if (gWindow != nullptr) {
    // The GL context dies with its window: the device goes first, and
    // whatever the program releases afterwards is already gone.
    gfx::releaseDevice();
    SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
  }
  gQueue.push_back({Msg::Destroy, 0});
}

bool isOpen() { return gOpen; }

void drawableSize(int& width, int& height) {
  if (gWindow == nullptr) {
    width = gHeadlessWidth;
    height = gHeadlessHeight;
    return;
  }
  // On X the window's real size: a request SDL counts as carried out may
  // not have been.
  if (detail::x11WindowSize(width, height) && width > 0 && height > 0) return;
  // Reached when the window is not on X, or when no positive size has been measured there.
  SDL_GL_GetDrawableSize(gWindow, &width, &height);
}

bool peekMessage(Message& out) {
  if (!gQueue.empty()) {
    out = gQueue.front();
    gQueue.pop_front();
    return true;
  }
  // A window another program took away ends the game as a close does.
  if (gOpen && !gLossReported && detail::x11WindowLost()) {
    gLossReported = true;
    out = {Msg::Close, 0};
    return true;
  }
  if (!isHeadless() && gVideoStarted) {
    SDL_Event event;
    if (SDL_PollEvent(&event)) {
      // Handling the event also updates gFocused and the held keys, so a caller that stops taking
      // messages freezes both.
      out = translate(event);
      return true;
    }
  }
  if (gQuitPosted) {
    // Quit is a flag and not a queue entry so that it can wait for everything else: after
    // postQuit(3) the remaining messages come first, then one Quit with param 3. A second postQuit
    // before that only replaces the code.
    gQuitPosted = false;
    out = {Msg::Quit, gQuitCode};
    return true;
  }
  return false;
}

void postQuit(int exitCode) {
  gQuitPosted = true;
  gQuitCode = exitCode;
}

bool hasFocus() { return gFocused; }

void showCursor(bool visible) {
  if (!isHeadless() && gVideoStarted) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void messageBox(std::string_view title, std::string_view text, Icon icon) {
  if (isHeadless()) {
    // Nobody sees a headless box: its words go where a script's reader looks.
    std::fprintf(stderr, "box \"%.*s\": %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
    gBoxes.push_back({std::string(title), std::string(text), icon});
    return;
  }
  // SDL needs terminated strings, which a string_view does not promise.
  std::string t(title), m(text);
  if (hasDisplay()) {
    Uint32 flags = icon == Icon::Error     ? SDL_MESSAGEBOX_ERROR
                   : icon == Icon::Warning ? SDL_MESSAGEBOX_WARNING
                                           : SDL_MESSAGEBOX_INFORMATION;
    // gWindow may still be null, which gives a box without a parent. If the box cannot be shown,
    // the text falls through to stderr.
    if (SDL_ShowSimpleMessageBox(flags, t.c_str(), m.c_str(), gWindow) == 0) return;
  }
  std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
}

void pushMessage(Message message) { gQueue.push_back(message); }
void setFocus(bool focused) { gFocused = focused; }
const std::vector<RecordedBox>& recordedBoxes() { return gBoxes; }
void clearRecorded() { gBoxes.clear(); }
const std::string& caption() { return gCaption; }
std::pair<int, int> iconWidths() { return gIconWidths; }

namespace detail {
SDL_Window* sdlWindow() { return gWindow; }
}  // namespace detail

}  // namespace platform::window
