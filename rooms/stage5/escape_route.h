#pragma once
// What the four rooms of the escape route share: each makes the collapse
// controller after its two doors, on every entry, so the quake, the debris
// and the countdown carried in from the room before go on.
#include <cstdint>

#include "rooms/placeable_classes.h"
#include "rooms/placement.h"

namespace stage5 {

constexpr uint32_t kEscapeDebris = 0xFF80C0FF;

constexpr Placement kEscapeCollapse{place::OBJ_COLLAPSE, kNoTile, {static_cast<double>(kEscapeDebris)}};

}  // namespace stage5
