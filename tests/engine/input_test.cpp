#include "engine/input.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "tests/support/headless_platform.h"

namespace {

using nobra::ButtonState;

class EngineInput : public ::testing::Test {
 protected:
  void SetUp() override {
    nobra::ResetInputMaps();
    nobra::ShutdownInput();
    ASSERT_TRUE(nobra::InitKeyboard());
    // The held word outlives a restart of the devices: start from nothing held.
    platform::input::releaseAll();
    ButtonState s;
    nobra::ReadButtons(s);
  }
  void TearDown() override { nobra::ShutdownInput(); }
  test::HeadlessPlatform env;
};

TEST_F(EngineInput, DefaultKeysSetTheirBits) {
  const struct {
    int dik;
    uint32_t bit;
  } cases[] = {{203, 1u << 0}, {200, 1u << 1}, {205, 1u << 2}, {208, 1u << 3}, {57, 1u << 4},
               {28, 1u << 5},  {1, 1u << 7},   {44, 1u << 11}, {47, 1u << 14}};
  for (const auto& c : cases) {
    platform::input::releaseAll();
    platform::input::setKey(c.dik, true);
    EXPECT_EQ(nobra::ReadKeyboard(), c.bit) << "key " << c.dik;
  }
}

TEST_F(EngineInput, EdgesAcrossFrames) {
  test::InputScript script;
  script.hold(1, 3, 44);  // Z held in frames 1-3
  ButtonState s;
  const struct {
    uint32_t held, pressed, released;
  } expected[] = {{0, 0, 0}, {0x800, 0x800, 0}, {0x800, 0, 0}, {0x800, 0, 0}, {0, 0, 0x800}, {0, 0, 0}};
  for (int frame = 0; frame < 6; ++frame) {
    script.apply(frame);
    nobra::ReadButtons(s);
    EXPECT_EQ(s.held, expected[frame].held) << frame;
    EXPECT_EQ(s.pressed, expected[frame].pressed) << frame;
    EXPECT_EQ(s.released, expected[frame].released) << frame;
  }
}

// A key pressed and released between two frames is pressed in the next one
// and released in the one after, seen as held by every read of that frame.
TEST_F(EngineInput, AQuickTapBetweenTwoFramesIsPressedInTheNext) {
  ButtonState s;
  platform::input::tapKey(44);
  nobra::ReadButtons(s);
  EXPECT_EQ(s.held, 1u << 11);
  EXPECT_EQ(s.pressed, 1u << 11);
  uint8_t buffer[256];
  ASSERT_EQ(nobra::ReadKeyState(buffer), buffer);
  EXPECT_EQ(buffer[44], 0x80) << "the whole frame sees it";
  nobra::ReadButtons(s);
  EXPECT_EQ(s.held, 0u);
  EXPECT_EQ(s.released, 1u << 11);

  // Held through a frame and tapped again before the next: still held.
  platform::input::setKey(44, true);
  nobra::ReadButtons(s);
  EXPECT_EQ(s.pressed, 1u << 11);
  platform::input::setKey(44, false);
  platform::input::tapKey(44);
  nobra::ReadButtons(s);
  EXPECT_EQ(s.held, 1u << 11);
  EXPECT_EQ(s.pressed, 0u);
  nobra::ReadButtons(s);
  EXPECT_EQ(s.released, 1u << 11);
}

TEST_F(EngineInput, PadDeadZoneButtonsAndMerging) {
  EXPECT_FALSE(nobra::InitPad()) << "no pad attached";
  EXPECT_EQ(nobra::ReadPad(), 0u);

  platform::input::PadState pad;
  platform::input::setPad(pad);
  ASSERT_TRUE(nobra::InitPad());
  const struct {
    int x, y;
    uint32_t bits;
  } sticks[] = {{-300, 0, 0}, {-301, 0, 1}, {0, -301, 2}, {301, 0, 4}, {0, 301, 8}, {300, 300, 0}, {-1000, 1000, 9}};
  for (const auto& c : sticks) {
    pad.axisX = c.x;
    pad.axisY = c.y;
    platform::input::setPad(pad);
    EXPECT_EQ(nobra::ReadPad(), c.bits) << c.x << "," << c.y;
  }
  pad = {};
  pad.buttons[0] = 0x80;   // -> PadMap[4] = bit 4
  pad.buttons[9] = 0x80;   // -> PadMap[13] = bit 13
  pad.buttons[10] = 0x80;  // not read
  platform::input::setPad(pad);
  EXPECT_EQ(nobra::ReadPad(), (1u << 4) | (1u << 13));

  // A key and a pad button on the same bit merge into one.
  nobra::PadMap[4] = 1u << 5;
  platform::input::setKey(28, true);
  ButtonState s;
  nobra::ReadButtons(s);
  EXPECT_EQ(s.held, (1u << 5) | (1u << 13));
}

TEST_F(EngineInput, KeyHeldThroughARestartIsNotPressedAgain) {
  platform::input::setKey(44, true);  // Z: bit 11 of the default map
  ButtonState s;
  nobra::ReadButtons(s);
  ASSERT_EQ(s.pressed, 1u << 11);
  nobra::ShutdownInput();
  ASSERT_TRUE(nobra::InitKeyboard());
  nobra::ReadButtons(s);
  EXPECT_EQ(s.held, 1u << 11);
  EXPECT_EQ(s.pressed, 0u);
  EXPECT_EQ(s.released, 0u);
  uint8_t buffer[256];
  ASSERT_EQ(nobra::ReadKeyState(buffer), buffer);
  EXPECT_EQ(buffer[44], 0x80) << "the key table shows the key still down";
}

TEST_F(EngineInput, KeyStateCopiesTheRawKeyboard) {
  platform::input::setKey(0x1E, true);
  uint8_t buffer[256];
  ASSERT_EQ(nobra::ReadKeyState(buffer), buffer);
  EXPECT_EQ(buffer[0x1E], 0x80);
  EXPECT_EQ(buffer[0x1F], 0);
  nobra::ShutdownInput();
  EXPECT_EQ(nobra::ReadKeyState(buffer), nullptr);
  EXPECT_EQ(nobra::ReadKeyboard(), 0u);
}

}  // namespace
