// The real backend on an X display of its own with no window manager, as on
// a machine that runs the game alone: a server started for the test (Xvfb),
// skipped where none can be started. Each test runs in its own process
// under ctest, so SDL opens its video on this display.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/savedata/config_data.h"
#include "core/world/world.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "game/app/display.h"
#include "game/app/program.h"
#include "platform/backend.h"
#include "platform/dik_table.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/sdl/video.h"
#include "platform/sdl/x11_window.h"
#include "platform/window.h"
#include "tests/support/game_program.h"
#include "tests/support/test_paths.h"

// Last: Xlib's macros (None, Bool, Status) would rename what the others
// declare.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

constexpr int kScreenW = 1280, kScreenH = 1024;

// An X server of the test's own, gone with it.
class XServer {
 public:
  // False when none could be started (no Xvfb here).
  bool start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      const std::string screen = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return false;
    }
    // The server writes its display number once it takes clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    return display_ != nullptr;
  }
  ~XServer() {
    if (display_ != nullptr) XCloseDisplay(display_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }
  Display* display() const { return display_; }

  // The screen's pixel, as 0xRRGGBB.
  unsigned long pixel(int x, int y) const {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0xDEAD;
    const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return value;
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

Window gameWindow() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(platform::window::detail::sdlWindow(), &info)) return 0;
  return info.info.x11.window;
}

struct Placement {
  int x, y, width, height;
};

class XDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.start()) GTEST_SKIP() << "no X server could be started here (Xvfb)";
    setenv("DISPLAY", server_.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // No session bus on this display: SDL is not to look for one.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  }

  // Where the game's window is on the screen.
  Placement placement() const {
    Display* d = server_.display();
    XWindowAttributes a{};
    Window child = 0;
    int x = 0, y = 0;
    XSync(d, False);
    if (XGetWindowAttributes(d, gameWindow(), &a) == 0 ||
        !XTranslateCoordinates(d, gameWindow(), DefaultRootWindow(d), 0, 0, &x, &y, &child))
      return {};
    return {x, y, a.width, a.height};
  }

  // A frame of one colour over the whole logical screen, on the screen.
  void showFrame(uint32_t rgb) {
    nobra::ClearTarget(platform::gfx::kClearTarget, 0xFF000000 | rgb, 1.0f, 0);
    nobra::BeginScene();
    nobra::EndScene();
    nobra::Present();
    platform::window::detail::x11Sync();
  }

  // The picture fills the rectangle: its corners hold the colour, the
  // pixels just outside it do not.
  void expectPictureAt(int x, int y, int width, int height, unsigned long rgb) const {
    const int inX[2] = {x, x + width - 1}, inY[2] = {y, y + height - 1};
    for (int px : inX) {
      for (int py : inY) {
        EXPECT_EQ(server_.pixel(px, py), rgb) << "inside at " << px << "," << py;
      }
    }
    const struct {
      bool onScreen;
      int x, y;
      const char* where;
    } outside[] = {{y > 0, x + width / 2, y - 1, "above"},
                   {y + height < kScreenH, x + width / 2, y + height, "below"},
                   {x > 0, x - 1, y + height / 2, "left"},
                   {x + width < kScreenW, x + width, y + height / 2, "right"}};
    for (const auto& o : outside) {
      if (o.onScreen) {
        EXPECT_NE(server_.pixel(o.x, o.y), rgb) << o.where;
      }
    }
  }

  XServer server_;
};

// The game's display on the real backend with the data set of the build
// tree, in a window mode.
class GameDisplay : public XDisplay {
 protected:
  void SetUp() override {
    XDisplay::SetUp();
    if (IsSkipped()) return;
    previousRoot_ = platform::files::root();
    platform::selectBackend(platform::Backend::Real);
    platform::files::setRoot(MORVETALNA_BUILD_DIR);
    InitGlobals();
  }
  void TearDown() override {
    if (IsSkipped()) return;
    ClearWorld();
    ReleaseDisplay();
    platform::files::setRoot(previousRoot_);
  }
  std::filesystem::path previousRoot_;
};

TEST_F(GameDisplay, FullScreenCoversTheScreenFromStartUpAndFromEveryWindowMode) {
  ConfigData.windowMode = 0;
  ASSERT_EQ(CreateMainWindow(0), 0);
  ASSERT_EQ(InitDirect3D(), 0);
  // 1280 x 1024 takes the picture at twice its size, 1280 x 960, between
  // two bands of 32 rows.
  auto expectFullScreen = [&](const char* from) {
    SCOPED_TRACE(from);
    const Placement p = placement();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.width, kScreenW);
    EXPECT_EQ(p.height, kScreenH);
    showFrame(0x00FF00);
    expectPictureAt(0, 32, 1280, 960, 0x00FF00);
  };
  expectFullScreen("at start-up");

  for (int32_t mode = 1; mode < kWindowModeCount; ++mode) {
    SCOPED_TRACE(::testing::Message() << "mode " << mode);
    ConfigData.windowMode = mode;
    ResetDisplay(mode);
    const WindowModeSize size = WindowModeOf(mode);
    const Placement p = placement();
    EXPECT_EQ(p.width, size.width);
    EXPECT_EQ(p.height, size.height);
    EXPECT_EQ(p.x, (kScreenW - size.width) / 2) << "centred";
    EXPECT_EQ(p.y, (kScreenH - size.height) / 2);
    showFrame(0x0000FF);
    expectPictureAt(p.x, p.y, size.width, size.height, 0x0000FF);

    ConfigData.windowMode = 0;
    ResetDisplay(0);
    expectFullScreen("from the window mode");
  }
}

