#pragma once
// The game's one window, its message queue and message boxes.
//
// The main loop takes one waiting message at a time and runs a game frame
// only when none is waiting. Closing the window (the close button, or the
// desktop asking the program to end) arrives as Close; the game's window
// procedure answers it with destroy(), which queues Destroy; the procedure
// answers that with postQuit(), and Quit is handed out once nothing else is
// waiting. Keyboard and focus events are messages too: they reach the input
// service while being taken.
//
// Headless: no window; the harness queues messages and reads the message
// boxes that were shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::window {

enum class Msg { Close, Destroy, Quit, Input, Focus, Other };

struct Message {
  Msg kind = Msg::Other;
  int param = 0;  // Quit: the exit code
};

// Opens the window with an exact client size, centred on the desktop.
// Full screen covers the desktop at its own resolution, whether or not the
// desktop carries out a request for full screen. A window that another
// program destroys arrives as Close.
bool create(std::string_view caption, int clientWidth, int clientHeight, bool fullScreen);
// Changes the client size or full-screen state of the open window.
bool setMode(int clientWidth, int clientHeight, bool fullScreen);
// Destroys the window and queues Destroy.
void destroy();
bool isOpen();

// The drawable size in pixels: the size the window really has, which on a
// display that did not carry out a request may differ from the one asked.
void drawableSize(int& width, int& height);

// Takes one waiting message; false when none is waiting.
bool peekMessage(Message& out);
void postQuit(int exitCode);

// The window's icons, pixels as 0xAARRGGBB rows from the top. The desktop
// shows the large one in task switchers and the small one in the title bar;
// where it takes only one picture it gets the large one.
struct IconPicture {
  int width = 0;
  int height = 0;
  const uint32_t* argb = nullptr;
};
void setIcons(const IconPicture& large, const IconPicture& small);

bool hasFocus();
void showCursor(bool visible);

enum class Icon { Error, Warning, Information };
// A modal box with an OK button. Without a display, and on the headless
// backend (which also records it), its caption and text go to stderr.
void messageBox(std::string_view title, std::string_view text, Icon icon);

// Headless harness.
struct RecordedBox {
  std::string title;
  std::string text;
  Icon icon;
};
void pushMessage(Message message);
void setFocus(bool focused);
const std::vector<RecordedBox>& recordedBoxes();
void clearRecorded();
const std::string& caption();
// Sizes of the icons last set (0 when none): large, then small.
std::pair<int, int> iconWidths();

}  // namespace platform::window
