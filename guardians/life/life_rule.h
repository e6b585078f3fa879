#pragma once
// What every Life board shares: its live flags copied with a one-cell border
// on every side, so that a cell counts its neighbours with no bounds test,
// and the rule B3/S23. The border stays dead, except that a board laid round
// the whole ring wraps in x: its border columns repeat the far edge columns.
#include <array>
#include <cstdint>

template <int32_t Columns, int32_t Rows>
class LifeSnapshot {
 public:
  // alive(column, row) gives a cell's live flag (0 or 1).
  template <class AliveAt>
  void Take(AliveAt&& alive, bool wrapColumns) {
    for (int32_t c = 0; c < Columns; ++c)
      for (int32_t r = 0; r < Rows; ++r) flags_[c + 1][r + 1] = alive(c, r) ? 1 : 0;
    if (!wrapColumns) return;
    flags_[0] = flags_[Columns];
    flags_[Columns + 1] = flags_[1];
  }

  // Live cells among the eight around (column, row).
  int32_t Neighbours(int32_t column, int32_t row) const {
    const auto& left = flags_[column];
    const auto& mid = flags_[column + 1];
    const auto& right = flags_[column + 2];
    return left[row] + left[row + 1] + left[row + 2] + mid[row] + mid[row + 2] + right[row] + right[row + 1] +
           right[row + 2];
  }

  // Whether a cell left, right, above or below (column, row) is live.
  bool AnyOrthogonal(int32_t column, int32_t row) const {
    return flags_[column][row + 1] | flags_[column + 2][row + 1] | flags_[column + 1][row] |
           flags_[column + 1][row + 2];
  }

 private:
  // Column-major: the cell (c, r) is at [c + 1][r + 1].
  std::array<std::array<uint8_t, Rows + 2>, Columns + 2> flags_{};
};

enum class LifeChange : uint8_t { kNone, kBirth, kDeath };

// Born on three neighbours, kept on two or three.
constexpr LifeChange LifeRule(bool alive, int32_t neighbours) {
  if (!alive) return neighbours == 3 ? LifeChange::kBirth : LifeChange::kNone;
  return neighbours == 2 || neighbours == 3 ? LifeChange::kNone : LifeChange::kDeath;
}
