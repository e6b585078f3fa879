#pragma once
// Scene 5: the paused game under a dimming layer with a small menu. The
// cursor is the whole state: 0-2 the main page, 10-15 the equipment editor,
// 20-21 the confirmation of a return to the title (page = cursor / 10).
#include <cstdint>

struct SAVE_DATA;

extern int32_t pauseCursor;

// The rows of a return to the title: RETURN TO TITLE, then YES and NO.
constexpr int32_t kPauseRowTitle = 2;
constexpr int32_t kPauseRowYes = 20;
constexpr int32_t kPauseRowNo = 21;

// Whether equipment row 10-14 is offered for this record.
bool PauseRowShown(int32_t row, const SAVE_DATA& data);

// RunPauseMenu is declared with the scenes (game/app/scenes.h).
