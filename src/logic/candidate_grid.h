// The grid that the rater solves on, as a player keeps it with pencil marks:
// the digits placed so far and the candidates left in every empty cell.
#ifndef SUDOKU_LOGIC_CANDIDATE_GRID_H
#define SUDOKU_LOGIC_CANDIDATE_GRID_H

#include <array>
#include <cstdint>

#include "grid/bits.h"
#include "grid/units.h"
#include "logic/step.h"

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

// The cells of `unit` at its two places `places`: a digit's only two places
// in the unit, one of which holds it.
inline std::array<int, 2> cells_at_two_places(int unit, Places places) {
  return {kUnitCells[unit][first_place(places)],
          kUnitCells[unit][first_place(without_lowest(places))]};
}

class CandidateGrid {
 public:
  // An empty grid: every cell may take every digit.
  CandidateGrid() {
    candidates_.fill(kAllDigits);
    for (auto& unit : places_) unit.fill(kAllPlaces);
  }

  // The puzzle's givens placed, and taken from their peers' candidates.
  explicit CandidateGrid(const Grid& puzzle) {
    UnitDigits givens;
    for (int cell = 0; cell < kCells; ++cell) givens.add(cell, digit_set(puzzle[cell]));
    for (int cell = 0; cell < kCells; ++cell) {
      if (is_digit(puzzle[cell])) {
        values_[cell] = puzzle[cell];
        --empty_cells_;
      } else {
        candidates_[cell] = givens.open_at(cell);
      }
      for (Digits open = candidates_[cell]; open != 0; open = without_lowest(open)) {
        add_place(cell, lowest_digit(open));
      }
    }
  }

  // The digits an empty cell may still take; none for a filled cell.
  [[nodiscard]] Digits candidates(int cell) const { return candidates_[cell]; }

  // The digit in a cell, or kEmpty.
  [[nodiscard]] int value(int cell) const { return values_[cell]; }

  [[nodiscard]] const Grid& values() const { return values_; }

  // The cells of `unit` that may still take `digit`.
  [[nodiscard]] Places places(int unit, int digit) const { return places_[unit][digit - 1]; }

  [[nodiscard]] bool solved() const { return empty_cells_ == 0; }

  // Fills `cell` with `digit`, which no peer may then take.
  void place(int cell, int digit) {
    if (values_[cell] == kEmpty) --empty_cells_;
    values_[cell] = static_cast<std::uint8_t>(digit);
    remove(cell, kAllDigits);
    const Digits bit = digit_set(digit);
    for (const int peer : kPeersOf[cell]) {
      if ((candidates_[peer] & bit) != 0) {
        candidates_[peer] &= ~bit;
        drop_place(peer, digit);
      }
    }
  }

  void remove(int cell, Digits digits) {
    for (Digits gone = candidates_[cell] & digits; gone != 0; gone = without_lowest(gone)) {
      drop_place(cell, lowest_digit(gone));
    }
    candidates_[cell] &= ~digits;
  }

  void apply(const Step& step) {
    if (step.placed_cell >= 0) place(step.placed_cell, step.placed_digit);
    for (int i = 0; i < step.removal_count; ++i) {
      remove(step.removals[i].cell, step.removals[i].digits);
    }
  }

 private:
  // Keeps the places of `digit` in the three units of `cell`, as the cell
  // gains or loses it as a candidate.
  void add_place(int cell, int digit) {
    const CellUnits& units = kUnitsOf[cell];
    places_[units.row][digit - 1] |= 1U << place_in_row(cell);
    places_[units.column][digit - 1] |= 1U << place_in_column(cell);
    places_[units.box][digit - 1] |= 1U << place_in_box(cell);
  }
  void drop_place(int cell, int digit) {
    const CellUnits& units = kUnitsOf[cell];
    places_[units.row][digit - 1] &= ~(1U << place_in_row(cell));
    places_[units.column][digit - 1] &= ~(1U << place_in_column(cell));
    places_[units.box][digit - 1] &= ~(1U << place_in_box(cell));
  }

  std::array<Digits, kCells> candidates_{};  // each empty cell's candidates; 0 once filled
  Grid values_{};                            // the placed digits, kEmpty where none is
  int empty_cells_ = kCells;                 // cells still without a digit
  // For each unit and digit (index digit - 1): the unit's cells that may
  // still take it. Kept beside the candidates, as the techniques that look
  // for a digit's places ask for it far more often than the grid changes.
  std::array<std::array<Places, kSize>, kUnits> places_{};
};

// Takes `digits` from every cell but `one` and `other` that sees both, as far
// as the cell has them: the cells that a pattern's two ends both rule out.
inline void remove_from_common_peers(const CandidateGrid& grid, int one, int other, Digits digits,
                                     Step& step) {
  for (const int cell : kPeersOf[one]) {
    if (cell != other && share_a_unit(cell, other)) {
      step.remove(cell, grid.candidates(cell) & digits);
    }
  }
}

#endif  // SUDOKU_LOGIC_CANDIDATE_GRID_H
