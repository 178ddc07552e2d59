// Fish: n rows that hold a digit only in n columns, or n columns in n rows.
#include "logic/fish.h"

#include <vector>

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

namespace {

// The sets of `size` lines among `lines` (bit i for line i), in order.
std::vector<Places> line_sets(Places lines, int size) {
  std::vector<Places> sets;
  for (unsigned set = 1; set <= kAllPlaces; ++set) {
    if ((set & ~lines) == 0 && small_count(set) == size) sets.push_back(static_cast<Places>(set));
  }
  return sets;
}

// `size` base rows whose places of a digit lie in `size` cover columns but for
// a fin: a few places outside them, all in one box. Either the fish stands,
// and the cover columns hold the digit only in the base rows, or a fin holds
// it, and the rest of its box does not: the cells of the fin's box in the
// cover columns, outside the base rows, lose the digit either way. The same
// with rows and columns swapped.
bool find_finned_fish_of(const CandidateGrid& grid, Technique technique, int size, int digit,
                         bool by_rows, Step& step) {
  Items bases{};
  Places live = 0;  // the lines with two places or more: one place is a single
  for (int line = 0; line < kSize; ++line) {
    bases[line] = grid.places((by_rows ? kRowUnits : kColumnUnits) + line, digit);
    if (small_count(bases[line]) >= 2) live |= static_cast<Places>(1U << line);
  }
  const auto cell_of = [by_rows](int base, int cover) {
    return by_rows ? cell_at(base, cover) : cell_at(cover, base);
  };
  const Digits bit = digit_set(digit);
  for (const Places base_set : line_sets(live, size)) {
    Places spread = 0;
    for (Places rest = base_set; rest != 0; rest = without_lowest(rest)) {
      spread |= bases[first_place(rest)];
    }
    if (small_count(spread) <= size) continue;  // no fin: a plain fish, found earlier
    for (const Places covers : line_sets(spread, size)) {
      int fin_box = -1;
      bool fits = true;
      for (Places rest = base_set; rest != 0 && fits; rest = without_lowest(rest)) {
        const int base = first_place(rest);
        fits = (bases[base] & covers) != 0;
        for (Places fins = bases[base] & ~covers; fins != 0 && fits; fins = without_lowest(fins)) {
          const int box = box_of_cell(cell_of(base, first_place(fins)));
          fits = fin_box < 0 || fin_box == box;
          fin_box = box;
        }
      }
      if (!fits) continue;
      step.start(technique, bit);
      for (Places rest = covers; rest != 0; rest = without_lowest(rest)) {
        const int cover = first_place(rest);
        for (int base = 0; base < kSize; ++base) {
          const int cell = cell_of(base, cover);
          if (((base_set >> base) & 1U) == 0 && box_of_cell(cell) == fin_box) {
            step.remove(cell, grid.candidates(cell) & bit);
          }
        }
      }
      if (!step.makes_progress()) continue;
      // The fish's body first, then its fins.
      for (const bool body : {true, false}) {
        for (Places rest = base_set; rest != 0; rest = without_lowest(rest)) {
          const int base = first_place(rest);
          for (Places places = bases[base] & (body ? covers : ~covers); places != 0;
               places = without_lowest(places)) {
            step.add_to_pattern(cell_of(base, first_place(places)));
          }
        }
        if (body) step.first_part = step.pattern_size;
      }
      return true;
    }
  }
  return false;
}

bool find_finned_fish(const CandidateGrid& grid, Technique technique, int size, Step& step) {
  for (int digit = 1; digit <= kSize; ++digit) {
    for (const bool by_rows : {true, false}) {
      if (find_finned_fish_of(grid, technique, size, digit, by_rows, step)) return true;
    }
  }
  return false;
}

}  // namespace

bool find_finned_x_wing(const CandidateGrid& grid, Step& step) {
  return find_finned_fish(grid, Technique::kFinnedXWing, 2, step);
}
bool find_finned_swordfish(const CandidateGrid& grid, Step& step) {
  return find_finned_fish(grid, Technique::kFinnedSwordfish, 3, step);
}
