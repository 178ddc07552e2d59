// The grid's geometry and the candidate sets that the game's solver and the
// companion command (the rater, the generator and its uniqueness check)
// share: one home for the cells of each unit and each cell's peers.
//
// A cell is numbered row * 9 + column in reading order. The 27 units are
// numbered rows first (0 to 8), then columns (9 to 17), then boxes (18 to
// 26, in reading order).
#ifndef SUDOKU_GRID_UNITS_H
#define SUDOKU_GRID_UNITS_H

#include <array>
#include <cstdint>

#include "grid/bits.h"

constexpr int kSize = 9;     // rows, columns, boxes, and digits
constexpr int kBoxSize = 3;  // rows (and columns) of one box
constexpr int kCells = kSize * kSize;
constexpr int kEmpty = 0;

// The first row (or column) of the box that holds row (or column) `index`.
constexpr int box_start(int index) { return index / kBoxSize * kBoxSize; }

constexpr bool is_digit(int value) { return value >= 1 && value <= kSize; }

// A whole grid in reading order, as the companion command reads and writes
// puzzles: 0 for an empty cell, 1 to 9 for a digit.
using Grid = std::array<std::uint8_t, kCells>;

// --- Candidate sets ----------------------------------------------------------

// A set of digits: bit d stands for digit d.
using Digits = std::uint16_t;
constexpr Digits kAllDigits = ((1U << kSize) - 1) << 1;

constexpr Digits digit_set(int value) { return is_digit(value) ? Digits(1U << value) : 0; }

// The smallest digit of a set that is not empty.
inline int lowest_digit(Digits digits) { return lowest_bit(digits); }

// How many digits a set holds.
inline int digit_count(Digits digits) { return small_count(digits); }

// --- Units and peers ---------------------------------------------------------

constexpr int kUnits = 3 * kSize;
constexpr int kRowUnits = 0;
constexpr int kColumnUnits = kSize;
constexpr int kBoxUnits = 2 * kSize;

// A cell's number from its row and column, and back.
constexpr int cell_at(int row, int column) { return row * kSize + column; }
constexpr int row_of_cell(int cell) { return cell / kSize; }
constexpr int column_of_cell(int cell) { return cell % kSize; }
constexpr int box_of_cell(int cell) {
  return box_start(row_of_cell(cell)) + column_of_cell(cell) / kBoxSize;
}

constexpr int row_unit(int cell) { return kRowUnits + row_of_cell(cell); }
constexpr int column_unit(int cell) { return kColumnUnits + column_of_cell(cell); }
constexpr int box_unit(int cell) { return kBoxUnits + box_of_cell(cell); }

using UnitCells = std::array<std::array<int, kSize>, kUnits>;

constexpr UnitCells make_unit_cells() {
  UnitCells cells{};
  std::array<int, kUnits> filled{};
  for (int cell = 0; cell < kCells; ++cell) {
    for (const int unit : {row_unit(cell), column_unit(cell), box_unit(cell)}) {
      cells[unit][filled[unit]++] = cell;
    }
  }
  return cells;
}
// The cells of each unit, in reading order.
inline constexpr UnitCells kUnitCells = make_unit_cells();

// The 20 other cells of each cell's row, column and box.
constexpr int kPeers = 2 * (kSize - 1) + (kBoxSize - 1) * (kBoxSize - 1);
using Peers = std::array<std::array<int, kPeers>, kCells>;

constexpr bool share_a_unit(int cell, int other) {
  return row_unit(other) == row_unit(cell) || column_unit(other) == column_unit(cell) ||
         box_unit(other) == box_unit(cell);
}

constexpr Peers make_peers() {
  Peers peers{};
  for (int cell = 0; cell < kCells; ++cell) {
    int count = 0;
    for (int other = 0; other < kCells; ++other) {
      if (other != cell && share_a_unit(cell, other)) peers[cell][count++] = other;
    }
  }
  return peers;
}
// Each cell's peers, in reading order.
inline constexpr Peers kPeersOf = make_peers();

struct CellUnits {
  std::uint8_t row;
  std::uint8_t column;
  std::uint8_t box;
};

