// The solving techniques, easiest first, and the table that the rater walks.
#include "techniques.h"

#include <array>

namespace {

constexpr int kTechniques = static_cast<int>(Technique::kXYZWing) + 1;

// --- Singles -------------------------------------------------------------------

// A cell with one candidate left takes it.
bool find_naked_single(const CandidateGrid& grid, Step& step) {
  for (int cell = 0; cell < kCells; ++cell) {
    const Digits candidates = grid.candidates(cell);
    if (digit_count(candidates) != 1) continue;
    step.start(Technique::kNakedSingle, candidates);
    step.add_to_pattern(cell);
    step.place(cell, lowest_digit(candidates));
    return true;
  }
  return false;
}

// A digit with one cell left in a unit goes there.
bool find_hidden_single(const CandidateGrid& grid, Step& step) {
  for (int unit = 0; unit < kUnits; ++unit) {
    Digits once = 0;
    Digits twice = 0;
    for (const int cell : kUnitCells[unit]) {
      twice |= once & grid.candidates(cell);
      once |= grid.candidates(cell);
    }
    const Digits alone = once & ~twice;
    if (alone == 0) continue;
    const int digit = lowest_digit(alone);
    for (const int cell : kUnitCells[unit]) {
      if ((grid.candidates(cell) & digit_set(digit)) == 0) continue;
      step.start(Technique::kHiddenSingle, digit_set(digit));
      step.add_to_pattern(cell);
      step.place(cell, digit);
      return true;
    }
  }
  return false;
}

// --- Locked candidates -----------------------------------------------------------

// Where a box and a row or column cross: the candidates of the three cells
// they share, and of the rest of each.
struct Crossing {
  int box;           // the box's unit
  int line;          // the row's or column's unit
  Digits shared;     // candidates of the cells in both
  Digits box_rest;   // candidates of the box's other cells
  Digits line_rest;  // candidates of the line's other cells
};

bool in_unit(int cell, int unit) {
  const CellUnits& units = kUnitsOf[cell];
  return units.row == unit || units.column == unit || units.box == unit;
}

Crossing crossing_of(const CandidateGrid& grid, int box, int line) {
  Crossing crossing{box, line, 0, 0, 0};
  for (const int cell : kUnitCells[box]) {
    (in_unit(cell, line) ? crossing.shared : crossing.box_rest) |= grid.candidates(cell);
  }
  for (const int cell : kUnitCells[line]) {
    if (!in_unit(cell, box)) crossing.line_rest |= grid.candidates(cell);
  }
  return crossing;
}

// A digit that `home` holds only where it crosses another unit is locked
// there, and leaves the other unit's remaining cells: `home` is the box for
// pointing, the line for claiming.
void take_locked_digit(const CandidateGrid& grid, Technique technique, int home, int other,
                       int digit, Step& step) {
  const Digits bit = digit_set(digit);
  step.start(technique, bit);
  for (const int cell : kUnitCells[home]) {
    if (in_unit(cell, other) && (grid.candidates(cell) & bit) != 0) step.add_to_pattern(cell);
  }
  for (const int cell : kUnitCells[other]) {
    if (!in_unit(cell, home)) step.remove(cell, grid.candidates(cell) & bit);
  }
}

// Calls `found(crossing)` for each box with each row and column through it,
// until it returns true.
template <typename Found>
bool any_crossing(const CandidateGrid& grid, Found found) {
  for (int box = kBoxUnits; box < kBoxUnits + kSize; ++box) {
    // The box's cells on its diagonal lie in its three rows and its three
    // columns.
    for (const int corner : {0, kBoxSize + 1, 2 * (kBoxSize + 1)}) {
      const int cell = kUnitCells[box][corner];
      if (found(crossing_of(grid, box, row_unit(cell)))) return true;
      if (found(crossing_of(grid, box, column_unit(cell)))) return true;
    }
  }
  return false;
}

// A digit that a box holds only in one row (or column) is the box's there,
// and leaves the rest of that row.
bool find_pointing(const CandidateGrid& grid, Step& step) {
  return any_crossing(grid, [&](const Crossing& crossing) {
    const Digits locked = crossing.shared & ~crossing.box_rest & crossing.line_rest;
    if (locked == 0) return false;
    take_locked_digit(grid, Technique::kPointing, crossing.box, crossing.line, lowest_digit(locked),
                      step);
    return true;
  });
}

// A digit that a row (or column) holds only in one box is the row's there,
// and leaves the rest of that box.
bool find_claiming(const CandidateGrid& grid, Step& step) {
  return any_crossing(grid, [&](const Crossing& crossing) {
    const Digits locked = crossing.shared & ~crossing.line_rest & crossing.box_rest;
    if (locked == 0) return false;
    take_locked_digit(grid, Technique::kClaiming, crossing.line, crossing.box, lowest_digit(locked),
                      step);
    return true;
  });
}

// Techniques not written yet find nothing.
bool find_nothing(const CandidateGrid& /*grid*/, Step& /*step*/) { return false; }

// --- The table -----------------------------------------------------------------

// In the order of Technique, easiest first.
constexpr std::array<StepFinder, kTechniques> kFinders = {
    find_naked_single, find_hidden_single, find_pointing, find_claiming, find_nothing,
    find_nothing,      find_nothing,       find_nothing,  find_nothing,  find_nothing,
    find_nothing,      find_nothing,       find_nothing,  find_nothing,  find_nothing,
};

}  // namespace

StepFinder finder_of(Technique technique) { return kFinders[static_cast<int>(technique)]; }
