#pragma once
// The rows of the stage-2 rooms, for tests that build a room with their own
// factory.
#include <span>

#include "rooms/placement.h"

std::span<const Placement> Room200Rows();
std::span<const Placement> Room201Rows();
std::span<const Placement> Room202Rows();
std::span<const Placement> Room203Rows();
std::span<const Placement> Room204Rows();
std::span<const Placement> Room205Rows();
std::span<const Placement> Room206Rows();
std::span<const Placement> Room207Rows();
std::span<const Placement> Room208Rows();
std::span<const Placement> Room209Rows();
std::span<const Placement> Room210Rows();
std::span<const Placement> Room211Rows();
std::span<const Placement> Room212Rows();
std::span<const Placement> Room213Rows();
std::span<const Placement> Room214Rows();
