/*
 * Runs a room's set-up against a factory that notes each request, and loads the map such a run
 * needs. A call's number is its index in `made`, and the object handed back carries it, so links,
 * switch lists and held doors are kept as numbers, not pointers. Load the map first, run the
 * set-up, then read the records before the next run clears them.
 */
#include "tools/roomcheck/recording_factory.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "core/map/map_data.h"
#include "core/world/obj_status.h"
#include "platform/files.h"
#include "rooms/room_registry.h"

namespace roomcheck {

namespace {

class RecordedObject : public OBJ_STATUS {
 public:
  explicit RecordedObject(int call) : OBJ_STATUS(0), call(call) {}
  int call;
};

// The cast yields null both for a null pointer and for an object of another class, so either gives
// -1.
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
  made.push_back(std::move(m));
  // The call is already recorded, so a refused one keeps its number: with 1 refused, three calls
  // still fill entries 0 to 2, and entry 1 keeps slot -1.
  if (refuse.contains(n)) return nullptr;
  auto* obj = new RecordedObject(n);
  made.back().slot = obj->tableSlot;
  return obj;
}

void RecordingFactory::Link(const RoomClass&, OBJ_STATUS& holder, int32_t field, OBJ_STATUS& linked) {
  this->linked.emplace_back(CallOf(&holder), CallOf(&linked));
  linkedFields.push_back(field);
  const int call = CallOf(&linked);
  // -1 must not index the list. An object linked twice keeps only its last holder here, while
  // `linked` holds both pairs.
  if (call >= 0 && call < static_cast<int>(made.size())) {
    made[static_cast<size_t>(call)].linkedTo = CallOf(&holder);
    made[static_cast<size_t>(call)].linkedField = field;
  }
}

// Keeps a view, not a copy: the rows must outlive the record.
void RecordingFactory::Rows(int32_t, std::span<const Placement> rows) { tables.push_back(rows); }

void RecordingFactory::forget() {
  made.clear();
  linked.clear();
  linkedFields.clear();
  steps.clear();
  tables.clear();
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

bool RunRoomSetup(int room, RecordingFactory& factory) {
  const RoomSetup setup = FindRoomSetup(room);
  // An unknown room returns before the clearing, so the factory still holds the previous run's
  // records.
  if (setup == nullptr) return false;
  factory.forget();
  RoomObjectFactory* previous = InstallSetupFactory(&factory);
  setup();
  InstallSetupFactory(previous);
  return true;
}

std::optional<MapFileRecord> ReadRoomMap(const std::filesystem::path& folder, int room) {
  // Named in any case, as the game finds it.
  const std::optional<std::filesystem::path> path =
      platform::files::findInFolder(folder, std::to_string(room) + ".maq");
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  MapFileRecord map;
  if (ReadMapFile(file, map) != MapFileStatus::kOk) return std::nullopt;
  return map;
}

void LoadSetupMap(const MapFileRecord* map) {
  const std::vector<uint8_t> body = map != nullptr ? WriteMapBody(*map) : std::vector<uint8_t>{};
  // The size is checked before the copy below, which would otherwise write past the fixed body.
  if (map == nullptr || body.size() > gameMap.body.size()) {
    // The map of no room (too large a record is no room's either); the
    // drawing buffer stays the device's.
    static const auto noMap = std::make_unique<const MAP_DATA>();
    const auto buffer = gameMap.vertexBuffer;
    gameMap = *noMap;
    gameMap.vertexBuffer = buffer;
    return;
  }
  std::copy(body.begin(), body.end(), gameMap.body.begin());
  gameMap.bodyLength = static_cast<int32_t>(body.size());
  gameMap.LoadRoomFromBody();
}

}  // namespace roomcheck
