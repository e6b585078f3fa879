#pragma once
// Where the built rooms put the player down: the destination of
// every door and warp their rows make in any state of the game, every save
// point (where a loaded game resumes) and the new game's start; and whether
// the room's map lets him stand there. The door check and the room walk
// share it, so both cover a room as soon as its set-up replaces its stand-in.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/map/map_file.h"
#include "rooms/placement.h"

namespace roomtest {

struct Arrival {
  std::string kind;  // "door", "warp", "row warp" (keeps his x), "save point" or "new game"
  int fromRoom = 0;  // the room whose object sends him; the start room for the new game
  Tile at{};         // that object's tile
  int toRoom = 0;
  Tile tile{};  // where he lands: his feet on the bottom of this tile

  bool operator==(const Arrival& o) const {
    return kind == o.kind && fromRoom == o.fromRoom && at.x == o.at.x && at.y == o.at.y && toRoom == o.toRoom &&
           tile.x == o.tile.x && tile.y == o.tile.y;
  }
};

// "door of room 107 at (10, 5) into room 200 at (39, 22)".
std::string Describe(const Arrival& a);

// Every room of the room table, in its order.
std::vector<int> TableRooms();
// The rows of a room; empty while its set-up is still a stand-in.
std::span<const Placement> RowsOfRoom(int room);
inline bool RoomIsBuilt(int room) { return !RowsOfRoom(room).empty(); }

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
  // The floors each room makes in every state tried.
  std::map<int, std::vector<Ground>> floors;
  // Door, warp and save rows that none of the states tried made: a state is
  // missing from the survey.
  std::vector<std::string> rowsNeverMade;
};

// Builds every built room with the recording factory, once
// from a new game and once more with each game-record byte set on its own,
// with the player high and low in the room (rooms choose rows by his level
// too). Given a room, only the rooms whose rows may lead into it are built
// (the arrivals into others are then incomplete). Sets up and tears down its
// own headless platform.
ArrivalSurvey SurveyArrivals(int into = -1);

// The arrivals into one room.
std::vector<Arrival> ArrivalsInto(const std::vector<Arrival>& all, int room);

// The player's position when he arrives on a tile, in world pixels, as doors,
// warps and a loaded game put him.
inline float ArrivalX(Tile t) { return static_cast<float>(t.x * 40 + 20); }
inline float ArrivalY(Tile t) { return static_cast<float>(t.y * 40 + 6); }

// Why the player cannot stand where he arrives on this map: outside it, in
// a solid tile, or with no standing ground (a tile or one of the floors)
// under his feet. Empty when he can.
std::string ArrivalFault(const MapFileRecord& map, Tile tile, std::span<const Ground> floors = {});

// A room's map as the game reads it from the build tree's data set.
std::optional<MapFileRecord> ReadRoomMap(int room);

}  // namespace roomtest
