#pragma once
// NAME ENTRY (title state 2): an empty archive is named on a grid of cells
// and becomes a new game in memory.
#include <cstdint>

// Cell 0 types "_", cells 1-26 the letters A-Z, cell 27 is END; ten cells a
// row, so the last row holds U-Z and END.
constexpr int32_t kNameCellCount = 28;
constexpr int32_t kNameCellEnd = 27;
constexpr int32_t kNameGridColumns = 10;

// The name an archive gets when END is chosen with nothing typed.
inline constexpr char kDefaultArchiveName[] = "VIRIV   ";

// The cell the newly pressed direction buttons lead to, taken in the order
// UP, DOWN, LEFT, RIGHT. Up and down jump over the gap behind END so that
// every column stays reachable.
int32_t MoveNameCursor(int32_t cell, uint32_t pressed);
