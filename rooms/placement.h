#pragma once
// The placement table: a room's contents as data. Each row names a class, the
// tile or tiles it stands on, its further constructor arguments, the test
// under which it is made and its link to other rows. The builder
// (room_builder.h) walks the rows in order and makes one object per tile.
//
// Rows are constexpr data: conditions are plain functions, so a room file
// reads like its table:
//
//   constexpr Tile kCandles[] = {{15, 39}, {38, 39}, {69, 39}};
//   constexpr Placement kRows[] = {
//       {place::OBJ_DOOR, {62, 47}, {1, 102, 11, 21, 1, Arg::When(kDoorOpen)}},
//       {place::OBJ_CANDLE, kCandles, {}, AllOf<Clear(kSaveByteTimeStop)>},
//   };
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <numbers>
#include <span>
#include <utility>

#include "core/savedata/save_data.h"

class OBJ_STATUS;

// ---- Conditions ------------------------------------------------------------

// A test of the game's progress at the moment of the set-up; null: always.
using Condition = bool (*)();

struct ByteTest {
  int16_t byte;
  uint8_t set;  // 1: the byte is non-zero; 0: it is zero
};
constexpr ByteTest Set(int byte) { return {static_cast<int16_t>(byte), 1}; }
constexpr ByteTest Clear(int byte) { return {static_cast<int16_t>(byte), 0}; }

inline bool Holds(ByteTest t) { return (SaveData.byte(t.byte) != 0) == (t.set != 0); }

template <ByteTest... Tests>
bool AllOf() {
  return (Holds(Tests) && ...);
}
template <ByteTest... Tests>
bool AnyOf() {
  return (Holds(Tests) || ...);
}
template <Condition C>
bool Not() {
  return !C();
}

inline bool Met(Condition c) { return c == nullptr || c(); }

// ---- Arguments -------------------------------------------------------------

// Eight: the longest list is a colour-switch controller's cycle of eight
// colour kinds.
constexpr int32_t kMaxPlacementArgs = 8;
// Tile x and y, then the further arguments.
constexpr int32_t kMaxConstructorArgs = kMaxPlacementArgs + 2;

enum class ArgKind : uint8_t {
  None,      // past the last argument
  Number,    // the value as given
  When,      // 1 while the condition holds, else 0 (a door's open byte)
  SaveByte,  // the value of a SAVE_DATA byte (a warp sealed by byte 59)
  // The OBJ_TABLE slot last passed on under the group in `value` (link
  // PassSlot), -1 when that row's object was not made; group 0 holds the
  // colour-switch controller.
  Slot,
  // The OBJ_TABLE slot the object itself is being made in (a vanishing floor
  // is keyed by its own slot).
  OwnSlot,
  // The x of the tile the object stands on (a row warp's destination column).
  TileX,
};

// One further constructor argument. Numbers convert implicitly, so argument
// lists are written as plain numbers; a double holds every int32 and float
// exactly.
struct Arg {
  ArgKind kind = ArgKind::None;
  double value = 0;
  Condition when = nullptr;

  constexpr Arg() = default;
  constexpr Arg(double v) : kind(ArgKind::Number), value(v) {}  // NOLINT(google-explicit-constructor)
  static constexpr Arg When(Condition c) {
    Arg a;
    a.kind = ArgKind::When;
    a.when = c;
    return a;
  }
  static constexpr Arg SaveByte(int byte) {
    Arg a;
    a.kind = ArgKind::SaveByte;
    a.value = byte;
    return a;
  }
  static constexpr Arg Slot(int group) {
    Arg a;
    a.kind = ArgKind::Slot;
    a.value = group;
    return a;
  }
  // The colour-switch controller's slot.
  static constexpr Arg Controller() { return Slot(0); }
  static constexpr Arg OwnSlot() {
    Arg a;
    a.kind = ArgKind::OwnSlot;
    return a;
  }
  static constexpr Arg TileX() {
    Arg a;
    a.kind = ArgKind::TileX;
    return a;
  }
};

