#pragma once
// The rows of the stage-4 rooms, for tests that build a room with their own
// factory.
#include <span>

#include "rooms/placement.h"

std::span<const Placement> Room400Rows();
std::span<const Placement> Room401Rows();
std::span<const Placement> Room402Rows();
std::span<const Placement> Room403Rows();
std::span<const Placement> Room404Rows();
std::span<const Placement> Room405Rows();
std::span<const Placement> Room406Rows();
std::span<const Placement> Room407Rows();
std::span<const Placement> Room408Rows();
std::span<const Placement> Room409Rows();
std::span<const Placement> Room410Rows();
std::span<const Placement> Room411Rows();
std::span<const Placement> Room412Rows();
std::span<const Placement> Room413Rows();
