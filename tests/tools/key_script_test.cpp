/*
 * Feeds short texts to the key script parser and compares the key codes held in each frame, or the
 * start of the error message.
 */
#include "tools/sim/key_script.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

std::vector<std::vector<int>> Parse(std::string_view text, std::string* error = nullptr) {
  std::vector<std::vector<int>> frames;
  std::string message;
  const bool ok = sim::ParseKeyScript(text, frames, message);
  if (error) *error = message;
  // A message must come with a failure and only then.
  EXPECT_EQ(ok, message.empty()) << message;
  return frames;
}

TEST(KeyScript, OneLinePerFrameByButtonKeyNameOrCode) {
  using Frames = std::vector<std::vector<int>>;
  // A blank line is a frame with no keys; ATTACK and Z share code 0x2C.
  EXPECT_EQ(Parse("ATTACK JUMP\n\n  LEFT\t0x2c\r\nZ SPACE"), (Frames{{0x2C, 0x2D}, {}, {0xCB, 0x2C}, {0x2C, 0x39}}));
  EXPECT_EQ(Parse(""), Frames{});
  EXPECT_EQ(Parse("\n"), Frames{{}});
  EXPECT_EQ(Parse("0x1FF"), Frames{{0xFF}}) << "only the low byte of a code";
}

TEST(KeyScript, AnUnknownWordNamesItsLine) {
  // The first line is good, so the error must count to 2; names are case-sensitive.
  for (std::string_view bad : {"JUMP\nATACK\n", "JUMP\n0x\n", "JUMP\n0x00\n", "JUMP\n0xZZ\n", "JUMP\njump\n"}) {
    std::string error;
    Parse(bad, &error);
    EXPECT_EQ(error.rfind("line 2: unknown key ", 0), 0u) << bad << ": " << error;
  }
}

}  // namespace
