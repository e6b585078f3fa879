#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/dik_table.h"
#include "platform/input.h"

namespace {

using namespace platform::input;

TEST(DikTable, EveryKeyMapsBothWays) {
  std::set<int> diks, scancodes;
  for (const DikEntry& e : dikTable()) {
    EXPECT_TRUE(diks.insert(e.dik).second) << "duplicate DIK " << e.dik;
    EXPECT_TRUE(scancodes.insert(e.sdlScancode).second) << "duplicate scancode " << e.sdlScancode;
    EXPECT_EQ(sdlScancodeFromDik(e.dik), e.sdlScancode) << e.name;
    EXPECT_EQ(dikFromSdlScancode(e.sdlScancode), e.dik) << e.name;
    EXPECT_STREQ(dikName(e.dik), e.name);
  }
}

TEST(DikTable, TheKeysOfAnOrdinaryKeyboardAreAllThere) {
  // Every scancode from A to the keypad's period, plus the navigation and
  // modifier keys the key assignment screen may be given.
  for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_KP_PERIOD; ++sc)
    EXPECT_NE(dikFromSdlScancode(sc), 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
  for (int sc = SDL_SCANCODE_LCTRL; sc <= SDL_SCANCODE_RGUI; ++sc)
    EXPECT_NE(dikFromSdlScancode(sc), 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
  // A few codes the default key assignment relies on.
  EXPECT_EQ(sdlScancodeFromDik(0xC8), SDL_SCANCODE_UP);
  EXPECT_EQ(sdlScancodeFromDik(0xCB), SDL_SCANCODE_LEFT);
  EXPECT_EQ(sdlScancodeFromDik(0x2C), SDL_SCANCODE_Z);
  EXPECT_EQ(sdlScancodeFromDik(0x01), SDL_SCANCODE_ESCAPE);
}

TEST(DikTable, CodesOutsideTheTableMapToNothing) {
  for (int v : {-1, 0, 0x54, 0xFF, 256, 100000}) {
    EXPECT_EQ(sdlScancodeFromDik(v), 0) << v;
    EXPECT_EQ(dikName(v), nullptr) << v;
  }
  EXPECT_EQ(dikFromSdlScancode(-5), 0);
  EXPECT_EQ(dikFromSdlScancode(SDL_NUM_SCANCODES), 0);
}

}  // namespace
