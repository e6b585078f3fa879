#pragma once
// The rows of the final area's rooms, for tests that build a room with their
// own factory.
#include <span>

#include "rooms/placement.h"

std::span<const Placement> Room700Rows();
std::span<const Placement> Room701Rows();
std::span<const Placement> Room702Rows();
std::span<const Placement> Room703Rows();
std::span<const Placement> Room704Rows();
std::span<const Placement> Room705Rows();
std::span<const Placement> Room706Rows();
std::span<const Placement> Room707Rows();
std::span<const Placement> Room708Rows();
std::span<const Placement> Room709Rows();
std::span<const Placement> Room710Rows();
std::span<const Placement> Room711Rows();
std::span<const Placement> Room712Rows();