using Args = std::array<Arg, kMaxPlacementArgs>;

// ---- Links -----------------------------------------------------------------
//
// What a row hands later rows besides its place in OBJ_TABLE. The groups of
// a kind are independent registers (kLinkGroups of each), so two
// controllers, two boss groups or two switch lists of one room never mix.
// A row skipped by its condition passes on what a row whose object was not
// made passes on (slot -1, no object, no holder, a list started empty), but
// takes no switch-list entry, door field or kept place.

enum class LinkKind : uint8_t {
  None,
  // Switch list: the switch joins list `group` (a switch that was not made
  // is not listed).
  JoinSwitchList,
  // The switch starts list `group` anew: the list holds it alone (nothing,
  // when it was not made), for the gates that follow only this switch.
  StartSwitchList,
  // The gate is handed switch list `group` as it stands, closed by a null.
  TakeSwitchList,
  // Slot passed on: the object's OBJ_TABLE slot, -1 when it was not made, is
  // what later Arg::Slot(group) arguments give (colour-switch controllers,
  // the glass road's controller, the Life board).
  PassSlot,
  // The door is kept for the next row that takes a door in its constructor.
  HoldDoor,
  // The object's constructor takes the held door (null when it was not made).
  TakeHeldDoor,
  // Object passed on: the object is kept under `group` for the rows that
  // take it (a laser-bit centre, a dark zone).
  PassObject,
  // The constructor takes the object passed on under `group`; the row makes
  // nothing when that object was not made.
  TakeObject,
  // Stored into an earlier object: the object holds door fields, and the
  // next ToDoorFields rows fill them.
  DoorFieldHolder,
  // The object goes into the holder's next field once both exist. Each
  // object of such a row owns its field whether it was made or not, so a
  // door that could not be made leaves its own field empty and the later
  // ones keep theirs.
  ToDoorFields,
  // Stored into a later object: the object is kept, in creation order, for
  // the next ReceiveKept row of `group`. Each object owns its place whether
  // it was made or not.
  KeepForLater,
  // Right after the object is made, the objects kept for `group` go into its
  // fields (field k for the k-th kept; a place whose object was not made
  // stays empty), and the group starts anew. Nothing is stored when this
  // object was not made.
  ReceiveKept,
};

struct Link {
  LinkKind kind = LinkKind::None;
  uint8_t group = 0;
};
constexpr int32_t kLinkGroups = 8;

constexpr Link JoinSwitchList(int group) { return {LinkKind::JoinSwitchList, static_cast<uint8_t>(group)}; }
constexpr Link StartSwitchList(int group) { return {LinkKind::StartSwitchList, static_cast<uint8_t>(group)}; }
constexpr Link TakeSwitchList(int group) { return {LinkKind::TakeSwitchList, static_cast<uint8_t>(group)}; }
constexpr Link PassSlot(int group) { return {LinkKind::PassSlot, static_cast<uint8_t>(group)}; }
constexpr Link kColourController = PassSlot(0);
constexpr Link kHoldDoor{LinkKind::HoldDoor};
constexpr Link kTakeHeldDoor{LinkKind::TakeHeldDoor};
constexpr Link PassObject(int group) { return {LinkKind::PassObject, static_cast<uint8_t>(group)}; }
constexpr Link TakeObject(int group) { return {LinkKind::TakeObject, static_cast<uint8_t>(group)}; }
constexpr Link kDoorFieldHolder{LinkKind::DoorFieldHolder};
constexpr Link kToDoorFields{LinkKind::ToDoorFields};
constexpr Link KeepForLater(int group) { return {LinkKind::KeepForLater, static_cast<uint8_t>(group)}; }
constexpr Link ReceiveKept(int group) { return {LinkKind::ReceiveKept, static_cast<uint8_t>(group)}; }

// ---- Classes ---------------------------------------------------------------

// Switches a list holds at most; later ones of the group are not listed.
constexpr int32_t kMaxSwitchesPerList = 16;
// Objects kept for a later row at most; later ones are not stored.
constexpr int32_t kMaxKeptPerGroup = 24;

