#pragma once
// Riding a floor along a shaft crossed by laser fences, stepping from gap to
// gap as it carries him (journey_ride.cpp).

namespace sim::journey {

class Play;

// Whether he stands on a floor that moves along the shaft, not yet stopped
// for good, in a room whose laser fences lie across it.
bool OnFenceRide();
// Rides that floor until it stops for good: before each fence meets him he
// stands in one of its gaps; after the last he walks to x `endX`. False
// (and why, in `play`) when the program quit or he died.
bool RideThroughFences(Play& play, float endX);

}  // namespace sim::journey
