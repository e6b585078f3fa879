#pragma once
// Progress panels drawn from game records: the automap of rooms visited and
// doors used, the honeycomb of SEGMENT pickups and the summary panel of an
// archive slot. Screen pixels; they change no game state (the archive panel
// re-cuts the two gauge definitions it shares with the overlay).
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/savedata/save_data.h"

// Definition 184 at (x + 240, y + 10): an outline pass, then the fill in
// `color` (0 = white). The room of the current record blinks.
void DrawMapMarker(uint32_t color, int32_t room, float x, float y, float scale);
// The map of the current game record (SaveData).
void DrawAutomap();
// The sixteen segment cells around (x, y); `cell` (-1 for none) blinks and
// is the only one shown bright.
void DrawHexWidget(int32_t cell, float x, float y);
// The SEGMENT pickup (34-49) that hex cell 0-15 stands for.
int32_t HexCellPickup(int32_t cell);
// The 297 x 197 panel of SaveManager.slots[archive] with its top-left at
// (x, y).
void DrawArchivePanel(int32_t archive, float x, float y);

// Panel texts, always NUL-terminated within the buffer.
constexpr size_t kPanelTextSize = 32;
void FormatItemPercent(const SAVE_DATA& data, std::span<char, kPanelTextSize> out);
void FormatPlayTime(uint64_t playFrames, std::span<char, kPanelTextSize> out);
