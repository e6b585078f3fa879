/*
 * Builds a directed graph of room changes from the surveyed arrivals and the event passages, then
 * reports the rooms that break its rules. DataSetDoorFaults gathers the survey, the built rooms
 * and their maps, and DoorGraphFaults checks each of those rooms against the graph. The graph
 * covers the whole survey, so a path may run through a room that is not itself checked. Faults
 * come out as text, in the order of the given rooms.
 */
#include "tools/roomcheck/door_graph.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>

#include "tools/roomcheck/recording_factory.h"

namespace roomcheck {

namespace {

constexpr EventPassage kGameEventPassages[] = {
    {303, 700, {8, 5}, "the Life board's event"},
    {103, 117, {-0.5, 12}, "the observer's farewell"},
};

// The final battle ends the game from its room.
constexpr int kRoomsLeftByAnEnding[] = {712};

// A warp inside one room is no passage: it neither helps to reach the room nor counts as a way out
// of it.
bool Passes(const Arrival& a) { return (a.kind == "door" || a.kind == "warp") && a.fromRoom != a.toRoom; }

bool Contains(std::span<const int> list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

std::span<const EventPassage> GameEventPassages() { return kGameEventPassages; }
std::span<const int> RoomsLeftByAnEnding() { return kRoomsLeftByAnEnding; }

DoorGraph BuildDoorGraph(const ArrivalSurvey& survey, std::span<const EventPassage> events) {
  DoorGraph g;
  // The sets drop repeated doors between the same two rooms and keep the targets in ascending
  // order.
  std::map<int, std::set<int>> next;
  for (const Arrival& a : survey.arrivals) {
    if (a.kind == "new game") g.start = a.toRoom;
    if (Passes(a)) next[a.fromRoom].insert(a.toRoom);
  }
  for (const EventPassage& e : events) next[e.fromRoom].insert(e.toRoom);
  for (const auto& [room, to] : next) g.next[room].assign(to.begin(), to.end());

  // Breadth-first from the start, which counts as reached without any way in. A room is queued
  // only when first inserted, so loops of doors end.
  std::set<int> reached{g.start};
  std::deque<int> open{g.start};
  while (!open.empty()) {
    const int room = open.front();
    open.pop_front();
    // A room without ways out has no entry in the map, so it is looked up rather than indexed,
    // which would add an empty one.
    const auto it = g.next.find(room);
    if (it == g.next.end()) continue;
    for (int to : it->second)
      if (reached.insert(to).second) open.push_back(to);
  }
  g.reached.assign(reached.begin(), reached.end());
  return g;
}

std::vector<std::string> DoorGraphFaults(const ArrivalSurvey& survey, const std::map<int, MapFileRecord>& maps,
                                         std::span<const int> rooms, std::span<const EventPassage> events,
                                         std::span<const int> endings) {
  const DoorGraph g = BuildDoorGraph(survey, events);
  std::vector<std::string> faults;
  const std::string start = std::to_string(g.start);
  for (int room : rooms) {
    const std::string name = "room " + std::to_string(room);
    // The binary search relies on the ascending order that BuildDoorGraph gives the reached rooms.
    const bool reached = std::binary_search(g.reached.begin(), g.reached.end(), room);
    if (!reached) {
      // One line per room the ways in come from (a row of warps is one).
      struct From {
        int room;
        std::string first;
        int more;
      };
      std::vector<From> from;
      for (const Arrival& a : ArrivalsInto(survey.arrivals, room)) {
        if (!Passes(a)) continue;
        // Arrivals are grouped by the room they come from: four warps from one room become the
        // first one's description and "and 3 more like it". The source room is sure to be
        // unreached too, since a passage from a reached room would have made this one reached.
        const auto f = std::find_if(from.begin(), from.end(), [&](const From& x) { return x.room == a.fromRoom; });
        if (f != from.end())
          ++f->more;
        else
          from.push_back({a.fromRoom, Describe(a), 0});
      }
      std::string ways;
      for (const From& f : from)
        ways += "\n  " + f.first + (f.more > 0 ? " and " + std::to_string(f.more) + " more like it" : "") + " (room " +
                std::to_string(f.room) + " not reached)";
      for (const EventPassage& e : events)
        if (e.toRoom == room) ways += "\n  " + std::string(e.what) + " in room " + std::to_string(e.fromRoom);
      faults.push_back(name + " cannot be reached from room " + start +
                       (ways.empty() ? ": no door or warp leads into it" : "; its ways in:" + ways));
    }

    const auto map = maps.find(room);
    if (map == maps.end()) {
      // Only the map checks are skipped here; whether the room can be left is still tested below.
      faults.push_back(name + " has no map");
    } else {
      for (std::string& f : RoomMapFaults(room, map->second, survey)) faults.push_back(name + ": " + f);
      const auto floors = survey.floors.find(room);
      const std::span<const Ground> ground =
          floors == survey.floors.end() ? std::span<const Ground>{} : std::span<const Ground>{floors->second};
      // Event passages are not among the survey's arrivals, so their landing tiles are tested here
      // with the same map and floors.
      for (const EventPassage& e : events)
        if (e.toRoom == room)
          if (std::string f = ArrivalFault(map->second, e.tile, ground); !f.empty())
            faults.push_back(name + ": " + Describe(e.arrival()) + ", " + e.what + ": " + f);
    }

    // Entered by a door, warp or event, it must lead on.
    std::string entry;
    // The first passage found names the entry in the message, with doors and warps tried before
    // events. If none is found the text stays empty, and the room is not required to lead on.
    for (const Arrival& a : ArrivalsInto(survey.arrivals, room))
      if (Passes(a) && entry.empty()) entry = "the " + Describe(a);
    for (const EventPassage& e : events)
      if (e.toRoom == room && entry.empty()) entry = std::string(e.what) + " in room " + std::to_string(e.fromRoom);
    const auto on = g.next.find(room);
    // An event may be listed from a room to itself, so a target counts only if it is another room.
    const bool leads =
        on != g.next.end() && std::any_of(on->second.begin(), on->second.end(), [room](int to) { return to != room; });
    if (!entry.empty() && !leads && !Contains(endings, room))
      faults.push_back(name + " cannot be left: no door, warp or event of it leads on (entered by " + entry + ")");
  }
  return faults;
}

std::vector<std::string> DataSetDoorFaults(const std::filesystem::path& mapFolder, std::vector<int>* standIns) {
  const ArrivalSurvey survey = SurveyArrivals(mapFolder);
  std::vector<int> rooms;
  std::map<int, MapFileRecord> maps;
  for (int room : GameRooms()) {
    if (!RoomIsBuilt(room)) {
      // Rooms left out are appended to the caller's list, which is not cleared first.
      if (standIns) standIns->push_back(room);
      continue;
    }
    rooms.push_back(room);
    // A room whose map cannot be read stays in the list of rooms, so DoorGraphFaults reports it as
    // having no map.
    if (std::optional<MapFileRecord> map = ReadRoomMap(mapFolder, room)) maps.emplace(room, std::move(*map));
  }
  return DoorGraphFaults(survey, maps, rooms, GameEventPassages(), RoomsLeftByAnEnding());
}

}  // namespace roomcheck
