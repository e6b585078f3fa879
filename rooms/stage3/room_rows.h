#pragma once
// The rows of the stage-3 rooms, for tests that build a room with their own
// factory.
#include <span>

#include "rooms/placement.h"

std::span<const Placement> Room300Rows();
