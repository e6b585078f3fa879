// The real backend, driven through SDL itself: events pushed into SDL's queue
// and a virtual joystick must reach the game's key array and pad state.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/savedata/config_data.h"
#include "engine/input.h"
#include "platform/backend.h"
#include "platform/input.h"
#include "platform/window.h"
#include "tests/sdl/virtual_pads.h"

namespace {

namespace window = platform::window;
namespace input = platform::input;
using test::kModernPad;
using test::kRetroPad;
using test::kUnmappedPad;
using test::PadModel;

// Each test opens a real window first and the input layer second, and closes them in the reverse
// order. The helpers push into SDL's queue, so a test has to call drain() between pushing an event
// and reading the state it should have changed.
class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::selectBackend(platform::Backend::Real);
    ASSERT_TRUE(window::create("Morvetalna", 640, 480, false));
    ASSERT_TRUE(input::init());
    // Keys read as released while the window lacks focus, so the test sets the focus itself
    // instead of waiting for the system to grant it.
    window::setFocus(true);
  }
  void TearDown() override {
    input::shutdown();
    window::destroy();
  }
  // Takes messages until none is left and drops them: the callers look only at the state that
  // handling the events leaves behind.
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
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error. A failure here leaves only this helper; the calling test goes on.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
};

TEST_F(SdlInput, KeyEventsReachTheKeyArray) {
  pushKey(SDL_SCANCODE_Z, true);
  pushKey(SDL_SCANCODE_LEFT, true);
  drain();
  input::KeyState keys;
  input::readKeyboard(keys);
  // The array is indexed by the game's own key codes, not by SDL scancodes: Z lands at 0x2C and
  // the left arrow at 0xCB. A held key reads 0x80.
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
  // No key-up for the left arrow is ever pushed, so the zero after the focus returns shows that
  // losing it cleared the key and did not merely hide it.
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  drain();
  input::readKeyboard(keys);
  EXPECT_EQ(keys[0xCB], 0) << "a key released while unfocused does not stick";
}

TEST_F(SdlInput, AKeyUpAndDownBeforeTheFrameReadsHeldForThatFrame) {
  // Starts a frame of its own, so that only the taps pushed below count towards the next latch.
  input::latchKeyTaps();
  pushKey(SDL_SCANCODE_Z, true);
  pushKey(SDL_SCANCODE_Z, false);
  drain();
  input::KeyState keys;
  // Both events are taken by now and the key is up again; this latch has to carry the press into
  // the frame. The next one, with no new event before it, ends it.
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
  // Other messages may be queued as well, so the loop takes them all and remembers whether one was
  // a close.
  bool sawClose = false;
  while (window::peekMessage(m)) sawClose |= m.kind == window::Msg::Close;
  EXPECT_TRUE(sawClose);
}

