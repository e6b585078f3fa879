#pragma once
// What the picture roll and the final ending share: the ending's text, the
// block roll over STORY_TEXT, the random flashes, and the sprite pass that
// opens every step.
#include <cstdint>
#include <string_view>

namespace ending {

constexpr int32_t kTitleFont = 0;
constexpr int32_t kSmallFont = 1;
constexpr uint32_t kOpaqueBlack = 0xFF000000;

// Text in an RGB colour (0xRRGGBB) with an alpha of 0-255 at (x, y).
void DrawText(int32_t font, float x, float y, std::u16string_view text, uint32_t rgb, int32_t alpha);
// "MorveTalna" at the title anchor.
void DrawTitle(uint32_t rgb, int32_t alpha);

// How a roll draws its blocks: the final ending puts a shadow under each
// line.
struct RollLook {
  uint32_t textRgb;
  bool lineShadow;
};
// One step of the block roll: reads the next block when the last one is
// done, else shows one step of it (drawn only when `draw`). False when a
// read found the script's end.
bool RollBlock(bool draw, const RollLook& look);

// One step of the random flashes toward `flashColor` and back (endingFlashPhase).
void Flash(uint32_t flashColor);
// A flash still brightening dims back from the level it reached.
void TurnBackFlash();

// Blend, 2D state, sprite update and vertex fill; the pool drawn only when
// `draw`.
void SpritePass(bool draw);

}  // namespace ending