TEST_F(XDisplay, AWindowDestroyedByAnotherProgramEndsTheGameWithEveryFileWritten) {
  test::GameProgram program;
  platform::selectBackend(platform::Backend::Real);
  ASSERT_TRUE(program.start());
  program.enterNewGame();
  // Unpaced frames: the test waits for no clock.
  auto frame = [&] {
    nobra::TargetFps = 1 << 20;
    return program.stepFrame();
  };
  for (int i = 0; i < 1 + 46 + 30; ++i) ASSERT_TRUE(frame());
  const auto& dir = program.platform().dir();
  for (const char* file : {"save0.sav", "_saveb.sav", "_config.sav"})
    ASSERT_FALSE(std::filesystem::exists(dir / file)) << file << " is written only at the end";

  XDestroyWindow(server_.display(), gameWindow());
  XSync(server_.display(), False);
  int turns = 0;
  while (turns < 100 && frame()) ++turns;
  EXPECT_FALSE(program.running()) << "the game ended";
  EXPECT_EQ(program.exitCode(), 0);
  for (const char* file : {"save0.sav", "_saveb.sav", "_config.sav"})
    EXPECT_TRUE(std::filesystem::exists(dir / file)) << file;
}

TEST_F(XDisplay, AKeyHeldWhileFocusGoesAndComesBackReadsHeld) {
  platform::selectBackend(platform::Backend::Real);
  ASSERT_TRUE(platform::window::create("Morvetalna", 640, 480, false));
  ASSERT_TRUE(platform::input::init());
  Display* d = server_.display();
  int unused = 0;
  if (!XTestQueryExtension(d, &unused, &unused, &unused, &unused)) GTEST_SKIP() << "the server cannot press keys";
  const KeyCode left = XKeysymToKeycode(d, XK_Left);
  constexpr int kDikLeft = 0xCB;
  // The server has carried out the test's requests and the game has taken
  // every event they caused.
  auto settle = [&] {
    XSync(d, False);
    platform::window::detail::x11Sync();
    platform::window::Message m;
    while (platform::window::peekMessage(m)) {
    }
  };
  auto leftHeld = [] {
    platform::input::KeyState keys;
    platform::input::readKeyboard(keys);
    return keys[kDikLeft] == 0x80;
  };

  XSetInputFocus(d, gameWindow(), RevertToParent, CurrentTime);
  settle();
  ASSERT_TRUE(platform::window::hasFocus());
  XTestFakeKeyEvent(d, left, True, CurrentTime);
  settle();
  ASSERT_TRUE(leftHeld());

  XSetInputFocus(d, PointerRoot, RevertToParent, CurrentTime);
  settle();
  ASSERT_FALSE(platform::window::hasFocus());
  EXPECT_FALSE(leftHeld()) << "nothing reads held without focus";
  XSetInputFocus(d, gameWindow(), RevertToParent, CurrentTime);
  settle();
  ASSERT_TRUE(platform::window::hasFocus());
  EXPECT_TRUE(leftHeld()) << "the key held all along reads held again";

  XTestFakeKeyEvent(d, left, False, CurrentTime);
  settle();
  EXPECT_FALSE(leftHeld());
  platform::input::shutdown();
  platform::window::destroy();
}

// The server's own keymap says which key each of its numbers is.
TEST_F(XDisplay, TheServersKeyNumbersReadAsTheKeysOfTheKeyTable) {
  const struct {
    KeySym key;
    int dik;
  } keys[] = {
      {XK_Escape, 0x01},    {XK_a, 0x1E},         {XK_F12, 0x58},   {XK_KP_Equal, 0x8D}, {XK_KP_Enter, 0x9C},
      {XK_Control_R, 0x9D}, {XK_KP_Divide, 0xB5}, {XK_Print, 0xB7}, {XK_Alt_R, 0xB8},    {XK_Pause, 0xC5},
      {XK_Home, 0xC7},      {XK_Up, 0xC8},        {XK_Prior, 0xC9}, {XK_Left, 0xCB},     {XK_Right, 0xCD},
      {XK_End, 0xCF},       {XK_Down, 0xD0},      {XK_Next, 0xD1},  {XK_Insert, 0xD2},   {XK_Delete, 0xD3},
      {XK_Super_L, 0xDB},   {XK_Super_R, 0xDC},   {XK_Menu, 0xDD},
  };
  for (const auto& k : keys) {
    const int keycode = XKeysymToKeycode(server_.display(), k.key);
    EXPECT_EQ(platform::input::dikFromLinuxKey(keycode - 8), k.dik) << XKeysymToString(k.key);
  }
}

}  // namespace