// A virtual pad with its own product id, so that each is a device of its own.
int attachPad(Uint16 product) {
  SDL_VirtualJoystickDesc desc{};
  // SDL refuses a description whose version is not the one it was built with.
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
  // Opening input again makes it look through the pads present, which is how the waiting pad gets
  // taken.
  input::shutdown();
  ASSERT_TRUE(input::init());
  ASSERT_TRUE(input::readPad(pad)) << "input opened finds the pad present, no event needed";

  SDL_Joystick* js = SDL_JoystickOpen(index);
  ASSERT_NE(js, nullptr);
  SDL_JoystickSetVirtualAxis(js, 0, -32768);
  SDL_JoystickSetVirtualAxis(js, 1, 16384);
  SDL_JoystickSetVirtualButton(js, 0, 1);
  SDL_JoystickSetVirtualButton(js, 3, 1);
  // The setters only store the values; SDL_JoystickUpdate applies them to the joystick's state.
  SDL_JoystickUpdate();
  drain();

  ASSERT_TRUE(input::readPad(pad));
  EXPECT_EQ(pad.axisX, -1000);
  // SDL's range of -32768 to 32767 becomes -1000 to 1000: 16384 is half of it, so about 500, with
  // one unit left for rounding.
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
  // It has the product id of the first pad, so it counts as the same pad although another was
  // attached in between.
  int back = attachPad(1);
  ASSERT_GE(back, 0) << SDL_GetError();
  drain();
  EXPECT_TRUE(input::readPad(pad)) << "the pad plugged back in is read again";

  input::shutdown();
  SDL_JoystickDetachVirtual(back);
  SDL_JoystickDetachVirtual(other);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

// The button word a pad input gives, with the default assignment: the input
// is held for one read and let go.
enum class PadInput { AxisX, AxisY, Button };
// For a button, value is its number; for an axis, its position. The input goes back to rest before
// returning, so the next call's word holds no bit left over from this one.
uint32_t bitsOf(SDL_Joystick* js, PadInput kind, int value) {
  if (kind == PadInput::Button) {
    SDL_JoystickSetVirtualButton(js, value, 1);
  } else {
    SDL_JoystickSetVirtualAxis(js, kind == PadInput::AxisX ? 0 : 1, static_cast<Sint16>(value));
  }
  SDL_JoystickUpdate();
  const uint32_t bits = nobra::ReadPad();
  if (kind == PadInput::Button) {
    SDL_JoystickSetVirtualButton(js, value, 0);
  } else {
    SDL_JoystickSetVirtualAxis(js, kind == PadInput::AxisX ? 0 : 1, 0);
  }
  SDL_JoystickUpdate();
  return bits;
}

// Each row attaches its pads in order, opens input again and works every listed input of every
// pad. The pad at index read must give the expected bit, the others zero.
TEST_F(SdlInput, EveryPadIsReadByItsOwnAxesAndButtonNumbers) {
  struct Row {
    const char* what;
    std::vector<PadModel> pads;  // in the order they are attached
    size_t read;                 // the one that drives the game
  };
  const Row rows[] = {
      {"a retro pad, directions on its axes", {kRetroPad}, 0},
      {"a pad of the modern layout", {kModernPad}, 0},
      {"a pad SDL knows no layout for", {kUnmappedPad}, 0},
      {"an unknown pad before a known one", {kUnmappedPad, kModernPad}, 0},
      {"a modern pad before a retro pad", {kModernPad, kRetroPad}, 0},
  };
  struct Expect {
    PadInput kind;
    int value;
    uint32_t bits;
  };
  // The directions take bits 0 to 3, and buttons 0 to 5 follow on bits 4 to 9. Button 8 then takes
  // bit 10, so button number plus four does not hold for it.
  const Expect defaults[] = {
      {PadInput::AxisX, -32768, 1u << 0}, {PadInput::AxisY, -32768, 1u << 1}, {PadInput::AxisX, 32767, 1u << 2},
      {PadInput::AxisY, 32767, 1u << 3},  {PadInput::Button, 0, 1u << 4},     {PadInput::Button, 1, 1u << 5},
      {PadInput::Button, 2, 1u << 6},     {PadInput::Button, 3, 1u << 7},     {PadInput::Button, 4, 1u << 8},
      {PadInput::Button, 5, 1u << 9},     {PadInput::Button, 8, 1u << 10},  // PAUSE
  };
  CONFIG_DATA config;
  ResetConfig(config);
  // Cleared first, so that the bits read below come from ApplyKeyConfig and not from an earlier
  // assignment.
  std::fill(std::begin(nobra::PadMap), std::end(nobra::PadMap), 0u);
  ApplyKeyConfig(config);

  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0);
    std::vector<int> indices;
    std::vector<SDL_Joystick*> handles;
    for (const PadModel& model : row.pads) {
      indices.push_back(test::attachModel(model));
      ASSERT_GE(indices.back(), 0) << SDL_GetError();
      // Checks the row's premise: if SDL's own list disagreed with the model, the row would not
      // test the case it names.
      EXPECT_EQ(SDL_IsGameController(indices.back()) == SDL_TRUE, model.sdlKnowsIt) << model.name;
      handles.push_back(SDL_JoystickOpen(indices.back()));
      ASSERT_NE(handles.back(), nullptr);
    }
    drain();
    // Reopened after the pads are attached, because a pad plugged in while input is open is not
    // taken.
    nobra::ShutdownInput();
    ASSERT_TRUE(nobra::InitPad());
    for (size_t p = 0; p < row.pads.size(); ++p) {
      for (const Expect& e : defaults) {
        SCOPED_TRACE(::testing::Message()
                     << row.pads[p].name << " input " << static_cast<int>(e.kind) << " " << e.value);
        EXPECT_EQ(bitsOf(handles[p], e.kind, e.value), p == row.read ? e.bits : 0u);
      }
    }
    nobra::ShutdownInput();
    for (size_t p = handles.size(); p-- > 0;) {  // the last first: the indices before it stay
      SDL_JoystickClose(handles[p]);
      SDL_JoystickDetachVirtual(indices[p]);
    }
    // Takes the removal events out of the queue before the next row attaches its pads.
    drain();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  }
}

}  // namespace
