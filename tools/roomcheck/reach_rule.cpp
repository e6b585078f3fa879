#include "tools/roomcheck/reach_rule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "core/map/map_chip.h"
#include "objects/obj_exfloor.h"
#include "rooms/final/creature_spawners.h"
#include "rooms/final/floor_sequencers.h"
#include "tools/roomcheck/door_graph.h"
#include "tools/roomcheck/fences.h"
#include "tools/roomcheck/reach.h"

namespace roomcheck {

namespace {

constexpr ReachException kExceptions[] = {
    {312, "door at (33, 6)", false,
     "each tier's switches stand above its gates: the room is crossed downward only, from the door to 106 to the "
     "one to 319"},
    {509, "door at (1, 5)", false,
     "the vanishing field's bands lie five tiles apart, above a jump's reach: it is crossed downward only, from the "
     "door to 506 to the one to 508, and from that one he can only go back"},
    {513, "door at (1, 94)", false,
     "the lower door stands on the lift floor, which rises as the room is made: from the upper door he can only "
     "go back"},
};

constexpr ReachHall kHalls[] = {
    {508,
     {"door at (2, 23)", "door at (36, 5)"},
     "the still row of floor-wall blocks the set-up lays round the whole ring at row 27 parts the hall of the doors "
     "to 505 and 509 above from the hall of the doors to 507 and 509 below"},
    {508, {"door at (2, 34)", "door at (36, 52)"}, "below the still row of floor-wall blocks"},
    {509,
     {"door at (1, 5)", "door at (35, 23)"},
     "the vanishing field's pit, floored with damage chips, is the upper hall: its doors join 506 to the upper hall "
     "of 508, and no way leads down from it to the lower hall. A player stranded on the field's blocks steps on a "
     "trigger: the field vanishes and drops him onto the damage chips, whence the ledge of the door to 508 is a "
     "step up (the model neither fades the field nor crosses damage chips)",
     true},
    {509, {"door at (35, 34)", "door at (1, 52)"}, "the lower hall joins the lower hall of 508 to 517"},
    {516,
     {"door at (8, 40)"},
     "the door from 511 lands in the bottom strip behind the barrier of column 13, whose switch (23.5, 31) stands in "
     "the hall beyond it: the room is crossed from the door from 515 down to the one to 511, and from that one he can "
     "only go back"},
};

std::string Number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string TileText(Tile t) { return std::string("(").append(Number(t.x)).append(", ").append(Number(t.y)) + ")"; }

struct WayOut {
  std::string text;  // "door at (4, 6) into room 500"
  std::string name;  // "door at (4, 6)", what the exceptions name
  Tile at{};
  bool touch = false;  // a warp: touched, even in the air; else he stands by it
  bool door = false;
  int zone = -1;
  // A row of warps that keep his x into the same row of one room is one way
  // out, whichever of them takes him (a way to one of them may pass under
  // another, which takes him there first): the warp row and the room, else
  // {-1, -1}.
  std::pair<double, int> row{-1, -1};
};

std::vector<WayOut> WaysOut(int room, const ArrivalSurvey& survey) {
  std::vector<WayOut> out;
  std::vector<std::set<int>> into;  // by way out: the rooms it leads to
  for (const Arrival& a : survey.arrivals) {
    if (a.fromRoom != room || a.kind == "new game" || a.kind == "event") continue;
    const std::string name = a.kind + " at " + TileText(a.at);
    const auto known = std::find_if(out.begin(), out.end(), [&](const WayOut& w) { return w.name == name; });
    if (known != out.end()) {
      into[static_cast<size_t>(known - out.begin())].insert(a.toRoom);
      continue;
    }
    out.push_back({name, name, a.at, a.kind == "warp", a.kind == "door", -1});
    if (a.kind == "warp" && a.keepsX) out.back().row = {a.at.y * 1000 + a.tile.y, a.toRoom};
    into.push_back(a.kind == "save point" ? std::set<int>{} : std::set<int>{a.toRoom});
  }
  // A warp the set-up sends elsewhere by where he came in names each room.
  for (size_t k = 0; k < out.size(); ++k) {
    std::string rooms;
    for (int r : into[k]) rooms += (rooms.empty() ? "" : " or ") + std::to_string(r);
    if (!rooms.empty()) out[k].text += " into room " + rooms;
  }
  return out;
}

const ReachException* ExceptionFor(int room, const std::string& wayOut) {
  for (const ReachException& e : kExceptions) {
    if (e.room != room) continue;
    if (std::string(e.wayOut) == "*" || (*e.wayOut != '\0' && wayOut.rfind(e.wayOut, 0) == 0)) return &e;
  }
  return nullptr;
}

// The hall a way in landing on `tile` belongs to, or nullptr (the whole
// room is one).
const ReachHall* HallOf(int room, const std::string& tile) {
  for (const ReachHall& h : kHalls) {
    if (h.room != room) continue;
    for (const char* way : h.ways)
      if (way != nullptr && std::string(way).ends_with(" at " + tile)) return &h;
  }
  return nullptr;
}

bool InHall(const ReachHall& hall, const std::string& wayOut) {
  return std::any_of(hall.ways.begin(), hall.ways.end(), [&](const char* w) { return w != nullptr && wayOut == w; });
}

bool TrapAllowed(int room) {
  return std::any_of(std::begin(kExceptions), std::end(kExceptions),
                     [&](const ReachException& e) { return e.room == room && e.trap; });
}

// Whether a player standing at `p` is at the way out (doors and save points:
// standing still in front of it).
bool StandsAt(const ReachModel& model, ReachModel::Place p, const WayOut& w) {
  const float circumference = static_cast<float>(model.columns() * 40);
  float dx = std::fabs(static_cast<float>(p.x) - static_cast<float>(w.at.x * 40 + 20));
  dx = std::min(dx, circumference - dx);
  const float y = static_cast<float>(p.row * 40) - kReachHalfHeight;
  return dx < 20 && std::fabs(y - static_cast<float>(w.at.y * 40 + 20)) < 20;
}

// The room's barriers and the switches that move them, from what its set-up
// makes.
struct Barriers {
  struct Switch {
    double x = 0;
    double y = 0;
    int controller = -1;  // a colour switch: the controller it moves on
    int onTime = 0;       // a timed switch: frames its gates stand open
    int call = -1;
  };
  struct TimedGate {
    std::pair<int, int> tile;
    std::vector<int> switches;  // call numbers
    int slot = -1;              // its object slot: the gates touch him in their order
  };
  struct ColourGate {
    std::pair<int, int> tile;
    int controller = 0;
    int openState = 0;
    int slot = -1;
  };
  std::vector<int> colours;  // states of each controller
  std::vector<Switch> switches;
  std::vector<TimedGate> timed;
  std::vector<ColourGate> coloured;
  ClosedTiles always;
  ClosedTiles rightOnly;  // one-way gates open while he faces right

  bool empty() const { return timed.empty() && coloured.empty() && always.empty() && rightOnly.empty(); }
};

constexpr uint8_t kFirstFireWallCode = 94;
constexpr uint8_t kLastFireWallCode = 97;

// The tile an object whose row gives tile (x, y) stands on: objects stand on
// tile x 40 + 20, so a half tile lies on the next column.
std::pair<int, int> TileOf(double x, double y) {
  return {static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5))};
}

// The laser fences burn every frame the room runs (time stood still is not
// followed): each closes its line from the emitter to the first wall chip
// or still floor-wall block that stops shots. A moving block stops the beam
// only while it stands in the way, so the beam is taken to pass it.
void AddFences(const MapFileRecord& map, const std::vector<Made>& made, ClosedTiles& closed) {
  struct Block {
    float x, y, halfWidth, halfHeight;
  };
  std::vector<Block> blocks;
  for (const Made& m : made) {
    const auto& v = m.values;
    if (m.cls == "OBJ_FLOORWALL" && m.slot >= 0 && v.size() >= 5 && v[2] == 0 && v[3] == 0 && v[4] >= 1)
      blocks.push_back({static_cast<float>(v[0]) * 40 + 20, static_cast<float>(v[1]) * 40 + 20,
                        20 * static_cast<float>(static_cast<int>(v[4])), 20});
  }
  const float circumference = static_cast<float>(map.columns) * 40;
  const auto stops = [&](float x, float y) {
    if (StopsShotsAt(map, x, y)) return true;
    return std::any_of(blocks.begin(), blocks.end(), [&](const Block& b) {
      float dx = std::fmod(x - b.x, circumference);
      if (dx > circumference / 2) dx -= circumference;
      if (dx < -circumference / 2) dx += circumference;
      return std::fabs(dx) < b.halfWidth && std::fabs(y - b.y) < b.halfHeight;
    });
  };
  for (const Made& m : made) {
    const auto& v = m.values;
    if (m.cls != "ENE_LASERLINER" || m.slot < 0 || v.size() < 3) continue;
    const auto [x, y] = FenceEmitterAt(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<int>(v[2]));
    AddFenceLine(x, y, static_cast<int>(v[2]), map.columns, stops, closed);
  }
}

