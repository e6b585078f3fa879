#pragma once
// Room set-ups built with a factory that records what the rows ask for
// instead of constructing their classes: class, constructor values, the
// switch list and held door handed over, and the objects linked into door
// fields. Each call gets a plain object in the reserved slot unless the test
// told the factory to refuse it.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/map/map_data.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sound.h"
#include "rooms/room_builder.h"
#include "tests/support/headless_platform.h"
#include "tests/support/map_fixture.h"
#include "tests/support/sound_log.h"

namespace roomtest {

struct Made {
  std::string cls;
  std::vector<double> values;
  std::vector<int> switchList;  // call numbers of the entries, -1 for the null
  int heldDoor = -1;            // call number, -1 for none
  int passed = -1;              // the object passed on: call number, -1 for none
  int32_t slot = -1;            // -1 when refused
};

class RecordingFactory : public RoomObjectFactory {
 public:
  OBJ_STATUS* Make(const RoomClass& cls, const MakeCall& call) override;
  void Link(const RoomClass& holderClass, OBJ_STATUS& holder, int32_t field, OBJ_STATUS& linked) override;
  // Recorded, not run.
  void RunStep(const RoomClass& cls) override { steps.emplace_back(cls.name, static_cast<int>(made.size())); }

  // Calls (counted from 0) that make nothing, as a failed construction would.
  std::set<int> refuse;
  std::vector<Made> made;
  std::vector<std::pair<int, int>> linked;  // holder call, linked call
  std::vector<int32_t> linkedFields;        // the field of each entry of `linked`
  // Set-up steps run, each with the number of calls made before it.
  std::vector<std::pair<std::string, int>> steps;

  // Forgets what was made, linked and run; `refuse` stays.
  void forget();
  // The class names of the calls that made an object, in order.
  std::vector<std::string> classes() const;
  std::map<std::string, int> countsByClass() const;
};

// A door a set-up made: its room, tile and constructor values.
struct Door {
  int room;
  double tileX, tileY, kind, destRoom, destX, destY, id, open;
  bool operator==(const Door&) const = default;
};
void PrintTo(const Door& d, std::ostream* os);

// The doors of `room` that the factory made, in order.
std::vector<Door> DoorsMade(const RecordingFactory& factory, int room);

// Each door of `doors` that leads into a room none of `doors` stands in must
// be one of `outward`; every other one must land on a door that leads back
// onto it with the same id and the other key (the same key for the doors of
// `sameKey`). Gives the number of those pairs checked, counted from the
// doors of rooms from `firstOwnRoom` on.
int ExpectDoorsPairUp(const std::vector<Door>& doors, int firstOwnRoom, const std::vector<Door>& outward,
                      const std::vector<Door>& sameKey = {});

using LinkList = std::vector<std::tuple<std::string, double, int>>;

// A room built in one state of the game and what it must make then.
struct RoomState {
  const char* name;
  int room;
  std::vector<int> setBytes;
  int total;                          // objects made
  std::map<std::string, int> counts;  // by class; empty: not compared
};

// A cleared world and game record, sound on the headless mixer, the map's
// picture loads recorded.
class RoomBuild : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds `room` from its own rows into a cleared world and factory, on a
  // new game's record with `setBytes` set. freeSlots > 0: the object table
  // is full but for that many slots. `factory.refuse` is left as it is.
  void Build(int room, const std::vector<int>& setBytes = {}, int32_t freeSlots = 0);
  std::vector<Door> Doors(int room) const { return DoorsMade(factory, room); }
  // The open value of every door row called, made or not.
  std::vector<double> DoorsOpen() const;
  // (holder class, linked object's tile x, field) of every link written.
  LinkList Links() const;
  // The objects of a class the last build made, in order.
  std::vector<const Made*> MadeOf(const std::string& cls) const;
  // Builds each state and compares the objects made.
  void ExpectStates(std::span<const RoomState> states);

  test::HeadlessPlatform platform;
  test::SoundLog sounds;
  maptest::RecordedHooks hooks;
  RecordingFactory factory;
};

}  // namespace roomtest
