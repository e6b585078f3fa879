/*
 * Gives each stage-3 room from 300 to 321 an accessor that returns its placement table as a
 * read-only span. A span owns nothing, so the table behind it must outlive every use.
 */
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
std::span<const Placement> Room311Rows();
std::span<const Placement> Room312Rows();
std::span<const Placement> Room313Rows();
std::span<const Placement> Room314Rows();
std::span<const Placement> Room315Rows();
std::span<const Placement> Room316Rows();
std::span<const Placement> Room317Rows();
std::span<const Placement> Room318Rows();
std::span<const Placement> Room319Rows();
// Rooms 320 and 321 return the same constexpr table that their setup functions pass to BuildRoom,
// in the same order.
std::span<const Placement> Room320Rows();
std::span<const Placement> Room321Rows();
