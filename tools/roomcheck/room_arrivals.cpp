#include "tools/roomcheck/room_arrivals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/map/map_hooks.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/room_change.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "objects/obj_save.h"
#include "objects/obj_warp.h"
#include "player/my_status.h"
#include "rooms/room_registry.h"
#include "tools/roomcheck/recording_factory.h"

namespace roomcheck {

namespace {

// Every byte a room's conditions could test: pickups, events, rooms
// visited, doors used and equipment.
constexpr int kFirstProbedByte = kSaveBytePickupTaken;
constexpr int kEndProbedByte = kSaveByteArchiveName;

// The player's level while the set-up runs: the top of the room and far
// below its floor.
constexpr float kPlayerLevels[] = {0.0f, 10000.0f};

// Rounds of entering rooms by the ways in found so far: a room that chooses
// its warps by where he came in can lead on within itself, step by step.
constexpr int kArrivalRounds = 12;

// Classes whose objects put the player down somewhere, by name (a class not
// placeable yet is listed all the same), and where their values (tile first)
// hold the room and the tile he lands on; room -1: his own room and the
// object's tile. keepsXMode: the value index of a mode whose kWarp2KeepX
// keeps his x. tileX -1: the class takes no tile and stands on `fixed`,
// where it also puts him.
struct SendingClass {
  const char* name;
  const char* kind;
  int room;
  int tileX;  // tile y follows
  int keepsXMode = -1;
  Tile fixed{};
};
constexpr SendingClass kSendingClasses[] = {
    {"OBJ_DOOR", "door", 3, 4},
    {"OBJ_WARP", "warp", 2, 3},
    {"OBJ_WARP2", "warp", 2, 3, 5},
    {"OBJ_SAVE", "save point", -1, 0},
    {"OBJ_SAVEEX", "save point", -1, -1, -1, {kSaveExTile, kSaveExTile}},
};

const SendingClass* SendingClassNamed(const char* name) {
  for (const SendingClass& s : kSendingClasses)
    if (std::strcmp(s.name, name) == 0) return &s;
  return nullptr;
}

std::optional<Arrival> ArrivalOf(int room, const Made& m) {
  const SendingClass* s = SendingClassNamed(m.cls.c_str());
  if (s != nullptr && s->tileX < 0) return Arrival{s->kind, room, s->fixed, room, s->fixed};
  const auto& v = m.values;
  if (s == nullptr || v.size() < static_cast<size_t>(std::max({s->room, s->tileX + 1, s->keepsXMode}) + 1))
    return std::nullopt;
  const int toRoom = s->room < 0 ? room : static_cast<int>(v[static_cast<size_t>(s->room)]);
  Arrival a{
      s->kind, room, {v[0], v[1]}, toRoom, {v[static_cast<size_t>(s->tileX)], v[static_cast<size_t>(s->tileX) + 1]}};
  if (s->keepsXMode >= 0 && static_cast<int>(v[static_cast<size_t>(s->keepsXMode)]) == kWarp2KeepX) {
    // He is within its reach of the warp's own column when he touches it.
    a.tile.x = v[0];
    a.keepsX = true;
  }
  return a;
}

// Whether a row's object is one made: its class, its tile (any, for a row
// whose tiles come from a source) and every number the row gives as it
// stands.
bool MadeBy(const Placement& row, const Tile* t, const Made& m) {
  if (m.cls != row.cls->name || m.values.size() < 2) return false;
  if (t != nullptr && (m.values[0] != t->x || m.values[1] != t->y)) return false;
  for (size_t i = 0; i < row.args.size() && row.args[i].kind != ArgKind::None; ++i) {
    if (row.args[i].kind != ArgKind::Number) continue;
    if (i + 2 >= m.values.size() || m.values[i + 2] != row.args[i].value) return false;
  }
  return true;
}

// Whether the room's rows may send the player into `into`: a row whose
// destination is not a plain number may, whatever it is.
bool MayLeadInto(int room, const std::vector<std::span<const Placement>>& tables, int into) {
  if (room == into) return true;
  for (std::span<const Placement> rows : tables) {
    for (const Placement& row : rows) {
      const SendingClass* s = SendingClassNamed(row.cls->name);
      if (s == nullptr || s->room < 0) continue;
      const Arg& dest = row.args[static_cast<size_t>(s->room - 2)];
      if (dest.kind != ArgKind::Number || static_cast<int>(dest.value) == into) return true;
    }
  }
  return false;
}

// The floor a floor object gives at its start: centred on its tile, a tile
// per unit of width. Both floor classes take tile, speed and width alike.
std::optional<Ground> GroundOf(const Made& m) {
  const auto& v = m.values;
  if ((m.cls != "OBJ_FLOOR" && m.cls != "OBJ_FLOORWALL") || v.size() < 5) return std::nullopt;
  const double centre = v[0] * 40 + 20;
  const double halfWidth = 20 * v[4];
  return Ground{centre - halfWidth, centre + halfWidth, v[1] * 40};
}

template <class T>
bool AddOnce(std::vector<T>& list, const T& a) {
  if (std::find(list.begin(), list.end(), a) != list.end()) return false;
  list.push_back(a);
  return true;
}

std::string Number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The map's side effects (pictures a room switches to) do nothing while the
// set-ups are surveyed: no device is needed and nothing is drawn.
MapHooks QuietMapHooks() {
  MapHooks h = mapHooks;
  h.loadTexture = [](int32_t, const char*, int32_t) { return true; };
  h.showBackground = [] {};
  h.hideBackground = [] {};
  h.setUpChipSet10 = [] {};
  h.setSpriteDefPositions = [](int32_t, const std::array<PlanePoint, 4>&) {};
  h.createCellObject = [](int32_t, int32_t, int32_t) {};
  h.playSoundOnce = [](int32_t, uint32_t) {};
  return h;
}

// The globals a set-up reads or writes, kept for the survey's length.
class SurveyScope {
 public:
  SurveyScope()
      : save_(SaveData),
        playerX_(gamePlayer.x),
        playerY_(gamePlayer.y),
        change_(ROOM_CHANGE),
        music_(currentStageMusic),
        escape_(escapeSequenceStep),
        hooks_(mapHooks),
        map_(std::make_unique<MAP_DATA>(gameMap)) {
    mapHooks = QuietMapHooks();
  }
  ~SurveyScope() {
    ClearWorld();
    objectSlotHint = 0;
    SaveData = save_;
    gamePlayer.x = playerX_;
    gamePlayer.y = playerY_;
    ROOM_CHANGE = change_;
    currentStageMusic = music_;
    escapeSequenceStep = escape_;
    mapHooks = hooks_;
    gameMap = *map_;
  }
  SurveyScope(const SurveyScope&) = delete;
  SurveyScope& operator=(const SurveyScope&) = delete;

