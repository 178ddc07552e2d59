// Fish: n rows that hold a digit only in n columns, or n columns in n rows.
#include "logic/fish.h"

#include "logic/locked_sets.h"

namespace {

// `size` rows that hold a digit only in `size` columns among them: the
// digit's places in those columns are all in those rows, so it leaves the
// columns' other cells. The same with rows and columns swapped.
bool find_fish_of(const CandidateGrid& grid, Technique technique, int size, int digit, bool by_rows,
                  Step& step) {
  Items bases{};  // each base line: the cover lines where it may take the digit
  for (int line = 0; line < kSize; ++line) {
    bases[line] = grid.places((by_rows ? kRowUnits : kColumnUnits) + line, digit);
  }
  LockedSet set{};
  if (!find_locked_set(bases, size, set)) return false;
  const Digits bit = digit_set(digit);
  step.start(technique, bit);
  for (int cell = 0; cell < kCells; ++cell) {
    const int base = by_rows ? row_of_cell(cell) : column_of_cell(cell);
    const int cover = by_rows ? column_of_cell(cell) : row_of_cell(cell);
    if ((grid.candidates(cell) & bit) == 0 || ((set.places >> cover) & 1U) == 0) continue;
    if (((set.items >> base) & 1U) != 0) {
      step.add_to_pattern(cell);
    } else {
      step.remove(cell, bit);
    }
  }
  return true;
}

bool find_fish(const CandidateGrid& grid, Technique technique, int size, Step& step) {
  for (int digit = 1; digit <= kSize; ++digit) {
    for (const bool by_rows : {true, false}) {
      if (find_fish_of(grid, technique, size, digit, by_rows, step)) return true;
    }
  }
  return false;
}

}  // namespace

bool find_x_wing(const CandidateGrid& grid, Step& step) {
  return find_fish(grid, Technique::kXWing, 2, step);
}
bool find_swordfish(const CandidateGrid& grid, Step& step) {
  return find_fish(grid, Technique::kSwordfish, 3, step);
}
bool find_jellyfish(const CandidateGrid& grid, Step& step) {
  return find_fish(grid, Technique::kJellyfish, 4, step);
}
