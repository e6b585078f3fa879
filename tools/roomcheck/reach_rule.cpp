#include "tools/roomcheck/reach_rule.h"

#include <algorithm>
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
#include "tools/roomcheck/door_graph.h"
#include "tools/roomcheck/reach.h"

namespace roomcheck {

namespace {

constexpr ReachException kExceptions[] = {
    {518, "door at (2, 5)", false, "the door back to 504 never opens: the escape route is walked one way"},
    {519, "door at (5, 5)", false, "the door back to 518 never opens: the escape route is walked one way"},
    {513, "door at (1, 94)", false,
     "the lower door stands on the lift floor, which rises as the room is made: from the upper door he can only "
     "go back"},
    {515, "door at (1, 4)", false,
     "the door back to 514 never opens: the shaft is ridden down from 514, or left again by the door to 516"},
};

std::string Number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string TileText(Tile t) { return "(" + Number(t.x) + ", " + Number(t.y) + ")"; }

struct WayOut {
  std::string text;  // "door at (4, 6) into room 500"
  std::string name;  // "door at (4, 6)", what the exceptions name
  Tile at{};
  bool touch = false;  // a warp: touched, even in the air; else he stands by it
  int zone = -1;
};

std::vector<WayOut> WaysOut(int room, const ArrivalSurvey& survey) {
  std::vector<WayOut> out;
  for (const Arrival& a : survey.arrivals) {
    if (a.fromRoom != room || a.kind == "new game" || a.kind == "event") continue;
    const std::string name = a.kind + " at " + TileText(a.at);
    if (std::any_of(out.begin(), out.end(), [&](const WayOut& w) { return w.name == name; })) continue;
    std::string text = name;
    if (a.kind != "save point") text += " into room " + std::to_string(a.toRoom);
    out.push_back({text, name, a.at, a.kind == "warp"});
  }
  return out;
}

const ReachException* ExceptionFor(int room, const std::string& wayOut) {
  for (const ReachException& e : kExceptions) {
    if (e.room != room) continue;
    if (std::string(e.wayOut) == "*" || wayOut.rfind(e.wayOut, 0) == 0) return &e;
  }
  return nullptr;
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
  };
  struct ColourGate {
    std::pair<int, int> tile;
    int controller = 0;
    int openState = 0;
  };
  std::vector<int> colours;  // states of each controller
  std::vector<Switch> switches;
  std::vector<TimedGate> timed;
  std::vector<ColourGate> coloured;
  ClosedTiles always;

  bool empty() const { return timed.empty() && coloured.empty() && always.empty(); }
};

constexpr uint8_t kFirstFireWallCode = 94;
constexpr uint8_t kLastFireWallCode = 97;

// The tile an object whose row gives tile (x, y) stands on: objects stand on
// tile x 40 + 20, so a half tile lies on the next column.
std::pair<int, int> TileOf(double x, double y) {
  return {static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5))};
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
      Barriers::TimedGate g{tile, {}};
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
      b.coloured.push_back({tile, c->second, openState});
    } else if (m.cls == "OBJ_FIREWALL" || m.cls == "OBJ_DEAMONGATE") {
      b.always.insert(tile);
    } else if (m.cls == "OBJ_SWITCH2" && v.size() >= 3) {
      const auto c = controllerBySlot.find(static_cast<int>(v[2]));
      if (c != controllerBySlot.end()) b.switches.push_back({v[0], v[1], c->second, 0, static_cast<int>(i)});
    } else if (m.cls == "OBJ_SWITCH" && v.size() >= 3 && v[2] > 0) {
      b.switches.push_back({v[0], v[1], -1, static_cast<int>(v[2]), static_cast<int>(i)});
    }
  }
  for (int r = 0; r < map.rows; ++r) {
    for (int c = 0; c < map.columns; ++c) {
      const uint8_t code = map.cells[static_cast<size_t>(r * map.columns + c)].object;
      if (code >= kFirstFireWallCode && code <= kLastFireWallCode) b.always.insert({c, r});
    }
  }
  return b;
}

