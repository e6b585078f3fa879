#pragma once
// Whether the objects a room's set-up places stand in cells that let them
// act: an enemy where it and its shots are free to move (a shot born inside a
// wall bursts at once, an enemy inside one is pushed or stuck), a switch,
// candle, pickup or fire wall where the player gets to it, a hidden marker
// where it marks something the player can get to, a laser bit or an electric
// emitter where its beam shows. The tile of each object is the set-up's; a
// fault is mended by moving the map's ledges and walls.
//
// A cell that opens when struck (breakable, seal) counts as open. Objects a
// room places in rock on purpose are listed, with the reason, in
// ObjectsInRock.
#include <span>
#include <string>
#include <vector>

#include "core/map/map_file.h"
#include "rooms/placement.h"
#include "tools/roomcheck/room_arrivals.h"

namespace roomcheck {

// An object a room's own rows place in rock, or (anyTile) every object of its
// class the room places, wherever it lands.
struct ObjectInRock {
  int room = 0;
  const char* cls = "";
  Tile tile{};
  const char* reason = "";
  bool anyTile = false;
};
std::span<const ObjectInRock> ObjectsInRock();

// Why the map keeps an object of class `cls` on `tile` from acting (the cell
// that stops it, or no place from which his slash reaches a switch); empty
// when nothing does, or the rule does not hold the class.
std::string ObjectCellFault(const MapFileRecord& map, const std::string& cls, Tile tile);

// How a laser-bit centre turns its bits: the values of its row (turn in
// radians a frame, mode 0 even or 1 swinging, swing period in frames).
struct LaserTurn {
  double speed = 0;
  int mode = 0;
  int period = 0;
};

// Why the map keeps the beam of a laser bit from showing: the bit, circling
// its centre on `centre` at the angle `offset` (radians), stands in a cell
// that stops enemy shots, or its beam runs into one before it draws its first
// piece. A still centre holds it at that angle; a turning one sweeps it
// through the angles of its turn, and the beam is kept from showing only when
// it is so at every one of them (a group by a floor fires into it for part of
// its sweep). Empty when the beam shows. The map is loaded into the game's map
// for the game's own trace and the game's map put back.
std::string LaserBitFault(const MapFileRecord& map, Tile centre, double offset, LaserTurn turn = {});

// Why the map keeps the beam of the electric emitter hanging in `tile` from
// showing: the chip its trace meets before it draws its first piece, in the
// tile or the one under it. Empty when the beam shows (it runs only while the
// power is on, but the map is the same either way). The map is loaded into
// the game's map for the game's own trace and the game's map put back.
std::string EmitterBeamFault(const MapFileRecord& map, Tile tile);

// One line per object of the room (in any state the survey tries, for any
// way in) that stands where the map keeps it from acting, but for those of
// ObjectsInRock: "ENE_PAK at (5, 13) stands in the cell (5, 13), type 1, ...";
// a laser bit is named by its centre's tile and its angle; an emitter whose
// beam is stopped at once by the chip that does it.
std::vector<std::string> ObjectCellFaults(int room, const MapFileRecord& map, const ArrivalSurvey& survey);

}  // namespace roomcheck
