#pragma once
// The rows of the stage-3 rooms, for tests that build a room with their own
// factory.
#include <span>

#include "rooms/placement.h"

std::span<const Placement> Room300Rows();
std::span<const Placement> Room301Rows();
std::span<const Placement> Room302Rows();
std::span<const Placement> Room303Rows();
std::span<const Placement> Room304Rows();
std::span<const Placement> Room305Rows();
std::span<const Placement> Room306Rows();
std::span<const Placement> Room307Rows();
std::span<const Placement> Room308Rows();
std::span<const Placement> Room309Rows();
std::span<const Placement> Room310Rows();