// The floor objects the room makes, in the order of their object slots (the
// order the player meets them in). Extending floors only where they stand
// still for good: the ones the room's controllers drive are not followed.
std::vector<ReachModel::Floor> FloorsOf(const std::vector<Made>& made) {
  std::vector<std::pair<int, ReachModel::Floor>> floors;
  std::set<int> vanishingGroups;
  for (const Made& m : made)
    if (m.cls == "OBJ_BANISHFLOOR_CTRL" && m.slot >= 0) vanishingGroups.insert(m.slot);
  for (const Made& m : made) {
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
      constexpr int kPushAbove = 2;
      if (v[2] != 0 || v[3] != 0 || v[4] < 1 || v[5] < 1 || static_cast<int>(v[6]) != kPushAbove) continue;
      f.halfWidth = 20 * static_cast<float>(static_cast<int>(v[4]));
      f.halfHeight = 20 * static_cast<float>(static_cast<int>(v[5]));
      f.pushAbove = true;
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

// What decides the barriers and floors, as text: two states of the game
// that make the same barriers, switches and floors are searched once.
std::string BarrierSignature(const std::vector<Made>& made) {
  std::ostringstream s;
  for (const Made& m : made) {
    if (m.cls != "OBJ_GATE" && m.cls != "OBJ_GATE2" && m.cls != "OBJ_FIREWALL" && m.cls != "OBJ_DEAMONGATE" &&
        m.cls != "OBJ_SWITCH" && m.cls != "OBJ_SWITCH2" && m.cls != "OBJ_SWITCH2_CTR" && m.cls != "OBJ_FLOOR" &&
        m.cls != "OBJ_FLOORWALL" && m.cls != "OBJ_BANISHFLOOR" && m.cls != "OBJ_BANISHFLOOR_CTRL" &&
        m.cls != "OBJ_EXFLOOR")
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
  const auto within = [](double x, double y, double r) { return x * x + y * y < r * r; };
  return within(std::fabs(dx) - 60, dy, 35) || within(dx, dy + 40, 50);
}

// Frames from the press of ATTACK until he may walk on through a gate it
// opened: the slash's own frames.
constexpr int kStrikeFrames = 23;

// The room under the model in every state its switches bring about.
class StateSearch {
 public:
  StateSearch(const MapFileRecord& map, Barriers barriers, std::vector<ReachModel::Zone> zones,
              std::vector<ReachModel::Zone> doors, const std::vector<ReachModel::Floor>& floors)
      : map_(map), b_(std::move(barriers)), base_(map, b_.always, ReachAbilities{}) {
    base_.SetFloors(floors);
    // Every gate is watched: a move is computed once and taken in the states
    // where each gate it touches stands open.
    std::vector<std::pair<int, int>> tiles;
    for (const auto& g : b_.timed) tiles.push_back(g.tile);
    for (const auto& g : b_.coloured) tiles.push_back(g.tile);
    base_.Watch(tiles);
    base_.SetZones(std::move(zones));
    base_.SetDoors(std::move(doors));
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
  static bool Allowed(const std::vector<uint16_t>& watched, const std::vector<char>& open) {
    return std::all_of(watched.begin(), watched.end(), [&](uint16_t i) { return open[i] != 0; });
  }
  bool ClearIn(ReachModel::Place p, const std::vector<char>& open) const { return Allowed(base_.WatchedAt(p), open); }

  // A timed switch's bit in the masks (at most 31 of them), or -1.
  int TimedBit(int call) const {
    int bit = 0;
    for (const Barriers::Switch& w : b_.switches) {
      if (w.onTime <= 0) continue;
      if (w.call == call) return bit < 31 ? bit : -1;
      ++bit;
    }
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

  int Key(ReachModel::Place p) const { return p.row * map_.columns * 40 + p.x; }
  ReachModel::Place PlaceOf(int key) const { return {key % (map_.columns * 40), key / (map_.columns * 40)}; }

  struct Result {
    std::set<Node> reached;
    std::set<int> touched;  // zones
    std::set<int> fallsOut;
  };

  // Everything reached from a player standing at `start` in state 0, with the
  // edges between nodes added to `edges` (to -> from) and the nodes at a zone
  // that ends to `leaving`.
  Result Search(ReachModel::Place start, std::map<Node, std::vector<Node>>& edges, std::set<Node>& leaving) {
    Result r;
    std::vector<Node> queue{{0, Key(start)}};
    std::unordered_set<int64_t> seen{Packed(queue[0])};
    const auto add = [&](Node from, Node to) {
      edges[to].push_back(from);
      if (seen.insert(Packed(to)).second) queue.push_back(to);
    };
    for (size_t next = 0; next < queue.size(); ++next) {
      const Node node = queue[next];
      const ReachModel::Place p = PlaceOf(node.second);
      const std::vector<char>& open = Open(node.first);
      for (const ReachModel::Move& m : base_.MovesFrom(p)) {
        if (!Allowed(m.watched, open)) continue;
        r.touched.insert(m.touched.begin(), m.touched.end());
        if (m.fellOut) r.fallsOut.insert(m.hop.to.col);
        if (m.ended) {
          if (!m.fellOut) leaving.insert(node);
          continue;
        }
        add(node, {node.first, Key(m.to)});
      }
      for (const Barriers::Switch& w : b_.switches) {
        if (!Strikes(base_, p, w)) continue;
        if (w.controller >= 0) {
          const int next = Advanced(node.first, w.controller);
          if (ClearIn(p, Open(next))) add(node, {next, node.second});
          continue;
        }
        if (w.onTime <= kStrikeFrames || !timed_ || TimedBit(w.call) < 0) continue;
        const WindowResult& win = CachedWindow(node.first, p, w);
        r.touched.insert(win.touched.begin(), win.touched.end());
        r.fallsOut.insert(win.fallsOut.begin(), win.fallsOut.end());
        if (win.left) leaving.insert(node);
        for (int q : win.places) add(node, {node.first, q});
      }
    }
    r.reached.insert(queue.begin(), queue.end());
    return r;
  }

  struct WindowResult {
    std::vector<int> places;  // keys
    std::set<int> touched;
    std::set<int> fallsOut;
    bool left = false;
  };

  // Window's outcome, once for each state, switch and place (the searches
  // from every way in meet the same strikes).
  const WindowResult& CachedWindow(int state, ReachModel::Place p, const Barriers::Switch& w) {
    const auto k = std::make_tuple(state, w.call, Key(p));
    auto it = windows_.find(k);
    if (it != windows_.end()) return it->second;
    WindowResult out;
    Result r;
    std::unordered_set<int> seen;
    Window(
        state, p, w, r,
        [&](ReachModel::Place q) {
          if (seen.insert(Key(q)).second) out.places.push_back(Key(q));
        },
        [&] { out.left = true; });
    out.touched = std::move(r.touched);
    out.fallsOut = std::move(r.fallsOut);
    return windows_.emplace(k, std::move(out)).first->second;
  }

  // What a strike of timed switch `w` from `p` in `state` gives: while its
  // gates stand open he may strike more timed switches, all their gates
  // taken to close together at the first one's end (their open time less
  // the slash each). Places where he stands clear of the shut gates are
  // handed to `reached`; a way out touched meanwhile calls `left`.
  template <class Reached, class Left>
  void Window(int state, ReachModel::Place p, const Barriers::Switch& w, Result& r, const Reached& reached,
              const Left& left) {
    const std::vector<char> closed = Open(state);
    struct Entry {
      int budget;
      uint32_t on;
      int place;
      bool operator<(const Entry& o) const { return budget < o.budget; }
    };
    std::priority_queue<Entry> queue;
    std::unordered_map<int64_t, int> best;  // (mask, place) -> most frames left
    const auto push = [&](int budget, uint32_t on, int place) {
      if (budget < 0) return;
      const int64_t k = (static_cast<int64_t>(on) << 32) | static_cast<uint32_t>(place);
      auto [it, fresh] = best.try_emplace(k, budget);
      if (!fresh) {
        if (it->second >= budget) return;
        it->second = budget;
      }
      queue.push({budget, on, place});
    };
    push(w.onTime - kStrikeFrames, 1u << TimedBit(w.call), Key(p));
    constexpr size_t kWindowLimit = 200000;
    while (!queue.empty() && best.size() < kWindowLimit) {
      const Entry e = queue.top();
      queue.pop();
      const int64_t k = (static_cast<int64_t>(e.on) << 32) | static_cast<uint32_t>(e.place);
      if (best[k] != e.budget) continue;
      const ReachModel::Place at = PlaceOf(e.place);
      if (ClearIn(at, closed)) reached(at);
      const std::vector<char> open = Open(state, e.on);
      for (const ReachModel::Move& m : base_.MovesFrom(at)) {
        if (!Allowed(m.watched, open)) continue;
        const int cost = m.hop.kind == HopKind::kWalk ? 1 : m.hop.frames;
        if (cost > e.budget) continue;
        r.touched.insert(m.touched.begin(), m.touched.end());
        if (m.fellOut) r.fallsOut.insert(m.hop.to.col);
        if (m.ended) {
          if (!m.fellOut) left();
          continue;
        }
        push(e.budget - cost, e.on, Key(m.to));
      }
      for (const Barriers::Switch& more : b_.switches) {
        const int bit = TimedBit(more.call);
        if (more.onTime <= kStrikeFrames || bit < 0 || (e.on & (1u << bit)) || !Strikes(base_, at, more)) continue;
        push(std::min(e.budget, more.onTime) - kStrikeFrames, e.on | (1u << bit), e.place);
      }
    }
  }

  // Whether timed switches are struck: the trap check leaves them out, as a
  // pocket between two timed gates holds a player only while he waits in it.
  void StrikeTimedSwitches(bool on) { timed_ = on; }
  bool HasTimedSwitches() const {
    return std::any_of(b_.switches.begin(), b_.switches.end(), [](const Barriers::Switch& w) { return w.onTime > 0; });
  }

  static int64_t Packed(Node n) { return (static_cast<int64_t>(n.first) << 32) | static_cast<uint32_t>(n.second); }

  const Barriers& barriers() const { return b_; }

 private:
  const MapFileRecord& map_;
  Barriers b_;
  bool timed_ = true;
  ReachModel base_;
  std::map<std::pair<int, uint32_t>, std::vector<char>> open_;
  std::map<std::tuple<int, int, int>, WindowResult> windows_;
};

}  // namespace

std::span<const ReachException> ReachExceptions() { return {std::begin(kExceptions), std::end(kExceptions)}; }

std::vector<std::string> RoomReachFaults(int room, const MapFileRecord& map, const ArrivalSurvey& survey) {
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

  std::vector<WayOut> waysOut = WaysOut(room, survey);
  std::vector<ReachModel::Zone> zones;
  std::vector<ReachModel::Zone> doors;
  for (WayOut& w : waysOut) {
    if (!w.touch) doors.push_back({static_cast<float>(w.at.x * 40 + 20), static_cast<float>(w.at.y * 40 + 20), 20, 20});
    if (!w.touch) continue;
    w.zone = static_cast<int>(zones.size());
    zones.push_back({static_cast<float>(w.at.x * 40 + 20), static_cast<float>(w.at.y * 40 + 20), 20, 20, true});
  }
  // The barriers as the room makes them for the first way in, in each state
  // of the game that makes them differently: a way out counts as reached
  // when it is in one of them (a new game's first, the trap check's).
  std::vector<std::unique_ptr<StateSearch>> searches;
  for (const std::vector<Made>& made : MadeInEachState(room, &map, waysIn[0].tile, BarrierSignature))
    searches.push_back(std::make_unique<StateSearch>(map, BarriersOf(map, made), zones, doors, FloorsOf(made)));
  StateSearch& firstSearch = *searches[0];
  // A set-up may make its floors by where he comes in: a way in whose floors
  // differ from the first's is searched with its own (and left out of the
  // trap check, which is the first floors').
  const auto floorsText = [&](Tile t) {
    std::ostringstream text;
    for (const ReachModel::Floor& f : FloorsOf(MadeOnArrival(room, &map, t)))
      text << f.x << ' ' << f.y << ' ' << f.vx << ' ' << f.vy << ' ' << f.halfWidth << ';';
    return text.str();
  };
  const std::string firstFloors = floorsText(waysIn[0].tile);
  std::map<std::string, std::vector<std::unique_ptr<StateSearch>>> searchesByFloors;

  std::map<StateSearch::Node, std::vector<StateSearch::Node>> edges;
  std::set<StateSearch::Node> leaving;
  std::set<StateSearch::Node> everywhere;
  std::vector<std::pair<std::string, std::set<StateSearch::Node>>> reachedFrom;
  for (const Arrival& a : waysIn) {
    const std::string from = prefix + Describe(a) + ": ";
    std::vector<std::unique_ptr<StateSearch>>* group = &searches;
    if (const std::string floors = floorsText(a.tile); floors != firstFloors) {
      group = &searchesByFloors[floors];
      if (group->empty()) {
        for (const std::vector<Made>& made : MadeInEachState(room, &map, a.tile, BarrierSignature))
          group->push_back(std::make_unique<StateSearch>(map, BarriersOf(map, made), zones, doors, FloorsOf(made)));
      }
    }
    StateSearch& search = *group->front();
    const bool first = group == &searches;
    std::map<StateSearch::Node, std::vector<StateSearch::Node>> ownEdges;
    std::set<StateSearch::Node> ownLeaving;
    std::set<StateSearch::Node> ownEverywhere;
    std::vector<std::pair<std::string, std::set<StateSearch::Node>>> ownReachedFrom;
    auto& edgesHere = first ? edges : ownEdges;
    auto& leavingHere = first ? leaving : ownLeaving;
    auto& everywhereHere = first ? everywhere : ownEverywhere;
    auto& reachedFromHere = first ? reachedFrom : ownReachedFrom;
    std::vector<double> xs{ArrivalX(a.tile)};
    // A warp keeping his x puts him anywhere in the column: both ends and the middle (in whole steps).
    if (a.keepsX) xs = {ArrivalX(a.tile) - 20, ArrivalX(a.tile), ArrivalX(a.tile) + 15};
    for (double x : xs) {
      int warp = -1;
      ReachModel& model = search.Base();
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
      std::vector<bool> got(waysOut.size(), false);
      bool searched = false;
      std::set<int> covered;  // places an earlier start reached: the same search again
      for (const ReachModel::Place& start : starts) {
        if (!search.ClearIn(start, search.Open(0))) continue;
        searched = true;
        if (covered.contains(search.Key(start))) continue;
        search.StrikeTimedSwitches(false);
        const StateSearch::Result untimed = search.Search(start, edgesHere, leavingHere);
        search.StrikeTimedSwitches(true);
        std::map<StateSearch::Node, std::vector<StateSearch::Node>> unusedEdges;
        std::set<StateSearch::Node> unusedLeaving;
        const StateSearch::Result r =
            search.HasTimedSwitches() ? search.Search(start, unusedEdges, unusedLeaving) : untimed;
        for (size_t i = 0; i < group->size(); ++i) {
          if (i > 0 && std::all_of(got.begin(), got.end(), [](bool g) { return g; })) break;
          std::map<StateSearch::Node, std::vector<StateSearch::Node>> otherEdges;
          std::set<StateSearch::Node> otherLeaving;
          const StateSearch::Result other =
              i == 0 ? StateSearch::Result{} : (*group)[i]->Search(start, otherEdges, otherLeaving);
          const StateSearch::Result& in = i == 0 ? r : other;
          for (size_t k = 0; k < waysOut.size(); ++k) {
            const WayOut& w = waysOut[k];
            got[k] =
                got[k] || (w.touch ? in.touched.contains(w.zone)
                                   : std::any_of(in.reached.begin(), in.reached.end(), [&](const StateSearch::Node& n) {
                                       return StandsAt(model, search.PlaceOf(n.second), w);
                                     }));
          }
        }
        for (int c : r.fallsOut) faults.push_back(from + "falls out of the map below column " + std::to_string(c));
        for (const StateSearch::Node& n : untimed.reached)
          if (n.first == 0) covered.insert(n.second);
        everywhereHere.insert(untimed.reached.begin(), untimed.reached.end());
        reachedFromHere.emplace_back(from, untimed.reached);
      }
      if (!searched) {
        faults.push_back(from + "at x " + Number(x) + " he stands in a shut barrier");
        continue;
      }
      std::vector<std::string> missed;
      for (size_t k = 0; k < waysOut.size(); ++k)
        if (!got[k] && !ExceptionFor(room, waysOut[k].name)) missed.push_back(waysOut[k].text);
      if (!missed.empty()) {
        std::string line = from + "cannot reach the " + missed[0];
        for (size_t i = 1; i < std::min<size_t>(missed.size(), 3); ++i) line += ", the " + missed[i];
        if (missed.size() > 3) line += " and " + std::to_string(missed.size() - 3) + " more ways out";
        faults.push_back(line);
      }
    }
  }

  // A trap: a place reached from which no way out is.
  const std::span<const int> endings = RoomsLeftByAnEnding();
  const bool leftOtherwise = std::find(endings.begin(), endings.end(), room) != endings.end() ||
                             std::any_of(GameEventPassages().begin(), GameEventPassages().end(),
                                         [&](const EventPassage& e) { return e.fromRoom == room; });
  if (!TrapAllowed(room) && !leftOtherwise && !waysOut.empty()) {
    std::set<StateSearch::Node> leaves = leaving;
    for (const StateSearch::Node& n : everywhere) {
      const ReachModel::Place p = firstSearch.PlaceOf(n.second);
      if (std::any_of(waysOut.begin(), waysOut.end(),
                      [&](const WayOut& w) { return !w.touch && StandsAt(firstSearch.Base(), p, w); }))
        leaves.insert(n);
    }
    std::vector<StateSearch::Node> queue(leaves.begin(), leaves.end());
    for (size_t i = 0; i < queue.size(); ++i) {
      const auto e = edges.find(queue[i]);
      if (e == edges.end()) continue;
      for (const StateSearch::Node& q : e->second)
        if (leaves.insert(q).second) queue.push_back(q);
    }
    for (const auto& [from, reached] : reachedFrom) {
      for (const StateSearch::Node& n : reached) {
        if (leaves.contains(n)) continue;
        const Spot s = firstSearch.Base().SpotOf(firstSearch.PlaceOf(n.second));
        faults.push_back(from + "gets to (" + std::to_string(s.col) + ", " + std::to_string(s.row - 1) +
                         "), from where no way out can be reached");
        break;
      }
    }
  }
  // Each fault once (the arrivals keeping x name a fault up to three times).
  std::vector<std::string> once;
  for (const std::string& f : faults)
    if (std::find(once.begin(), once.end(), f) == once.end()) once.push_back(f);
  return once;
}

}  // namespace roomcheck
