#pragma once
// The rooms as one graph of their doors and warps, from the ways in the room
// survey finds: every room reached from the new game's start, every way in
// landing where the player can stand, and every room a way leads into left
// again. `morvetalna-data doors` and the room tests hold the data set to it.
//
// The survey builds each room in every state that sets one byte of the game
// record, so an edge stands for "some progress opens it"; a door that needs
// two bytes at once shows up in the survey's rows never made instead.
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/map/map_file.h"
#include "tools/roomcheck/room_arrivals.h"

namespace roomcheck {

// A room change that no door or warp makes: an event sends him on. Only
// these count toward reaching a room besides doors and warps.
struct EventPassage {
  int fromRoom = 0;
  int toRoom = 0;
  Tile tile{};  // where he lands, as a door would put him there
  const char* what = "";

  // The way in it makes, for the checks that take ways in.
  Arrival arrival() const { return {"event", fromRoom, {}, toRoom, tile}; }
};

// The game's own: the Life board's event opens the final area, the observer
// sends the player to the clock room.
std::span<const EventPassage> GameEventPassages();
// Rooms the game leaves through an ending rather than a way out.
std::span<const int> RoomsLeftByAnEnding();

struct DoorGraph {
  int start = 0;                         // the new game's room
  std::map<int, std::vector<int>> next;  // room -> rooms its doors, warps and events lead into, each once
  std::vector<int> reached;              // from the start, ascending
};

DoorGraph BuildDoorGraph(const ArrivalSurvey& survey, std::span<const EventPassage> events);

// One line per fault, for the rooms in `rooms` (the built ones: a stand-in
// makes no doors yet), each map from `maps` (a room without one is a fault):
// a room not reached from the start (with the ways in that would reach it),
// a way in (an event's too) that lands where he cannot stand (the room, the
// door or warp and the tile), and a room that a door, warp or event leads into with no way
// on, unless an ending leaves it.
std::vector<std::string> DoorGraphFaults(const ArrivalSurvey& survey, const std::map<int, MapFileRecord>& maps,
                                         std::span<const int> rooms, std::span<const EventPassage> events,
                                         std::span<const int> endings);

// The whole check on a data set's map folder ("data/map"): the survey run on
// its maps, every built room held to the graph with the game's events and
// endings. `standIns` gets the rooms left out, still stand-ins.
std::vector<std::string> DataSetDoorFaults(const std::filesystem::path& mapFolder,
                                           std::vector<int>* standIns = nullptr);

}  // namespace roomcheck
