#pragma once
// Where the rooms put the player down, and whether a room's map lets him
// stand there: the rule `morvetalna-data check` holds every room map to, and
// the ways in that the room tests and the room walk play.
//
// The ways in are read from the rooms' own set-up functions in ROOM_TABLE,
// run with a factory that records what they ask for: every door, warp and save
// point a set-up makes in any state of the game, and the new game's start. A
// room whose set-up is still a stand-in makes nothing, so it is covered the
// moment its real set-up lands.
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/map/map_file.h"
#include "rooms/placement.h"
#include "tools/roomcheck/recording_factory.h"

namespace roomcheck {

struct Arrival {
  std::string kind;  // "door", "warp", "save point", "new game" or "event" (no object: a scene sends him)
  int fromRoom = 0;  // the room whose object sends him; the start room for the new game
  Tile at{};         // that object's tile
  int toRoom = 0;
  Tile tile{};  // where he lands: his feet on the bottom of this tile
  // A warp that keeps his own x: he lands anywhere its reach allows, within
  // half a tile of column tile.x.
  bool keepsX = false;

  bool operator==(const Arrival& o) const {
    return kind == o.kind && fromRoom == o.fromRoom && at.x == o.at.x && at.y == o.at.y && toRoom == o.toRoom &&
           tile.x == o.tile.x && tile.y == o.tile.y && keepsX == o.keepsX;
  }
};

// "(10, 5)", "(42.5, 6)".
std::string TileText(Tile t);
// "door of room 107 at (10, 5) into room 200 at (39, 22)".
std::string Describe(const Arrival& a);

// Every room of the room table, in its order.
std::vector<int> GameRooms();
// Whether a room's set-up builds rows (false while it is a stand-in).
bool RoomIsBuilt(int room);

// The top face of a floor object where the room makes it, in world pixels.
// Floors wait a second before they move, so an arrival can stand on one.
struct Ground {
  double left = 0;
  double right = 0;
  double top = 0;

  bool operator==(const Ground&) const = default;
};

struct ArrivalSurvey {
  std::vector<Arrival> arrivals;  // each once, in room and row order
  // The floors each built room makes in every state tried.
  std::map<int, std::vector<Ground>> floors;
  // The floors a room makes when it is built for one way in (by room and
  // landing tile): a set-up may choose its floors by where he arrives.
  std::map<std::tuple<int, double, double>, std::vector<Ground>> floorsOnArrival;
  // Door, warp and save rows that none of the states tried made: a state is
  // missing from the survey (or, for a row that follows the ring, the map).
  std::vector<std::string> rowsNeverMade;
};

// Builds every built room with the recording factory, each on its map from
// `mapFolder` (a room whose map is not there is built on none): once from a
// new game and once more with each game-record byte set on its own, with the
// player high and low in the room (rooms choose rows by his level too), and
// once for each way in found (rooms choose rows by where he came in). Given
// a room, only the rooms whose rows may lead into it are built (the arrivals
// into others are then incomplete). Leaves the game's globals as it found
// them, the world cleared.
ArrivalSurvey SurveyArrivals(const std::filesystem::path& mapFolder, int into = -1);

// What a room's set-up makes on `map` in a new game's state with the player
// arrived at `tile`, as the survey builds it for a way in. Leaves the game's
// globals as it found them.
std::vector<Made> MadeOnArrival(int room, const MapFileRecord* map, Tile tile);
// The same in a new game's state and in each state with one more byte of
// the game record set (as the survey probes them), one list for each
// different `signature` of what was made.
std::vector<std::vector<Made>> MadeInEachState(int room, const MapFileRecord* map, Tile tile,
                                               const std::function<std::string(const std::vector<Made>&)>& signature);

// Runs `with` on `map` loaded into the game's map as entering its room loads
// it (its pictures and cell objects left alone), and leaves the game's
// globals as it found them.
void OnRoomMap(const MapFileRecord& map, const std::function<void()>& with);

// The arrivals into one room.
std::vector<Arrival> ArrivalsInto(const std::vector<Arrival>& all, int room);

// The player's position when he arrives on a tile, in world pixels, as doors,
// warps and a loaded game put him.
inline float ArrivalX(Tile t) { return static_cast<float>(t.x * 40 + 20); }
inline float ArrivalY(Tile t) { return static_cast<float>(t.y * 40 + 6); }

// Why the player cannot stand where he arrives on this map: above or below
// it, in a solid cell, or with no standing ground (a cell or one of the
// floors) right under his feet. Empty when he can. Columns wrap around the
// ring.
std::string ArrivalFault(const MapFileRecord& map, Tile tile, std::span<const Ground> floors = {});
// The same for every place an arrival may put him.
std::string ArrivalFault(const MapFileRecord& map, const Arrival& a, std::span<const Ground> floors = {});

// The data-set rule for one room's map: every way into the room lands where
// he can stand, and every door, warp and save point the room makes stands on
// the map. One line per fault, naming the way in.
std::vector<std::string> RoomMapFaults(int room, const MapFileRecord& map, const ArrivalSurvey& survey);

}  // namespace roomcheck