// An electric emitter's body hurts him whatever the power; with the power on
// its beam hurts him and knocks him back every frame he stands in it, so a
// way through it is no way, and with the power off the same tiles are open:
// closed in every state, the way on holds either way.
void AddEmitters(const MapFileRecord& map, const std::vector<Made>& made, ClosedTiles& closed) {
  for (const Made& m : made) {
    if (m.cls == "ENE_ELELINER" && m.slot >= 0 && m.values.size() >= 2)
      AddEmitterBeam(map, static_cast<float>(m.values[0]), static_cast<float>(m.values[1]), closed);
  }
}

Barriers BarriersOf(const MapFileRecord& map, const std::vector<Made>& made) {
  Barriers b;
  std::map<int, int> controllerBySlot;  // OBJ_TABLE slot -> controller index
  std::map<int, int> controllerByCall;
  for (size_t i = 0; i < made.size(); ++i) {
    const Made& m = made[i];
    if (m.cls == "OBJ_SWITCH2_CTR" && !m.values.empty() && m.slot >= 0) {
      controllerBySlot[m.slot] = static_cast<int>(b.colours.size());
      controllerByCall[static_cast<int>(i)] = static_cast<int>(b.colours.size());
      b.colours.push_back(static_cast<int>(m.values.size()));
    }
  }
  for (size_t i = 0; i < made.size(); ++i) {
    const Made& m = made[i];
    const auto& v = m.values;
    if (v.size() < 2) continue;
    const std::pair<int, int> tile = TileOf(v[0], v[1]);
    if (m.cls == "OBJ_GATE") {
      Barriers::TimedGate g{tile, {}, m.slot};
      for (int call : m.switchList) {
        if (call < 0) break;
        g.switches.push_back(call);
      }
      // A gate no switch opens is a fight's or an event's: it is open by the
      // time the way through matters.
      if (!g.switches.empty()) b.timed.push_back(g);
    } else if (m.cls == "OBJ_GATE2" && v.size() >= 4) {
      const auto c = controllerBySlot.find(static_cast<int>(v[2]));
      // A gate without a live controller is inert: open.
      if (c == controllerBySlot.end()) continue;
      const int openState = static_cast<int>(v[3]);
      if (openState < 0 || openState >= b.colours[static_cast<size_t>(c->second)]) continue;
      b.coloured.push_back({tile, c->second, openState, m.slot});
    } else if (m.cls == "OBJ_DEAMONGATE" && v.size() >= 3 && v[2] == 0) {
      b.rightOnly.insert(tile);
    } else if (m.cls == "OBJ_FIREWALL" || m.cls == "OBJ_DEAMONGATE") {
      b.always.insert(tile);
    } else if (m.cls == "OBJ_SWITCH2" && v.size() >= 3) {
      const auto c = controllerBySlot.find(static_cast<int>(v[2]));
      if (c != controllerBySlot.end()) b.switches.push_back({v[0], v[1], c->second, 0, static_cast<int>(i)});
    } else if (m.cls == "OBJ_SWITCH" && v.size() >= 3 && v[2] > 0) {
      b.switches.push_back({v[0], v[1], -1, static_cast<int>(v[2]), static_cast<int>(i)});
    }
  }
  AddFences(map, made, b.always);
  AddEmitters(map, made, b.always);
  for (int r = 0; r < map.rows; ++r) {
    for (int c = 0; c < map.columns; ++c) {
      const uint8_t code = map.cells[static_cast<size_t>(r * map.columns + c)].object;
      if (code >= kFirstFireWallCode && code <= kLastFireWallCode) b.always.insert({c, r});
    }
  }
  return b;
}

}  // namespace

void DriveRoom706Lift(ReachModel::Floor& f) {
  f.driven = true;
  f.startZone = {CTLSTAGE_706::kZoneLeft, CTLSTAGE_706::kZoneRight, CTLSTAGE_706::kZoneTop, CTLSTAGE_706::kZoneBottom};
  f.stopsAt = true;
  f.stopY = CTLSTAGE_706::kStopY;
  f.restarts = true;
}

void DriveRoom707Lift(ReachModel::Floor& f) {
  f.driven = true;
  f.startZone = {CTLSTAGE_707::kZoneLeft, CTLSTAGE_707::kZoneRight, CTLSTAGE_707::kZoneTop, CTLSTAGE_707::kZoneBottom};
}

