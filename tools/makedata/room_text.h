#pragma once
// Text sources of the room maps (assets/rooms/<id>.txt):
//
//   # comment
//   columns 40
//   rows 50
//   chipset 1
//   legend X back=41 front=11 type=1 object=0   (optional; adds or replaces)
//   map
//   <rows lines of exactly `columns` characters, row 0 first>
//
// Each character of the map stands for one cell word: back chip, front chip,
// chip type and object code. The built-in legend (RoomLegend) covers the
// usual cells; a file's own legend lines add to it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace makedata {

struct RoomCell {
  uint8_t back = 0, front = 0, type = 0, object = 0;
  uint32_t Word() const { return back | (front << 8) | (type << 16) | (static_cast<uint32_t>(object) << 24); }
};

struct RoomMap {
  int columns = 0, rows = 0, chipSet = 0;
  std::vector<RoomCell> cells;  // row-major, row 0 first
  const RoomCell& At(int column, int row) const { return cells[static_cast<size_t>(row * columns + column)]; }
};

constexpr int kMaxRoomSide = 128;
constexpr int kMaxLayerChips = 4000;

struct RoomLegendEntry {
  char symbol;
  RoomCell cell;
  const char* meaning;
};

// The built-in characters ('.' empty, '#' wall, '=' floor, ...).
const std::vector<RoomLegendEntry>& RoomLegend();

// The map of a room source; nothing (and the reason with its line) when the
// text is malformed, the size is outside 1..128, a row has the wrong width,
// a character is not in the legend, or a layer holds more than 4000 chips.
std::optional<RoomMap> ParseRoomText(std::string_view text, std::string* error = nullptr);

// The source text of a map (built-in legend, extra legend lines for cells
// it lacks); ParseRoomText gives the map back.
std::string FormatRoomText(const RoomMap& map);

}  // namespace makedata
