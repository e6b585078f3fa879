/*
 * Builds a room's set-up against the recording factory and turns the rows it noted into doors,
 * links and open values that tests can compare. RoomBuild::Build renews the world and the game
 * record before it runs the set-up; the readers then go through factory.made, so they describe the
 * latest build. ExpectDoorsPairUp works on doors gathered from several builds, which is why
 * DoorsMade writes the room number into each door.
 */
#include "tests/rooms/room_fixture.h"

#include <algorithm>
#include <optional>

#include "core/world/obj_status.h"

namespace roomtest {

void PrintTo(const Door& d, std::ostream* os) {
  *os << "door of " << d.room << " at (" << d.tileX << ", " << d.tileY << ") kind " << d.kind << " to " << d.destRoom
      << " (" << d.destX << ", " << d.destY << ") id " << d.id << " open " << d.open;
}

std::vector<Door> DoorsMade(const RecordingFactory& factory, int room) {
  std::vector<Door> doors;
  for (const Made& m : factory.made) {
    // A negative slot marks a row that was called but got no object.
    if (m.cls != "OBJ_DOOR" || m.slot < 0) continue;
    const auto& v = m.values;
    doors.push_back({room, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
  }
  return doors;
}

int ExpectDoorsPairUp(const std::vector<Door>& doors, int firstOwnRoom, const std::vector<Door>& outward,
                      const std::vector<Door>& sameKey) {
  std::set<int> built;
  for (const Door& d : doors) built.insert(d.room);
  int paired = 0;
  for (const Door& d : doors) {
    // Doors of lower rooms are in the list only to be landed on.
    if (d.room < firstOwnRoom) continue;
    SCOPED_TRACE(testing::PrintToString(d));
    if (!built.contains(static_cast<int>(d.destRoom))) {
      EXPECT_NE(std::find(outward.begin(), outward.end(), d), outward.end()) << "not an expected way out";
      continue;
    }
    // Of two doors on one tile (room 514's), the one that leads back.
    const Door* partner = nullptr;
    // The first door on the tile is taken, and a later one replaces it only if it leads back to
    // d's room. If none leads back, the first stays and the destRoom check below reports it.
    for (const Door& e : doors)
      if (e.room == d.destRoom && e.tileX == d.destX && e.tileY == d.destY &&
          (partner == nullptr || e.destRoom == d.room))
        partner = &e;
    if (partner == nullptr) {
      ADD_FAILURE() << "no door where it lands";
      continue;
    }
    EXPECT_EQ(partner->id, d.id);
    EXPECT_EQ(partner->destRoom, d.room);
    EXPECT_EQ(partner->destX, d.tileX);
    EXPECT_EQ(partner->destY, d.tileY);
    if (std::find(sameKey.begin(), sameKey.end(), d) == sameKey.end()) {
      EXPECT_NE(partner->kind, d.kind) << "one end is entered with UP, the other with DOWN";
    }
    ++paired;
  }
  return paired;
}

void RoomBuild::SetUp() {
  ClearWorld();
  objectSlotHint = 0;
  ClearSaveData(SaveData);
  InitNewGameData(SaveData);
  currentStageMusic = 0;
  escapeSequenceStep = 0;
  ASSERT_TRUE(nobra::InitSound());
}

void RoomBuild::TearDown() {
  ClearWorld();
  nobra::ShutdownSound();
  currentStageMusic = 0;
  escapeSequenceStep = 0;
}

void RoomBuild::Build(int room, const std::vector<int>& setBytes, int32_t freeSlots) {
  ClearWorld();
  if (freeSlots > 0) {
    // With freeSlots 3, slots 0 to 2 stay empty and every later one is filled.
    for (int32_t slot = freeSlots; slot < kObjectSlotCount; ++slot)
      OBJ_TABLE[static_cast<size_t>(slot)] = new OBJ_STATUS(0);
    objectSlotHint = 0;
  }
  ClearSaveData(SaveData);
  InitNewGameData(SaveData);
  // Set after the record is renewed, which would otherwise wipe them.
  for (int b : setBytes) SaveData.byte(b) = 1;
  // Rows may follow the ring's size, as the game's set-ups run after the
  // room's map is loaded.
  const std::optional<MapFileRecord> map = maptest::BuiltRoomMap(room);
  roomcheck::LoadSetupMap(map ? &*map : nullptr);
  // A failed ASSERT leaves only Build itself; the caller's checks still run.
  ASSERT_TRUE(roomcheck::RunRoomSetup(room, factory)) << "no room " << room;
}

std::vector<double> RoomBuild::DoorsOpen() const {
  std::vector<double> open;
  for (const Made& m : factory.made)
    if (m.cls == "OBJ_DOOR") open.push_back(m.values[7]);
  return open;
}

// The pointers reach into factory.made, so use them before the next Build.
std::vector<const Made*> RoomBuild::MadeOf(const std::string& cls) const {
  std::vector<const Made*> found;
  for (const Made& m : factory.made)
    if (m.cls == cls && m.slot >= 0) found.push_back(&m);
  return found;
}

void RoomBuild::ExpectStates(std::span<const RoomState> states) {
  for (const RoomState& s : states) {
    SCOPED_TRACE(s.name);
    // Build does not reset this, and a set-up may change it: room 201 makes it 1000 during the
    // collapse.
    escapeSequenceStep = 0;
    Build(s.room, s.setBytes);
    EXPECT_EQ(static_cast<int>(factory.classes().size()), s.total);
    if (!s.counts.empty()) {
      EXPECT_EQ(factory.countsByClass(), s.counts);
    }
  }
}

LinkList RoomBuild::Links() const {
  LinkList links;
  for (size_t k = 0; k < factory.linked.size(); ++k) {
    // Both numbers are places in factory.made; linkedFields runs parallel to linked, so k serves
    // both.
    const auto [holder, linked] = factory.linked[k];
    links.emplace_back(factory.made[static_cast<size_t>(holder)].cls,
                       factory.made[static_cast<size_t>(linked)].values[0], factory.linkedFields[k]);
  }
  return links;
}

}  // namespace roomtest
