/*
 * Declares one accessor for each room from 100 to 120, handing out a read-only view of that room's
 * placements.
 */
#pragma once
// The rows of the stage-1 rooms, for tests that build a room with their own
// factory.
#include <span>

#include "rooms/placement.h"

// A span owns nothing, so the rows behind it must outlive the caller's use; returning a view of a
// function's local array would leave it dangling.
std::span<const Placement> Room100Rows();
std::span<const Placement> Room101Rows();
std::span<const Placement> Room102Rows();
std::span<const Placement> Room103Rows();
std::span<const Placement> Room104Rows();
std::span<const Placement> Room105Rows();
std::span<const Placement> Room106Rows();
std::span<const Placement> Room107Rows();
std::span<const Placement> Room108Rows();
std::span<const Placement> Room109Rows();
std::span<const Placement> Room110Rows();
std::span<const Placement> Room111Rows();
std::span<const Placement> Room112Rows();
std::span<const Placement> Room113Rows();
// Room 115 comes before 114 here; the declarations are independent, so their order has no effect.
std::span<const Placement> Room115Rows();
std::span<const Placement> Room114Rows();
std::span<const Placement> Room116Rows();
std::span<const Placement> Room117Rows();
std::span<const Placement> Room118Rows();
std::span<const Placement> Room119Rows();
std::span<const Placement> Room120Rows();
