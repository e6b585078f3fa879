#pragma once
// Whether a room's barriers hold its puzzle: the rewards and exits the room
// keeps behind gates, fire walls or colour gates must be out of the
// player's reach while every barrier is shut, and within it while they are
// open. Reach is taken generously: the player goes wherever open tiles join
// side by side (round the ring, and through the open space above the first
// row and below the last), as if he could fly and break every breakable or
// sealed tile. What holds against that holds against any way he really
// moves, so a barrier must close a gap between solid tiles.
//
// This flying model proves only that something is out of reach. That a way
// is open is proved by the strict reach model of the player's real size and
// jumps (tools/roomcheck/reach.h), which the reach rule uses.
//
// A room is checked by a row of the puzzle table (puzzle_rooms_test.cpp):
// the state of the game it is built in and the objects its barriers keep.
// Everything else comes from the room itself: its set-up, built with the
// recording factory, gives the barriers, the kept objects' tiles and the
// ways in (its doors, warps and save points, where the player lands when
// he comes through their partners or loads a game, and the new game's
// start); its map from the build tree's data set gives the tiles.
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/map/map_file.h"
#include "rooms/placement.h"
#include "tests/rooms/room_fixture.h"

namespace roomtest {

// An object the room's barriers keep: every object of the class the room
// makes, or only the one on that tile.
struct KeptObject {
  const char* cls;
  std::optional<Tile> at = std::nullopt;
};

// A short way the room's barriers close where a longer way round stays open:
// with every barrier shut, `to` is out of reach from `from` for a flyer kept
// within rows `top` to `bottom`, and within reach with them open.
struct ClosedWay {
  std::pair<int, int> from, to;  // column, row
  int top, bottom;
};

struct PuzzleRoom {
  int room;
  std::vector<int> setBytes;  // on a new game's record: the state checked
  std::vector<KeptObject> kept;
  std::vector<ClosedWay> closes = {};
};

// Classes whose objects close their tile while shut.
inline constexpr const char* kBarrierClasses[] = {"OBJ_GATE", "OBJ_GATE2", "OBJ_FIREWALL", "OBJ_DEAMONGATE"};
bool IsBarrierClass(const std::string& cls);

// A tile of the map; rows above the first fold into one tile of open
// space (row -1), as do rows below the last (row `rows`).
using MapTile = std::pair<int, int>;  // column, row

// The tile an object whose row gives tile (x, y) stands on.
MapTile TileOfObject(const MapFileRecord& map, Tile t);

// The tiles a flying player one tile in size reaches from `from` through open
// tiles, the `closed` ones shut: an upper bound of where he gets. Map cells whose object code places a fire wall are
// always shut.
std::set<MapTile> FlyingReachableTiles(const MapFileRecord& map, MapTile from, const std::set<MapTile>& closed);

// The barrier walls (barriers joined side by side) that do not close a gap
// between solid tiles: a column needs solid tiles above and below it, a row
// on its left and right, unless it goes round the whole ring. A wall several
// tiles thick closes when each of its columns does, or each of its rows.
std::vector<std::string> OpenAirBarriers(const MapFileRecord& map, const std::set<MapTile>& barriers);

// What is wrong with the room's puzzle, one line each; empty when it holds.
// `made` is what its set-up made in the row's state.
std::vector<std::string> PuzzleFaults(const PuzzleRoom& puzzle, const MapFileRecord& map, std::span<const Made> made);

}  // namespace roomtest
