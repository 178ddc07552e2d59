// ALS-XZ over the grid's almost locked sets.
#include "logic/almost_locked_sets.h"

#include <array>
#include <cstdint>
#include <vector>

#include "logic/cell_set.h"

namespace {

// The largest set looked for. What it gives up: larger sets, rare in steps a
// player takes, whose pairs would cost the rater far more time than they
// find.
constexpr int kMostSetCells = 5;

// Room for the sets a grid usually holds, so that the list seldom moves.
constexpr std::size_t kMostSets = 512;

struct AlmostLockedSet {
  std::array<std::uint8_t, kMostSetCells> cells;
  int size;
  CellSet cell_set;
  Digits digits;
  std::array<CellSet, kSize> places;  // by digit - 1: the set's cells that may take it
  std::array<CellSet, kSize> seen;    // by digit - 1: the cells that see all those
};

// The set of the cells of `unit` chosen by `chosen` (bit i for the unit's
// cell i), when it holds one digit more than cells.
bool make_set(const CandidateGrid& grid, int unit, unsigned chosen, AlmostLockedSet& set) {
  set.size = 0;
  set.digits = 0;
  set.cell_set.reset();
  for (unsigned rest = chosen; rest != 0; rest = without_lowest(rest)) {
    const int cell = kUnitCells[unit][lowest_bit(rest)];
    set.cells[set.size++] = static_cast<std::uint8_t>(cell);
    set.cell_set.set(cell);
    set.digits |= grid.candidates(cell);
  }
  if (digit_count(set.digits) != set.size + 1) return false;
  for (Digits rest = set.digits; rest != 0; rest = without_lowest(rest)) {
    const int digit = lowest_digit(rest);
    CellSet& places = set.places[digit - 1];
    CellSet& seen = set.seen[digit - 1];
    places.reset();
    seen.set();
    for (int i = 0; i < set.size; ++i) {
      if ((grid.candidates(set.cells[i]) & digit_set(digit)) == 0) continue;
      places.set(set.cells[i]);
      seen &= peer_sets()[set.cells[i]];
    }
  }
  return true;
}

// Whether the unit's cells chosen by `chosen` lie in a unit that comes before
// it, and so were met there: a set in one row is met in the row, a set in one
// column in the column.
bool met_before(int unit, unsigned chosen) {
  const int first = kUnitCells[unit][lowest_bit(chosen)];
  bool same_row = true;
  bool same_column = true;
  for (unsigned rest = chosen; rest != 0; rest = without_lowest(rest)) {
    const int cell = kUnitCells[unit][lowest_bit(rest)];
    same_row = same_row && row_of_cell(cell) == row_of_cell(first);
    same_column = same_column && column_of_cell(cell) == column_of_cell(first);
  }
  if (unit >= kBoxUnits) return same_row || same_column;
  return unit >= kColumnUnits && same_row;
}

// Adds to `sets` every set of `unit`'s cells that grows `chosen` (holding
// `digits`) by cells at `next` and after, with one digit more than cells.
// A set never loses digits as it grows, so one with more digits than the
// largest set may hold leads nowhere.
void grow_sets(const CandidateGrid& grid, int unit, unsigned chosen, Digits digits, int next,
               std::vector<AlmostLockedSet>& sets) {
  for (int place = next; place < kSize; ++place) {
    const Digits candidates = grid.candidates(kUnitCells[unit][place]);
    const Digits more = digits | candidates;
    if (candidates == 0 || digit_count(more) > kMostSetCells + 1) continue;
    const unsigned larger = chosen | 1U << place;
    const int size = small_count(larger);
    AlmostLockedSet set{};
    if (digit_count(more) == size + 1 && !met_before(unit, larger) &&
        make_set(grid, unit, larger, set)) {
      sets.push_back(set);
    }
    if (size < kMostSetCells) grow_sets(grid, unit, larger, more, place + 1, sets);
  }
}

// Every set of one to kMostSetCells empty cells of a unit with one digit more
// than cells, in unit order.
std::vector<AlmostLockedSet> almost_locked_sets(const CandidateGrid& grid) {
  std::vector<AlmostLockedSet> sets;
  sets.reserve(kMostSets);
  for (int unit = 0; unit < kUnits; ++unit) grow_sets(grid, unit, 0, 0, 0, sets);
  return sets;
}

// Two sets joined by x, taking z from the cells that see every z of both.
bool take_z(const std::array<CellSet, kSize>& digit_cells, const AlmostLockedSet& one,
            const AlmostLockedSet& other, Step& step) {
  const Digits common = one.digits & other.digits;
  const CellSet both = one.cell_set | other.cell_set;
  for (Digits xs = common; xs != 0; xs = without_lowest(xs)) {
    const int x = lowest_digit(xs);
    // Every x of one set sees every x of the other: x is in one set at most.
    if ((one.places[x - 1] & ~other.seen[x - 1]).any()) continue;
    step.start(Technique::kAlsXz, common);
    for (Digits zs = common & ~digit_set(x); zs != 0; zs = without_lowest(zs)) {
      const int z = lowest_digit(zs);
      const CellSet hit = one.seen[z - 1] & other.seen[z - 1] & digit_cells[z - 1] & ~both;
      if (hit.none()) continue;
      for (int cell = 0; cell < kCells; ++cell) {
        if (hit[cell]) step.remove(cell, digit_set(z));
      }
    }
    if (!step.makes_progress()) continue;
    // The step names x as the pattern's digit the removals do not take.
    Digits taken = 0;
    for (int i = 0; i < step.removal_count; ++i) taken |= step.removals[i].digits;
    step.digits = static_cast<Digits>(digit_set(x) | taken);
    for (int i = 0; i < one.size; ++i) step.add_to_pattern(one.cells[i]);
    step.first_part = step.pattern_size;
    for (int i = 0; i < other.size; ++i) step.add_to_pattern(other.cells[i]);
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
