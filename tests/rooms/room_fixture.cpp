#include "tests/rooms/room_fixture.h"

#include <algorithm>
#include <optional>

#include "core/world/obj_status.h"
#include "tests/rooms/room_arrivals.h"
#include "tests/support/map_fixture.h"

namespace roomtest {

namespace {

class RecordedObject : public OBJ_STATUS {
 public:
  explicit RecordedObject(int call) : OBJ_STATUS(0), call(call) {}
  int call;
};

int CallOf(const OBJ_STATUS* obj) {
  const auto* r = dynamic_cast<const RecordedObject*>(obj);
  return r != nullptr ? r->call : -1;
}

}  // namespace

OBJ_STATUS* RecordingFactory::Make(const RoomClass& cls, const MakeCall& call) {
  const int n = static_cast<int>(made.size());
  Made m{cls.name,
         {call.values.begin(), call.values.begin() + call.count},
         {},
         CallOf(call.heldDoor),
         CallOf(call.passed)};
  for (OBJ_STATUS* s : call.switchList) m.switchList.push_back(CallOf(s));
  made.push_back(m);
  if (refuse.contains(n)) return nullptr;
  auto* obj = new RecordedObject(n);
  made.back().slot = obj->tableSlot;
  return obj;
}

void RecordingFactory::Link(const RoomClass&, OBJ_STATUS& holder, int32_t field, OBJ_STATUS& linked) {
  this->linked.emplace_back(CallOf(&holder), CallOf(&linked));
  linkedFields.push_back(field);
}

void RecordingFactory::forget() {
  made.clear();
  linked.clear();
  linkedFields.clear();
  steps.clear();
}

std::vector<std::string> RecordingFactory::classes() const {
  std::vector<std::string> names;
  for (const Made& m : made)
    if (m.slot >= 0) names.push_back(m.cls);
  return names;
}

std::map<std::string, int> RecordingFactory::countsByClass() const {
  std::map<std::string, int> counts;
  for (const std::string& c : classes()) ++counts[c];
  return counts;
}

void PrintTo(const Door& d, std::ostream* os) {
  *os << "door of " << d.room << " at (" << d.tileX << ", " << d.tileY << ") kind " << d.kind << " to " << d.destRoom
      << " (" << d.destX << ", " << d.destY << ") id " << d.id << " open " << d.open;
}

std::vector<Door> DoorsMade(const RecordingFactory& factory, int room) {
  std::vector<Door> doors;
  for (const Made& m : factory.made) {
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
    if (d.room < firstOwnRoom) continue;
    SCOPED_TRACE(testing::PrintToString(d));
    if (!built.contains(static_cast<int>(d.destRoom))) {
      EXPECT_NE(std::find(outward.begin(), outward.end(), d), outward.end()) << "not an expected way out";
      continue;
    }
    // Of two doors on one tile (room 514's), the one that leads back.
    const Door* partner = nullptr;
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
    for (int32_t slot = freeSlots; slot < kObjectSlotCount; ++slot)
      OBJ_TABLE[static_cast<size_t>(slot)] = new OBJ_STATUS(0);
    objectSlotHint = 0;
  }
  ClearSaveData(SaveData);
  InitNewGameData(SaveData);
  factory.forget();
  for (int b : setBytes) SaveData.byte(b) = 1;
  // Rows may follow the ring's size, as the game's set-ups run after the
  // room's map is loaded.
  if (const std::optional<MapFileRecord> map = ReadRoomMap(room)) maptest::LoadRecord(gameMap, *map);
  BuildRoom(room, RowsOfRoom(room), factory);
}

std::vector<double> RoomBuild::DoorsOpen() const {
  std::vector<double> open;
  for (const Made& m : factory.made)
    if (m.cls == "OBJ_DOOR") open.push_back(m.values[7]);
  return open;
}

std::vector<const Made*> RoomBuild::MadeOf(const std::string& cls) const {
  std::vector<const Made*> found;
  for (const Made& m : factory.made)
    if (m.cls == cls && m.slot >= 0) found.push_back(&m);
  return found;
}

void RoomBuild::ExpectStates(std::span<const RoomState> states) {
  for (const RoomState& s : states) {
    SCOPED_TRACE(s.name);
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
    const auto [holder, linked] = factory.linked[k];
    links.emplace_back(factory.made[static_cast<size_t>(holder)].cls,
                       factory.made[static_cast<size_t>(linked)].values[0], factory.linkedFields[k]);
  }
  return links;
}

}  // namespace roomtest