 private:
  SAVE_DATA save_;
  float playerX_, playerY_;
  RoomChange change_;
  int32_t music_, escape_;
  MapHooks hooks_;
  std::unique_ptr<MAP_DATA> map_;  // too large for the stack
};

// A new game's record in the room, with one byte set (none below the first
// probed byte), the player at (x, y), as the room change that brought him
// there left things.
void PrepareState(int room, int byte, float x, float y) {
  ClearWorld();
  objectSlotHint = 0;
  ClearSaveData(SaveData);
  InitNewGameData(SaveData);
  if (byte >= kFirstProbedByte) SaveData.byte(byte) = 1;
  SaveData.roomId = room;
  gamePlayer.x = x;
  gamePlayer.y = y;
  ROOM_CHANGE = {0, room, x, y};
  // The room's own track is playing: the set-up leaves it alone.
  currentStageMusic = room / 100;
  escapeSequenceStep = 0;
}

// What one room's set-up made over the states tried.
struct RoomSurvey {
  std::optional<MapFileRecord> map;
  std::vector<std::span<const Placement>> tables;
  std::vector<Made> senders;  // door, warp and save objects, each once
  std::optional<std::vector<Ground>> floorsInEveryState;
  std::vector<Arrival> waysInTried;
};

class Surveyor {
 public:
  explicit Surveyor(ArrivalSurvey& out) : out_(out) {}

