// Where each digit can still go in the rows below the one that the solver
// is filling. A row that fills up must take each digit it lacks, so a digit
// that would leave such a row no cell for one of them has no completion
// past it, however the cells in between are filled.
#ifndef SUDOKU_SOLVER_LATER_ROWS_H
#define SUDOKU_SOLVER_LATER_ROWS_H

#include <algorithm>
#include <array>
#include <cstdint>

#include "grid/units.h"

// The rows of the last two bands, where the search of a board with many
// completions spends nearly all its time above, each kept for each digit as
// a lane of bits: one bit a column, for the empty cells that the digit can
// still take, and a spare bit above them that an addition reaches only from
// a lane with a cell left.
class LaterRows {
  static constexpr int kRows = 2 * kBoxSize;
  static constexpr int kFirstRow = kSize - kRows;
  static constexpr int kLaneBits = kSize + 1;
  static_assert(kRows * kLaneBits <= 64, "the rows' lanes fit in one word");

  // The bit of `column` in the lane of `row`; column 9 is the spare bit.
  static constexpr std::uint64_t bit(int row, int column) {
    return std::uint64_t{1} << ((row - kFirstRow) * kLaneBits + column);
  }

  // Every lane's columns: added to the lanes, it carries into the spare bit
  // of each lane with a cell left.
  static constexpr std::uint64_t every_column() {
    std::uint64_t columns = 0;
    for (int row = kFirstRow; row < kSize; ++row) columns |= bit(row, kSize) - bit(row, 0);
    return columns;
  }

 public:
  // For a search that fills `count` cells of `cells` in order, on a board
  // whose units hold `units`, of which the units in `filling` fill up.
  LaterRows(const UnitDigits& units, UnitSet filling, const std::array<int, kCells>& cells,
            int count) {
    find_lacking(units, filling);
    for (int depth = 0; depth < count; ++depth) find_cell(units, cells[depth], depth);
  }

  // Places `digit` (a set of one) in the cell filled at `depth`, unless a
  // row below it would then lack the digit with no cell left for it: then
  // it places nothing and says false.
  bool place(int depth, Digits digit) {
    constexpr std::uint64_t kAnyCell = every_column();
    const int index = lowest_digit(digit);
    const std::uint64_t before = cells_of_[index];
    const std::uint64_t after = before & ~taken_at_[depth];
    const std::uint64_t lacking = lacking_[row_at_[depth]][index];
    if (((after + kAnyCell) & lacking) != lacking) return false;
    before_[depth] = before;
    cells_of_[index] = after;
    return true;
  }

  // Takes back the digit placed at `depth`.
  void take_back(int depth, Digits digit) { cells_of_[lowest_digit(digit)] = before_[depth]; }

 private:
  // The rows below each row that fill up, for each digit they lack.
  void find_lacking(const UnitDigits& units, UnitSet filling) {
    for (int row = 0; row < kSize; ++row) {
      for (int later = std::max(row + 1, kFirstRow); later < kSize; ++later) {
        if ((filling >> (kRowUnits + later) & 1) == 0) continue;
        const Digits lacking = kAllDigits & ~units.in(kRowUnits + later);
        for (int digit = 1; digit <= kSize; ++digit) {
          if ((lacking >> digit & 1) != 0) lacking_[row][digit] |= bit(later, kSize);
        }
      }
    }
  }

  // What the cell filled at `depth` takes from the rows below it, and which
  // digits it is open to when it lies in the rows kept.
  void find_cell(const UnitDigits& units, int cell, int depth) {
    const int row = row_of_cell(cell);
    const int column = column_of_cell(cell);
    row_at_[depth] = static_cast<std::uint8_t>(row);
    // A digit placed here leaves its peers in the rows kept below it: the
    // cells of its column, and those of its box.
    for (const int peer : kPeersOf[cell]) {
      const int later = row_of_cell(peer);
      if (later > row && later >= kFirstRow) taken_at_[depth] |= bit(later, column_of_cell(peer));
    }
    if (row < kFirstRow) return;
    const Digits open = units.open_at(cell);
    for (int digit = 1; digit <= kSize; ++digit) {
      if ((open >> digit & 1) != 0) cells_of_[digit] |= bit(row, column);
    }
  }

  std::array<std::uint64_t, kSize + 1> cells_of_{};  // by digit
  // By the row being filled and digit: the spare bits of the rows below it
  // that lack the digit.
  std::array<std::array<std::uint64_t, kSize + 1>, kSize> lacking_{};
  // By depth: the row filled, the cells that a digit placed there leaves,
  // and the cells of its digit before.
  std::array<std::uint8_t, kCells> row_at_{};
  std::array<std::uint64_t, kCells> taken_at_{};
  std::array<std::uint64_t, kCells> before_{};
};

#endif  // SUDOKU_SOLVER_LATER_ROWS_H
