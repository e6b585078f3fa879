/*
 * Finds map cells whose drawing misleads the player, by grouping cells by how they look and
 * comparing what their types do. One check looks for the same pair of chips both holding him and
 * letting him fall, the other for breakable blocks drawn without a front chip. Both scan row by
 * row and give one line per group, ordered by the group's key.
 */
#include "tools/roomcheck/look_alikes.h"

#include <map>
#include <set>
#include <utility>

#include "core/map/map_chip.h"

namespace roomcheck {

namespace {

// A crumbling chip counts as holding, even if its type lacks the player flag.
bool HoldsHim(const MapCell& cell) { return (ChipTypeFlags(cell.type) & (CHIP_PLAYER | CHIP_CRUMBLE)) != 0; }

std::string LookText(uint8_t back, uint8_t front) {
  const std::string backText = back != 0 ? "back chip " + std::to_string(back) : "no back chip";
  const std::string frontText = front != 0 ? "front chip " + std::to_string(front) : "no front chip";
  return backText + ", " + frontText;
}

// The first cell of a kind met, row by row, how many there are and their
// types.
struct Kind {
  int count = 0;
  int column = 0, row = 0;
  std::set<int> types;

  void Add(int c, int r, int type) {
    // Only the first cell's place is kept; later ones raise the count and add their type, so three
    // cells from (3, 5) on read "(3, 5) and 2 more".
    if (count++ == 0) column = c, row = r;
    types.insert(type);
  }
  std::string Cells() const {
    std::string text = "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
    if (count > 1) text += " and " + std::to_string(count - 1) + " more";
    return text;
  }
  std::string Text(const char* one, const char* many) const {
    // The count picks the verb and the number of distinct types picks "type" or "types", so
    // several cells of one type still read "(type 7)".
    std::string text = Cells() + " " + (count > 1 ? many : one) + (types.size() == 1 ? " (type " : " (types ");
    for (auto t = types.begin(); t != types.end(); ++t) text += (t == types.begin() ? "" : ", ") + std::to_string(*t);
    return text + ")";
  }
};

}  // namespace

std::vector<std::string> LookAlikeFaults(const MapFileRecord& map) {
  std::map<std::pair<uint8_t, uint8_t>, std::pair<Kind, Kind>> looks;  // holding, not holding
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.columns; ++c) {
      const size_t at = static_cast<size_t>(r) * static_cast<size_t>(map.columns) + static_cast<size_t>(c);
      // Cells are stored row by row, so once the index passes the end, the later rows stop at
      // their first column too.
      if (at >= map.cells.size()) break;
      const MapCell& cell = map.cells[at];
      auto& [holding, falling] = looks[{cell.back, cell.front}];
      (HoldsHim(cell) ? holding : falling).Add(c, r, cell.type);
    }
  std::vector<std::string> faults;
  for (const auto& [look, kinds] : looks) {
    const auto& [holding, falling] = kinds;
    // A look is at fault only when both kinds use it; cells that agree with each other are fine
    // however many types they have.
    if (holding.count == 0 || falling.count == 0) continue;
    faults.push_back("cells drawn alike (" + LookText(look.first, look.second) + "): " +
                     holding.Text("holds him", "hold him") + ", " + falling.Text("lets him fall", "let him fall"));
  }
  return faults;
}

std::vector<std::string> UnseenOpeningFaults(const MapFileRecord& map) {
  // The type is part of the key, so alike blocks of different types get separate lines, and the
  // message can name the type from the key.
  std::map<std::pair<uint8_t, uint8_t>, Kind> looks;  // back chip, type
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.columns; ++c) {
      const size_t at = static_cast<size_t>(r) * static_cast<size_t>(map.columns) + static_cast<size_t>(c);
      if (at >= map.cells.size()) break;
      const MapCell& cell = map.cells[at];
      if ((ChipTypeFlags(cell.type) & CHIP_BREAKABLE) != 0 && cell.front == 0)
        looks[{cell.back, cell.type}].Add(c, r, cell.type);
    }
  std::vector<std::string> faults;
  for (const auto& [look, kind] : looks)
    faults.push_back("blocks a blow opens drawn without a front chip (" +
                     (look.first != 0 ? "back chip " + std::to_string(look.first) : std::string("no back chip")) +
                     ", type " + std::to_string(look.second) + "): " + kind.Cells());
  return faults;
}

}  // namespace roomcheck
