// ALS-XZ over the grid's almost locked sets.
#include "logic/almost_locked_sets.h"

#include <algorithm>
#include <vector>

#include "logic/cell_set.h"

namespace {

// The largest set looked for. What it gives up: larger sets, rare in steps a
// player takes, whose pairs would cost the rater far more time than they
// find.
constexpr int kMostSetCells = 5;

struct AlmostLockedSet {
  std::vector<int> cells;
  CellSet cell_set;
  Digits digits;
  std::array<CellSet, kSize> seen;  // by digit - 1: the cells that see all its places here
};

void add_set(const CandidateGrid& grid, const std::vector<int>& cells,
             std::vector<AlmostLockedSet>& sets) {
  AlmostLockedSet set{cells, {}, 0, {}};
  for (const int cell : cells) {
    set.cell_set.set(cell);
    set.digits |= grid.candidates(cell);
  }
  for (Digits rest = set.digits; rest != 0; rest = without_lowest(rest)) {
    const int digit = lowest_digit(rest);
    CellSet places;
    for (const int cell : cells) {
      if ((grid.candidates(cell) & digit_set(digit)) != 0) places.set(cell);
    }
    set.seen[digit - 1] = seen_by_all(places);
  }
  sets.push_back(std::move(set));
}

// Every set of one to kMostSetCells empty cells of a unit with one digit more
// than cells, in unit order.
std::vector<AlmostLockedSet> almost_locked_sets(const CandidateGrid& grid) {
  std::vector<AlmostLockedSet> sets;
  for (int unit = 0; unit < kUnits; ++unit) {
    std::vector<int> empty;
    for (const int cell : kUnitCells[unit]) {
      if (grid.candidates(cell) != 0) empty.push_back(cell);
    }
    const auto count = static_cast<unsigned>(empty.size());
    for (unsigned chosen = 1; chosen < (1U << count); ++chosen) {
      const int size = small_count(chosen);
      if (size > kMostSetCells) continue;
      Digits digits = 0;
      std::vector<int> cells;
      for (unsigned rest = chosen; rest != 0; rest = without_lowest(rest)) {
        cells.push_back(empty[lowest_bit(rest)]);
        digits |= grid.candidates(cells.back());
      }
      // A box's set within one of its rows or columns is met in that line.
      const bool in_line = std::all_of(cells.begin(), cells.end(), [&](int cell) {
        return row_of_cell(cell) == row_of_cell(cells[0]);
      }) || std::all_of(cells.begin(), cells.end(), [&](int cell) {
        return column_of_cell(cell) == column_of_cell(cells[0]);
      });
      if (digit_count(digits) == size + 1 && !(unit >= kBoxUnits && in_line)) {
        add_set(grid, cells, sets);
      }
    }
  }
  return sets;
}

// Two sets joined by x, taking z from the cells that see every z of both.
bool take_z(const std::array<CellSet, kSize>& digit_cells,
            const AlmostLockedSet& one, const AlmostLockedSet& other, Step& step) {
  const Digits common = one.digits & other.digits;
  const CellSet both = one.cell_set | other.cell_set;
  for (Digits xs = common; xs != 0; xs = without_lowest(xs)) {
    const int x = lowest_digit(xs);
    // Every x of one set sees every x of the other: x is in one set at most.
    const CellSet x_places = digit_cells[x - 1] & one.cell_set;
    if ((x_places & ~other.seen[x - 1]).any()) continue;
    step.start(Technique::kAlsXz, common);
    for (Digits zs = common & ~digit_set(x); zs != 0; zs = without_lowest(zs)) {
      const int z = lowest_digit(zs);
      const CellSet hit = one.seen[z - 1] & other.seen[z - 1] & digit_cells[z - 1] & ~both;
      for (int cell = 0; cell < kCells; ++cell) {
        if (hit[cell]) step.remove(cell, digit_set(z));
      }
    }
    if (!step.makes_progress()) continue;
    // The step names x as the pattern's digit the removals do not take.
    Digits taken = 0;
    for (int i = 0; i < step.removal_count; ++i) taken |= step.removals[i].digits;
    step.digits = static_cast<Digits>(digit_set(x) | taken);
    for (const int cell : one.cells) step.add_to_pattern(cell);
    step.first_part = step.pattern_size;
    for (const int cell : other.cells) step.add_to_pattern(cell);
    return true;
  }
  return false;
}

}  // namespace

bool find_als_xz(const CandidateGrid& grid, Step& step) {
  const std::vector<AlmostLockedSet> sets = almost_locked_sets(grid);
  const std::array<CellSet, kSize> digit_cells = cells_by_digit(grid);
  for (std::size_t a = 0; a < sets.size(); ++a) {
    for (std::size_t b = a + 1; b < sets.size(); ++b) {
      const AlmostLockedSet& one = sets[a];
      const AlmostLockedSet& other = sets[b];
      if (digit_count(one.digits & other.digits) < 2 || (one.cell_set & other.cell_set).any()) {
        continue;
      }
      if (take_z(digit_cells, one, other, step)) return true;
    }
  }
  return false;
}
