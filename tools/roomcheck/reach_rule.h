#pragma once
// The rule every room map is held to with the strict reach model
// (reach.h): a player of his real size, walking and jumping, gets from
// every way into the room to every way out of it, is never left where no
// way out can be reached (a trap), and never falls below the last row.
//
// Ways in and out come from the room survey (room_arrivals.h): the doors,
// warps and save points the room's set-up makes in any state, the ways other
// rooms' objects and the game's events put him down in it, and the new
// game's start. A door the set-up makes shut in every state and hands to
// nothing that may open it (a guardian, a boss, a map changer) is no way
// out: the room is passed one way. Rooms the game itself makes one-way, or whose way on needs
// more than walking and jumping, are listed with the reason in
// ReachExceptions; rooms whose set-up parts them into halls that never meet,
// in ReachHalls.
//
// He walks and jumps with no dash: no room has a dash level he surely holds
// by then (the levels are pickups a player may pass by, and he may switch
// them off at will), so a way that needs a dash is not counted open. Callers
// that know the level a player carries give it to the model themselves.
//
// The laser fences burn where the beam draws them (fences.h): their lines
// are closed in every state, even where something might stop them for a
// while (a moving floor-wall block, time stood still).
//
// So are the electric emitters' tiles and the tiles their beams pass, with
// the power on or off: a way on must not lead through a beam that may burn.
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/map/map_file.h"
#include "tools/roomcheck/reach.h"
#include "tools/roomcheck/room_arrivals.h"

namespace roomcheck {

// A room the rule holds to less than all of it: `wayOut` (a way out's text as
// the faults name it, "door at (4, 6)", "*" for every one, "" for none) need
// not be reached, and places that reach no way out are no trap there when
// `trap`.
struct ReachException {
  int room = 0;
  const char* wayOut = "";
  bool trap = false;
  const char* reason = "";
};
std::span<const ReachException> ReachExceptions();

// A room the set-up parts for good into halls, each joined to the rest of
// the game by its own ways: a way in need only reach the ways out of its own
// hall. A hall is named by its ways ("door at (2, 23)"); a way in belongs to
// the hall of the way on whose tile it puts him.
struct ReachHall {
  int room = 0;
  std::array<const char*, 4> ways{};  // nullptr past the last
  const char* reason = "";
  // Places reached from its ways in that reach no way out are no trap: the
  // game takes him on from there in a way the model does not follow.
  bool trap = false;
};
std::span<const ReachHall> ReachHalls();

// The lifts of rooms 706 and 707 as their controllers start (and 706's
// stops) them, made of `f` (the floor resting, with the speed it takes once
// started): the rule and the key walker take them alike.
void DriveRoom706Lift(ReachModel::Floor& f);
void DriveRoom707Lift(ReachModel::Floor& f);

// One line per fault of one room's map: the room, the way in, and what
// cannot be reached from it (or where he falls out of the map, or is
// trapped).
std::vector<std::string> RoomReachFaults(int room, const MapFileRecord& map, const ArrivalSurvey& survey);

}  // namespace roomcheck
