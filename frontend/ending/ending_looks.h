#pragma once
// How the picture roll of endings 1-5 shows each ending: the point its
// picture zooms about, the colour its texts are written in, the grey its
// flashes brighten the picture by, and where on the 640 x 480 screen its
// texts stand. The stand-in data tool holds each ending's picture to these,
// so that the texts stay readable on it.
#include <array>
#include <cstdint>

namespace ending {

struct EndingLook {
  float pivotX, pivotY;  // a point of the 1024 x 768 picture
  uint32_t textColor;    // 0xRRGGBB
  uint32_t flashColor;   // 0xAARRGGBB; its grey g brightens the picture by 1 + g at most
};
inline constexpr std::array<EndingLook, 5> kEndingLooks = {{
    {512, 174, 0xFFFFFF, 0xFF808080},
    {630, 515, 0x000000, 0xFF202020},
    {799, 237, 0x000000, 0xFF202020},
    {262, 354, 0x000000, 0xFF202020},
    {478, 378, 0x000000, 0xFF202020},
}};

inline constexpr float kPictureWidth = 1024;
inline constexpr float kPictureHeight = 768;
// The picture zooms from kStartScale down to kFinalScale, where it covers
// exactly the screen; its pivot stays at kFinalScale times the pivot.
inline constexpr float kStartScale = 1.875f;
inline constexpr float kFinalScale = 0.625f;

// Text anchors: the title, the roll's lines (24 pixels apart), the side
// text and the maker's line, and the ending's number.
inline constexpr float kTitleX = 40, kTitleY = 40;
inline constexpr float kLinesX = 40, kLinesY = 180;
inline constexpr float kSideX = 70, kSideY = 70;
inline constexpr float kNumberX = 40, kNumberY = 450;

}  // namespace ending
