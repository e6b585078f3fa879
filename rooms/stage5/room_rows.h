#pragma once
// The rows of the stage-5 rooms, for tests that build a room with their own
// factory.
#include <span>

#include "rooms/placement.h"

std::span<const Placement> Room500Rows();
std::span<const Placement> Room501Rows();
std::span<const Placement> Room502Rows();
std::span<const Placement> Room503Rows();
std::span<const Placement> Room504Rows();
std::span<const Placement> Room505Rows();
std::span<const Placement> Room506Rows();
std::span<const Placement> Room507Rows();
std::span<const Placement> Room508Rows();
std::span<const Placement> Room509Rows();
std::span<const Placement> Room510Rows();
std::span<const Placement> Room511Rows();
