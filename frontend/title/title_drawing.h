#pragma once
// Drawing of the title menu: the frame every state shares, and the pieces
// the states' own drawings are made of. Screen pixels, bitmap-font text.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/savedata/save_data.h"

constexpr uint32_t kTextLit = 0xFFFFFFFF;
constexpr uint32_t kTextDim = 0x60FFFFFF;
constexpr uint32_t kStripColor = 0x80000000;

// Red and white by turns, eight frames each.
uint32_t BlinkingRed();

// Bitmap-font text with its top-left corner at (x, y). Point filtering is
// the caller's.
void DrawTitleText(std::string_view text, float x, float y, uint32_t color);
// A filled box with its outline run through the four corners.
void DrawTitleBox(float left, float top, float right, float bottom, uint32_t fill, uint32_t outline);

// The name of an archive as it is shown: at most eight characters, cut
// where the record's nine bytes end unterminated.
std::string_view ArchiveNameText(const SAVE_DATA& data);

// A row of the archive list for archive n: " * ARCHIVE-n  name" for a TALNA
// MODE game, "   ARCHIVE-n  name" otherwise.
constexpr size_t kArchiveRowSize = 32;
void FormatArchiveRow(int32_t archive, std::span<char, kArchiveRowSize> out);

// One drawn frame of the title menu, from the clear to the present.
void DrawTitleFrame();
