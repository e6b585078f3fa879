#pragma once
// The rows of the final area's rooms, for tests that build a room with their
// own factory.
#include <span>

#include "rooms/placement.h"

std::span<const Placement> Room700Rows();
std::span<const Placement> Room701Rows();
std::span<const Placement> Room702Rows();
std::span<const Placement> Room703Rows();
