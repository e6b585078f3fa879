#pragma once
// The Life-board pattern file ("data/map/l3.lbd"): bytes 0-3 width, height,
// first column and first row; 4-15 unused; from byte 16 the cells, one bit
// each, least significant bit first, row by row, without row padding.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace makedata {

constexpr int kLifeBoardColumns = 57;
constexpr int kLifeBoardRows = 17;
constexpr size_t kLifePatternMaxBytes = 512;  // what the game keeps of the bitmap

struct LifePattern {
  int width = 0, height = 0, column = 0, row = 0;
  std::vector<bool> cells;  // row-major, width x height
};

std::vector<uint8_t> MakeLifePatternFile(const LifePattern& pattern);
// Refused when the pattern does not fit the board or the file is short.
std::optional<LifePattern> ReadLifePatternFile(std::span<const uint8_t> file, std::string* error = nullptr);

// The stand-in pattern: gliders and blocks.
LifePattern StandInLifePattern();

}  // namespace makedata