namespace {

// How a room's controller drives extending floor `call` (its call number),
// into `f`; false when no controller the model knows drives it (the floors
// of rooms 708-710 started by his height, and room 711's, are not followed
// yet). One that is driven but never started stands still.
bool DriveOf(const std::vector<Made>& made, int call, ReachModel::Floor& f) {
  const Made& floor = made[static_cast<size_t>(call)];
  if (floor.linkedTo >= 0 && floor.linkedTo < static_cast<int>(made.size())) {
    const Made& ctl = made[static_cast<size_t>(floor.linkedTo)];
    // Its start floors come first; it starts them as the room is made.
    if (ctl.cls == "CTLSTAGE_708" && ctl.slot >= 0 && !ctl.values.empty() && floor.linkedField >= 0 &&
        floor.linkedField < std::min(static_cast<int>(ctl.values[0]), CTLSTAGE_708::kMaxPerList)) {
      f.driven = true;
      f.startsAtOnce = true;
      f.stopsAt = true;
      f.stopY = CTLSTAGE_708::kStartStopY;
      return true;
    }
  }
  for (size_t c = 0; c < made.size(); ++c) {
    const Made& ctl = made[c];
    if (ctl.slot < 0) continue;
    if (ctl.cls == "CTLSTAGE_706" && ctl.passed == call) {
      // Only while the glass road stands does it start the lift.
      if (ctl.values.empty() || ctl.values[0] < 0) {
        f.vx = f.vy = 0;
        return true;
      }
      DriveRoom706Lift(f);
      return true;
    }
    if (ctl.cls == "CTLSTAGE_707" && ctl.passed == call) {
      DriveRoom707Lift(f);
      return true;
    }
  }
  return false;
}

// The floor objects the room makes, in the order of their object slots (the
// order the player meets them in). Extending floors where they stand still
// for good or a controller the model knows drives them.
std::vector<ReachModel::Floor> FloorsOf(const std::vector<Made>& made) {
  std::vector<std::pair<int, ReachModel::Floor>> floors;
  std::set<int> vanishingGroups;
  for (const Made& m : made)
    if (m.cls == "OBJ_BANISHFLOOR_CTRL" && m.slot >= 0) vanishingGroups.insert(m.slot);
  for (size_t call = 0; call < made.size(); ++call) {
    const Made& m = made[call];
    const auto& v = m.values;
    if (m.slot < 0 || v.size() < 2) continue;
    ReachModel::Floor f;
    f.x = static_cast<float>(v[0]) * 40 + 20;
    f.y = static_cast<float>(v[1]) * 40 + 20;
    if ((m.cls == "OBJ_FLOOR" || m.cls == "OBJ_FLOORWALL") && v.size() >= 7) {
      if (v[4] < 1) continue;
      f.vx = static_cast<float>(v[2]);
      f.vy = static_cast<float>(v[3]);
      f.halfWidth = 20 * static_cast<float>(static_cast<int>(v[4]));
      f.stops = static_cast<uint8_t>(v[5]) == 0;
      f.stopMask = m.cls == "OBJ_FLOORWALL" ? CHIP_ENEMY : static_cast<uint32_t>(static_cast<int32_t>(v[6]));
    } else if (m.cls == "OBJ_BANISHFLOOR" && v.size() >= 7) {
      f.vx = static_cast<float>(v[2]);
      f.vy = static_cast<float>(v[3]);
      f.stopMask = CHIP_ENEMY;
      f.trigger = static_cast<uint8_t>(v[6]) != 0 && vanishingGroups.contains(static_cast<int>(v[4])) &&
                  static_cast<int>(v[5]) == m.slot;
    } else if (m.cls == "OBJ_EXFLOOR" && v.size() >= 7) {
      if (v[4] < 1 || v[5] < 1 || static_cast<int>(v[6]) != kPushAbove) continue;
      f.halfWidth = 20 * static_cast<float>(static_cast<int>(v[4]));
      f.halfHeight = 20 * static_cast<float>(static_cast<int>(v[5]));
      f.pushAbove = true;
      f.vx = static_cast<float>(v[2]);
      f.vy = static_cast<float>(v[3]);
      if ((f.vx != 0 || f.vy != 0) && !DriveOf(made, static_cast<int>(call), f)) continue;
    } else {
      continue;
    }
    floors.emplace_back(m.slot, f);
  }
  std::stable_sort(floors.begin(), floors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ReachModel::Floor> out;
  for (const auto& [slot, f] : floors) out.push_back(f);
  return out;
}

// The extending floors that sweep sideways (pushing him out to their right
// or left as they move that way), which the model meets only as sweepers.
std::vector<ReachModel::Sweeper> SweepersOf(const std::vector<Made>& made) {
  std::vector<ReachModel::Sweeper> out;
  for (const Made& m : made) {
    const auto& v = m.values;
    if (m.cls != "OBJ_EXFLOOR" || m.slot < 0 || v.size() < 7 || v[4] < 1 || v[5] < 1 || v[3] != 0) continue;
    const auto side = static_cast<int>(v[6]);
    if (!((side == kPushRight && v[2] > 0) || (side == kPushLeft && v[2] < 0))) continue;
    out.push_back({static_cast<float>(v[0]) * 40 + 20, static_cast<float>(v[1]) * 40 + 20,
                   20 * static_cast<float>(static_cast<int>(v[4])), 20 * static_cast<float>(static_cast<int>(v[5])),
                   static_cast<float>(v[2])});
  }
  return out;
}

// What decides the barriers and floors, as text: two states of the game
// that make the same barriers, switches and floors are searched once.
std::string BarrierSignature(const std::vector<Made>& made) {
  std::ostringstream s;
  for (const Made& m : made) {
    if (m.cls != "OBJ_GATE" && m.cls != "OBJ_GATE2" && m.cls != "OBJ_FIREWALL" && m.cls != "OBJ_DEAMONGATE" &&
        m.cls != "OBJ_SWITCH" && m.cls != "OBJ_SWITCH2" && m.cls != "OBJ_SWITCH2_CTR" && m.cls != "OBJ_FLOOR" &&
        m.cls != "OBJ_FLOORWALL" && m.cls != "OBJ_BANISHFLOOR" && m.cls != "OBJ_BANISHFLOOR_CTRL" &&
        m.cls != "OBJ_EXFLOOR" && m.cls != "ENE_LASERLINER" && m.cls != "CTLSTAGE_706" && m.cls != "CTLSTAGE_707" &&
        m.cls != "CTLSTAGE_708")
      continue;
    s << m.cls << m.slot;
    for (double v : m.values) s << ' ' << v;
    for (int c : m.switchList) s << ',' << c;
    s << ';';
  }
  return s.str();
}

// Whether a player standing at `p` strikes the switch: its centre lies inside
// the forward slash's hit circle (radius 35, 60 ahead of him, either way he
// faces) or the upward slash's (radius 50, 40 above him).
bool Strikes(const ReachModel& model, ReachModel::Place p, const Barriers::Switch& w) {
  const double circumference = model.columns() * 40.0;
  double dx = std::fmod(w.x * 40 + 20 - p.x, circumference);
  if (dx > circumference / 2) dx -= circumference;
  if (dx < -circumference / 2) dx += circumference;
  const double dy = w.y * 40 + 20 - (p.row * 40 - kReachHalfHeight);
  const auto fx = static_cast<float>(dx);
  const auto fy = static_cast<float>(dy);
  return SlashMeets(kReachSlash, 1, fx, fy) || SlashMeets(kReachSlash, -1, fx, fy) ||
         SlashMeets(kReachSlashUp, 1, fx, fy);
}

// Frames from the press of ATTACK until he may walk on through a gate it
// opened: the slash's own frames.
constexpr int kStrikeFrames = kReachSlashFrames;
// Frames a window is followed for at most.
constexpr int kMaxBudget = 30000;
// Timed switches on at once that a window follows.
constexpr int kChain = 4;

// The room under the model in every state its switches bring about.
class StateSearch {
 public:
  StateSearch(const MapFileRecord& map, Barriers barriers, std::vector<ReachModel::Zone> zones,
              std::vector<ReachModel::Zone> standing, const std::vector<ReachModel::Floor>& floors)
      : b_(std::move(barriers)), base_(map, b_.always, ReachAbilities{}) {
    base_.SetOffStepJumps(true);
    base_.SetRightOnly(b_.rightOnly);
    base_.SetFloors(floors);
    // Lifts, each ridden once a visit: each a controller of two states,
    // resting and started, that no switch moves.
    for (const int f : base_.Lifts()) {
      liftController_[f] = static_cast<int>(b_.colours.size());
      b_.colours.push_back(2);
    }
    // Every gate is watched: a move is computed once and taken in the states
    // where each gate it touches stands open.
    std::vector<std::pair<int, int>> tiles;
    for (const auto& g : b_.timed) tiles.push_back(g.tile);
    for (const auto& g : b_.coloured) tiles.push_back(g.tile);
    base_.Watch(tiles);
    base_.SetZones(std::move(zones));
    base_.SetDoors(std::move(standing));
    std::vector<std::pair<float, float>> targets;
    for (const Barriers::Switch& w : b_.switches)
      targets.emplace_back(static_cast<float>(w.x * 40 + 20), static_cast<float>(w.y * 40 + 20));
    base_.SetTargets(std::move(targets));
    circumference_ = base_.columns() * 40;
    places_ = static_cast<size_t>((base_.rows() + 1) * circumference_);
    for (size_t i = 0; i < b_.switches.size(); ++i) {
      const Barriers::Switch& w = b_.switches[i];
      if (w.onTime > 0)
        timedBit_.push_back(timedCount_ < 31 ? timedCount_++ : -1);
      else
        timedBit_.push_back(-1);
    }
  }

  // A node: the controllers' states as one number, and a place.
  using Node = std::pair<int, int>;  // state, place key

  ReachModel& Base() { return base_; }

  // Which gates stand open (by watched index) in `state` with the gates of
  // the timed switches in `on` (a mask of their order among the timed
  // switches) open.
  const std::vector<char>& Open(int state, uint32_t on = 0) {
    auto& v = open_[{state, on}];
    if (v.empty()) {
      for (const auto& g : b_.timed) {
        v.push_back(std::any_of(g.switches.begin(), g.switches.end(), [&](int call) {
          const int bit = TimedBit(call);
          return bit >= 0 && (on & (1u << bit));
        }));
      }
      for (const auto& g : b_.coloured) v.push_back(ControllerState(state, g.controller) == g.openState);
      v.push_back(1);  // never empty
    }
    return v;
  }
  // The ways out of the gates shut in `state` for a player put down
  // standing in them.
  std::vector<ReachModel::KnockOut> KnockedOut(ReachModel::Place p, int state) {
    const std::vector<char>& open = Open(state);
    std::vector<std::pair<int, uint16_t>> shut;  // slot, watched index
    for (size_t i = 0; i < b_.timed.size(); ++i)
      if (!open[i]) shut.emplace_back(b_.timed[i].slot, static_cast<uint16_t>(i));
    for (size_t i = 0; i < b_.coloured.size(); ++i)
      if (!open[b_.timed.size() + i])
        shut.emplace_back(b_.coloured[i].slot, static_cast<uint16_t>(b_.timed.size() + i));
    std::sort(shut.begin(), shut.end());
    std::vector<uint16_t> order;
    for (const auto& [slot, i] : shut) order.push_back(i);
    return base_.KnockedOut(p, order);
  }

  static bool Allowed(const std::vector<uint16_t>& watched, const std::vector<char>& open) {
    return std::all_of(watched.begin(), watched.end(), [&](uint16_t i) { return open[i] != 0; });
  }
  bool ClearIn(ReachModel::Place p, const std::vector<char>& open) { return Allowed(WatchedAt(Key(p)), open); }

  // A timed switch's bit in the masks (at most 31 of them), or -1.
  int TimedBit(int call) const {
    for (size_t i = 0; i < b_.switches.size(); ++i)
      if (b_.switches[i].call == call) return timedBit_[i];
    return -1;
  }

  int ControllerState(int state, int controller) const {
    for (int c = 0; c < controller; ++c) state /= std::max(b_.colours[static_cast<size_t>(c)], 1);
    return state % std::max(b_.colours[static_cast<size_t>(controller)], 1);
  }
  int Advanced(int state, int controller) const {
    int unit = 1;
    for (int c = 0; c < controller; ++c) unit *= std::max(b_.colours[static_cast<size_t>(c)], 1);
    const int n = std::max(b_.colours[static_cast<size_t>(controller)], 1);
    const int now = ControllerState(state, controller);
    return state + ((now + 1) % n - now) * unit;
  }

  int Key(ReachModel::Place p) const { return p.row * circumference_ + p.x; }
  ReachModel::Place PlaceOf(int key) const { return {key % circumference_, key / circumference_}; }

  struct Result {
    std::vector<Node> reached;  // each once, the start first
    std::set<int> touched;      // zones
    std::set<int> fallsOut;
    // Places he stands at only while a window's gates stand open (keys).
    std::set<int> passing;
  };
  // The state graph's edges, to -> from (packed nodes), for the trap check.
  using Edges = std::vector<std::pair<int64_t, int64_t>>;

  // Everything reached from a player standing at `start` in state 0. With
  // `edges`, the edges between nodes are added to it and the nodes at a zone
  // that ends to `leaving`.
  Result Search(ReachModel::Place start, Edges* edges, std::vector<Node>* leaving) {
    // What a search from an earlier start reached is closed under every
    // move and strike: met again, it is taken whole instead of searched.
    const int mode = (timed_ ? 1 : 0) + (edges ? 2 : 0);
    std::vector<Result>& memo = memo_[mode];
    std::unordered_map<int64_t, size_t>& memoAt = memoAt_[mode];
    Result r;
    std::vector<Node> queue;
    // Timed switches struck, by state and switch: the places he stands free
    // at after the strikes and the frames left to each, whose windows are
    // not yet searched.
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> pending;
    const auto reach = [&](Node to) {
      if (!Mark(to)) return;
      r.reached.push_back(to);
      if (to.first == 0 && !memoAt.empty()) {
        if (const auto it = memoAt.find(Packed(to)); it != memoAt.end()) {
          const Result& known = memo[it->second];
          for (const Node& n : known.reached)
            if (Mark(n)) r.reached.push_back(n);
          r.touched.insert(known.touched.begin(), known.touched.end());
          r.passing.insert(known.passing.begin(), known.passing.end());
          r.fallsOut.insert(known.fallsOut.begin(), known.fallsOut.end());
          return;
        }
      }
      queue.push_back(to);
    };
    const auto add = [&](Node from, Node to) {
      if (edges) edges->emplace_back(Packed(to), Packed(from));
      reach(to);
    };
    reach({0, Key(start)});
    size_t next = 0;
    while (true) {
      for (; next < queue.size(); ++next) {
        const Node node = queue[next];
        const ReachModel::Place p = PlaceOf(node.second);
        const std::vector<char>& open = Open(node.first);
        for (const ReachModel::Move& m : base_.MovesFrom(p)) {
          if (!Allowed(m.watched, open)) continue;
          const int state = After(node.first, m);
          if (state < 0) continue;
          if (!m.touched.empty()) r.touched.insert(m.touched.begin(), m.touched.end());
          if (m.fellOut) r.fallsOut.insert(m.hop.to.col);
          if (m.ended) {
            if (!m.fellOut && leaving) leaving->push_back(node);
            continue;
          }
          add(node, {state, Key(m.to)});
        }
        for (const int i : StrikesAt(node.second)) {
          const Barriers::Switch& w = b_.switches[static_cast<size_t>(i)];
          if (w.controller >= 0) {
            const int after = Advanced(node.first, w.controller);
            if (ClearIn(p, Open(after))) add(node, {after, node.second});
            continue;
          }
          if (w.onTime <= kStrikeFrames || !timed_ || timedBit_[static_cast<size_t>(i)] < 0) continue;
          pending[{node.first, i}].emplace_back(node.second, w.onTime - kStrikeFrames);
        }
        // Switches struck from the air: he comes down elsewhere, in a state
        // his whole way is clear in before and after the strike.
        for (const ReachModel::AirStrike& a : base_.AirStrikesFrom(p)) {
          const Barriers::Switch& w = b_.switches[static_cast<size_t>(a.target)];
          if (!Allowed(a.watched, open)) continue;
          if (w.controller >= 0) {
            const int after = Advanced(node.first, w.controller);
            if (!Allowed(a.watched, Open(after))) continue;
            r.touched.insert(a.touched.begin(), a.touched.end());
            add(node, {after, Key(a.to)});
            continue;
          }
          if (w.onTime <= a.framesAfter || !timed_ || timedBit_[static_cast<size_t>(a.target)] < 0) continue;
          r.touched.insert(a.touched.begin(), a.touched.end());
          pending[{node.first, a.target}].emplace_back(Key(a.to), w.onTime - a.framesAfter);
        }
      }
      if (pending.empty()) break;
      // A window searched from every place struck from at once reaches what
      // the windows from each would together: a place is in it when some
      // strike reaches it in time.
      for (auto& [at, from] : pending) {
        const WindowResult& win = CachedWindow(at.first, at.second, std::move(from));
        r.touched.insert(win.touched.begin(), win.touched.end());
        r.fallsOut.insert(win.fallsOut.begin(), win.fallsOut.end());
        for (int q : win.places) reach({at.first, q});
        r.passing.insert(win.passing.begin(), win.passing.end());
      }
      pending.clear();
    }
    Unmark(r.reached);
    memoAt.emplace(Packed({0, Key(start)}), memo.size());
    memo.push_back(r);
    return r;
  }

  struct WindowResult {
    std::vector<int> places;   // keys
    std::vector<int> passing;  // keys of the places reached that the gates close on
    std::set<int> touched;
    std::set<int> fallsOut;
  };

  // A window's outcome, once for each state, switch and set of places struck
  // from (the searches from every way in meet the same strikes).
  const WindowResult& CachedWindow(int state, int sw, std::vector<std::pair<int, int>> from) {
    std::sort(from.begin(), from.end());
    from.erase(std::unique(from.begin(), from.end()), from.end());
    uint64_t hash = 1469598103934665603ull;
    for (const auto& [place, budget] : from) {
      hash = (hash ^ static_cast<uint32_t>(place)) * 1099511628211ull;
      hash = (hash ^ static_cast<uint32_t>(budget)) * 1099511628211ull;
    }
    auto k = std::make_tuple(state, sw, hash, std::move(from));
    auto it = windows_.find(k);
    if (it != windows_.end()) return it->second;
    WindowResult out;
    if (exact_)
      ExactWindow(state, b_.switches[static_cast<size_t>(sw)], std::get<3>(k), out);
    else
      Window(state, b_.switches[static_cast<size_t>(sw)], std::get<3>(k), out);
    return windows_.emplace(std::move(k), std::move(out)).first->second;
  }

  // What strikes of timed switch `w` in `state` give, standing free after
  // them at the places `from` with the frames left to each: while its gates
  // stand open he may strike more timed switches, all their gates taken to
  // close together at the first one's end (their open time less the strike
  // each). Places where he stands clear of the shut gates go to out.places.
  void Window(int state, const Barriers::Switch& w, const std::vector<std::pair<int, int>>& from, WindowResult& out) {
    const std::vector<char>& closed = Open(state);
    int startBudget = 0;
    for (const auto& [place, budget] : from) startBudget = std::max(startBudget, std::min(budget, kMaxBudget));
    // Most frames left at each place, by mask; searched from the most left
    // down, as no move is free.
    std::vector<std::vector<std::pair<uint32_t, int>>> buckets(static_cast<size_t>(startBudget) + 1);
    std::vector<std::pair<uint32_t, std::vector<int16_t>*>> bests;
    std::vector<std::pair<std::vector<int16_t>*, int>> set;
    const auto bestOf = [&](uint32_t on) -> std::vector<int16_t>& {
      for (auto& [mask, v] : bests)
        if (mask == on) return *v;
      std::vector<int16_t>& v = best_[on];
      if (v.empty()) v.assign(places_, -1);
      bests.emplace_back(on, &v);
      return v;
    };
    size_t count = 0;
    constexpr size_t kWindowLimit = 200000;
    const auto push = [&](int budget, uint32_t on, int place) {
      if (budget < 0 || count >= kWindowLimit) return;
      std::vector<int16_t>& best = bestOf(on);
      int16_t& b = best[static_cast<size_t>(place)];
      if (b >= budget) return;
      if (b < 0) {
        set.emplace_back(&best, place);
        ++count;
      }
      b = static_cast<int16_t>(budget);
      buckets[static_cast<size_t>(budget)].emplace_back(on, place);
    };
    const uint32_t first = 1u << TimedBit(w.call);
    for (const auto& [place, budget] : from) push(std::min(budget, kMaxBudget), first, place);
    if (given_.empty()) given_.assign(places_, 0);
    std::vector<char>& given = given_;
    for (int budget = startBudget; budget >= 0; --budget) {
      for (size_t i = 0; i < buckets[static_cast<size_t>(budget)].size(); ++i) {
        const auto [on, place] = buckets[static_cast<size_t>(budget)][i];
        if (bestOf(on)[static_cast<size_t>(place)] != budget) continue;
        const ReachModel::Place at = PlaceOf(place);
        // A place the gates close on counts only while they stand open.
        if (!given[static_cast<size_t>(place)] && (budget > 0 || ClearIn(at, closed))) {
          given[static_cast<size_t>(place)] = 1;
          (ClearIn(at, closed) ? out.places : out.passing).push_back(place);
        }
        const std::vector<char>& open = Open(state, on);
        for (const ReachModel::Move& m : base_.MovesFrom(at)) {
          if (!Allowed(m.watched, open) || m.lift >= 0) continue;
          const int cost = m.hop.kind == HopKind::kWalk ? 1 : m.hop.frames;
          if (cost > budget) continue;
          out.touched.insert(m.touched.begin(), m.touched.end());
          if (m.fellOut) out.fallsOut.insert(m.hop.to.col);
          if (m.ended) continue;
          push(budget - cost, on, Key(m.to));
        }
        for (const int s : StrikesAt(place)) {
          const Barriers::Switch& more = b_.switches[static_cast<size_t>(s)];
          const int bit = timedBit_[static_cast<size_t>(s)];
          if (more.onTime <= kStrikeFrames || bit < 0 || (on & (1u << bit))) continue;
          push(std::min(budget, more.onTime) - kStrikeFrames, on | (1u << bit), place);
        }
        for (const ReachModel::AirStrike& a : base_.AirStrikesFrom(at)) {
          const Barriers::Switch& more = b_.switches[static_cast<size_t>(a.target)];
          const int bit = timedBit_[static_cast<size_t>(a.target)];
          if (more.controller >= 0 || bit < 0 || (on & (1u << bit)) || a.hop.frames > budget ||
              !Allowed(a.watched, open))
            continue;
          out.touched.insert(a.touched.begin(), a.touched.end());
          push(std::min(budget - a.hop.frames, more.onTime - a.framesAfter), on | (1u << bit), Key(a.to));
        }
      }
    }
    for (auto [v, place] : set) (*v)[static_cast<size_t>(place)] = -1;
    for (int place : out.places) given[static_cast<size_t>(place)] = 0;
    for (int place : out.passing) given[static_cast<size_t>(place)] = 0;
  }

  // Window as it is with each switch's gates open for its own time less
  // the strike (a few switches at once): slower, and only asked for where
  // closing them all together leaves a way out unreached.
  void ExactWindow(int state, const Barriers::Switch& w, const std::vector<std::pair<int, int>>& from,
                   WindowResult& out) {
    const std::vector<char>& closed = Open(state);
    // The timed switches on, by bit, with the frames their gates surely
    // stay open for yet.
    struct Label {
      int n = 0;
      std::array<int, kChain> bit{};
      std::array<int, kChain> left{};
      int least() const {
        int m = n > 0 ? left[0] : 0;
        for (int i = 1; i < n; ++i) m = std::min(m, left[static_cast<size_t>(i)]);
        return m;
      }
      int total() const {
        int t = 0;
        for (int i = 0; i < n; ++i) t += left[static_cast<size_t>(i)];
        return t;
      }
      uint32_t mask() const {
        uint32_t m = 0;
        for (int i = 0; i < n; ++i) m |= 1u << bit[static_cast<size_t>(i)];
        return m;
      }
      // The switches whose gates stay open for `frames` more.
      uint32_t maskFor(int frames) const {
        uint32_t m = 0;
        for (int i = 0; i < n; ++i)
          if (left[static_cast<size_t>(i)] >= frames) m |= 1u << bit[static_cast<size_t>(i)];
        return m;
      }
      // After `frames` more, with switch `more` (bit, frames) struck meanwhile.
      Label after(int frames, int moreBit = -1, int moreLeft = 0) const {
        Label l;
        for (int i = 0; i < n; ++i) {
          const int rest = left[static_cast<size_t>(i)] - frames;
          if (rest <= 0) continue;
          l.bit[static_cast<size_t>(l.n)] = bit[static_cast<size_t>(i)];
          l.left[static_cast<size_t>(l.n++)] = rest;
        }
        // With no room left the switch closest to its end is forgotten
        // (its gates are no longer counted on).
        if (moreBit >= 0 && moreLeft > 0 && l.n == kChain) {
          size_t least = 0;
          for (size_t i = 1; i < kChain; ++i)
            if (l.left[i] < l.left[least]) least = i;
          if (l.left[least] >= moreLeft) return l;
          for (size_t i = least; i + 1 < kChain; ++i) {
            l.bit[i] = l.bit[i + 1];
            l.left[i] = l.left[i + 1];
          }
          --l.n;
        }
        if (moreBit >= 0 && moreLeft > 0 && l.n < kChain) {
          size_t at = static_cast<size_t>(l.n++);
          for (; at > 0 && l.bit[at - 1] > moreBit; --at) {
            l.bit[at] = l.bit[at - 1];
            l.left[at] = l.left[at - 1];
          }
          l.bit[at] = moreBit;
          l.left[at] = moreLeft;
        }
        return l;
      }
    };
    // By mask and place, the one label with most frames left to the first
    // end (then to all together): as good as closing all at the first end,
    // and the others open on after it.
    std::unordered_map<int64_t, Label> labels;
    labels.reserve(4096);
    std::vector<std::pair<uint32_t, const std::vector<char>*>> opens;
    const auto openFor = [&](uint32_t on) -> const std::vector<char>& {
      for (const auto& [mask, v] : opens)
        if (mask == on) return *v;
      opens.emplace_back(on, &Open(state, on));
      return *opens.back().second;
    };
    // The labels with most frames left first: they leave the fewest better
    // ones to find after them.
    const auto later = [](const std::pair<Label, int>& a, const std::pair<Label, int>& b) {
      return a.first.least() < b.first.least();
    };
    std::priority_queue<std::pair<Label, int>, std::vector<std::pair<Label, int>>, decltype(later)> queue(later);
    size_t count = 0;
    constexpr size_t kWindowLimit = 200000;
    if (given_.empty()) given_.assign(places_, 0);
    std::vector<char>& given = given_;
    const auto push = [&](const Label& l, int place) {
      const bool clear = ClearIn(PlaceOf(place), closed);
      // A place the gates close on counts only while they stand open.
      if (!given[static_cast<size_t>(place)] && (clear || (l.n > 0 && ClearIn(PlaceOf(place), openFor(l.mask()))))) {
        given[static_cast<size_t>(place)] = 1;
        (clear ? out.places : out.passing).push_back(place);
      }
      if (l.n == 0 || count >= kWindowLimit) return;
      const auto [it, fresh] =
          labels.try_emplace((static_cast<int64_t>(l.mask()) << 32) | static_cast<uint32_t>(place), l);
      if (!fresh) {
        const Label& o = it->second;
        if (l.least() < o.least() || (l.least() == o.least() && l.total() <= o.total())) return;
        it->second = l;
      }
      queue.emplace(l, place);
      ++count;
    };
    const int first = TimedBit(w.call);
    for (const auto& [place, budget] : from) push(Label{}.after(0, first, std::min(budget, kMaxBudget)), place);
    while (!queue.empty()) {
      const auto [l, place] = queue.top();
      queue.pop();
      if (labels.find((static_cast<int64_t>(l.mask()) << 32) | static_cast<uint32_t>(place))->second.left != l.left)
        continue;
      const ReachModel::Place at = PlaceOf(place);
      for (const ReachModel::Move& m : base_.MovesFrom(at)) {
        if (m.lift >= 0) continue;  // the windows leave the lifts be
        const int cost = m.hop.kind == HopKind::kWalk ? 1 : m.hop.frames;
        const uint32_t on = l.maskFor(cost);
        if (on == 0 || !Allowed(m.watched, openFor(on))) continue;
        out.touched.insert(m.touched.begin(), m.touched.end());
        if (m.fellOut) out.fallsOut.insert(m.hop.to.col);
        if (m.ended) continue;
        push(l.after(cost), Key(m.to));
      }
      const uint32_t mask = l.mask();
      for (const int s : StrikesAt(place)) {
        const Barriers::Switch& more = b_.switches[static_cast<size_t>(s)];
        const int bit = timedBit_[static_cast<size_t>(s)];
        if (more.onTime <= kStrikeFrames || bit < 0 || (mask & (1u << bit))) continue;
        const Label next = l.after(kStrikeFrames, bit, more.onTime - kStrikeFrames);
        if (ClearIn(at, openFor(next.mask()))) push(next, place);
      }
      for (const ReachModel::AirStrike& a : base_.AirStrikesFrom(at)) {
        const Barriers::Switch& more = b_.switches[static_cast<size_t>(a.target)];
        const int bit = timedBit_[static_cast<size_t>(a.target)];
        if (more.controller >= 0 || bit < 0 || (mask & (1u << bit))) continue;
        const uint32_t on = l.maskFor(a.hop.frames);
        if (on == 0 || !Allowed(a.watched, openFor(on))) continue;
        out.touched.insert(a.touched.begin(), a.touched.end());
        push(l.after(a.hop.frames, bit, more.onTime - a.framesAfter), Key(a.to));
      }
    }
    for (int place : out.places) given[static_cast<size_t>(place)] = 0;
    for (int place : out.passing) given[static_cast<size_t>(place)] = 0;
  }

  bool StrikesATimedSwitch(Node node) {
    for (const int i : StrikesAt(node.second))
      if (b_.switches[static_cast<size_t>(i)].controller < 0 && timedBit_[static_cast<size_t>(i)] >= 0) return true;
    for (const ReachModel::AirStrike& a : base_.AirStrikesFrom(PlaceOf(node.second)))
      if (b_.switches[static_cast<size_t>(a.target)].controller < 0 && timedBit_[static_cast<size_t>(a.target)] >= 0)
        return true;
    return false;
  }

  // Whether a timed switch struck at the node (standing or from the air)
  // opens a window that touches a way out or reaches a place `leaves` in
  // the node's state.
  template <class Leaves>
  bool LeavesByTimedSwitch(Node node, const Leaves& leaves) {
    const ReachModel::Place p = PlaceOf(node.second);
    const std::vector<char>& open = Open(node.first);
    const auto through = [&](int sw, std::vector<std::pair<int, int>> from) {
      const WindowResult& win = CachedWindow(node.first, sw, std::move(from));
      return !win.touched.empty() || std::any_of(win.places.begin(), win.places.end(), leaves) ||
             std::any_of(win.passing.begin(), win.passing.end(), leaves);
    };
    for (const int i : StrikesAt(node.second)) {
      const Barriers::Switch& w = b_.switches[static_cast<size_t>(i)];
      if (w.controller >= 0 || w.onTime <= kStrikeFrames || timedBit_[static_cast<size_t>(i)] < 0) continue;
      if (through(i, {{node.second, w.onTime - kStrikeFrames}})) return true;
    }
    for (const ReachModel::AirStrike& a : base_.AirStrikesFrom(p)) {
      const Barriers::Switch& w = b_.switches[static_cast<size_t>(a.target)];
      if (w.controller >= 0 || w.onTime <= a.framesAfter || timedBit_[static_cast<size_t>(a.target)] < 0 ||
          !Allowed(a.watched, open))
        continue;
      if (through(a.target, {{Key(a.to), w.onTime - a.framesAfter}})) return true;
    }
    return false;
  }

  void ExactWindows() { exact_ = true; }

  // Whether timed switches are struck: the trap check leaves them out, as a
  // pocket between two timed gates holds a player only while he waits in it.
  void StrikeTimedSwitches(bool on) { timed_ = on; }
  bool HasTimedSwitches() const {
    return std::any_of(b_.switches.begin(), b_.switches.end(), [](const Barriers::Switch& w) { return w.onTime > 0; });
  }

  static int64_t Packed(Node n) { return (static_cast<int64_t>(n.first) << 32) | static_cast<uint32_t>(n.second); }

  // The state after move `m` from `state`: a lift it rides must rest, and
  // then has started. -1: not taken.
  int After(int state, const ReachModel::Move& m) const {
    if (m.lift < 0) return state;
    const auto c = liftController_.find(m.lift);
    if (c == liftController_.end() || ControllerState(state, c->second) != 0) return -1;
    return Advanced(state, c->second);
  }

  const Barriers& barriers() const { return b_; }

 private:
  // The watched tiles a player standing at the place touches, worked out
  // once a place.
  const std::vector<uint16_t>& WatchedAt(int key) {
    if (watchedIndex_.empty()) watchedIndex_.assign(places_, -1);
    int& i = watchedIndex_[static_cast<size_t>(key)];
    if (i < 0) {
      i = static_cast<int>(watchedAt_.size());
      watchedAt_.push_back(base_.WatchedAt(PlaceOf(key)));
    }
    return watchedAt_[static_cast<size_t>(i)];
  }

  // The switches a player standing at the place strikes, by index, worked
  // out once a place.
  const std::vector<int>& StrikesAt(int key) {
    static const std::vector<int> kNone;
    if (b_.switches.empty()) return kNone;
    if (strikesIndex_.empty()) strikesIndex_.assign(places_, -1);
    int& i = strikesIndex_[static_cast<size_t>(key)];
    if (i < 0) {
      std::vector<int> struck;
      for (size_t s = 0; s < b_.switches.size(); ++s)
        if (Strikes(base_, PlaceOf(key), b_.switches[s])) struck.push_back(static_cast<int>(s));
      i = static_cast<int>(strikesAt_.size());
      strikesAt_.push_back(std::move(struck));
    }
    return strikesAt_[static_cast<size_t>(i)];
  }

  // Whether the node is new to the search under way; marks it.
  bool Mark(Node n) {
    if (seen_.size() <= static_cast<size_t>(n.first)) seen_.resize(static_cast<size_t>(n.first) + 1);
    std::vector<char>& v = seen_[static_cast<size_t>(n.first)];
    if (v.empty()) v.assign(places_, 0);
    char& c = v[static_cast<size_t>(n.second)];
    if (c) return false;
    c = 1;
    return true;
  }
  void Unmark(const std::vector<Node>& nodes) {
    for (const Node& n : nodes) seen_[static_cast<size_t>(n.first)][static_cast<size_t>(n.second)] = 0;
  }

  Barriers b_;
  bool timed_ = true;
  bool exact_ = false;
  ReachModel base_;
  int circumference_ = 0;
  size_t places_ = 0;
  int timedCount_ = 0;
  std::vector<int> timedBit_;          // by switch index
  std::map<int, int> liftController_;  // by floor index
  std::map<std::pair<int, uint32_t>, std::vector<char>> open_;
  // By state, switch, a hash of the places struck from, and those places.
  std::map<std::tuple<int, int, uint64_t, std::vector<std::pair<int, int>>>, WindowResult> windows_;
  std::vector<std::vector<char>> seen_;  // by state, place key
  std::vector<char> given_;
  std::map<uint32_t, std::vector<int16_t>> best_;  // by place key: handed on by the window under way
  std::vector<Result> memo_[4];                    // by mode: the searches made, each from its start
  std::unordered_map<int64_t, size_t> memoAt_[4];
  std::vector<int> watchedIndex_;
  std::vector<std::vector<uint16_t>> watchedAt_;
  std::vector<int> strikesIndex_;
  std::vector<std::vector<int>> strikesAt_;
};

}  // namespace

std::span<const ReachException> ReachExceptions() { return {std::begin(kExceptions), std::end(kExceptions)}; }
std::span<const ReachHall> ReachHalls() { return {std::begin(kHalls), std::end(kHalls)}; }

namespace {

// The rule with the timed switches' windows closing all their gates at the
// first one's end, or (`exact`) each switch's at its own, with the trap
// check striking them too.
std::vector<std::string> Faults(int room, const MapFileRecord& map, const ArrivalSurvey& survey, bool exact,
                                bool* timed = nullptr) {
  std::vector<std::string> faults;
  const std::string prefix = "room " + std::to_string(room) + ": ";
  if (map.columns < 1 || map.rows < 1 || map.columns > 128 || map.rows > 128 ||
      map.cells.size() != static_cast<size_t>(map.columns) * static_cast<size_t>(map.rows)) {
    faults.push_back(prefix + "the map has no cells");
    return faults;
  }
  // A chip of the last row that opens (struck, stood on or hit by shots)
  // lets him fall out of the map for good.
  for (int c = 0; c < map.columns; ++c) {
    const MapCell& cell = map.cells[static_cast<size_t>((map.rows - 1) * map.columns + c)];
    const uint32_t flags = (cell.front != 0 || cell.type != 0) ? ChipTypeFlags(cell.type) : 0;
    if ((flags & CHIP_PLAYER) && (flags & (CHIP_BREAKABLE | CHIP_SEAL | CHIP_CRUMBLE))) {
      faults.push_back(prefix + "the last row's chip at column " + std::to_string(c) +
                       " opens: he would fall out of the map through it");
      break;
    }
  }
  std::vector<Arrival> waysIn = ArrivalsInto(survey.arrivals, room);
  for (const EventPassage& e : GameEventPassages())
    if (e.toRoom == room) waysIn.push_back(e.arrival());
  if (waysIn.empty()) return faults;

  // The room as it is made for the first way in, in each state of the game
  // that makes its barriers and floors differently. Its doors are looked at
  // in every state: one made shut in all of them, and handed to nothing that
  // could open it (a guardian, a boss, a map changer), never opens.
  std::set<std::pair<double, double>> doors;
  std::set<std::pair<double, double>> doorsThatOpen;
  // Each warp's hit scale, the largest any state makes it with.
  std::map<std::pair<double, double>, float> warpScales;
  const auto noteScales = [&](const std::vector<Made>& made) {
    for (const Made& m : made) {
      if ((m.cls != "OBJ_WARP" && m.cls != "OBJ_WARP2") || m.values.size() < 7) continue;
      float& scale = warpScales[{m.values[0], m.values[1]}];
      scale = std::max(scale, static_cast<float>(m.values[6]));
    }
  };
  const auto signature = [&](const std::vector<Made>& made) {
    noteScales(made);
    for (size_t i = 0; i < made.size(); ++i) {
      const Made& m = made[i];
      if (m.cls != "OBJ_DOOR" || m.values.size() < 8) continue;
      const std::pair<double, double> tile{m.values[0], m.values[1]};
      doors.insert(tile);
      const bool handed = m.linkedTo >= 0 || std::any_of(made.begin(), made.end(), [&](const Made& o) {
                            return o.heldDoor == static_cast<int>(i);
                          });
      if (m.values[7] != 0 || handed) doorsThatOpen.insert(tile);
    }
    return BarrierSignature(made);
  };
  const std::vector<std::vector<Made>> states = MadeInEachState(room, &map, waysIn[0].tile, signature);

  std::vector<WayOut> waysOut = WaysOut(room, survey);
  std::erase_if(waysOut, [&](const WayOut& w) {
    const std::pair<double, double> tile{w.at.x, w.at.y};
    return w.door && doors.contains(tile) && !doorsThatOpen.contains(tile);
  });
  std::vector<ReachModel::Zone> zones;
  std::vector<ReachModel::Zone> standing;  // the ways out he stands by
  // A warp no state made for the first way in: the largest touch of the room's.
  float largestScale = 0;
  for (const auto& [tile, scale] : warpScales) largestScale = std::max(largestScale, scale);
  if (largestScale == 0) largestScale = 20;
  for (WayOut& w : waysOut) {
    if (!w.touch)
      standing.push_back({static_cast<float>(w.at.x * 40 + 20), static_cast<float>(w.at.y * 40 + 20), 20, 20});
    if (!w.touch) continue;
    w.zone = static_cast<int>(zones.size());
    const auto scale = warpScales.find({w.at.x, w.at.y});
    ReachModel::Zone& z = zones.emplace_back(
        ReachModel::Zone{static_cast<float>(w.at.x * 40 + 20), static_cast<float>(w.at.y * 40 + 20)});
    z.ends = true;
    z.touch = scale != warpScales.end() ? scale->second : largestScale;
  }
  // A set-up may make a warp closed by where he comes in (it stands there
  // but takes no one): for that way in it is no zone. Each open one touches
  // with the hit scale made for that way in.
  const auto zonesFor = [&](const std::vector<Made>& made) {
    std::vector<ReachModel::Zone> open = zones;
    for (const Made& m : made) {
      if ((m.cls != "OBJ_WARP" && m.cls != "OBJ_WARP2") || m.values.size() < 7) continue;
      const bool closed = m.cls == "OBJ_WARP" && m.values[5] != 0;
      for (const WayOut& w : waysOut) {
        if (!w.touch || w.at.x != m.values[0] || w.at.y != m.values[1]) continue;
        ReachModel::Zone& z = open[static_cast<size_t>(w.zone)];
        if (closed)
          z = {0, 0, 0, 0, false};
        else if (z.ends)
          z.touch = static_cast<float>(m.values[6]);
      }
    }
    return open;
  };
  // A way out counts as reached when it is in one of the states (a new
  // game's first, the trap check's).
  std::vector<std::unique_ptr<StateSearch>> searches;
  const std::vector<ReachModel::Zone> firstZones = zonesFor(MadeOnArrival(room, &map, waysIn[0].tile));
  for (const std::vector<Made>& made : states) {
    searches.push_back(std::make_unique<StateSearch>(map, BarriersOf(map, made), firstZones, standing, FloorsOf(made)));
    if (exact) searches.back()->ExactWindows();
    if (timed && searches.back()->HasTimedSwitches()) *timed = true;
  }
  StateSearch& search = *searches[0];
  // A set-up may make its floors by where he comes in: a way in whose floors
  // differ from the first's is searched with its own (and left out of the
  // trap check, which is the first floors').
  const auto floorsText = [&](Tile t) {
    std::ostringstream text;
    const std::vector<Made> made = MadeOnArrival(room, &map, t);
    for (const ReachModel::Floor& f : FloorsOf(made))
      text << f.x << ' ' << f.y << ' ' << f.vx << ' ' << f.vy << ' ' << f.halfWidth << ';';
    for (const ReachModel::Zone& z : zonesFor(made)) text << (z.ends ? '+' : '-');
    return text.str();
  };
  const std::string firstFloors = floorsText(waysIn[0].tile);
  std::map<std::string, std::vector<std::unique_ptr<StateSearch>>> searchesByFloors;

  // The places where he stands at each way out that he stands by: about the
  // row under the tile, within half a tile of its middle.
  std::unordered_map<int, std::vector<int>> standsAt;  // place key -> ways out
  const int circumference = search.Base().columns() * 40;
  for (size_t k = 0; k < waysOut.size(); ++k) {
    const WayOut& w = waysOut[k];
    if (w.touch) continue;
    const int row = static_cast<int>(std::floor(w.at.y));
    const int middle = static_cast<int>(std::floor(w.at.x * 40 + 20));
    for (int r = row; r <= row + 2; ++r) {
      for (int x = middle - 21; x <= middle + 21; ++x) {
        const ReachModel::Place p{((x % circumference) + circumference) % circumference, r};
        if (StandsAt(search.Base(), p, w)) standsAt[search.Key(p)].push_back(static_cast<int>(k));
      }
    }
  }

  // What each way in reaches, for each place it may put him down.
  struct FromWayIn {
    std::string from;
    const Arrival* wayIn;
    std::vector<bool> got;
    // By way out: for a warp the set-up made for this way in leads into the
    // room itself, the tile it puts him down on.
    std::vector<std::optional<Tile>> into;
  };
  std::vector<FromWayIn> results;
  // A set-up may choose where a warp leads by where he came in (room 507's
  // grid maze): what each warp leads to, as made for each landing tile.
  std::map<std::pair<double, double>, std::vector<std::optional<Tile>>> intoByTile;
  const auto intoFor = [&](Tile t) -> const std::vector<std::optional<Tile>>& {
    auto [it, fresh] = intoByTile.try_emplace({t.x, t.y}, waysOut.size());
    if (!fresh) return it->second;
    for (const Made& m : MadeOnArrival(room, &map, t)) {
      if ((m.cls != "OBJ_WARP" && m.cls != "OBJ_WARP2") || m.values.size() < 5 || m.values[2] != room) continue;
      for (size_t k = 0; k < waysOut.size(); ++k)
        if (waysOut[k].touch && waysOut[k].at.x == m.values[0] && waysOut[k].at.y == m.values[1])
          it->second[k] = Tile{m.values[3], m.values[4]};
    }
    return it->second;
  };

  StateSearch::Edges edges;
  std::vector<StateSearch::Node> leaving;
  std::unordered_set<int64_t> everywhere;
  std::vector<std::pair<std::string, std::vector<StateSearch::Node>>> reachedFrom;
  for (const Arrival& a : waysIn) {
    const std::string from = prefix + Describe(a) + ": ";
    std::vector<std::unique_ptr<StateSearch>>* group = &searches;
    if (const std::string floors = floorsText(a.tile); floors != firstFloors) {
      group = &searchesByFloors[floors];
      if (group->empty()) {
        const std::vector<ReachModel::Zone> own = zonesFor(MadeOnArrival(room, &map, a.tile));
        for (const std::vector<Made>& made : MadeInEachState(room, &map, a.tile, BarrierSignature)) {
          group->push_back(std::make_unique<StateSearch>(map, BarriersOf(map, made), own, standing, FloorsOf(made)));
          if (exact) group->back()->ExactWindows();
          if (timed && group->back()->HasTimedSwitches()) *timed = true;
        }
      }
    }
    StateSearch& own = *group->front();
    const bool first = group == &searches;
    std::vector<double> xs{ArrivalX(a.tile)};
    // A warp keeping his x puts him anywhere in the column: both ends and the middle (in whole steps).
    if (a.keepsX) xs = {ArrivalX(a.tile) - 20, ArrivalX(a.tile), ArrivalX(a.tile) + 15};
    for (double x : xs) {
      int warp = -1;
      ReachModel& model = own.Base();
      // Put down where moving floors sweep, he may stand clear in more places than one.
      std::vector<ReachModel::Place> starts;
      for (const ReachModel::Start& s :
           model.Arrive(static_cast<float>(x), static_cast<float>(ArrivalY(a.tile)), &warp))
        starts.push_back(s.place);
      if (starts.empty()) {
        if (warp >= 0) {
          const auto w = std::find_if(waysOut.begin(), waysOut.end(), [&](const WayOut& o) { return o.zone == warp; });
          faults.push_back(from + "at x " + Number(x) + " he falls into the " + w->text + " at once");
        } else {
          faults.push_back(from + "at x " + Number(x) +
                           " he never stands free to walk (a ceiling one tile up, a crumbling or damage chip, a "
                           "barrier, or a fall out of the map)");
        }
        continue;
      }
      // Put down standing in shut gates, he is knocked about by them until
      // he recovers with DASH and steers out.
      std::vector<ReachModel::Place> free;
      for (const ReachModel::Place& start : starts) {
        if (own.ClearIn(start, own.Open(0))) {
          free.push_back(start);
        } else if (start.x == x && static_cast<float>(start.row * 40) - kReachHalfHeight == ArrivalY(a.tile)) {
          for (const ReachModel::KnockOut& k : own.KnockedOut(start, 0)) free.push_back(k.to);
        }
      }
      std::vector<bool> got(waysOut.size(), false);
      bool searched = false;
      std::unordered_set<int> covered;  // places an earlier start reached: the same search again
      for (const ReachModel::Place& start : free) {
        searched = true;
        if (covered.contains(own.Key(start))) continue;
        own.StrikeTimedSwitches(false);
        StateSearch::Result untimed = own.Search(start, first ? &edges : nullptr, first ? &leaving : nullptr);
        own.StrikeTimedSwitches(true);
        const StateSearch::Result timed =
            own.HasTimedSwitches() ? own.Search(start, nullptr, nullptr) : StateSearch::Result{};
        const StateSearch::Result& r = own.HasTimedSwitches() ? timed : untimed;
        for (size_t i = 0; i < group->size(); ++i) {
          if (i > 0 && std::all_of(got.begin(), got.end(), [](bool g) { return g; })) break;
          const StateSearch::Result other =
              i == 0 ? StateSearch::Result{} : (*group)[i]->Search(start, nullptr, nullptr);
          const StateSearch::Result& in = i == 0 ? r : other;
          for (size_t k = 0; k < waysOut.size(); ++k)
            if (waysOut[k].touch && in.touched.contains(waysOut[k].zone)) got[k] = true;
          const auto stands = [&](int place) {
            const auto at = standsAt.find(place);
            if (at == standsAt.end()) return;
            for (int k : at->second) got[static_cast<size_t>(k)] = true;
          };
          for (const StateSearch::Node& n : in.reached) stands(n.second);
          // At a way out inside timed gates while they stand open.
          for (int place : in.passing) stands(place);
        }
        for (int c : r.fallsOut) faults.push_back(from + "falls out of the map below column " + std::to_string(c));
        for (const StateSearch::Node& n : untimed.reached)
          if (n.first == 0) covered.insert(n.second);
        if (!first) continue;
        for (const StateSearch::Node& n : untimed.reached) everywhere.insert(StateSearch::Packed(n));
        if (const ReachHall* hall = HallOf(room, TileText(a.tile)); hall == nullptr || !hall->trap)
          reachedFrom.emplace_back(from, std::move(untimed.reached));
      }
      if (!searched) {
        faults.push_back(from + "at x " + Number(x) + " he stands in a shut barrier");
        continue;
      }
      results.push_back({from, &a, std::move(got), intoFor(a.tile)});
    }
  }
  // A warp into the room itself (room 320's rows of warps, room 507's mazes)
  // puts him down at another way in: what that way in reaches wherever it
  // puts him is reached too. Which warps lead on, and where, is as the
  // set-up made them for the way he came in by.
  for (bool more = true; more;) {
    more = false;
    for (FromWayIn& r : results) {
      for (size_t k = 0; k < waysOut.size(); ++k) {
        const WayOut& w = waysOut[k];
        const std::optional<Tile> to = r.into[k];
        if (!r.got[k] || !to) continue;
        std::optional<std::vector<bool>> sure;
        for (const FromWayIn& o : results) {
          const Arrival& in = *o.wayIn;
          if (in.kind != "warp" || in.fromRoom != room || in.toRoom != room || in.at.x != w.at.x || in.at.y != w.at.y ||
              in.tile.y != to->y || (!in.keepsX && in.tile.x != to->x))
            continue;
          if (!sure) sure = o.got;
          for (size_t i = 0; i < sure->size(); ++i) (*sure)[i] = (*sure)[i] && o.got[i];
        }
        if (!sure) continue;
        for (size_t i = 0; i < sure->size(); ++i) {
          if (!(*sure)[i] || r.got[i]) continue;
          r.got[i] = true;
          more = true;
        }
      }
    }
  }
  for (const FromWayIn& r : results) {
    std::vector<std::string> missed;
    const ReachHall* hall = HallOf(room, TileText(r.wayIn->tile));
    const auto rowGot = [&](const WayOut& w) {
      if (w.row.second < 0) return false;
      for (size_t j = 0; j < waysOut.size(); ++j)
        if (r.got[j] && waysOut[j].row == w.row) return true;
      return false;
    };
    for (size_t k = 0; k < waysOut.size(); ++k)
      if (!r.got[k] && !rowGot(waysOut[k]) && !ExceptionFor(room, waysOut[k].name) &&
          (hall == nullptr || InHall(*hall, waysOut[k].name)))
        missed.push_back(waysOut[k].text);
    if (!missed.empty()) {
      std::string line = r.from + "cannot reach the " + missed[0];
      for (size_t i = 1; i < std::min<size_t>(missed.size(), 3); ++i) line += ", the " + missed[i];
      if (missed.size() > 3) line += " and " + std::to_string(missed.size() - 3) + " more ways out";
      faults.push_back(line);
    }
  }

  // A floor that pushes him (a block sweeping the ring shoves him out on its
  // far side whatever stands there) must never put him into rock: nothing
  // puts him back out, and he falls through it out of the map.
  const auto buried = [&](const char* what, const ReachModel::Burial& b) {
    faults.push_back(prefix + what + " pushes him into the rock at (" + std::to_string(b.col) + ", " +
                     std::to_string(b.row) + ") as it meets him at x " + Number(b.x) + ", y " + Number(b.y));
  };
  std::vector<ReachModel*> models;
  for (const auto& s : searches) models.push_back(&s->Base());
  for (const auto& [text, group] : searchesByFloors)
    for (const auto& s : group) models.push_back(&s->Base());
  for (const ReachModel* model : models) {
    if (!model->FloorBurial()) continue;
    buried("a moving floor", *model->FloorBurial());
    break;
  }
  if (const std::vector<ReachModel::Sweeper> sweepers = SweepersOf(MadeOnArrival(room, &map, waysIn[0].tile));
      !sweepers.empty()) {
    ReachModel& model = search.Base();
    model.SetSweepers(sweepers);
    std::set<int> places;
    for (int64_t n : everywhere) places.insert(static_cast<int>(static_cast<uint32_t>(n)));
    for (int place : places) {
      const std::optional<ReachModel::Burial> b = model.SweptIntoRock(search.PlaceOf(place));
      if (!b) continue;
      buried("the block sweeping the ring", *b);
      break;
    }
  }

  // A trap: a place reached from which no way out is.
  const std::span<const int> endings = RoomsLeftByAnEnding();
  const bool leftOtherwise = std::find(endings.begin(), endings.end(), room) != endings.end() ||
                             std::any_of(GameEventPassages().begin(), GameEventPassages().end(),
                                         [&](const EventPassage& e) { return e.fromRoom == room; });
  if (!TrapAllowed(room) && !leftOtherwise && !waysOut.empty()) {
    std::unordered_set<int64_t> leaves;
    std::vector<int64_t> queue;
    const auto leave = [&](int64_t n) {
      if (leaves.insert(n).second) queue.push_back(n);
    };
    for (const StateSearch::Node& n : leaving) leave(StateSearch::Packed(n));
    for (int64_t n : everywhere)
      if (standsAt.contains(static_cast<int>(static_cast<uint32_t>(n)))) leave(n);
    std::sort(edges.begin(), edges.end());
    // Backward over the moves and colour strikes; then a place from which
    // a timed switch's window reaches a place that leaves leaves too, until
    // no more do (a pocket between timed gates holds him only while he
    // waits in it).
    const auto trapped = [&] {
      return std::any_of(everywhere.begin(), everywhere.end(), [&](int64_t n) { return !leaves.contains(n); });
    };
    std::vector<int64_t> striking;  // places a timed switch is struck from
    bool struck = false;
    size_t done = 0;
    while (true) {
      for (; done < queue.size(); ++done) {
        auto e = std::lower_bound(edges.begin(), edges.end(), std::make_pair(queue[done], INT64_MIN));
        for (; e != edges.end() && e->first == queue[done]; ++e) leave(e->second);
      }
      // Only where the moves leave places that seem trapped.
      if (!struck) {
        if (!exact || !trapped()) break;
        struck = true;
        for (int64_t n : everywhere)
          if (!leaves.contains(n) &&
              search.StrikesATimedSwitch({static_cast<int>(n >> 32), static_cast<int>(static_cast<uint32_t>(n))}))
            striking.push_back(n);
      }
      for (int64_t n : striking) {
        if (leaves.contains(n)) continue;
        const StateSearch::Node node{static_cast<int>(n >> 32), static_cast<int>(static_cast<uint32_t>(n))};
        const bool escapes = search.LeavesByTimedSwitch(node, [&](int place) {
          return leaves.contains(StateSearch::Packed({node.first, place})) || standsAt.contains(place);
        });
        if (escapes) leave(n);
      }
      if (done == queue.size()) break;
    }
    for (const auto& [from, reached] : reachedFrom) {
      // The first such place in the order of states and places names the trap.
      std::optional<StateSearch::Node> trapped;
      for (const StateSearch::Node& n : reached)
        if (!leaves.contains(StateSearch::Packed(n)) && (!trapped || n < *trapped)) trapped = n;
      if (trapped) {
        const Spot s = search.Base().SpotOf(search.PlaceOf(trapped->second));
        faults.push_back(from + "gets to (" + std::to_string(s.col) + ", " + std::to_string(s.row - 1) +
                         "), from where no way out can be reached");
      }
    }
  }
  // Each fault once (the arrivals keeping x name a fault up to three times).
  std::vector<std::string> once;
  for (const std::string& f : faults)
    if (std::find(once.begin(), once.end(), f) == once.end()) once.push_back(f);
  return once;
}

}  // namespace

std::vector<std::string> RoomReachFaults(int room, const MapFileRecord& map, const ArrivalSurvey& survey) {
  // The quick search first; where it finds faults, the slower exact one
  // has its say (both are lower bounds: the one with fewer faults stands).
  bool timed = false;
  std::vector<std::string> faults = Faults(room, map, survey, false, &timed);
  if (faults.empty() || !timed) return faults;
  std::vector<std::string> exact = Faults(room, map, survey, true);
  return exact.size() <= faults.size() ? exact : faults;
}

}  // namespace roomcheck
