#include "tests/rooms/room_arrivals.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/map/map_chip.h"
#include "core/map/map_data.h"
#include "core/savedata/save_bytes.h"
#include "core/savedata/save_data.h"
#include "core/world/obj_table.h"
#include "core/world/session_globals.h"
#include "core/world/world.h"
#include "engine/sound.h"
#include "player/my_status.h"
#include "rooms/final/room_rows.h"
#include "rooms/placeable_classes.h"
#include "rooms/room_builder.h"
#include "rooms/room_registry.h"
#include "rooms/stage1/room_rows.h"
#include "rooms/stage2/room_rows.h"
#include "rooms/stage3/room_rows.h"
#include "rooms/stage4/room_rows.h"
#include "rooms/stage5/room_rows.h"
#include "tests/rooms/room_fixture.h"
#include "tests/support/headless_platform.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_paths.h"

namespace roomtest {

namespace {

using RowsFunction = std::span<const Placement> (*)();

struct RoomRows {
  int room;
  RowsFunction rows;
};

constexpr RoomRows kRoomRows[] = {
    {100, Room100Rows}, {101, Room101Rows}, {102, Room102Rows}, {103, Room103Rows}, {104, Room104Rows},
    {105, Room105Rows}, {106, Room106Rows}, {107, Room107Rows}, {108, Room108Rows}, {109, Room109Rows},
    {110, Room110Rows}, {111, Room111Rows}, {112, Room112Rows}, {113, Room113Rows}, {114, Room114Rows},
    {115, Room115Rows}, {116, Room116Rows}, {117, Room117Rows}, {118, Room118Rows}, {119, Room119Rows},
    {120, Room120Rows}, {200, Room200Rows}, {201, Room201Rows}, {202, Room202Rows}, {203, Room203Rows},
    {204, Room204Rows}, {205, Room205Rows}, {206, Room206Rows}, {207, Room207Rows}, {208, Room208Rows},
    {209, Room209Rows}, {210, Room210Rows}, {211, Room211Rows}, {212, Room212Rows}, {213, Room213Rows},
    {214, Room214Rows}, {300, Room300Rows}, {301, Room301Rows}, {302, Room302Rows}, {303, Room303Rows},
    {304, Room304Rows}, {305, Room305Rows}, {306, Room306Rows}, {307, Room307Rows}, {308, Room308Rows},
    {309, Room309Rows}, {310, Room310Rows}, {311, Room311Rows}, {312, Room312Rows}, {313, Room313Rows},
    {314, Room314Rows}, {315, Room315Rows}, {316, Room316Rows}, {317, Room317Rows}, {318, Room318Rows},
    {319, Room319Rows}, {320, Room320Rows}, {321, Room321Rows}, {400, Room400Rows}, {401, Room401Rows},
    {402, Room402Rows}, {403, Room403Rows}, {404, Room404Rows}, {405, Room405Rows}, {406, Room406Rows},
    {407, Room407Rows}, {408, Room408Rows}, {409, Room409Rows}, {410, Room410Rows}, {411, Room411Rows},
    {412, Room412Rows}, {413, Room413Rows}, {500, Room500Rows}, {501, Room501Rows}, {502, Room502Rows},
    {503, Room503Rows}, {504, Room504Rows}, {505, Room505Rows}, {506, Room506Rows}, {507, Room507Rows},
    {508, Room508Rows}, {509, Room509Rows}, {510, Room510Rows}, {511, Room511Rows}, {512, Room512Rows},
    {513, Room513Rows}, {514, Room514Rows}, {515, Room515Rows}, {516, Room516Rows}, {517, Room517Rows},
    {518, Room518Rows}, {519, Room519Rows}, {520, Room520Rows}, {521, Room521Rows}, {522, Room522Rows},
    {700, Room700Rows}, {701, Room701Rows}, {702, Room702Rows}, {703, Room703Rows}, {704, Room704Rows},
    {705, Room705Rows}, {706, Room706Rows}, {707, Room707Rows}, {708, Room708Rows}, {709, Room709Rows},
    {710, Room710Rows}, {711, Room711Rows},
};

// Every byte a room's conditions could test: pickups, events, rooms
// visited, doors used and equipment.
constexpr int kFirstProbedByte = kSaveBytePickupTaken;
constexpr int kEndProbedByte = kSaveByteArchiveName;

// The player's level while the set-up runs: the top of the room and far
// below its floor.
constexpr float kPlayerLevels[] = {0.0f, 10000.0f};

// Classes whose objects put the player down somewhere, and where their
// values (tile first) hold the room and the tile he lands on; -1: his own
// room and the object's tile.
struct SendingClass {
  const RoomClass* cls;
  const char* kind;
  int room;
  int tileX;  // tile y follows; -1: the fixed tile below
  Tile fixed{};
};
// The final area's save point stands on a fixed place and resumes a game on
// tile (5, 5); the row warps' destination x is their own column.
constexpr SendingClass kSendingClasses[] = {{&place::OBJ_DOOR, "door", 3, 4},
                                            {&place::OBJ_WARP, "warp", 2, 3},
                                            {&place::OBJ_WARP2, "warp", 2, 3},
                                            {&place::OBJ_SAVE, "save point", -1, 0},
                                            {&place::OBJ_SAVEEX, "save point", -1, -1, {5, 5}}};

const SendingClass* SendingClassOf(const RoomClass& cls) {
  for (const SendingClass& s : kSendingClasses)
    if (s.cls == &cls) return &s;
  return nullptr;
}

std::optional<Arrival> ArrivalOf(int room, const Made& m) {
  for (const SendingClass& s : kSendingClasses) {
    const auto& v = m.values;
    if (m.cls != s.cls->name) continue;
    if (s.tileX < 0) return Arrival{s.kind, room, s.fixed, room, s.fixed};
    if (v.size() < static_cast<size_t>(std::max(s.room, s.tileX + 1) + 1)) continue;
    const int toRoom = s.room < 0 ? room : static_cast<int>(v[static_cast<size_t>(s.room)]);
    // A warp that keeps the player's x is one of a row, one a column.
    constexpr size_t kWarp2Mode = 5;
    const bool keepsX = s.cls == &place::OBJ_WARP2 && v.size() > kWarp2Mode && v[kWarp2Mode] == 2;
    return Arrival{keepsX ? "row warp" : s.kind,
                   room,
                   {v[0], v[1]},
                   toRoom,
                   {v[static_cast<size_t>(s.tileX)], v[static_cast<size_t>(s.tileX) + 1]}};
  }
  return std::nullopt;
}

// Whether a row's object is one made: its class, its tile and every number
// the row gives as it stands.
bool MadeBy(const Placement& row, Tile t, const Made& m) {
  if (m.cls != row.cls->name || m.values.size() < 2 || m.values[0] != t.x || m.values[1] != t.y) return false;
  for (size_t i = 0; i < row.args.size() && row.args[i].kind != ArgKind::None; ++i) {
    if (row.args[i].kind != ArgKind::Number) continue;
    if (i + 2 >= m.values.size() || m.values[i + 2] != row.args[i].value) return false;
  }
  return true;
}

// Whether the room's rows may send the player into `into`: a row whose
// destination is not a plain number may, whatever it is.
bool MayLeadInto(int room, std::span<const Placement> rows, int into) {
  if (room == into) return true;
  return std::any_of(rows.begin(), rows.end(), [into](const Placement& row) {
    const SendingClass* s = SendingClassOf(*row.cls);
    if (s == nullptr || s->room < 0) return false;
    const Arg& dest = row.args[static_cast<size_t>(s->room - 2)];
    return dest.kind != ArgKind::Number || static_cast<int>(dest.value) == into;
  });
}

// The floor a floor object gives at its start: centred on its tile, a tile
// per unit of width. Both floor classes take tile, speed and width alike.
std::optional<Ground> GroundOf(const Made& m) {
  const auto& v = m.values;
  if ((m.cls != place::OBJ_FLOOR.name && m.cls != place::OBJ_FLOORWALL.name) || v.size() < 5) return std::nullopt;
  const double centre = v[0] * 40 + 20;
  const double halfWidth = 20 * v[4];
  return Ground{centre - halfWidth, centre + halfWidth, v[1] * 40};
}

template <class T>
void AddOnce(std::vector<T>& list, const T& a) {
  if (std::find(list.begin(), list.end(), a) == list.end()) list.push_back(a);
}

std::string TileText(Tile t) {
  std::ostringstream s;
  s << "(" << t.x << ", " << t.y << ")";
  return s.str();
}

}  // namespace

std::string Describe(const Arrival& a) {
  std::ostringstream s;
  if (a.kind == "save point") {
    s << "save point of room " << a.fromRoom << " at " << TileText(a.at);
  } else if (a.kind == "new game") {
    s << "new game's start in room " << a.toRoom << " at " << TileText(a.tile);
  } else {
    s << a.kind << " of room " << a.fromRoom << " at " << TileText(a.at) << " into room " << a.toRoom << " at "
      << TileText(a.tile);
  }
  return s.str();
}

std::vector<int> TableRooms() {
  std::vector<int> rooms;
  for (const RoomEntry& e : ROOM_TABLE) rooms.push_back(e.id);
  return rooms;
}

std::span<const Placement> RowsOfRoom(int room) {
  for (const RoomRows& r : kRoomRows)
    if (r.room == room) return r.rows();
  return {};
}

ArrivalSurvey SurveyArrivals(int into) {
  test::HeadlessPlatform platform;
  maptest::RecordedHooks hooks;
  nobra::InitSound();
  const float playerY = gamePlayer.y;
  ArrivalSurvey survey;
  RecordingFactory factory;

  for (int room : TableRooms()) {
    const std::span<const Placement> rows = RowsOfRoom(room);
    if (rows.empty() || (into >= 0 && !MayLeadInto(room, rows, into))) continue;
    std::optional<std::vector<Ground>> floorsInEveryState;
    std::vector<Made> senders;  // in any state
    // Rows may follow the ring's size: the set-up runs on the room's map.
    if (const std::optional<MapFileRecord> map = ReadRoomMap(room)) maptest::LoadRecord(gameMap, *map);
    for (float level : kPlayerLevels) {
      for (int byte = kFirstProbedByte - 1; byte < kEndProbedByte; ++byte) {
        ClearWorld();
        objectSlotHint = 0;
        ClearSaveData(SaveData);
        InitNewGameData(SaveData);
        if (byte >= kFirstProbedByte) SaveData.byte(byte) = 1;
        SaveData.roomId = room;
        gamePlayer.y = level;
        // The room's own track is playing: the set-up leaves it alone.
        currentStageMusic = room / 100;
        escapeSequenceStep = 0;
        factory.made.clear();
        BuildRoom(room, rows, factory);
        std::vector<Ground> floors;
        for (const Made& m : factory.made) {
          if (const std::optional<Arrival> a = ArrivalOf(room, m)) {
            AddOnce(survey.arrivals, *a);
            if (std::none_of(senders.begin(), senders.end(),
                             [&](const Made& o) { return o.cls == m.cls && o.values == m.values; }))
              senders.push_back(m);
          }
          if (const std::optional<Ground> g = GroundOf(m)) floors.push_back(*g);
        }
        if (!floorsInEveryState) {
          floorsInEveryState = floors;
        } else {
          std::erase_if(*floorsInEveryState,
                        [&](const Ground& g) { return std::find(floors.begin(), floors.end(), g) == floors.end(); });
        }
      }
    }
    survey.floors[room] = floorsInEveryState.value_or(std::vector<Ground>{});
    for (const Placement& row : rows) {
      const SendingClass* s = SendingClassOf(*row.cls);
      if (s == nullptr) continue;
      for (const Tile& t : row.tiles()) {
        if (std::none_of(senders.begin(), senders.end(), [&](const Made& m) { return MadeBy(row, t, m); }))
          survey.rowsNeverMade.push_back("room " + std::to_string(room) + ": " + s->kind + " at " + TileText(t));
      }
    }
  }

  SAVE_DATA start{};
  InitNewGameData(start);
  const Tile startTile{static_cast<double>(start.saveTileX), static_cast<double>(start.saveTileY)};
  if (into < 0 || into == start.roomId)
    survey.arrivals.push_back({"new game", start.roomId, startTile, start.roomId, startTile});

  ClearWorld();
  ClearSaveData(SaveData);
  gamePlayer.y = playerY;
  currentStageMusic = 0;
  escapeSequenceStep = 0;
  nobra::ShutdownSound();
  return survey;
}

std::vector<Arrival> ArrivalsInto(const std::vector<Arrival>& all, int room) {
  std::vector<Arrival> into;
  for (const Arrival& a : all)
    if (a.toRoom == room) into.push_back(a);
  return into;
}

std::string ArrivalFault(const MapFileRecord& map, Tile tile, std::span<const Ground> floors) {
  constexpr uint32_t kStandable = CHIP_PLAYER | CHIP_CRUMBLE;
  // The crouched player, the smallest he gets: 20 pixels wide, from 4 under
  // his position to his feet. Shrunk a little, as the map's own box test
  // does, so that touching a tile's side is not standing in it.
  const double x = ArrivalX(tile);
  const double y = ArrivalY(tile);
  const double circumference = map.columns * 40.0;
  const int firstColumn = static_cast<int>(std::floor((x - 10 + 0.01) / 40));
  const int lastColumn = static_cast<int>(std::floor((x + 10 - 0.01) / 40));
  const int topRow = static_cast<int>(std::floor((y - 4 + 0.01) / 40));
  const int bottomRow = static_cast<int>(std::floor((y + 34 - 0.01) / 40));
  const int floorRow = static_cast<int>(std::floor((y + 34) / 40));
  if (x < 0 || x >= circumference || topRow < 0 || floorRow >= map.rows) {
    return "outside the map of " + std::to_string(map.columns) + " x " + std::to_string(map.rows) + " tiles";
  }
  // Columns wrap around the ring.
  const auto wrapped = [&](int column) { return (column % map.columns + map.columns) % map.columns; };
  const auto standable = [&](int column, int row) {
    const int c = wrapped(column);
    const MapCell& cell = map.cells[static_cast<size_t>(row * map.columns + c)];
    return (ChipTypeFlags(cell.type) & kStandable) != 0;
  };
  for (int r = topRow; r <= bottomRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c)
      if (standable(c, r)) return "solid tile " + TileText({double(wrapped(c)), double(r)}) + " where he stands";
  for (int c = firstColumn; c <= lastColumn; ++c)
    if (standable(c, floorRow)) return {};
  const double feet = y + 34;
  for (const Ground& g : floors) {
    // The floor's centre seen from the player, folded around the ring.
    double dx = std::fmod((g.left + g.right) / 2 - x, circumference);
    if (dx > circumference / 2) dx -= circumference;
    if (dx < -circumference / 2) dx += circumference;
    if (std::fabs(g.top - feet) < 1 && std::fabs(dx) < (g.right - g.left) / 2 + 10) return {};
  }
  return "no floor under him in row " + std::to_string(floorRow);
}

std::optional<MapFileRecord> ReadRoomMap(int room) {
  const std::filesystem::path path =
      std::filesystem::path(MORVETALNA_BUILD_DIR) / "data/map" / (std::to_string(room) + ".maq");
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  std::vector<uint8_t> body(kMapBodyLimit);
  int32_t length = 0;
  MapBodyView view;
  if (UnscrambleMapFile(file, body, length) != MapFileStatus::kOk ||
      ParseMapBody(std::span(body).first(static_cast<size_t>(length)), view) != MapFileStatus::kOk)
    return std::nullopt;
  return ToMapRecord(view);
}

}  // namespace roomtest