// What the builder hands a class's maker: the row's constructor arguments
// resolved for this set-up (tile x and y first when the row has a tile), and
// the objects its links name.
struct MakeCall {
  std::array<double, kMaxConstructorArgs> values{};
  int32_t count = 0;
  // TakeSwitchList rows: the list, its last entry null.
  std::span<OBJ_STATUS* const> switchList;
  // TakeHeldDoor rows: the held door, or null.
  OBJ_STATUS* heldDoor = nullptr;
  // TakeObject rows: the object passed on, never null.
  OBJ_STATUS* passed = nullptr;

  template <class T>
  T as(int32_t i) const {
    return static_cast<T>(values[static_cast<size_t>(i)]);
  }
};

// A class that rows can place. `make` constructs the object (its slot is
// already reserved) and returns it, or null when it could not be made; a null
// `make` marks a class not built yet, whose rows make nothing. `takeLinked`
// is set for classes that are stored into: it stores a linked object in field
// `field` (0 for the first ToDoorFields object after the holder, or for the
// first object kept for a ReceiveKept row).
//
// A row may also be a step of the set-up that makes no object (pictures a
// room cuts between two of its objects): a RoomClass with `step` set and no
// `make`. It keeps its place among the rows but takes no slot, so the slot
// search and the table are as if it were not there.
struct RoomClass {
  const char* name;
  OBJ_STATUS* (*make)(const MakeCall& call) = nullptr;
  void (*takeLinked)(OBJ_STATUS& holder, int32_t field, OBJ_STATUS& linked) = nullptr;
  void (*step)() = nullptr;
};
// A set-up step as a row's class.
constexpr RoomClass SetupStep(const char* name, void (*step)()) { return {name, nullptr, nullptr, step}; }

// A maker for classes whose constructor takes only numbers: each value is
// converted to its parameter's type in order.
template <class T, class... Params>
OBJ_STATUS* MakeFromArgs(const MakeCall& call) {
  return [&call]<size_t... I>(std::index_sequence<I...>)->OBJ_STATUS* {
    return new (std::nothrow) T(call.as<Params>(static_cast<int32_t>(I))...);
  }
  (std::index_sequence_for<Params...>{});
}

// ---- Rows ------------------------------------------------------------------

struct Tile {
  double x;
  double y;
};

// Runs of tiles for the rows: n tiles from (x, y) in rising x, or in rising
// y, a run moved by whole tiles, and runs joined one after another.
template <size_t N>
constexpr std::array<Tile, N> AlongRow(double x, double y) {
  std::array<Tile, N> t{};
  for (size_t k = 0; k < N; ++k) t[k] = {x + static_cast<double>(k), y};
  return t;
}
template <size_t N>
constexpr std::array<Tile, N> AlongColumn(double x, double y) {
  std::array<Tile, N> t{};
  for (size_t k = 0; k < N; ++k) t[k] = {x, y + static_cast<double>(k)};
  return t;
}
template <size_t N>
constexpr std::array<Tile, N> Shifted(const std::array<Tile, N>& tiles, double dx, double dy) {
  std::array<Tile, N> t{};
  for (size_t k = 0; k < N; ++k) t[k] = {tiles[k].x + dx, tiles[k].y + dy};
  return t;
}
template <size_t... N>
constexpr std::array<Tile, (N + ...)> Join(const std::array<Tile, N>&... parts) {
  std::array<Tile, (N + ...)> t{};
  size_t k = 0;
  ((std::copy(parts.begin(), parts.end(), t.begin() + static_cast<std::ptrdiff_t>(k)), k += N), ...);
  return t;
}

// The k-th of n even steps round a circle, in radians: where the bits of a
// laser-bit ring sit about their centre.
constexpr double RingAngle(int k, int n) { return 2 * std::numbers::pi * k / n; }

// Rows of classes that take no tile.
struct NoTile {};
constexpr NoTile kNoTile{};

