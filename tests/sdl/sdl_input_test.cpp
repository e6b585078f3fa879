// The real backend, driven through SDL itself: events pushed into SDL's queue
// and a virtual joystick must reach the game's key array and pad state.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/window.h"

namespace {

namespace window = platform::window;
namespace input = platform::input;

class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::selectBackend(platform::Backend::Real);
    ASSERT_TRUE(window::create("Morvetalna", 640, 480, false));
    ASSERT_TRUE(input::init());
    window::setFocus(true);
  }
  void TearDown() override {
    input::shutdown();
    window::destroy();
  }
  static void drain() {
    window::Message m;
    while (window::peekMessage(m)) {
    }
  }
  static void pushKey(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
};

TEST_F(SdlInput, KeyEventsReachTheKeyArray) {
  pushKey(SDL_SCANCODE_Z, true);
  pushKey(SDL_SCANCODE_LEFT, true);
  drain();
  input::KeyState keys;
  input::readKeyboard(keys);
  EXPECT_EQ(keys[0x2C], 0x80);
  EXPECT_EQ(keys[0xCB], 0x80);
  pushKey(SDL_SCANCODE_Z, false);
  drain();
  input::readKeyboard(keys);
  EXPECT_EQ(keys[0x2C], 0);
  EXPECT_EQ(keys[0xCB], 0x80);

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  drain();
  input::readKeyboard(keys);
  EXPECT_EQ(keys[0xCB], 0) << "nothing reads held while the window lacks focus";
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  drain();
  input::readKeyboard(keys);
  EXPECT_EQ(keys[0xCB], 0) << "a key released while unfocused does not stick";
}

TEST_F(SdlInput, AKeyUpAndDownBeforeTheFrameReadsHeldForThatFrame) {
  input::latchKeyTaps();
  pushKey(SDL_SCANCODE_Z, true);
  pushKey(SDL_SCANCODE_Z, false);
  drain();
  input::KeyState keys;
  input::latchKeyTaps();
  input::readKeyboard(keys);
  EXPECT_EQ(keys[0x2C], 0x80);
  input::latchKeyTaps();
  input::readKeyboard(keys);
  EXPECT_EQ(keys[0x2C], 0);
}

TEST_F(SdlInput, WindowCloseArrivesAsClose) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  window::Message m;
  bool sawClose = false;
  while (window::peekMessage(m)) sawClose |= m.kind == window::Msg::Close;
  EXPECT_TRUE(sawClose);
}

// A virtual pad with its own product id, so that each is a device of its own.
int attachPad(Uint16 product) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = 2;
  desc.nbuttons = 16;
  desc.vendor_id = 0x1234;
  desc.product_id = product;
  return SDL_JoystickAttachVirtualEx(&desc);
}

TEST_F(SdlInput, VirtualJoystickReachesThePadState) {
  // The test holds the joystick subsystem itself, so its pads outlive input
  // being shut down and opened again as a display reset does.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0);
  int index = attachPad(1);
  ASSERT_GE(index, 0) << SDL_GetError();
  input::PadState pad;
  drain();
  EXPECT_FALSE(input::readPad(pad)) << "a pad plugged in after input was opened waits";
  input::shutdown();
  ASSERT_TRUE(input::init());
  ASSERT_TRUE(input::readPad(pad)) << "input opened finds the pad present, no event needed";

  SDL_Joystick* js = SDL_JoystickOpen(index);
  ASSERT_NE(js, nullptr);
  SDL_JoystickSetVirtualAxis(js, 0, -32768);
  SDL_JoystickSetVirtualAxis(js, 1, 16384);
  SDL_JoystickSetVirtualButton(js, 0, 1);
  SDL_JoystickSetVirtualButton(js, 3, 1);
  SDL_JoystickUpdate();
  drain();

  ASSERT_TRUE(input::readPad(pad));
  EXPECT_EQ(pad.axisX, -1000);
  EXPECT_NEAR(pad.axisY, 500, 1);
  EXPECT_EQ(pad.buttons[0], 0x80);
  EXPECT_EQ(pad.buttons[3], 0x80);
  EXPECT_EQ(pad.buttons[1], 0);
  SDL_JoystickClose(js);
  SDL_JoystickDetachVirtual(index);
  drain();
  EXPECT_FALSE(input::readPad(pad));

  // Unplugged, only that pad is taken again.
  int other = attachPad(2);
  ASSERT_GE(other, 0) << SDL_GetError();
  drain();
  EXPECT_FALSE(input::readPad(pad)) << "another pad plugged in is not taken";
  int back = attachPad(1);
  ASSERT_GE(back, 0) << SDL_GetError();
  drain();
  EXPECT_TRUE(input::readPad(pad)) << "the pad plugged back in is read again";

  input::shutdown();
  SDL_JoystickDetachVirtual(back);
  SDL_JoystickDetachVirtual(other);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

}  // namespace