constexpr std::array<CellUnits, kCells> make_units_of() {
  std::array<CellUnits, kCells> units{};
  for (int cell = 0; cell < kCells; ++cell) {
    units[cell] = {static_cast<std::uint8_t>(row_unit(cell)),
                   static_cast<std::uint8_t>(column_unit(cell)),
                   static_cast<std::uint8_t>(box_unit(cell))};
  }
  return units;
}
// The three units of each cell.
inline constexpr std::array<CellUnits, kCells> kUnitsOf = make_units_of();

// --- Places in a unit --------------------------------------------------------

// A set of a unit's cells: bit i for the unit's cell i (kUnitCells order),
// which in a row is the column and in a column the row.
using Places = std::uint16_t;
constexpr Places kAllPlaces = (1U << kSize) - 1;

// The first of a set of places that is not empty.
inline int first_place(Places places) { return lowest_bit(places); }

// Where `cell` stands in the row, the column and the box that hold it.
constexpr int place_in_row(int cell) { return column_of_cell(cell); }
constexpr int place_in_column(int cell) { return row_of_cell(cell); }
constexpr int place_in_box(int cell) {
  return row_of_cell(cell) % kBoxSize * kBoxSize + column_of_cell(cell) % kBoxSize;
}

// Where `cell` stands in `unit`, which holds it.
constexpr int place_in_unit(int unit, int cell) {
  if (unit < kColumnUnits) return place_in_row(cell);
  if (unit < kBoxUnits) return place_in_column(cell);
  return place_in_box(cell);
}

// Whether `unit` holds `cell`.
constexpr bool unit_has(int unit, int cell) {
  const CellUnits& units = kUnitsOf[cell];
  return units.row == unit || units.column == unit || units.box == unit;
}

// The cells of `unit` at its two places `places`, the first place first.
inline std::array<int, 2> cells_at_two_places(int unit, Places places) {
  return {kUnitCells[unit][first_place(places)],
          kUnitCells[unit][first_place(without_lowest(places))]};
}

// A set of units: bit u stands for unit u.
using UnitSet = std::uint32_t;
constexpr UnitSet kAllUnits = (UnitSet{1} << kUnits) - 1;

constexpr std::array<UnitSet, kCells> make_unit_sets() {
  std::array<UnitSet, kCells> sets{};
  for (int cell = 0; cell < kCells; ++cell) {
    sets[cell] = UnitSet{1} << row_unit(cell) | UnitSet{1} << column_unit(cell) |
                 UnitSet{1} << box_unit(cell);
  }
  return sets;
}
// The set of the three units of each cell.
inline constexpr std::array<UnitSet, kCells> kUnitSetOf = make_unit_sets();

// The digits that stand in each unit. A value that is no digit (0 for empty,
// or a given such as 10) stands for none, and a digit given twice in a unit
// is simply there.
class UnitDigits {
 public:
  // The digits that `cell` may take: those in none of its units.
  [[nodiscard]] Digits open_at(int cell) const { return open_in(kUnitsOf[cell]); }

  // The digits that a cell in `units` may take.
  [[nodiscard]] Digits open_in(const CellUnits& units) const {
    return kAllDigits & ~(units_[units.row] | units_[units.column] | units_[units.box]);
  }

  [[nodiscard]] Digits in(int unit) const { return units_[unit]; }

  void add(int cell, Digits digits) { add(kUnitsOf[cell], digits); }

  // Adds `digits` to the units of a cell in `units`.
  void add(const CellUnits& units, Digits digits) {
    units_[units.row] |= digits;
    units_[units.column] |= digits;
    units_[units.box] |= digits;
  }

  // Only for digits that `add` put in where none of the units held them.
  void remove(int cell, Digits digits) { remove(kUnitsOf[cell], digits); }

  void remove(const CellUnits& units, Digits digits) {
    units_[units.row] &= ~digits;
    units_[units.column] &= ~digits;
    units_[units.box] &= ~digits;
  }

 private:
  std::array<Digits, kUnits> units_{};
};

#endif  // SUDOKU_GRID_UNITS_H