// Tiles worked out as the room is built: count() objects, read when the row
// is reached (from the loaded map, say), and object k's tile, and whatever of
// the further arguments it changes, from at(k), which runs only once the
// object's slot has been found, so a row that finds the table full draws no
// random numbers. The tile may be in pixels for classes that take pixels.
struct TileSource {
  int32_t (*count)();
  void (*at)(int32_t k, Tile& tile, Args& args);
};

// The column count of the room being built.
int32_t LoadedColumnCount();

// One object on every other column of the ring, x = 0, 2, 4 ... below the
// column count, on row Y (the row warps of the final area).
template <int Y>
inline constexpr TileSource kEveryOtherColumn{[] { return (LoadedColumnCount() + 1) / 2; },
                                              [](int32_t k, Tile& tile, Args&) {
                                                tile = {2.0 * k, static_cast<double>(Y)};
                                              }};
// One object on each of N rows from row Y down, column after column round
// the whole ring: (0, Y), (0, Y + 1) ... (1, Y) ...
template <int Y, int N>
inline constexpr TileSource kEveryColumnRows{[] { return LoadedColumnCount() * N; },
                                             [](int32_t k, Tile& tile, Args&) {
                                               tile = {static_cast<double>(k / N), static_cast<double>(Y + k % N)};
                                             }};

struct Placement {
  const RoomClass* cls;
  Tile single{};
  std::span<const Tile> run;
  const TileSource* source = nullptr;
  bool hasTile = false;
  Args args{};
  Condition when = nullptr;
  Link link{};

  constexpr Placement(const RoomClass& c, Tile at, Args a = {}, Condition w = nullptr, Link l = {})
      : cls(&c), single(at), hasTile(true), args(a), when(w), link(l) {}
  // One object per tile of the run, in its order.
  constexpr Placement(const RoomClass& c, std::span<const Tile> tiles, Args a = {}, Condition w = nullptr, Link l = {})
      : cls(&c), run(tiles), hasTile(true), args(a), when(w), link(l) {}
  constexpr Placement(const RoomClass& c, NoTile, Args a = {}, Condition w = nullptr, Link l = {})
      : cls(&c), args(a), when(w), link(l) {}
  // One object per tile the source gives.
  constexpr Placement(const RoomClass& c, const TileSource& from, Args a = {}, Condition w = nullptr, Link l = {})
      : cls(&c), source(&from), hasTile(true), args(a), when(w), link(l) {}

  // The fixed tiles of the row: one object each; empty for a class without a
  // tile and for a row whose tiles come from a source.
  std::span<const Tile> tiles() const {
    if (!run.empty()) return run;
    return hasTile && source == nullptr ? std::span<const Tile>(&single, 1) : std::span<const Tile>();
  }
  // Objects the row makes: one per tile, one for a row without a tile.
  size_t objectCount() const {
    if (source != nullptr) return static_cast<size_t>(std::max(source->count(), 0));
    return hasTile ? tiles().size() : 1;
  }
};

// Rows made by a rule, for runs whose arguments change from object to object
// (the two boxes of a pair on one tile with different start counts): row k
// of n is rule(k).
template <size_t N, class Rule>
constexpr std::array<Placement, N> RowsBy(Rule rule) {
  return [&rule]<size_t... I>(std::index_sequence<I...>) { return std::array<Placement, N>{rule(I)...}; }
  (std::make_index_sequence<N>{});
}

// Tables of rows one after the other.
template <size_t N>
constexpr std::array<Placement, N> JoinRows(const std::array<Placement, N>& a) {
  return a;
}
template <size_t N, size_t M, size_t... Rest>
constexpr auto JoinRows(const std::array<Placement, N>& a, const std::array<Placement, M>& b,
                        const std::array<Placement, Rest>&... rest) {
  const auto ab = [&]<size_t... I>(std::index_sequence<I...>) {
    return std::array<Placement, N + M>{(I < N ? a[I] : b[I - N])...};
  }
  (std::make_index_sequence<N + M>{});
  return JoinRows(ab, rest...);
}
