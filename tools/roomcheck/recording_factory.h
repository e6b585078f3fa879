#pragma once
// A room object factory that records what a set-up asks for instead of
// constructing its classes: class, constructor values, the switch list and
// held door handed over, the objects linked into door fields and the rows
// themselves. Each call gets a plain object in the reserved slot unless told
// to refuse it, so links and slots behave as in the live build.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/map/map_file.h"
#include "rooms/room_builder.h"

namespace roomcheck {

struct Made {
  std::string cls;
  std::vector<double> values;
  std::vector<int> switchList;  // call numbers of the entries, -1 for the null
  int heldDoor = -1;            // call number, -1 for none
  int passed = -1;              // the object passed on: call number, -1 for none
  int linkedTo = -1;            // the object it was written into after its making: call number, -1 for none
  int32_t linkedField = -1;     // the field of that object it was written into
  int32_t slot = -1;            // -1 when refused
};

class RecordingFactory : public RoomObjectFactory {
 public:
  OBJ_STATUS* Make(const RoomClass& cls, const MakeCall& call) override;
  void Link(const RoomClass& holderClass, OBJ_STATUS& holder, int32_t field, OBJ_STATUS& linked) override;
  void Rows(int32_t roomId, std::span<const Placement> rows) override;
  // Recorded, not run.
  void RunStep(const RoomClass& cls) override { steps.emplace_back(cls.name, static_cast<int>(made.size())); }

  // Forgets what was made, linked, run and built; `refuse` stays.
  void forget();

  // Calls (counted from 0) that make nothing, as a failed construction would.
  std::set<int> refuse;
  std::vector<Made> made;
  std::vector<std::pair<int, int>> linked;  // holder call, linked call
  std::vector<int32_t> linkedFields;        // the field of each entry of `linked`
  // Set-up steps run, each with the number of calls made before it.
  std::vector<std::pair<std::string, int>> steps;
  // Each table of rows a set-up handed the builder, in order.
  std::vector<std::span<const Placement>> tables;

  // The class names of the calls that made an object, in order.
  std::vector<std::string> classes() const;
  std::map<std::string, int> countsByClass() const;
};

// Runs a room's own set-up function from ROOM_TABLE, in the world, game
// record and map as they stand, with `factory` (cleared first) in place of
// the live one. False for an id that is not a room.
bool RunRoomSetup(int room, RecordingFactory& factory);

// The game loads a room's map before its set-up runs, and rows may follow
// the ring's size, so a set-up run here runs on the room's map as well.
//
// A room's map in a data set's map folder ("<folder>/507.maq", named in any
// case); none when the file is missing or damaged.
std::optional<MapFileRecord> ReadRoomMap(const std::filesystem::path& folder, int room);
// Loads a map into the game's map as entering its room does (through the map
// hooks in place); null leaves no map at all: no columns, no cells.
void LoadSetupMap(const MapFileRecord* map);

}  // namespace roomcheck