  // Builds the room on its map in the state prepared; true when a new
  // arrival turned up.
  bool Build(int room, RoomSurvey& rs) {
    if (room != loaded_) {
      LoadSetupMap(rs.map ? &*rs.map : nullptr);
      loaded_ = room;
    }
    RunRoomSetup(room, factory_);
    bool found = false;
    std::vector<Ground> floors;
    for (const Made& m : factory_.made) {
      if (const std::optional<Arrival> a = ArrivalOf(room, m)) {
        if (known_.insert(KeyOf(*a)).second) {
          out_.arrivals.push_back(*a);
          found = true;
        }
        if (std::none_of(rs.senders.begin(), rs.senders.end(),
                         [&](const Made& o) { return o.cls == m.cls && o.values == m.values; }))
          rs.senders.push_back(m);
      }
      if (const std::optional<Ground> g = GroundOf(m)) floors.push_back(*g);
    }
    lastFloors_ = floors;
    if (!rs.floorsInEveryState) {
      rs.floorsInEveryState = floors;
    } else {
      std::erase_if(*rs.floorsInEveryState,
                    [&](const Ground& g) { return std::find(floors.begin(), floors.end(), g) == floors.end(); });
    }
    return found;
  }

  RecordingFactory& factory() { return factory_; }
  // The floors of the last build.
  const std::vector<Ground>& lastFloors() const { return lastFloors_; }

 private:
  // What tells two arrivals apart: every room is built hundreds of times, so
  // the arrivals found are looked up, not searched.
  using Key = std::tuple<std::string, int, double, double, int, double, double, bool>;
  static Key KeyOf(const Arrival& a) {
    return {a.kind, a.fromRoom, a.at.x, a.at.y, a.toRoom, a.tile.x, a.tile.y, a.keepsX};
  }

