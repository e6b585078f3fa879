#include "tests/rooms/puzzle_check.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <sstream>

#include "core/map/map_chip.h"
#include "core/savedata/save_data.h"

namespace roomtest {

namespace {

constexpr uint8_t kFirstFireWallCode = 94;
constexpr uint8_t kLastFireWallCode = 97;
// Tiles the player could open with his weapons count as open.
constexpr uint32_t kOpenable = CHIP_BREAKABLE | CHIP_SEAL;

const MapCell& CellAt(const MapFileRecord& map, MapTile t) {
  return map.cells[static_cast<size_t>(t.second * map.columns + t.first)];
}

bool Inside(const MapFileRecord& map, MapTile t) { return t.second >= 0 && t.second < map.rows; }

bool Open(const MapFileRecord& map, MapTile t, const std::set<MapTile>& closed) {
  if (closed.contains(t)) return false;
  if (!Inside(map, t)) return true;
  const MapCell& cell = CellAt(map, t);
  if (cell.object >= kFirstFireWallCode && cell.object <= kLastFireWallCode) return false;
  const uint32_t flags = ChipTypeFlags(cell.type);
  return !(flags & CHIP_PLAYER) || (flags & kOpenable);
}

// The open space above the map or below it: one tile each.
MapTile Fold(const MapFileRecord& map, MapTile t) {
  if (t.second < 0) return {0, -1};
  if (t.second >= map.rows) return {0, map.rows};
  return {(t.first % map.columns + map.columns) % map.columns, t.second};
}

std::vector<MapTile> Neighbours(const MapFileRecord& map, MapTile t) {
  if (t.second < 0 || t.second >= map.rows) {
    // The open space touches every tile of the row next to it.
    const int row = t.second < 0 ? 0 : map.rows - 1;
    std::vector<MapTile> edge;
    for (int c = 0; c < map.columns; ++c) edge.emplace_back(c, row);
    return edge;
  }
  return {Fold(map, {t.first - 1, t.second}), Fold(map, {t.first + 1, t.second}), Fold(map, {t.first, t.second - 1}),
          Fold(map, {t.first, t.second + 1})};
}

std::string TileText(MapTile t) {
  std::ostringstream s;
  s << "(" << t.first << ", " << t.second << ")";
  return s.str();
}

struct WayIn {
  std::string what;
  MapTile tile;
};

bool IsKept(const PuzzleRoom& puzzle, const Made& m) {
  return std::any_of(puzzle.kept.begin(), puzzle.kept.end(), [&](const KeptObject& k) {
    return m.cls == k.cls && (!k.at || (m.values[0] == k.at->x && m.values[1] == k.at->y));
  });
}

// Where the player comes into the room: its doors, warps and save points
// (arriving through a partner door he lands on the door's own tile), the
// places its warps send him within it, and the new game's start.
std::vector<WayIn> WaysIn(const PuzzleRoom& puzzle, const MapFileRecord& map, std::span<const Made> made) {
  std::vector<WayIn> ways;
  for (const Made& m : made) {
    if (m.values.size() < 2 || IsKept(puzzle, m)) continue;
    const Tile at{m.values[0], m.values[1]};
    // The final area's warps lead one way only: the way out stands for the
    // way in, which the room before gives and which must reach it.
    if (m.cls == "OBJ_DOOR" || m.cls == "OBJ_SAVE" || m.cls == "OBJ_WARP" || m.cls == "OBJ_WARP2")
      ways.push_back({m.cls + " at " + TileText(TileOfObject(map, at)), TileOfObject(map, at)});
    if (m.cls == "OBJ_WARP" && m.values.size() >= 5 && static_cast<int>(m.values[2]) == puzzle.room) {
      const MapTile to = TileOfObject(map, {m.values[3], m.values[4]});
      ways.push_back({"warp destination " + TileText(to), to});
    }
  }
  SAVE_DATA start{};
  InitNewGameData(start);
  if (start.roomId == puzzle.room) {
    const MapTile t = TileOfObject(map, {static_cast<double>(start.saveTileX), static_cast<double>(start.saveTileY)});
    ways.push_back({"new game's start " + TileText(t), t});
  }
  return ways;
}

}  // namespace

bool IsBarrierClass(const std::string& cls) {
  return std::any_of(std::begin(kBarrierClasses), std::end(kBarrierClasses), [&](const char* b) { return cls == b; });
}

MapTile TileOfObject(const MapFileRecord& map, Tile t) {
  // Objects stand on tile x 40 + 20: a half tile lies on the next column.
  return Fold(map, {static_cast<int>(std::floor(t.x + 0.5)), static_cast<int>(std::floor(t.y + 0.5))});
}

std::set<MapTile> FlyingReachableTiles(const MapFileRecord& map, MapTile from, const std::set<MapTile>& closed) {
  std::set<MapTile> reached;
  from = Fold(map, from);
  if (!Open(map, from, closed)) return reached;
  std::deque<MapTile> queue{from};
  reached.insert(from);
  while (!queue.empty()) {
    const MapTile t = queue.front();
    queue.pop_front();
    for (const MapTile& n : Neighbours(map, t)) {
      if (reached.contains(n) || !Open(map, n, closed)) continue;
      reached.insert(n);
      queue.push_back(n);
    }
  }
  return reached;
}

std::vector<std::string> OpenAirBarriers(const MapFileRecord& map, const std::set<MapTile>& barriers) {
  std::vector<std::string> faults;
  std::set<MapTile> seen;
  const std::set<MapTile> none;
  const auto solid = [&](MapTile t) { return barriers.contains(Fold(map, t)) || !Open(map, Fold(map, t), none); };
  for (const MapTile& first : barriers) {
    if (seen.contains(first) || !Inside(map, first)) continue;
    // The barriers joined side by side: one wall.
    std::set<MapTile> wall{first};
    std::deque<MapTile> queue{first};
    while (!queue.empty()) {
      const MapTile t = queue.front();
      queue.pop_front();
      for (const MapTile& n : Neighbours(map, t))
        if (barriers.contains(n) && Inside(map, n) && wall.insert(n).second) queue.push_back(n);
    }
    seen.insert(wall.begin(), wall.end());
    // A wall across its passage: a column from solid above to solid below,
    // or a row from solid on the left to solid on the right (or round the
    // whole ring). A wall several tiles thick both ways (two gates side by
    // side in each of two rows) closes when each of its columns does so, or
    // each of its rows.
    std::map<int, std::set<int>> byColumn, byRow;
    for (const MapTile& t : wall) {
      byColumn[t.first].insert(t.second);
      byRow[t.second].insert(t.first);
    }
    const auto columnCloses = [&](int c, const std::set<int>& rows) {
      const int top = *rows.begin(), bottom = *rows.rbegin();
      return bottom - top + 1 == static_cast<int>(rows.size()) && solid({c, top - 1}) && solid({c, bottom + 1});
    };
    const auto rowCloses = [&](int r, const std::set<int>& columns) {
      const int n = map.columns;
      if (static_cast<int>(columns.size()) == n) return true;
      // Its ends along the ring; the run must hold every tile of the row.
      int left = *columns.begin();
      while (columns.contains((left + n - 1) % n)) left = (left + n - 1) % n;
      int right = left, length = 1;
      while (columns.contains((right + 1) % n)) {
        right = (right + 1) % n;
        ++length;
      }
      return length == static_cast<int>(columns.size()) && solid({left - 1, r}) && solid({right + 1, r});
    };
    const auto each = [](const std::map<int, std::set<int>>& lines, const auto& closesLine) {
      return std::all_of(lines.begin(), lines.end(),
                         [&](const auto& line) { return closesLine(line.first, line.second); });
    };
    bool closes = false;
    if (byColumn.size() == 1 || byRow.size() == 1) {
      closes = (byColumn.size() == 1 && each(byColumn, columnCloses)) || (byRow.size() == 1 && each(byRow, rowCloses));
    } else {
      closes = each(byColumn, columnCloses) || each(byRow, rowCloses);
    }
    if (!closes)
      faults.push_back("the barrier wall at " + TileText(first) + " does not close a gap between solid tiles");
  }
  return faults;
}

std::vector<std::string> PuzzleFaults(const PuzzleRoom& puzzle, const MapFileRecord& map, std::span<const Made> made) {
  std::vector<std::string> faults;
  const std::string room = "room " + std::to_string(puzzle.room) + ": ";
  std::set<MapTile> barriers;
  std::vector<std::pair<std::string, MapTile>> kept;
  for (const Made& m : made) {
    if (m.values.size() < 2) continue;
    const MapTile t = TileOfObject(map, {m.values[0], m.values[1]});
    if (IsBarrierClass(m.cls)) barriers.insert(t);
    if (IsKept(puzzle, m)) kept.emplace_back(m.cls + " at " + TileText(t), t);
  }
  for (const KeptObject& k : puzzle.kept) {
    if (std::none_of(made.begin(), made.end(), [&](const Made& m) { return m.cls == k.cls; }))
      faults.push_back(room + "makes no " + k.cls);
  }
  if (barriers.empty()) faults.push_back(room + "makes no barrier");
  for (const std::string& f : OpenAirBarriers(map, barriers)) faults.push_back(room + f);
  const std::vector<WayIn> ways = WaysIn(puzzle, map, made);
  if (ways.empty()) faults.push_back(room + "has no way in");

  for (const WayIn& way : ways) {
    const std::set<MapTile> shut = FlyingReachableTiles(map, way.tile, barriers);
    for (const auto& [what, tile] : kept)
      if (shut.contains(tile))
        faults.push_back(room + what + " is in reach from the " + way.what + " with every barrier shut");
  }
  for (const ClosedWay& way : puzzle.closes) {
    // Every tile outside the band is shut: only the way within it counts.
    std::set<MapTile> band;
    for (int r = 0; r < map.rows; ++r)
      if (r < way.top || r > way.bottom)
        for (int c = 0; c < map.columns; ++c) band.insert({c, r});
    std::set<MapTile> shut = band;
    shut.insert(barriers.begin(), barriers.end());
    const std::string what = "the way from " + TileText(way.from) + " to " + TileText(way.to) + " within rows " +
                             std::to_string(way.top) + "-" + std::to_string(way.bottom);
    if (FlyingReachableTiles(map, way.from, shut).contains(Fold(map, way.to)))
      faults.push_back(room + what + " is open with every barrier shut");
    if (!FlyingReachableTiles(map, way.from, band).contains(Fold(map, way.to)))
      faults.push_back(room + what + " is closed even with every barrier open");
  }
  for (const auto& [what, tile] : kept) {
    const bool reachable = std::any_of(ways.begin(), ways.end(), [&, &tile = tile](const WayIn& way) {
      return FlyingReachableTiles(map, way.tile, {}).contains(tile);
    });
    if (!reachable) faults.push_back(room + what + " is out of reach even with every barrier open");
  }
  return faults;
}

}  // namespace roomtest
