/*
 * Reads the text source of a room into a RoomMap and writes a RoomMap back as text. Parsing goes
 * line by line in two phases: header lines set the sizes and chip set and extend the legend, then,
 * after the map keyword, each line is a row whose characters are looked up in that legend.
 * Formatting looks up the other way, from cell word to character, and gives cells outside the
 * built-in legend a spare character of their own.
 */
#include "tools/makedata/room_text.h"

#include <map>
#include <sstream>

#include "tools/makedata/sheets.h"

namespace makedata {

namespace {

RoomCell Front(int front, int type) { return {0, static_cast<uint8_t>(front), static_cast<uint8_t>(type), 0}; }
RoomCell Object(int code) { return {0, 0, 0, static_cast<uint8_t>(code)}; }
RoomCell Back(int back) { return {static_cast<uint8_t>(back), 0, 0, 0}; }

}  // namespace

const std::vector<RoomLegendEntry>& RoomLegend() {
  // Built once, on the first call, and shared by the parser and the formatter. Changing a symbol
  // here changes how existing room texts are read.
  static const std::vector<RoomLegendEntry> kLegend = {
      {'.', {}, "open"},
      {'#', Front(chip::kWall, 1), "wall (type 1: stops everything)"},
      {'=', Front(chip::kFloor, 1), "floor (type 1)"},
      {'-', Front(chip::kPlatform, 14), "platform (type 14: stops the player only)"},
      {'e', Front(chip::kEnemyStop, 6), "enemy stop (type 6: enemies and their shots)"},
      {'B', Front(chip::kBreakable, 3), "breakable (type 3)"},
      {'^', Front(chip::kDamage, 2), "damage (type 2)"},
      {'~', Front(chip::kCrumble, 11), "crumbling (type 11)"},
      {'%', Front(chip::kCrumbleShot, 12), "crumbling, stops shots (type 12)"},
      {'&', Front(chip::kCrumbleLoose, 24), "crumbling, passable (type 24)"},
      {'S', Front(chip::kSeal, 4), "seal chain (type 4)"},
      {'s', Front(chip::kSealAcross, 8), "seal chain across (type 8)"},
      {'X', Front(chip::kSealCross, 16), "seal chain cross (type 16)"},
      {'P', Front(chip::kSealPlain, 20), "seal (type 20)"},
      {'|', Front(chip::kFloorStop, 25), "floor stop (type 25)"},
      {'*', Front(chip::kGlow, 26), "glowing decoration (type 26)"},
      {':', Back(chip::kBackWall), "back wall"},
      {'!', Back(chip::kBackPillar), "back pillar"},
      {'o', Back(chip::kBackWindow), "back window"},
      {'c', Object(90), "candle"},
      {'z', Object(91), "hidden ZONDE cursor"},
      {'w', Object(92), "switch"},
      {'p', Object(93), "ENE_PAK"},
      {'4', Object(94), "fire wall (orientation 1, variant 0)"},
      {'5', Object(95), "fire wall (orientation 0, variant 0)"},
      {'6', Object(96), "fire wall (orientation 1, variant 1)"},
      {'7', Object(97), "fire wall (orientation 0, variant 1)"},
      {'n', Object(98), "needle trap"},
  };
  return kLegend;
}

std::optional<RoomMap> ParseRoomText(std::string_view text, std::string* error) {
  // A fresh copy for each text, so a legend line can replace a built-in character without
  // affecting other rooms.
  std::map<char, RoomCell> legend;
  for (const auto& e : RoomLegend()) legend[e.symbol] = e.cell;
  RoomMap map;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  bool inMap = false;
  auto fail = [&](const std::string& why) -> std::optional<RoomMap> {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Rows are handled before the comment and keyword checks, because inside the map '#' is a wall
    // and a row may begin with any legend character.
    if (inMap) {
      // The map is full once it holds columns * rows cells, 2000 for 40 by 50. After that only
      // blank lines may follow.
      if (static_cast<int>(map.cells.size()) == map.columns * map.rows) {
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        return fail("more map rows than " + std::to_string(map.rows));
      }
      // The width is checked before any cell is added, so cells grows by whole rows and the row
      // count reported at the end divides evenly.
      if (static_cast<int>(line.size()) != map.columns)
        return fail("map row of " + std::to_string(line.size()) + " characters, not " + std::to_string(map.columns));
      for (char c : line) {
        auto it = legend.find(c);
        if (it == legend.end()) return fail(std::string("character '") + c + "' is not in the legend");
        map.cells.push_back(it->second);
      }
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "columns" || key == "rows" || key == "chipset") {
      int value = 0;
      if (!(fields >> value)) return fail(key + " needs a number");
      (key == "columns" ? map.columns : key == "rows" ? map.rows : map.chipSet) = value;
    } else if (key == "legend") {
      std::string symbol;
      if (!(fields >> symbol) || symbol.size() != 1) return fail("legend needs one character");
      // Fields the line doesn't name stay 0.
      RoomCell cell;
      std::string part;
      while (fields >> part) {
        const auto eq = part.find('=');
        if (eq == std::string::npos) return fail("legend field without '='");
        const std::string name = part.substr(0, eq);
        // The -1 survives when stoi throws, so a value that isn't a number gets the same range
        // error as 256 does.
        int value = -1;
        try {
          value = std::stoi(part.substr(eq + 1));
        } catch (...) {
        }
        if (value < 0 || value > 255) return fail("legend value out of 0..255");
        const auto v = static_cast<uint8_t>(value);
        if (name == "back")
          cell.back = v;
        else if (name == "front")
          cell.front = v;
        else if (name == "type")
          cell.type = v;
        else if (name == "object")
          cell.object = v;
        else
          return fail("unknown legend field " + name);
      }
      legend[symbol[0]] = cell;
    } else if (key == "map") {
      // The sizes may come in either order, so they are checked only here. The limits keep columns
      // * rows at 16384 or less and make the later division by columns safe from zero.
      if (map.columns < 1 || map.columns > kMaxRoomSide || map.rows < 1 || map.rows > kMaxRoomSide)
        return fail("columns and rows must be 1..128 before the map");
      if (map.chipSet < 1) return fail("chipset must be given before the map");
      inMap = true;
    } else {
      return fail("unknown keyword " + key);
    }
  }
  if (!inMap) return fail("no map");
  // Extra rows were refused while reading, so a difference here means the text ended too early.
  if (static_cast<int>(map.cells.size()) != map.columns * map.rows)
    return fail("map has " + std::to_string(map.cells.size() / static_cast<size_t>(map.columns)) + " rows, not " +
                std::to_string(map.rows));
  // A cell with a type but no front chip still counts towards the front layer, while an object
  // code alone counts towards neither.
  int front = 0, back = 0;
  for (const auto& c : map.cells) {
    front += c.front != 0 || c.type != 0;
    back += c.back != 0;
  }
  if (front > kMaxLayerChips || back > kMaxLayerChips) return fail("more than 4000 chips in a layer");
  return map;
}

// Walks the cells twice: first to give each unknown cell word a character and write its legend
// line, then to write the rows. The legend lines have to come before the map keyword, since the
// parser resolves characters as it reads each row.
std::string FormatRoomText(const RoomMap& map) {
  std::ostringstream out;
  out << "columns " << map.columns << "\nrows " << map.rows << "\nchipset " << map.chipSet << "\n";
  std::map<uint32_t, char> symbols;
  // emplace keeps the first symbol if two entries share a cell word.
  for (const auto& e : RoomLegend()) symbols.emplace(e.cell.Word(), e.symbol);
  // Holds no character of the built-in legend. A symbol added there must be taken out here, or one
  // character would stand for two different cells.
  std::string spare = "ACDEFGHIJKLMNOQRTUVWYZabdfghijklmqrtuvxy012389";
  for (const auto& c : map.cells) {
    if (symbols.count(c.Word()) || spare.empty()) continue;
    const char s = spare.front();
    spare.erase(0, 1);
    symbols[c.Word()] = s;
    // The unary plus prints the bytes as numbers; a uint8_t would otherwise go out as a character.
    out << "legend " << s << " back=" << +c.back << " front=" << +c.front << " type=" << +c.type
        << " object=" << +c.object << "\n";
  }
  out << "map\n";
  for (int r = 0; r < map.rows; ++r) {
    for (int col = 0; col < map.columns; ++col) out << symbols[map.At(col, r).Word()];
    out << "\n";
  }
  return out.str();
}

}  // namespace makedata