  ArrivalSurvey& out_;
  std::set<Key> known_;
  RecordingFactory factory_;
  int loaded_ = -1;  // the room whose map is loaded
  std::vector<Ground> lastFloors_;
};

std::vector<std::span<const Placement>> TablesOf(int room, RecordingFactory& factory) {
  PrepareState(room, -1, 0, 0);
  RunRoomSetup(room, factory);
  return factory.tables;
}

}  // namespace

std::string TileText(Tile t) { return std::string("(").append(Number(t.x)).append(", ").append(Number(t.y)) + ")"; }

std::string Describe(const Arrival& a) {
  std::ostringstream s;
  if (a.kind == "save point") {
    s << "save point of room " << a.fromRoom << " at " << TileText(a.at);
  } else if (a.kind == "new game") {
    s << "new game's start in room " << a.toRoom << " at " << TileText(a.tile);
  } else if (a.kind == "event") {
    s << "event of room " << a.fromRoom << " into room " << a.toRoom << " at " << TileText(a.tile);
  } else {
    s << a.kind << " of room " << a.fromRoom << " at " << TileText(a.at) << " into room " << a.toRoom << " at ";
    if (a.keepsX)
      s << "his own x by column " << Number(a.tile.x) << ", row " << Number(a.tile.y);
    else
      s << TileText(a.tile);
  }
  return s.str();
}

std::vector<int> GameRooms() {
  std::vector<int> rooms;
  for (const RoomEntry& e : ROOM_TABLE) rooms.push_back(e.id);
  return rooms;
}

bool RoomIsBuilt(int room) {
  SurveyScope scope;
  RecordingFactory factory;
  return !TablesOf(room, factory).empty();
}

ArrivalSurvey SurveyArrivals(const std::filesystem::path& mapFolder, int into) {
  SurveyScope scope;
  ArrivalSurvey survey;
  Surveyor surveyor(survey);
  std::map<int, RoomSurvey> rooms;

  for (int room : GameRooms()) {
    std::vector<std::span<const Placement>> tables = TablesOf(room, surveyor.factory());
    if (tables.empty() || (into >= 0 && !MayLeadInto(room, tables, into))) continue;
    rooms[room].tables = std::move(tables);
    rooms[room].map = ReadRoomMap(mapFolder, room);
  }

  for (auto& [room, rs] : rooms) {
    for (float level : kPlayerLevels) {
      for (int byte = kFirstProbedByte - 1; byte < kEndProbedByte; ++byte) {
        PrepareState(room, byte, 0, level);
        surveyor.Build(room, rs);
      }
    }
  }
  // Each way in found, from a new game, until no round finds another.
  for (int round = 0; round < kArrivalRounds; ++round) {
    bool found = false;
    const std::vector<Arrival> known = survey.arrivals;
    for (const Arrival& a : known) {
      const auto it = rooms.find(a.toRoom);
      if (it == rooms.end() || !AddOnce(it->second.waysInTried, a)) continue;
      PrepareState(a.toRoom, -1, ArrivalX(a.tile), ArrivalY(a.tile));
      found |= surveyor.Build(a.toRoom, it->second);
      survey.floorsOnArrival[{a.toRoom, a.tile.x, a.tile.y}] = surveyor.lastFloors();
    }
    if (!found) break;
  }

  for (auto& [room, rs] : rooms) {
    survey.floors[room] = rs.floorsInEveryState.value_or(std::vector<Ground>{});
    const std::vector<Made>& senders = rs.senders;  // clang 14 lambdas cannot capture a structured binding
    for (std::span<const Placement> rows : rs.tables) {
      for (const Placement& row : rows) {
        const SendingClass* s = SendingClassNamed(row.cls->name);
        if (s == nullptr) continue;
        const auto never = [&](const Tile* t) {
          return std::none_of(senders.begin(), senders.end(), [&](const Made& m) { return MadeBy(row, t, m); });
        };
        for (const Tile& t : row.tiles()) {
          if (never(&t))
            survey.rowsNeverMade.push_back("room " + std::to_string(room) + ": " + s->kind + " at " + TileText(t));
        }
        // Tiles that follow the ring come from the room's map.
        if (row.source != nullptr && never(nullptr))
          survey.rowsNeverMade.push_back("room " + std::to_string(room) + ": the " + s->kind +
                                         "s along the ring (is its map in the folder?)");
      }
    }
  }

  SAVE_DATA start{};
  InitNewGameData(start);
  const Tile startTile{static_cast<double>(start.saveTileX), static_cast<double>(start.saveTileY)};
  if (into < 0 || into == start.roomId)
    survey.arrivals.push_back({"new game", start.roomId, startTile, start.roomId, startTile});
  return survey;
}

std::vector<Made> MadeOnArrival(int room, const MapFileRecord* map, Tile tile) {
  SurveyScope scope;
  RecordingFactory factory;
  LoadSetupMap(map);
  PrepareState(room, -1, ArrivalX(tile), ArrivalY(tile));
  RunRoomSetup(room, factory);
  return factory.made;
}

void OnRoomMap(const MapFileRecord& map, const std::function<void()>& with) {
  SurveyScope scope;
  LoadSetupMap(&map);
  with();
}

std::vector<std::vector<Made>> MadeInEachState(int room, const MapFileRecord* map, Tile tile,
                                               const std::function<std::string(const std::vector<Made>&)>& signature) {
  SurveyScope scope;
  RecordingFactory factory;
  LoadSetupMap(map);
  std::vector<std::vector<Made>> lists;
  std::set<std::string> seen;
  for (int byte = kFirstProbedByte - 1; byte < kEndProbedByte; ++byte) {
    PrepareState(room, byte, ArrivalX(tile), ArrivalY(tile));
    RunRoomSetup(room, factory);
    if (seen.insert(signature(factory.made)).second) lists.push_back(factory.made);
  }
  return lists;
}

std::vector<Arrival> ArrivalsInto(const std::vector<Arrival>& all, int room) {
  std::vector<Arrival> in;
  for (const Arrival& a : all)
    if (a.toRoom == room) in.push_back(a);
  return in;
}

std::string ArrivalFault(const MapFileRecord& map, Tile tile, std::span<const Ground> floors) {
  constexpr uint32_t kStandable = CHIP_PLAYER | CHIP_CRUMBLE;
  if (map.columns <= 0 || map.rows <= 0) return "the map has no cells";
  // The crouched player, the smallest he gets (the game lowers him under a
  // ceiling one tile up): 20 pixels wide, from 4 above his position to his
  // feet. Shrunk a little, as the map's own box test does, so that touching
  // a cell's side is not standing in it.
  const double x = ArrivalX(tile);
  const double y = ArrivalY(tile);
  const double feet = y + 34;
  const double circumference = map.columns * 40.0;
  const int firstColumn = static_cast<int>(std::floor((x - 10 + 0.01) / 40));
  const int lastColumn = static_cast<int>(std::floor((x + 10 - 0.01) / 40));
  const int topRow = static_cast<int>(std::floor((y - 4 + 0.01) / 40));
  const int bottomRow = static_cast<int>(std::floor((feet - 0.01) / 40));
  // On a half row his feet are inside a cell: he drops onto the next one.
  const int floorRow = bottomRow + 1;
  if (topRow < 0 || floorRow >= map.rows) {
    return "outside the map of " + std::to_string(map.columns) + " x " + std::to_string(map.rows) + " tiles";
  }
  // Columns wrap around the ring.
  const auto wrapped = [&](int column) { return (column % map.columns + map.columns) % map.columns; };
  const auto standable = [&](int column, int row) {
    const MapCell& cell = map.cells[static_cast<size_t>(row * map.columns + wrapped(column))];
    return (ChipTypeFlags(cell.type) & kStandable) != 0;
  };
  for (int r = topRow; r <= bottomRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c)
      if (standable(c, r)) return "solid cell " + TileText({double(wrapped(c)), double(r)}) + " where he stands";
  for (int c = firstColumn; c <= lastColumn; ++c)
    if (standable(c, floorRow)) return {};
  // Put down in the air (a half row), he falls on to the first ground below.
  const bool inTheAir = feet - bottomRow * 40.0 < 39.99;
  if (inTheAir) {
    for (int r = floorRow + 1; r < map.rows; ++r)
      for (int c = firstColumn; c <= lastColumn; ++c)
        if (standable(c, r)) return {};
  }
  for (const Ground& g : floors) {
    // The floor's centre seen from the player, folded around the ring.
    double dx = std::fmod((g.left + g.right) / 2 - x, circumference);
    if (dx > circumference / 2) dx -= circumference;
    if (dx < -circumference / 2) dx += circumference;
    if (std::fabs(g.top - feet) < 1 && std::fabs(dx) < (g.right - g.left) / 2 + 10) return {};
  }
  return "no floor under him in row " + std::to_string(floorRow) + (inTheAir ? " or below" : "");
}

std::string ArrivalFault(const MapFileRecord& map, const Arrival& a, std::span<const Ground> floors) {
  if (!a.keepsX) return ArrivalFault(map, a.tile, floors);
  for (double dx : {-0.5, 0.0, 0.5}) {
    const Tile t{a.tile.x + dx, a.tile.y};
    if (std::string fault = ArrivalFault(map, t, floors); !fault.empty()) return "at " + TileText(t) + ": " + fault;
  }
  return {};
}

std::vector<std::string> RoomMapFaults(int room, const MapFileRecord& map, const ArrivalSurvey& survey) {
  std::vector<std::string> faults;
  const auto floors = survey.floors.find(room);
  const std::span<const Ground> ground =
      floors == survey.floors.end() ? std::span<const Ground>{} : std::span<const Ground>{floors->second};
  for (const Arrival& a : ArrivalsInto(survey.arrivals, room)) {
    std::vector<Ground> under(ground.begin(), ground.end());
    if (const auto made = survey.floorsOnArrival.find({room, a.tile.x, a.tile.y}); made != survey.floorsOnArrival.end())
      under.insert(under.end(), made->second.begin(), made->second.end());
    if (std::string fault = ArrivalFault(map, a, under); !fault.empty()) faults.push_back(Describe(a) + ": " + fault);
  }

  // Its own doors, warps and save points, each once.
  std::vector<std::pair<std::string, Tile>> senders;
  for (const Arrival& a : survey.arrivals) {
    if (a.fromRoom != room || a.kind == "new game") continue;
    if (std::any_of(senders.begin(), senders.end(),
                    [&](const auto& s) { return s.first == a.kind && s.second.x == a.at.x && s.second.y == a.at.y; }))
      continue;
    senders.emplace_back(a.kind, a.at);
    const double x = a.at.x * 40 + 20;
    const double y = a.at.y * 40 + 20;
    if (x < 0 || x > map.columns * 40.0 || y < 0 || y >= map.rows * 40.0)
      faults.push_back(a.kind + " of room " + std::to_string(room) + " at " + TileText(a.at) +
                       ": its tile lies outside the map of " + std::to_string(map.columns) + " x " +
                       std::to_string(map.rows) + " tiles");
  }
  return faults;
}

}  // namespace roomcheck
