#pragma once
// Room set-ups built with the recording factory (tools/roomcheck): class,
// values, order and links of every row in each state of a room.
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
#include "tools/roomcheck/recording_factory.h"

namespace roomtest {

using roomcheck::Made;
using roomcheck::RecordingFactory;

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

  // Builds `room` by its own set-up into a cleared world and factory, on its
  // map and a new game's record with `setBytes` set. freeSlots > 0: the object table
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
