#pragma once
// What the item window shows for each itemWindowIndex: a pickup (0-49), the
// MORVETALNA equipment (51), the one-way caution (52) or the end of the
// current version (-1).
#include <cstdint>
#include <string_view>

// Sprite definition of the icon, 0 for none.
int32_t ItemWindowIcon(int32_t index);
// language 1 English, anything else Japanese; empty for an unknown index.
std::u16string_view ItemWindowText(int32_t index, int32_t language);
