/*
 * Drives the window's message queue without a display, using a small loop that takes one message
 * or runs one frame per step. Closing goes through the queue in stages: Close leads to destroy,
 * whose Destroy message leads to a posted quit, which ends the loop. The last tests cover recorded
 * message boxes and how focus gates input.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "tests/support/headless_platform.h"

namespace {

namespace window = platform::window;
using window::Msg;

// The loop of the program: takes messages first and runs a frame only when
// none waits; stops on Quit.
struct Loop {
  int frames = 0;
  // Stays -1 until Quit is taken, so an exit code of 0 proves the loop ended through Quit.
  int exitCode = -1;
  std::vector<Msg> taken;
  bool step() {
    window::Message m;
    if (window::peekMessage(m)) {
      taken.push_back(m.kind);
      if (m.kind == Msg::Quit) {
        exitCode = m.param;
        return false;
      }
      // Neither call ends the loop here; each makes a further message available for a later step.
      if (m.kind == Msg::Close) window::destroy();
      if (m.kind == Msg::Destroy) window::postQuit(0);
      return true;
    }
    ++frames;
    return true;
  }
};

TEST(Window, WaitingMessagesAreTakenBeforeAnyFrame) {
  test::HeadlessPlatform env;
  ASSERT_TRUE(window::create("Morvetalna", 640, 480, false));
  EXPECT_EQ(window::caption(), "Morvetalna");
  window::pushMessage({Msg::Other, 0});
  window::pushMessage({Msg::Input, 0});
  Loop loop;
  loop.step();
  loop.step();
  EXPECT_EQ(loop.frames, 0);
  loop.step();
  EXPECT_EQ(loop.frames, 1);
}

TEST(Window, CloseDestroysAndTheQuitEndsTheLoop) {
  test::HeadlessPlatform env;
  ASSERT_TRUE(window::create("Morvetalna", 640, 480, false));
  Loop loop;
  // Nothing is waiting after creation, so this step runs the one frame counted below.
  loop.step();
  window::pushMessage({Msg::Close, 0});
  // The bound of 10 keeps a lost Quit from hanging the test; three steps are enough.
  for (int i = 0; i < 10 && loop.step(); ++i) {
  }
  EXPECT_EQ(loop.taken, (std::vector<Msg>{Msg::Close, Msg::Destroy, Msg::Quit}));
  EXPECT_EQ(loop.exitCode, 0);
  EXPECT_FALSE(window::isOpen());
  EXPECT_EQ(loop.frames, 1);
}

TEST(Window, QuitWaitsUntilOtherMessagesAreTaken) {
  test::HeadlessPlatform env;
  ASSERT_TRUE(window::create("Morvetalna", 640, 480, false));
  // Posted before Other yet taken after it: a quit is held back until the queue is empty, and is
  // then delivered once.
  window::postQuit(3);
  window::pushMessage({Msg::Other, 0});
  window::Message m;
  ASSERT_TRUE(window::peekMessage(m));
  EXPECT_EQ(m.kind, Msg::Other);
  ASSERT_TRUE(window::peekMessage(m));
  EXPECT_EQ(m.kind, Msg::Quit);
  EXPECT_EQ(m.param, 3);
  EXPECT_FALSE(window::peekMessage(m));
}

TEST(Window, MessageBoxesAreRecordedHeadless) {
  test::HeadlessPlatform env;
  window::messageBox("ERROR", "Initialization of Direct3D failed.", window::Icon::Error);
  ASSERT_EQ(window::recordedBoxes().size(), 1u);
  EXPECT_EQ(window::recordedBoxes()[0].title, "ERROR");
  EXPECT_EQ(window::recordedBoxes()[0].icon, window::Icon::Error);
}

TEST(Window, InputReadsReleasedWithoutFocus) {
  test::HeadlessPlatform env;
  platform::input::setKey(0x2C, true);
  platform::input::PadState pad;
  pad.axisX = -1000;
  platform::input::setPad(pad);
  platform::input::KeyState keys;
  platform::input::readKeyboard(keys);
  EXPECT_EQ(keys[0x2C], 0x80);
  // The key and the axis are still set as held; losing focus alone must make both read as
  // released.
  window::setFocus(false);
  platform::input::readKeyboard(keys);
  EXPECT_EQ(keys[0x2C], 0);
  platform::input::PadState read;
  // The pad still reads successfully without focus; its axis is centred rather than the read
  // failing.
  EXPECT_TRUE(platform::input::readPad(read));
  EXPECT_EQ(read.axisX, 0);
}

}  // namespace
