// The singles: a cell with one candidate, a digit with one place in a unit.
#include "logic/singles.h"

#include "logic/naming.h"

// A cell with one candidate left takes it.
bool find_naked_single(const CandidateGrid& grid, Step& step) {
  for (int cell = 0; cell < kCells; ++cell) {
    const Digits candidates = grid.candidates(cell);
    if (digit_count(candidates) != 1) continue;
    step.start(Technique::kNakedSingle);
    step.pattern = SinglePattern{};
    step.cells.set(cell);
    step.place(cell, lowest_digit(candidates));
    return true;
  }
  return false;
}

// A digit with one cell left in a unit goes there.
bool find_hidden_single(const CandidateGrid& grid, Step& step) {
  for (int unit = 0; unit < kUnits; ++unit) {
    for (int digit = 1; digit <= kSize; ++digit) {
      const Places places = grid.places(unit, digit);
      if (small_count(places) != 1) continue;
      const int cell = kUnitCells[unit][first_place(places)];
      step.start(Technique::kHiddenSingle);
      step.pattern = SinglePattern{unit};
      step.cells.set(cell);
      step.place(cell, digit);
      return true;
    }
  }
  return false;
}

// --- Words ----------------------------------------------------------------------

std::string why_naked_single(const Step& step, const CandidateGrid& /*before*/) {
  return cell_name(step.placed_cell) + " has no other candidate";
}

// The box, not the cell: naming the cell would give the step away.
std::string where_naked_single(const Step& step, const CandidateGrid& /*before*/) {
  return unit_name(box_unit(step.placed_cell));
}

std::string why_hidden_single(const Step& step, const CandidateGrid& /*before*/) {
  return std::to_string(step.placed_digit) + " has one place left in " +
         unit_name(std::get<SinglePattern>(step.pattern).unit);
}

std::string where_hidden_single(const Step& step, const CandidateGrid& /*before*/) {
  return unit_name(std::get<SinglePattern>(step.pattern).unit);
}
