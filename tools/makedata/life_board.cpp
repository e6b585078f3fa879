/*
 * Packs a Life-board pattern into its file bytes, unpacks it again, and holds a built-in pattern
 * drawn as text. The writer and the reader use the same index arithmetic for the cell bits, so a
 * change to one needs the same change in the other. Only the reader checks limits.
 */
#include "tools/makedata/life_board.h"

#include <string_view>

namespace makedata {

std::vector<uint8_t> MakeLifePatternFile(const LifePattern& p) {
  // Adding 7 before dividing gives a last partial byte its room: 10 cells need 2 bytes, so the
  // file has 18. The zero fill lets the loop set live cells only; cell 9 becomes bit 1 of byte 17.
  std::vector<uint8_t> out(16 + (p.cells.size() + 7) / 8, 0);
  out[0] = static_cast<uint8_t>(p.width);
  out[1] = static_cast<uint8_t>(p.height);
  out[2] = static_cast<uint8_t>(p.column);
  out[3] = static_cast<uint8_t>(p.row);
  for (size_t i = 0; i < p.cells.size(); ++i)
    if (p.cells[i]) out[16 + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
  return out;
}

std::optional<LifePattern> ReadLifePatternFile(std::span<const uint8_t> file, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<LifePattern> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (file.size() < 16) return fail("shorter than the 16-byte header");
  LifePattern p{file[0], file[1], file[2], file[3], {}};
  if (p.width < 1 || p.height < 1) return fail("empty pattern");
  // A pattern may end exactly at the edge: 32 columns fit from column 25 but not from 26.
  if (p.column + p.width > kLifeBoardColumns || p.row + p.height > kLifeBoardRows)
    return fail("pattern does not fit the 57 x 17 board");
  const size_t bits = static_cast<size_t>(p.width * p.height);
  if ((bits + 7) / 8 > kLifePatternMaxBytes) return fail("bitmap larger than the game keeps");
  if (file.size() < 16 + (bits + 7) / 8) return fail("bitmap shorter than width x height");
  p.cells.resize(bits);
  for (size_t i = 0; i < bits; ++i) p.cells[i] = (file[16 + i / 8] >> (i % 8)) & 1;
  return p;
}

LifePattern StandInLifePattern() {
  static constexpr std::string_view kRows[] = {
      "..#.........................##..", "...#........................##..", ".###..........#.................",
      ".............#..........#.......", ".....##......###.........#......", ".....##................###......",
      "................................", "..##..........##.........#......", "..##..........#.#.......#.......",
      "...............#........###.....",
  };
  LifePattern p;
  // The width comes from the first row alone, so the rows must all have equal length or the
  // row-major cells would shift.
  p.width = static_cast<int>(kRows[0].size());
  p.height = static_cast<int>(std::size(kRows));
  p.column = 12;
  p.row = 3;
  for (auto row : kRows)
    for (char c : row) p.cells.push_back(c == '#');
  return p;
}

}  // namespace makedata
