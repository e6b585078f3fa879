#pragma once
// The rows of the stage-4 rooms, for tests that build a room with their own
// factory.
#include <span>

#include "rooms/placement.h"

std::span<const Placement> Room409Rows();
