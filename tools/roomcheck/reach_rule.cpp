#include "tools/roomcheck/reach_rule.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "tools/roomcheck/door_graph.h"
#include "tools/roomcheck/reach.h"

namespace roomcheck {

namespace {

constexpr ReachException kExceptions[] = {
    {518, "door at (2, 5)", false, "the door back to 504 never opens: the escape route is walked one way"},
    {519, "door at (5, 5)", false, "the door back to 518 never opens: the escape route is walked one way"},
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
  std::vector<Arrival> waysIn = ArrivalsInto(survey.arrivals, room);
  for (const EventPassage& e : GameEventPassages())
    if (e.toRoom == room) waysIn.push_back(e.arrival());

  std::vector<WayOut> waysOut = WaysOut(room, survey);
  ReachModel model(map, {}, {});
  std::vector<ReachModel::Zone> zones;
  for (WayOut& w : waysOut) {
    if (!w.touch) continue;
    w.zone = static_cast<int>(zones.size());
    zones.push_back({static_cast<float>(w.at.x * 40 + 20), static_cast<float>(w.at.y * 40 + 20), 20, 20, true});
  }
  model.SetZones(zones);

  std::set<std::pair<int, int>> everywhere;  // (x, row) reached from any way in
  std::vector<std::pair<std::string, ReachModel::Place>> firstPlaces;
  for (const Arrival& a : waysIn) {
    const std::string from = prefix + Describe(a) + ": ";
    std::vector<double> xs{ArrivalX(a.tile)};
    // A warp keeping his x puts him anywhere in the column: both ends and the middle (in whole steps).
    if (a.keepsX) xs = {ArrivalX(a.tile) - 20, ArrivalX(a.tile), ArrivalX(a.tile) + 15};
    for (double x : xs) {
      int warp = -1;
      const std::optional<ReachModel::Place> start =
          model.Settle(static_cast<float>(x), static_cast<float>(ArrivalY(a.tile)), &warp);
      if (!start) {
        if (warp >= 0) {
          const auto w = std::find_if(waysOut.begin(), waysOut.end(), [&](const WayOut& o) { return o.zone == warp; });
          faults.push_back(from + "at x " + Number(x) + " he falls into the " + w->text + " at once");
        } else {
          faults.push_back(from + "at x " + Number(x) +
                           " he never stands free to walk (a ceiling one tile up, a crumbling or damage chip, or a "
                           "fall out of the map)");
        }
        continue;
      }
      const std::vector<ReachModel::Place>& reached = model.Reach(*start);
      for (const ReachModel::Place& p : reached) everywhere.insert({p.x, p.row});
      std::vector<std::string> missed;
      for (const WayOut& w : waysOut) {
        const bool got = w.touch ? model.Touched().contains(w.zone)
                                 : std::any_of(reached.begin(), reached.end(),
                                               [&](const ReachModel::Place& p) { return StandsAt(model, p, w); });
        if (!got && !ExceptionFor(room, w.name)) missed.push_back(w.text);
      }
      if (!missed.empty()) {
        std::string line = from + "cannot reach the " + missed[0];
        for (size_t i = 1; i < std::min<size_t>(missed.size(), 3); ++i) line += ", the " + missed[i];
        if (missed.size() > 3) line += " and " + std::to_string(missed.size() - 3) + " more ways out";
        faults.push_back(line);
      }
      for (int c : model.FallsOut()) faults.push_back(from + "falls out of the map below column " + std::to_string(c));
      firstPlaces.emplace_back(from, *start);
    }
  }

  // A trap: a place reached from which no way out is.
  const std::span<const int> endings = RoomsLeftByAnEnding();
  const bool leftOtherwise = std::find(endings.begin(), endings.end(), room) != endings.end() ||
                             std::any_of(GameEventPassages().begin(), GameEventPassages().end(),
                                         [&](const EventPassage& e) { return e.fromRoom == room; });
  if (!TrapAllowed(room) && !leftOtherwise && !waysOut.empty()) {
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> back;
    std::vector<std::pair<int, int>> queue;
    std::set<std::pair<int, int>> leaves;
    for (const auto& [x, row] : everywhere) {
      const ReachModel::Place p{x, row};
      bool exit = std::any_of(waysOut.begin(), waysOut.end(),
                              [&](const WayOut& w) { return !w.touch && StandsAt(model, p, w); });
      for (const ReachModel::Move& m : model.MovesFrom(p)) {
        if (m.ended)
          exit = true;
        else
          back[{m.to.x, m.to.row}].push_back({x, row});
      }
      if (exit && leaves.insert({x, row}).second) queue.push_back({x, row});
    }
    for (size_t i = 0; i < queue.size(); ++i) {
      for (const auto& q : back[queue[i]])
        if (leaves.insert(q).second) queue.push_back(q);
    }
    for (const auto& [from, start] : firstPlaces) {
      for (const ReachModel::Place& p : model.Reach(start)) {
        if (leaves.contains({p.x, p.row})) continue;
        const Spot s = model.SpotOf(p);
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
